#include "tests/game/backend/OnlineFixture.hpp"

#include "game/backend/BackupManager.hpp"
#include "game/backend/GameCenterManager.hpp"
#include "game/backend/TransferCode.hpp"
#include "game/backend/UserBundle.hpp"
#include "game/backend/UserController.hpp"
#include "game/persistence/StringCompressor.hpp"
#include "game/services/WordSpliter.hpp"
#include "game/ui/CodeEntryPanel.hpp"
#include "game/ui/MessageController.hpp"
#include "game/ui/MessageViewKit.hpp"
#include "game/ui/SettingsPanel.hpp"

#include "engine/input/Input.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/text/Utf8.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextBox.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>

using ZelvoTool::Server::BackupManager;
using ZelvoTool::Server::GameCenterManager;
using Prefs = engine::Preferences;

// A saved game on the backend (level 12, 840 money, one job done) and its transfer code;
// the device under test starts from its own preferences.
class BackupRestore : public OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        StartBackend();
    }
    nlohmann::json Post(const std::string& path, const httplib::Params& form, const std::string& key)
    {
        httplib::Client client("127.0.0.1", backend->Port());
        const auto reply = client.Post(path, {{"authorizationgame", kGameToken}, {"authorizationuser", key}}, form);
        return reply ? nlohmann::json::parse(reply->body, nullptr, false) : nlohmann::json();
    }
    // The old device's progress, uploaded by the player with this email; returns its
    // transfer code.
    std::string SaveOldGame(const std::string& bundle = {}, const std::string& email = "old-phone")
    {
        Prefs::SetInt("LevelNumber", 12);
        Prefs::SetInt("currencyCount_Money", 840);
        Prefs::SetInt("IsQuestDone_Sofa", 1);
        Prefs::SetString("EnterdExtraWords", "سمی|شمس");
        const std::string data = bundle.empty() ? UserBundle::Make() : bundle;
        Prefs::DeleteAll();
        const std::string key = Post("/api/user/register", {{"email", email}, {"device", "old"}}, kRegistrationCode)["value"];
        EXPECT_EQ(Post("/api/data/user/set", {{"data", data}}, key)["state"], 1);
        return Post("/api/user/transfer", {{"code", ""}}, key)["value"];
    }
    // The prompt once it asks something (not while it only says a restore is waiting).
    MessageController& Prompt(double wallSeconds = 10)
    {
        EXPECT_TRUE(RunUntil(
            [] {
                auto* prompt = MessageController::instance;
                return prompt && prompt->panel->ActiveSelf() && !prompt->IsWaiting();
            },
            wallSeconds));
        return *MessageController::instance;
    }
    // A game played on this device through the real pipeline (level `level`), backed up.
    std::string PlayHereAndBackUp(int level)
    {
        StartGame();
        EXPECT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
        Prefs::SetInt("LevelNumber", level);
        Prefs::SetInt("IsQuestDone_Sofa", 1);
        auto& backup = *BackupManager::Instance();
        backup.RequestBackup();
        EXPECT_TRUE(RunUntil([&] { return Uploads() == 1 && !backup.IsUploading(); }, 10));
        return GameCenterManager::key();
    }
    int Uploads()
    {
        const auto paths = backend->Paths();
        return static_cast<int>(std::count(paths.begin(), paths.end(), "/api/data/user/set"));
    }
    int SavedLevel(const std::string& key)
    {
        const auto contents = UserBundle::Read(Post("/api/data/user/get", {{"empett", ""}}, key).value("value", ""));
        return contents ? contents->summary.levelNumber : 0;
    }
    // A bundle whose four tables read but whose preferences hold a list.
    static std::string FourTablesAndABadPreference()
    {
        return ZelvoTool::Compress::String::StringCompressor::CompressString(
            R"([{"Key":"Int","Value":"[]"},{"Key":"Float","Value":"[]"},{"Key":"String","Value":"[]"},)"
            R"({"Key":"Bool","Value":"[]"},{"Key":"Preferences","Value":"{\"LevelNumber\":[1,2]}"}])");
    }
    static std::string Said(const std::string& text) { return WordSpliter::SplitTheWord(text, 5); }
    // Opens the settings panel's restore row and types there, a frame for each piece.
    CodeEntryPanel& TypeInSettings(const std::vector<std::string>& pieces)
    {
        SettingsPanel::Instance()->Show();
        for (int i = 0; i < 30; ++i) Frame();
        auto* row = world->FindObject("RestoreCodeRow");
        EXPECT_NE(row, nullptr);
        if (row) row->GetComponentInChildren<engine::Button>()->Click();
        auto& entry = *CodeEntryPanel::Instance();
        EXPECT_TRUE(entry.IsShown());
        for (const std::string& piece : pieces) {
            if (piece == "<erase>")
                engine::Input::QueueErase();
            else
                engine::Input::QueueText(piece);
            Frame();
        }
        return entry;
    }
};

