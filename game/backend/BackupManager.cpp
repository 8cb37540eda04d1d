#include "game/backend/BackupManager.hpp"

#include "game/backend/BackendResponse.hpp"
#include "game/backend/GameCenterManager.hpp"
#include "game/backend/RequestWait.hpp"
#include "game/backend/StoreSignIn.hpp"
#include "game/backend/TransferCode.hpp"
#include "game/backend/UserBundle.hpp"
#include "game/services/WordSpliter.hpp"
#include "game/ui/CodeEntryPanel.hpp"
#include "game/ui/MessageBoxManager.hpp"
#include "game/ui/MessageController.hpp"
#include "game/ui/SettingsPanel.hpp"

#include "engine/core/Log.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/scene/World.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/ui/TextBox.hpp"

#include <chrono>
#include <initializer_list>
#include <thread>

using engine::Log;

namespace ZelvoTool::Server {
namespace {

constexpr int kWordsInRow = 5;

// No answer came at all (no network, no backend, a timeout), as against an answer that says no.
bool Unreached(const engine::HttpRequest& request)
{
    return !request.Succeeded() && request.StatusCode() == 0;
}

std::string Replaced(std::string text, const std::string& mark, const std::string& value)
{
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

// Fills {0}, {1} ... with numbers in Persian digits (U+06F0 to U+06F9).
std::string Filled(std::string text, std::initializer_list<int> numbers)
{
    int index = 0;
    for (const int number : numbers) {
        std::string digits;
        for (const char c : std::to_string(number)) {
            if (c == '-') {
                digits += c;
                continue;
            }
            digits += '\xDB';
            digits += static_cast<char>(0xB0 + (c - '0'));
        }
        text = Replaced(std::move(text), "{" + std::to_string(index++) + "}", digits);
    }
    return text;
}

// The start-up prompt draws text as it is: each line is shaped and split here.
std::string ForPrompt(const std::string& text)
{
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = std::min(text.find('\n', start), text.size());
        if (!out.empty()) out += '\n';
        out += WordSpliter::SplitTheWord(text.substr(start, end - start), kWordsInRow);
        start = end + 1;
    }
    return out;
}

engine::HttpFields HeadersWithKey(const std::string& key)
{
    auto headers = GameCenterManager::GameHeaders();
    headers.emplace_back("authorizationuser", key);
    return headers;
}

} // namespace

double BackupManager::Now() const
{
    return GetWorld().GetClock().RealTimeSeconds();
}

void BackupManager::RequestBackup()
{
    _pending = true;
}

void BackupManager::FixedUpdate()
{
    if (!_pending || _uploading || GameCenterManager::key().empty()) return;
    if (Now() - _lastUpload < kInterval) return;
    StartRoutine(Upload());
}

engine::Routine BackupManager::Upload()
{
    _uploading = true;
    _pending = false;
    _lastUpload = Now();
    auto request = GameCenterManager::Post(GameCenterManager::url_SaveDataUser, {{"data", UserBundle::Make()}},
                                           GameCenterManager::Headers());
    co_await UntilDone(*request);
    _uploading = false;
    const auto reply = request->Succeeded() ? ReadResponse(request->Text()) : std::nullopt;
    if (reply && reply->state == 1) co_return;
    // Tried again a minute from now; play goes on meanwhile.
    Log::Warning("backup failed: " + (reply ? reply->value : request->Error()));
    _pending = true;
}

// The last backup is sent before the game closes, waiting a short while for the answer.
void BackupManager::OnApplicationQuit()
{
    if (GameCenterManager::key().empty()) return;
    auto request = GameCenterManager::Post(GameCenterManager::url_SaveDataUser, {{"data", UserBundle::Make()}},
                                           GameCenterManager::Headers(), kQuitWaitSeconds);
    auto& http = engine::HttpClient::Current();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(kQuitWaitSeconds * 1000));
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!request->Succeeded()) Log::Warning("backup at quit failed: " + request->Error());
}

void BackupManager::FetchTransferCode()
{
    if (!GameCenterManager::key().empty()) StartRoutine(FetchCode());
}

engine::Routine BackupManager::FetchCode()
{
    auto request = GameCenterManager::Post(GameCenterManager::url_TransferCode, {{"code", ""}}, GameCenterManager::Headers());
    co_await UntilDone(*request);
    const auto reply = request->Succeeded() ? ReadResponse(request->Text()) : std::nullopt;
    // A backend without the endpoint simply offers no code.
    if (!reply || reply->state != 1 || !TransferCode::IsValid(reply->value)) co_return;
    _transferCode = reply->value;
    if (code_txt) code_txt->text = Replaced(codeLabelText.empty() ? "{0}" : codeLabelText, "{0}", _transferCode);
    AddCodeRow();
}

// The settings panel's row shows the code; pressing it says what the code is for.
void BackupManager::AddCodeRow()
{
    auto* settings = SettingsPanel::Instance();
    if (!settings || settings == _codeRowPanel) return;
    _codeRowPanel = settings;
    settings->AddAction("TransferCodeRow", codeRowText, _transferCode, [this] {
        auto* box = MessageBoxManager::Instance();
        if (!box) return;
        box->ShowMessageBox(codeRowText, Replaced(codeInfoText, "{0}", _transferCode), true);
    });
}

