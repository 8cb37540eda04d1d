#include "game/backend/BackupManager.hpp"

#include "game/backend/BackendResponse.hpp"
#include "game/backend/GameCenterManager.hpp"
#include "game/backend/RequestWait.hpp"
#include "game/backend/TransferCode.hpp"
#include "game/backend/UserBundle.hpp"
#include "game/services/WordSpliter.hpp"
#include "game/ui/CodeEntryPanel.hpp"
#include "game/ui/MessageBoxManager.hpp"
#include "game/ui/MessageController.hpp"
#include "game/ui/SettingsPanel.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/World.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/ui/TextBox.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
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

constexpr const char* kCodePreference = "TransferCodeText";
constexpr const char* kCodeExpiresPreference = "TransferCodeExpires";
constexpr double kCodeRenewSeconds = 24 * 3600;

long long Revision()
{
    return std::max(0, engine::Preferences::GetInt(BackupManager::kRevisionPreference, 0));
}

void SetRevision(long long revision)
{
    engine::Preferences::SetInt(BackupManager::kRevisionPreference, static_cast<int>(std::min<long long>(revision, INT32_MAX)));
}

// The backend's answer to a key it does not know (never was, or signed out by a transfer).
bool IsSignedOut(const Response& reply)
{
    return reply.state == -2 && reply.value == "unknown user";
}

double SecondsLeft(std::chrono::steady_clock::time_point deadline)
{
    const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
    return std::max(left, 0.5);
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
    auto request = GameCenterManager::Post(GameCenterManager::url_SaveDataUser,
                                           {{"data", UserBundle::Make()}, {"revision", std::to_string(Revision())}},
                                           GameCenterManager::Headers());
    co_await UntilDone(*request);
    const auto reply = request->Succeeded() ? ReadResponse(request->Text()) : std::nullopt;
    if (reply && reply->state == 1) {
        if (reply->revision) SetRevision(*reply->revision);
    } else if (reply && reply->state == Response::kNewerOnServer) {
        co_await Settle(*reply);
    } else if (reply && IsSignedOut(*reply)) {
        // The game went to another device by its transfer code; this one starts an account of
        // its own at the next start rather than knock on the old one every minute.
        Log::Warning("backup: this device's key was signed out; it registers again at the next start");
        GameCenterManager::key("");
        ForgetCode();
    } else {
        // Tried again a minute from now; play goes on meanwhile.
        Log::Warning("backup failed: " + (reply ? reply->value : request->Error()));
        _pending = true;
    }
    _uploading = false;
}

// The backend holds a newer game than the one this device's progress was made from: the
// player chooses. Taking the saved one reloads the main scene on it; keeping this device's
// sends it again at once, over the newer one.
engine::Routine BackupManager::Settle(Response newer)
{
    const long long held = newer.revision.value_or(Revision());
    const auto contents = UserBundle::Read(newer.value);
    bool takeSaved = false;
    if (contents) {
        const auto local = UserBundle::Local();
        const auto saved = contents->summary;
        // Made before the wait: gcc cannot keep a braced list alive across one.
        const std::string question = Filled(
            conflictText, {local.levelNumber, local.money, local.jobsDone, saved.levelNumber, saved.money, saved.jobsDone});
        co_await Ask(question, true);
        takeSaved = _accepted;
    } else {
        Log::Warning("backup: the newer saved game is unreadable; this device's replaces it");
    }
    SetRevision(held);
    if (!takeSaved || !UserBundle::Apply(newer.value, *contents)) {
        _pending = true;
        _lastUpload = -kInterval;
        co_return;
    }
    Log::Info("backup: the newer saved game replaced this device's");
    co_await ReloadMainScene();
}

// The last backup is sent before the game closes, waiting a short while for the answer.
void BackupManager::OnApplicationQuit()
{
    if (GameCenterManager::key().empty()) return;
    auto request = GameCenterManager::Post(GameCenterManager::url_SaveDataUser,
                                           {{"data", UserBundle::Make()}, {"revision", std::to_string(Revision())}},
                                           GameCenterManager::Headers(), kQuitWaitSeconds);
    auto& http = engine::HttpClient::Current();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(kQuitWaitSeconds * 1000));
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto reply = request->Succeeded() ? ReadResponse(request->Text()) : std::nullopt;
    if (reply && reply->state == 1 && reply->revision)
        SetRevision(*reply->revision);
    else if (!request->Succeeded())
        Log::Warning("backup at quit failed: " + request->Error());
}