TEST_F(BackupRestore, ACodeOnAFreshDeviceBringsTheGameBack)
{
    settings.Set("transfer_code", SaveOldGame());
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
    EXPECT_EQ(Prefs::GetInt("LevelNumber", 1), 12);
    EXPECT_EQ(Prefs::GetInt("currencyCount_Money", 0), 840);
    EXPECT_EQ(Prefs::GetString("EnterdExtraWords"), "سمی|شمس");
    EXPECT_FALSE(GameCenterManager::key().empty());
    // The new device is the same player now, with a code of its own: the old one is used up.
    ASSERT_TRUE(RunUntil([] { return !BackupManager::Instance()->TransferCodeText().empty(); }, 5));
    const std::string code = BackupManager::Instance()->TransferCodeText();
    EXPECT_TRUE(TransferCode::IsValid(TransferCode::Normalise(code))) << code;
    EXPECT_NE(code, settings.GetString("transfer_code"));
    // ... and the settings panel shows it.
    auto* panel = SettingsPanel::Instance();
    ASSERT_NE(panel, nullptr);
    panel->Show();
    for (int i = 0; i < 30; ++i) Frame();
    auto* row = world->FindObject("TransferCodeRow");
    ASSERT_NE(row, nullptr);
    auto* button = row->GetComponentInChildren<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(MessageViewKit::Caption(*button)->text, code);
}

TEST_F(BackupRestore, FurtherProgressIsReplacedOnlyWhenThePlayerSaysSo)
{
    for (const bool replace : {false, true}) {
        const std::string code = SaveOldGame(); // a code works once
        Prefs::SetInt("LevelNumber", 5);
        settings.Set("transfer_code", code);
        world.reset();
        GameCenterManager::key("");
        StartGame();
        auto& prompt = Prompt();
        EXPECT_FALSE(InMainScene());
        EXPECT_TRUE(prompt.cancel_btn->Object().ActiveSelf());
        // Both games are named: this device's level 5 and the saved level 12, in Persian digits.
        EXPECT_NE(prompt.message_txt->text.find("\u06F5"), std::string::npos);
        EXPECT_NE(prompt.message_txt->text.find("\u06F1\u06F2"), std::string::npos);
        (replace ? prompt.submit_btn : prompt.cancel_btn)->Click();
        ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
        EXPECT_EQ(Prefs::GetInt("LevelNumber", 1), replace ? 12 : 5);
    }
}

// A wrong code and a damaged saved game leave the device as it was, and say so.
TEST_F(BackupRestore, WrongCodeChangesNothing)
{
    SaveOldGame();
    settings.Set("transfer_code", TransferCode::Make(42));
    StartGame();
    auto& prompt = Prompt();
    EXPECT_EQ(prompt.message_txt->text, Said(BackupManager::Instance()->wrongCodeText));
    EXPECT_FALSE(prompt.cancel_btn->Object().ActiveSelf());
    prompt.submit_btn->Click();
    ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
    EXPECT_EQ(Prefs::GetInt("LevelNumber", 1), 1);
    const auto paths = backend->Paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/api/data/user/get"), 0); // a refused code downloads nothing
}