engine::Routine BackupManager::Ask(std::string text, bool offerChoice)
{
    auto* prompt = MessageController::instance;
    _answered = false;
    _accepted = false;
    if (!prompt) co_return;
    auto accept = [this] { _answered = _accepted = true; };
    if (offerChoice)
        prompt->Show(ForPrompt(text), accept, true, [this] { _answered = true; });
    else
        prompt->Show(ForPrompt(text), accept, true);
    co_await engine::WaitUntil([this] { return _answered; });
}

engine::Routine BackupManager::RestoreBeforeStart()
{
    const std::string code = TransferCode::Normalise(engine::Settings::Current().GetString("transfer_code"));
    if (!code.empty()) {
        co_await RestoreByCode(code);
        co_return;
    }
    // A store player's key is the same on every device: offer what was saved.
    if (StoreSignIn::Current().IsSignedIn() && !GameCenterManager::key().empty() && UserBundle::Local().IsFresh())
        co_await Restore(GameCenterManager::key(), true);
}

engine::Routine BackupManager::RestoreByCode(std::string code)
{
    std::string key;
    if (TransferCode::IsValid(code)) {
        auto request =
            GameCenterManager::Post(GameCenterManager::url_TransferCode, {{"code", code}}, GameCenterManager::GameHeaders());
        co_await UntilDone(*request);
        if (Unreached(*request)) {
            // The code may well be right: say so rather than call it wrong.
            Log::Warning("restore: the backend could not be reached: " + request->Error());
            co_await Ask(unreachableText, false);
            co_return;
        }
        const auto reply = request->Succeeded() ? ReadResponse(request->Text()) : std::nullopt;
        if (reply && reply->state == 1) key = reply->value;
    }
    if (key.empty()) {
        Log::Warning("restore: the transfer code was not accepted");
        co_await Ask(wrongCodeText, false);
        co_return;
    }
    co_await Restore(key, false);
}

void BackupManager::AddRestoreRow()
{
    auto* settings = SettingsPanel::Instance();
    if (!settings || settings == _restoreRowPanel || restoreRowText.empty()) return;
    _restoreRowPanel = settings;
    settings->AddAction("RestoreCodeRow", restoreRowText, restoreButtonText, [this] {
        auto* entry = CodeEntryPanel::Instance();
        if (!entry) return;
        const auto accept = [](char32_t c) -> std::optional<char32_t> {
            if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
            if (c > 0x7F || TransferCode::kAlphabet.find(static_cast<char>(c)) == std::string_view::npos) return std::nullopt;
            return c;
        };
        entry->Show(restoreEntryText, TransferCode::kLength, accept,
                    [this](const std::string& code) { StartRoutine(RestoreInGame(code)); });
    });
}

engine::Routine BackupManager::RestoreInGame(std::string code)
{
    if (auto* settings = SettingsPanel::Instance()) settings->Hide();
    _restored = false;
    co_await RestoreByCode(TransferCode::Normalise(code));
    if (!_restored) co_return;
    // Every manager of the main scene reads the progress again from what came back; this
    // phone is now the player who came back, with that player's code.
    _codeRowPanel = _restoreRowPanel = nullptr;
    _transferCode.clear();
    const auto load = GetWorld().LoadSceneAsync(GetWorld().ActiveSceneIndex());
    // The condition holds a plain pointer (load lives in this frame): gcc 12 destroys a
    // lambda's captures twice when the lambda is a temporary of a co_await.
    co_await engine::WaitUntil([loading = load.get()] { return loading->isDone; });
    AddRestoreRow();
    FetchTransferCode();
}

engine::Routine BackupManager::Restore(std::string key, bool askAlways)
{
    Log::AddSecret(key);
    auto request = GameCenterManager::Post(GameCenterManager::url_LoadDataUser, {{"empett", ""}}, HeadersWithKey(key));
    co_await UntilDone(*request);
    const auto reply = request->Succeeded() ? ReadResponse(request->Text()) : std::nullopt;
    if (!reply || reply->state != 1) {
        if (askAlways) co_return; // nothing saved yet: a new player
        Log::Warning("restore: no saved game could be downloaded");
        co_await Ask(Unreached(*request) ? unreachableText : brokenText, false);
        co_return;
    }
    const auto contents = UserBundle::Read(reply->value);
    if (!contents) {
        co_await Ask(brokenText, false);
        co_return;
    }
    const auto saved = contents->summary;
    const auto local = UserBundle::Local();
    if (askAlways || !local.IsFresh()) {
        const std::string question = local.IsFresh() ? Filled(offerText, {saved.levelNumber, saved.money, saved.jobsDone})
                                                     : Filled(conflictText, {local.levelNumber, local.money, local.jobsDone,
                                                                             saved.levelNumber, saved.money, saved.jobsDone});
        co_await Ask(question, true);
        if (!_accepted) co_return;
    }
    if (!UserBundle::Apply(reply->value, *contents)) {
        co_await Ask(brokenText, false);
        co_return;
    }
    GameCenterManager::key(key);
    _restored = true;
    Log::Info("restore: the saved game is back");
}

} // namespace ZelvoTool::Server
