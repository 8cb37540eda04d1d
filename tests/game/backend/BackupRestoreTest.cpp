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
    MessageController& Prompt()
    {
        EXPECT_TRUE(RunUntil([] { return MessageController::instance && MessageController::instance->panel->ActiveSelf(); }, 10));
        return *MessageController::instance;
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
    // The new device is the same player now: its code is the old one's.
    ASSERT_TRUE(RunUntil([] { return !BackupManager::Instance()->TransferCodeText().empty(); }, 5));
    EXPECT_EQ(BackupManager::Instance()->TransferCodeText(), settings.GetString("transfer_code"));
    // ... and the settings panel shows it.
    auto* panel = SettingsPanel::Instance();
    ASSERT_NE(panel, nullptr);
    panel->Show();
    for (int i = 0; i < 30; ++i) Frame();
    auto* row = world->FindObject("TransferCodeRow");
    ASSERT_NE(row, nullptr);
    auto* button = row->GetComponentInChildren<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(MessageViewKit::Caption(*button)->text, settings.GetString("transfer_code"));
}

TEST_F(BackupRestore, FurtherProgressIsReplacedOnlyWhenThePlayerSaysSo)
{
    const std::string code = SaveOldGame();
    for (const bool replace : {false, true}) {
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

TEST_F(BackupRestore, ASignedInStorePlayerIsOfferedTheSavedGame)
{
    SaveOldGame({}, "bazaar-player-7");
    settings.Set("store_player_id", "bazaar-player-7");
    StartGame();
    auto* user = world->FindComponent<ZelvoTool::Server::UserController>(true);
    user->configUser = {.askLogin = true, .justGuest = false, .allowGuest = true};
    ASSERT_TRUE(RunUntil([&] { return user->panelSelect->ActiveSelf(); }, 10));
    user->logIn_btn->Click();
    auto& prompt = Prompt();
    EXPECT_TRUE(prompt.cancel_btn->Object().ActiveSelf());
    EXPECT_NE(prompt.message_txt->text.find("\u06F1\u06F2"), std::string::npos); // level 12
    prompt.submit_btn->Click();
    ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
    EXPECT_EQ(Prefs::GetInt("LevelNumber", 1), 12);
}

// A guest who already plays here types the old phone's code in the settings panel.
TEST_F(BackupRestore, ACodeTypedInTheSettingsBringsTheGameBackWhenThePlayerSaysSo)
{
    const std::string code = SaveOldGame();
    Prefs::SetInt("LevelNumber", 5);
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));

    // Lower case is taken as upper case; digits, Persian letters and look-alikes are refused;
    // nothing past the code's length is taken, and the erase key takes the last letter back.
    std::string lower = code;
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    auto& entry = TypeInSettings({"9", lower.substr(0, 3), "\u0628O", lower.substr(3) + "KK", "<erase>"});
    EXPECT_TRUE(engine::Input::WantsText());
    EXPECT_EQ(engine::EncodeUtf8(entry.Typed()), code.substr(0, 6));
    EXPECT_FALSE(entry.submit_btn->interactable) << "a code is sent whole";
    engine::Input::QueueText(code.substr(6));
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
    ASSERT_TRUE(RunUntil([&] { return BackupManager::Instance()->TransferCodeText() == code; }, 5));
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