TEST_F(BackupRestore, DamagedSavedGameChangesNothing)
{
    for (const std::string& damaged : {std::string("not a bundle"), FourTablesAndABadPreference()}) {
        Prefs::DeleteAll();
        settings.Set("transfer_code", SaveOldGame(damaged));
        world.reset();
        GameCenterManager::key("");
        StartGame();
        auto& prompt = Prompt();
        EXPECT_EQ(prompt.message_txt->text, Said(BackupManager::Instance()->brokenText));
        EXPECT_FALSE(prompt.cancel_btn->Object().ActiveSelf());
        prompt.submit_btn->Click();
        ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
        EXPECT_EQ(Prefs::GetInt("LevelNumber", 1), 1);
        EXPECT_FALSE(Prefs::HasKey("IsQuestDone_Sofa"));
    }
}

// Backups after level ends: at most one a minute, and a failed one is sent again later.
TEST_F(BackupRestore, BackupsAreDebouncedAndRetried)
{
    backend.reset();
    StartBackend({"--fault", "/api/data/user/set=state:-1"});
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
    auto uploads = [&] {
        int n = 0;
        for (const auto& path : backend->Paths()) n += path == "/api/data/user/set";
        return n;
    };
    auto& backup = *BackupManager::Instance();
    backup.RequestBackup();
    ASSERT_TRUE(RunUntil([&] { return uploads() == 1 && !backup.IsUploading(); }, 10));
    EXPECT_TRUE(backup.HasPendingBackup()); // refused: kept for later
    backup.RequestBackup();
    for (int i = 0; i < 50 * 60; ++i) Frame(); // 50 s
    EXPECT_EQ(uploads(), 1);
    EXPECT_TRUE(RunUntil([&] { return uploads() == 2; }, 10));
}

// Anyone can send a store id: signing in with one on a new phone makes an account of its
// own, and the game saved under that id stays where it is.
TEST_F(BackupRestore, AStoreIdAloneNeverBringsAnotherDevicesGame)
{
    SaveOldGame({}, "bazaar-player-7");
    settings.Set("store_player_id", "bazaar-player-7");
    StartGame();
    auto* user = world->FindComponent<ZelvoTool::Server::UserController>(true);
    user->configUser = {.askLogin = true, .justGuest = false, .allowGuest = true};
    ASSERT_TRUE(RunUntil([&] { return user->panelSelect->ActiveSelf(); }, 10));
    user->logIn_btn->Click();
    ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
    EXPECT_FALSE(MessageController::instance->panel->ActiveSelf()) << "nothing is offered";
    EXPECT_EQ(Prefs::GetInt("LevelNumber", 1), 1);
    EXPECT_EQ(RegisteredEmails(), (std::vector<std::string>{"bazaar-player-7", "bazaar-player-7"}));
    EXPECT_EQ(SavedLevel(GameCenterManager::key()), 0) << "the new key reaches no saved game";
}

// A guest who already plays here types the old phone's code in the settings panel.
TEST_F(BackupRestore, ACodeTypedInTheSettingsBringsTheGameBackWhenThePlayerSaysSo)
{
    const std::string code = SaveOldGame();
    Prefs::SetInt("LevelNumber", 5);
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));

    // Lower case is taken as upper case; digits, Persian letters, dashes and look-alikes are
    // refused; nothing past the code's length is taken, and the erase key takes the last
    // letter back.
    const std::string letters = TransferCode::Normalise(code);
    std::string lower = letters;
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    auto& entry = TypeInSettings({"9", lower.substr(0, 3), "\u0628O-", lower.substr(3) + "KK", "<erase>"});
    EXPECT_TRUE(engine::Input::WantsText());
    EXPECT_EQ(engine::EncodeUtf8(entry.Typed()), letters.substr(0, 14));
    EXPECT_FALSE(entry.submit_btn->interactable) << "a code is sent whole";
    engine::Input::QueueText(letters.substr(14));
    Frame();
    ASSERT_TRUE(entry.submit_btn->interactable);
    entry.submit_btn->Click();
    EXPECT_FALSE(entry.IsShown());
    EXPECT_FALSE(engine::Input::WantsText()) << "the keyboard goes away";

    // This phone has progress of its own: the player is asked first.
    auto& prompt = Prompt();
    EXPECT_NE(prompt.message_txt->text.find("\u06F1\u06F2"), std::string::npos);
    prompt.submit_btn->Click();
    ASSERT_TRUE(RunUntil([&] { return Prefs::GetInt("LevelNumber", 1) == 12 && InMainScene(); }, 10));
    EXPECT_EQ(Prefs::GetInt("currencyCount_Money", 0), 840);
    // The house was built again on what came back: its start button names level 12, and
    // the new settings panel has its rows again.
    ASSERT_TRUE(RunUntil([&] { return !BackupManager::Instance()->TransferCodeText().empty(); }, 5));
    EXPECT_NE(BackupManager::Instance()->TransferCodeText(), code) << "the player's new code";
    for (int i = 0; i < 30; ++i) Frame();
    std::vector<engine::TextBox*> texts;
    world->FindObject("StartGamePlayButton")->GetComponentsInChildren(texts);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const engine::TextBox* t) { return t->text == "12"; }));
    EXPECT_TRUE(TypeInSettings({}).IsShown());
    EXPECT_NE(world->FindObject("TransferCodeRow"), nullptr);
}