void BackupManager::FetchTransferCode()
{
    if (!GameCenterManager::key().empty()) StartRoutine(FetchCode());
}

// A code stays the same for most of its life, so the one a player noted down still works:
// a new one is asked for only when none is kept or it has less than a day left.
engine::Routine BackupManager::FetchCode()
{
    const std::string kept = engine::Preferences::GetString(kCodePreference);
    const auto expires = engine::DateTime::ParseIso(engine::Preferences::GetString(kCodeExpiresPreference));
    if (!TransferCode::IsValid(TransferCode::Normalise(kept)) || !expires ||
        expires->SecondsSince(engine::WallClock::Now()) < kCodeRenewSeconds) {
        auto request = GameCenterManager::Post(GameCenterManager::url_TransferCode, {{"code", ""}}, GameCenterManager::Headers());
        co_await UntilDone(*request);
        const auto reply = request->Succeeded() ? ReadResponse(request->Text()) : std::nullopt;
        // A backend without the endpoint simply offers no code.
        if (!reply || reply->state != 1 || !TransferCode::IsValid(TransferCode::Normalise(reply->value))) co_return;
        _transferCode = TransferCode::Grouped(TransferCode::Normalise(reply->value));
        engine::Preferences::SetString(kCodePreference, _transferCode);
        engine::Preferences::SetString(
            kCodeExpiresPreference, engine::WallClock::Now().AddSeconds(static_cast<double>(reply->expires.value_or(0))).ToIso());
    } else {
        _transferCode = TransferCode::Grouped(TransferCode::Normalise(kept));
    }
    if (code_txt) code_txt->text = Replaced(codeLabelText.empty() ? "{0}" : codeLabelText, "{0}", _transferCode);
    AddCodeRow();
}

void BackupManager::ForgetCode()
{
    _transferCode.clear();
    engine::Preferences::DeleteKey(kCodePreference);
    engine::Preferences::DeleteKey(kCodeExpiresPreference);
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

void BackupManager::ShowWaiting()
{
    if (auto* prompt = MessageController::instance) prompt->ShowWaiting(ForPrompt(waitingText));
}

std::string BackupManager::Trouble(const engine::HttpRequest& request, const std::optional<Response>& reply) const
{
    if (Unreached(request)) return unreachableText;
    if (request.StatusCode() == 429) return busyText;
    if (!request.Succeeded() || !reply) return serverErrorText;
    return {};
}

engine::Routine BackupManager::RestoreBeforeStart()
{
    const std::string code = TransferCode::Normalise(engine::Settings::Current().GetString("transfer_code"));
    if (!code.empty()) {
        co_await RestoreByCode(code);
        co_return;
    }
    // Progress that looks new beside a key the backend knows (a damaged save put aside, the
    // data deleted, a store player on a new phone who kept the key): offer what was saved.
    if (!GameCenterManager::key().empty() && UserBundle::Local().IsFresh()) {
        const auto* manager = GameCenterManager::instance;
        const double seconds = manager ? std::clamp(manager->StartupSecondsLeft(), 2.0, kRestoreSeconds) : kRestoreSeconds;
        co_await Restore(GameCenterManager::key(), true,
                         std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000)));
    }
}