TEST_F(BackupRestore, AWrongCodeTypedInTheSettingsChangesNothing)
{
    SaveOldGame();
    Prefs::SetInt("LevelNumber", 5);
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
    auto& entry = TypeInSettings({TransferCode::Make(42)});
    entry.submit_btn->Click();
    auto& prompt = Prompt();
    EXPECT_EQ(prompt.message_txt->text, Said(BackupManager::Instance()->wrongCodeText));
    prompt.submit_btn->Click();
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(Prefs::GetInt("LevelNumber", 1), 5);
    EXPECT_TRUE(InMainScene());
}

// With the backend out of reach the code is not called wrong: the player is told to check
// the connection, and nothing changes.
TEST_F(BackupRestore, ACodeTypedWithoutAConnectionSaysSoAndChangesNothing)
{
    const std::string code = SaveOldGame();
    Prefs::SetInt("LevelNumber", 5);
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
    backend.reset();
    auto& entry = TypeInSettings({code});
    entry.submit_btn->Click();
    auto& prompt = Prompt();
    EXPECT_EQ(prompt.message_txt->text, Said(BackupManager::Instance()->unreachableText));
    prompt.submit_btn->Click();
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(Prefs::GetInt("LevelNumber", 1), 5);
}

// The backend holds the restore: the player sees that it is waiting, and after about 15
// seconds is told to check the connection, never that the code is wrong.
TEST_F(BackupRestore, ARestoreWithNoAnswerWaitsVisiblyAndThenGivesUp)
{
    const std::string code = SaveOldGame();
    backend.reset();
    StartBackend({"--fault", "/api/user/transfer=never"});
    settings.Set("transfer_code", code);
    StartGame();
    ASSERT_TRUE(RunUntil([] { return MessageController::instance && MessageController::instance->IsWaiting(); }, 10));
    EXPECT_EQ(MessageController::instance->message_txt->text, Said(BackupManager::Instance()->waitingText));
    auto& prompt = Prompt(25);
    EXPECT_EQ(prompt.message_txt->text, Said(BackupManager::Instance()->unreachableText));
    prompt.submit_btn->Click();
    ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
    EXPECT_EQ(Prefs::GetInt("LevelNumber", 1), 1);
}

// An error of the server's is its own, not the player's.
TEST_F(BackupRestore, ServerErrorsAreNeverCalledAWrongCodeOrABrokenSave)
{
    for (const char* fault : {"/api/user/transfer=error", "/api/data/user/get=error", "/api/user/transfer=malformed"}) {
        Prefs::DeleteAll();
        backend.reset();
        StartBackend();
        const std::string code = SaveOldGame();
        backend.reset();
        StartBackend({"--fault", fault});
        settings.Set("transfer_code", code);
        world.reset();
        GameCenterManager::key("");
        StartGame();
        auto& prompt = Prompt();
        EXPECT_EQ(prompt.message_txt->text, Said(BackupManager::Instance()->serverErrorText)) << fault;
        prompt.submit_btn->Click();
        ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
        EXPECT_EQ(Prefs::GetInt("LevelNumber", 1), 1);
    }
}

// The preferences were damaged and started afresh, but the key lives on beside them: the
// backend's copy is offered back, and nothing overwrites it before the player answers.
TEST_F(BackupRestore, ADamagedSaveIsOfferedWhatTheBackendKept)
{
    const std::string key = PlayHereAndBackUp(12);
    world.reset();
    Prefs::DeleteAll(); // what a damaged file put aside leaves: nothing
    StartGame();
    auto& prompt = Prompt();
    EXPECT_TRUE(prompt.cancel_btn->Object().ActiveSelf());
    EXPECT_NE(prompt.message_txt->text.find("\u06F1\u06F2"), std::string::npos); // level 12
    EXPECT_EQ(GameCenterManager::key(), key);
    EXPECT_EQ(SavedLevel(key), 12);
    prompt.submit_btn->Click();
    ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
    EXPECT_EQ(Prefs::GetInt("LevelNumber", 1), 12);
    EXPECT_EQ(RegisteredEmails().size(), 1u) << "no second account";
}

// Another device of the same player saved a newer game meanwhile: this one's backup is
// refused with it, and the player chooses which goes on.
TEST_F(BackupRestore, ABackupBehindANewerOneLetsThePlayerChoose)
{
    for (const bool takeSaved : {false, true}) {
        const std::string key = PlayHereAndBackUp(5);
        Prefs::SetInt("LevelNumber", 12);
        const std::string newer = UserBundle::Make(); // the other device's game
        ASSERT_EQ(Post("/api/data/user/set", {{"data", newer}, {"revision", "1"}}, key)["revision"], 2);
        Prefs::SetInt("LevelNumber", 6);
        BackupManager::Instance()->RequestBackup();
        for (int i = 0; i < 61 * 60; ++i) Frame(); // past the minute between backups
        auto& prompt = Prompt();
        EXPECT_NE(prompt.message_txt->text.find("\u06F6"), std::string::npos);       // this device: level 6
        EXPECT_NE(prompt.message_txt->text.find("\u06F1\u06F2"), std::string::npos); // saved: level 12
        (takeSaved ? prompt.submit_btn : prompt.cancel_btn)->Click();
        const int revision = takeSaved ? 2 : 3;
        if (takeSaved) {
            ASSERT_TRUE(RunUntil([&] { return InMainScene() && Prefs::GetInt("LevelNumber", 1) == 12; }, 10));
            EXPECT_EQ(SavedLevel(key), 12);
        } else {
            ASSERT_TRUE(RunUntil([&] { return Prefs::GetInt(BackupManager::kRevisionPreference, 0) == revision; }, 10))
                << "this device's game, sent again at once";
            EXPECT_EQ(SavedLevel(key), 6);
            EXPECT_EQ(Prefs::GetInt("LevelNumber", 1), 6);
        }
        EXPECT_EQ(Prefs::GetInt(BackupManager::kRevisionPreference, 0), revision);
        world.reset();
        GameCenterManager::key("");
        Prefs::DeleteAll();
        backend.reset();
        std::filesystem::remove(root / "backend.s3db");
        StartBackend();
    }
}

// The game went to another phone by its code, which signs this one out: its next backup
// finds its key gone, and it stops knocking (the next start makes it an account of its own).
TEST_F(BackupRestore, ADeviceWhoseGameMovedOnStopsBackingUp)
{
    const std::string key = PlayHereAndBackUp(5);
    const std::string code = Post("/api/user/transfer", {{"code", ""}}, key).value("value", "");
    ASSERT_EQ(Post("/api/user/transfer", {{"code", code}}, "").value("state", 0), 1);
    auto& backup = *BackupManager::Instance();
    backup.RequestBackup();
    ASSERT_TRUE(RunUntil([&] { return Uploads() == 2 && !backup.IsUploading(); }, 70));
    EXPECT_TRUE(GameCenterManager::key().empty());
    EXPECT_FALSE(backup.HasPendingBackup());
}