engine::Routine BackupManager::RestoreByCode(std::string code)
{
    if (!TransferCode::IsValid(code)) {
        Log::Warning("restore: the transfer code was mistyped");
        co_await Ask(wrongCodeText, false);
        co_return;
    }
    const Deadline deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(kRestoreSeconds * 1000));
    ShowWaiting();
    // With this device's own key, if it has one, so its tries count against it too.
    auto request = GameCenterManager::Post(GameCenterManager::url_TransferCode, {{"code", code}}, GameCenterManager::Headers(),
                                           SecondsLeft(deadline));
    co_await UntilDone(*request);
    const auto reply = request->Succeeded() ? ReadResponse(request->Text()) : std::nullopt;
    if (const std::string trouble = Trouble(*request, reply); !trouble.empty()) {
        Log::Warning("restore: no answer to the transfer code: " + request->Error());
        co_await Ask(trouble, false);
        co_return;
    }
    if (reply->state != 1 || reply->value.empty()) {
        Log::Warning("restore: the transfer code was not accepted: " + reply->value);
        co_await Ask(reply->state == -1 ? wrongCodeText : serverErrorText, false);
        co_return;
    }
    co_await Restore(reply->value, false, deadline);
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
        entry->Show(
            restoreEntryText, TransferCode::kLength, accept,
            [this](const std::string& code) { StartRoutine(RestoreInGame(code)); }, TransferCode::kGroup);
    });
}

engine::Routine BackupManager::RestoreInGame(std::string code)
{
    if (auto* settings = SettingsPanel::Instance()) settings->Hide();
    _restored = false;
    co_await RestoreByCode(TransferCode::Normalise(code));
    if (_restored) co_await ReloadMainScene();
}

// Every manager of the main scene reads the progress again from what came back.
engine::Routine BackupManager::ReloadMainScene()
{
    _codeRowPanel = _restoreRowPanel = nullptr;
    const auto load = GetWorld().LoadSceneAsync(GetWorld().ActiveSceneIndex());
    // The condition holds a plain pointer (load lives in this frame): gcc 12 destroys a
    // lambda's captures twice when the lambda is a temporary of a co_await.
    co_await engine::WaitUntil([loading = load.get()] { return loading->isDone; });
    AddRestoreRow();
    FetchTransferCode();
}

// ownKey: this device's own key, checked without being asked, and quietly when nothing
// comes of it; otherwise the key a transfer code brought, which this device takes on when
// the game comes back.
engine::Routine BackupManager::Restore(std::string key, bool ownKey, Deadline deadline)
{
    Log::AddSecret(key);
    auto request = GameCenterManager::Post(GameCenterManager::url_LoadDataUser, {{"empett", ""}}, HeadersWithKey(key),
                                           SecondsLeft(deadline));
    co_await UntilDone(*request);
    if (auto* prompt = MessageController::instance; prompt && prompt->IsWaiting()) prompt->Hide();
    const auto reply = request->Succeeded() ? ReadResponse(request->Text()) : std::nullopt;
    const std::string trouble = Trouble(*request, reply);
    std::string problem = trouble;
    if (problem.empty() && reply->state == -1) problem = emptyText; // nothing saved yet
    if (problem.empty() && reply->state != 1) problem = serverErrorText;
    const auto contents = problem.empty() ? UserBundle::Read(reply->value) : std::nullopt;
    if (problem.empty() && !contents) problem = brokenText;
    if (!problem.empty()) {
        Log::Warning("restore: no saved game came back" + (trouble.empty() ? std::string() : ": " + request->Error()));
        if (!ownKey) co_await Ask(problem, false);
        co_return;
    }
    const long long held = reply->revision.value_or(0);
    const auto saved = contents->summary;
    const auto local = UserBundle::Local();
    if (ownKey && saved.IsFresh()) co_return; // nothing to bring back
    if (ownKey || !local.IsFresh()) {
        const std::string question = local.IsFresh() ? Filled(offerText, {saved.levelNumber, saved.money, saved.jobsDone})
                                                     : Filled(conflictText, {local.levelNumber, local.money, local.jobsDone,
                                                                             saved.levelNumber, saved.money, saved.jobsDone});
        co_await Ask(question, true);
        if (!_accepted) {
            // The player keeps this device's game: with its own key, that game takes the
            // saved one's place from the next backup on.
            if (ownKey) SetRevision(held);
            co_return;
        }
    }
    if (!UserBundle::Apply(reply->value, *contents)) {
        co_await Ask(brokenText, false);
        co_return;
    }
    if (!ownKey) {
        GameCenterManager::key(key);
        ForgetCode(); // the code shown belonged to this device's former account
    }
    SetRevision(held);
    _restored = true;
    Log::Info("restore: the saved game is back");
}

} // namespace ZelvoTool::Server
