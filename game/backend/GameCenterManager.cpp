/*
 * Takes the player from the loading scene to the main one and carries form posts to the backend.
 * Start launches Pipeline, whose steps are coroutines awaited in turn; a step that fails just
 * returns, and _updateRequired alone makes Pipeline stop early. Saves and loads outside the
 * pipeline share Transfer, which reports through a callback. The key and the busy count are
 * static, so the header builders work without an instance. Meanwhile Update and LateUpdate draw
 * the busy indicator and the bar from _count, nowCount and targetCount.
 */
#include "game/backend/GameCenterManager.hpp"

#include "game/backend/BackendResponse.hpp"
#include "game/backend/BackupManager.hpp"
#include "game/backend/DesignRowCheck.hpp"
#include "game/backend/RequestWait.hpp"
#include "game/backend/UserController.hpp"
#include "game/persistence/DataManager.hpp"
#include "game/persistence/DesignData.hpp"
#include "game/services/ScrFillConvert.hpp"
#include "game/services/WordSpliter.hpp"
#include "game/ui/MessageController.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/App.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"

#include <algorithm>

using engine::Log;

namespace ZelvoTool::Server {
namespace {

constexpr const char* kKeyPreference = "ldknawoin_159";
constexpr int kMainSceneIndex = 1;

bool IsFailure(int state)
{
    return state == -1 || state == -2;
}

} // namespace

const std::string& GameCenterManager::key()
{
    return _key;
}

// The log learns the secret before the key is stored, so no request can carry a key the log has
// not been told of. An empty value, as DeleteUser passes, is not registered but still overwrites
// both the memory copy and the preference.
void GameCenterManager::key(std::string value)
{
    if (!value.empty()) Log::AddSecret(value);
    _key = std::move(value);
    engine::Preferences::SetString(kKeyPreference, _key);
}

void GameCenterManager::loading(bool busy)
{
    // Clamped at zero so that a surplus loading(false) leaves no debt: from 0 it stays 0, and the
    // next loading(true) gives 1 and shows the indicator. At -1 that call would only get back to
    // 0.
    _count = busy ? _count + 1 : std::max(0, _count - 1);
}

// Built anew for each request, so a key set by registration or cleared by DeleteUser counts from
// the next call on.
engine::HttpFields GameCenterManager::Headers()
{
    return {{"authorizationgame", engine::Settings::Current().GetString("game_token")}, {"authorizationuser", _key}};
}

engine::HttpFields GameCenterManager::GameHeaders()
{
    return {{"authorizationgame", engine::Settings::Current().GetString("game_token")}};
}

std::shared_ptr<engine::HttpRequest> GameCenterManager::Post(std::string_view path, const engine::HttpFields& form,
                                                             const engine::HttpFields& headers, double timeoutSeconds)
{
    return engine::HttpClient::Current().PostForm(path, form, headers, timeoutSeconds);
}

void GameCenterManager::Awake()
{
    // A second manager removes itself before it touches the key or the instance pointer.
    if (instance && instance != this) {
        GetWorld().Destroy(Object());
        return;
    }
    GetWorld().DontDestroyOnLoad(Object());
    // Loaded before the scene check: the key is static, so Headers() has it even when this object
    // is about to be destroyed for being in the wrong scene.
    _key = engine::Preferences::GetString(kKeyPreference);
    if (!_key.empty()) Log::AddSecret(_key);
    if (GetWorld().ActiveSceneIndex() != 0) {
        Log::Warning("GameCenterManager in scene " + std::to_string(GetWorld().ActiveSceneIndex()));
        GetWorld().Destroy(Object());
        return;
    }
    // Set last, so the pointer names only a manager that passed both checks. Start and OnDestroy
    // compare against it.
    instance = this;
}

void GameCenterManager::OnDestroy()
{
    // A rejected duplicate is destroyed too; without the comparison it would clear the pointer to
    // the manager that stays.
    if (instance == this) instance = nullptr;
}

void GameCenterManager::Start()
{
    if (instance != this) return;
    _pipelineStart = std::chrono::steady_clock::now();
    StartRoutine(Pipeline());
}

// One step after another. Every step lets the player in whatever the backend answers, but for
// a required update, whose prompt only opens the store.
engine::Routine GameCenterManager::Pipeline()
{
    co_await Step_01_ChekVersion();
    if (_updateRequired) co_return;
    co_await Step_02_UpdateData();
    co_await Step_03_ChekDataUser();
    co_await Step_04_UpdateData();
}

// Counts from the moment Start set _pipelineStart, on a steady clock that a change of the device's
// time does not move. The result turns negative once the budget is spent: after 16 seconds it is
// -2.
double GameCenterManager::StartupSecondsLeft() const
{
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - _pipelineStart;
    return kStartupBudget - spent.count();
}

void GameCenterManager::Update()
{
    if (loadingObject) loadingObject->SetActive(_count > 0);
}

void GameCenterManager::LateUpdate()
{
    const float step = speed * GetWorld().GetClock().DeltaTime();
    // Moves at a constant speed and lands exactly on the target when it is within one step, which
    // keeps the bar from swinging around it. With speed 1 and a frame of 0.02 s, 0.29 goes to 0.3
    // at once, while 0.25 goes to 0.27.
    nowCount = std::abs(targetCount - nowCount) <= step ? targetCount : nowCount + (targetCount > nowCount ? step : -step);
    if (progesbarLoading_img) progesbarLoading_img->fillAmount = nowCount;
}

// The fill given here lasts until the next LateUpdate, which draws nowCount over it; now and
// target are what shape the bar during the step.
void GameCenterManager::SetStep(const std::string& text, float fill, float now, float target)
{
    SetLoading(text);
    SetProgesbar(fill);
    nowCount = now;
    targetCount = target;
}

engine::Routine GameCenterManager::Step_01_ChekVersion()
{
    SetStep(chekVersionText, 0, nowCount, 0.3f);
    Log::Info("Step_01 " + engine::App::Version());
    if (version_txt) version_txt->text = engine::App::Version();
    auto request = Post(url_ChekVersion, {{"Version", engine::App::Version()}}, Headers(), kStepTimeout);
    co_await UntilDone(*request);

    // Neither flag is set on a failed or unreadable answer, so Pipeline goes on to the design
    // data.
    if (!request->Succeeded()) {
        Log::Warning("Chek Version: " + request->Error());
        co_return;
    }
    Log::Info(LoggedBody(request->Text()));
    const auto reply = ReadResponse(request->Text());
    if (!reply) {
        Log::Error("Chek Version");
        co_return;
    }
    switch (reply->state) {
    case 1: Log::Info("Version Ok"); break;
    case 2:
    case 3:
        // State 2 is a required update and 3 an offered one. For a required one ShowUpdate has set
        // _updateRequired by the time it returns, so the wait below ends at once and Pipeline
        // stops after this step.
        ShowUpdate(reply->state == 2);
        // A required update's prompt stays; an offered one goes on once answered.
        co_await engine::WaitUntil([this] { return _updateRequired || _updateAnswered; });
        break;
    default:
        // An answer we do not know must not keep the player out.
        Log::Warning("Chek Version: unknown state " + std::to_string(reply->state));
        break;
    }
}

void GameCenterManager::ShowUpdate(bool required)
{
    auto* prompt = MessageController::instance;
    if (!prompt) {
        Log::Warning("no start-up prompt; the update offer is skipped");
        _updateRequired = required;
        // No prompt will report an answer, so it is recorded here; otherwise Step_01 would wait
        // forever on an offered update.
        _updateAnswered = true;
        return;
    }
    // The prompt draws text as it is: the shaped lines are stacked here.
    if (required) {
        // The callback leaves _updateAnswered alone: coming back from the store does not resume
        // the start.
        _updateRequired = true;
        prompt->Show(
            WordSpliter::SplitShapedText(updateRequiredText, promptWordsInRow), [this] { ShowCafeBazarPage(); }, false);
        return;
    }
    // Both callbacks must set _updateAnswered, since either answer has to release the wait in
    // Step_01.
    prompt->Show(
        WordSpliter::SplitShapedText(updateAvailableText, promptWordsInRow),
        [this] {
            ShowCafeBazarPage();
            _updateAnswered = true;
        },
        true, [this] { _updateAnswered = true; });
}

engine::Routine GameCenterManager::Step_02_UpdateData()
{
    SetStep(chekDataText, 0.25f, 0.25f, 0.5f);
    Log::Info("Step_02");
    auto request = Post(url_LoadDataGame, {{"empety", ""}}, Headers(), kStepTimeout);
    co_await UntilDone(*request);

    // Every branch falls through to the end of the step, so whatever goes wrong the local design
    // data stays in use and the start continues. The reply declared in the second condition is
    // still in scope in the branches after it.
    if (!request->Succeeded()) {
        Log::Warning("Step_02: " + request->Error());
    } else if (const auto reply = ReadResponse(request->Text()); !reply) {
        Log::Error("Step_02: the reply is not readable");
    } else if (IsFailure(reply->state)) {
        Log::Warning(reply->value);
    } else if (reply->state == 1) {
        Log::Info(LoggedBody(reply->value));
        ApplyDesignData(reply->value);
    } else {
        Log::Warning("Step_02: unknown state " + std::to_string(reply->state));
    }
}

void GameCenterManager::ApplyDesignData(const std::string& rows)
{
    const auto checked = CheckedDesignRows(rows);
    // The test order matters: UpdateData is not called when the text was not a list of rows. A
    // readable list whose rows were all refused still reaches it, as an empty one.
    if (!checked || !Data::DesignData::UpdateData(*checked)) Log::Error("Step_02: design data not applied");
}

engine::Routine GameCenterManager::Step_03_ChekDataUser()
{
    SetStep(chekDataUser, 0.5f, 0.5f, 0.75f);
    // Without a key the user controller registers, silently or after the player's choice; the
    // next step starts the moment the registration ends.
    if (!user || user->ChekVerify(true)) co_return;
    // Registration may not have begun yet, for instance while the player is choosing, so its start
    // is awaited first. It may also be over by the time this is checked; then there is no routine
    // left to wait for and the next line is skipped.
    co_await engine::WaitUntil([this] { return user->RegistrationRoutine().IsRunning() || user->IsRegistrationOver(); });
    if (!user->IsRegistrationOver()) co_await engine::WaitRoutine(user->RegistrationRoutine());
}

engine::Routine GameCenterManager::Step_04_UpdateData()
{
    // Set before the restore, so SceneLoadStarted() is already true while a saved game is being
    // brought back.
    _sceneLoadStarted = true;
    // A saved game to bring back comes before the main scene reads the progress.
    if (auto* backup = BackupManager::Instance()) co_await backup->RestoreBeforeStart();
    SetStep(loadSceneText, 0, 0.75f, 1);
    Log::Info("Step_04");
    const auto load = GetWorld().LoadSceneAsync(kMainSceneIndex);
    while (!load->isDone) {
        co_await engine::EndOfFrame();
        // Maps the load's progress onto the last part of the bar: a progress of 0.5 gives 0.85,
        // and 1 gives the full bar.
        nowCount = 0.7f + 0.3f * load->progress;
    }
    // This routine outlives the scene change because Awake marked its object DontDestroyOnLoad;
    // the loading panel and the user object are therefore switched off by hand.
    if (panel) panel->SetActive(false);
    if (user) user->Object().SetActive(false);
    if (auto* backup = BackupManager::Instance()) {
        backup->AddRestoreRow();
        backup->FetchTransferCode();
    }
}

void GameCenterManager::ShowCafeBazarPage()
{
    engine::App::OpenUrl(engine::Settings::Current().GetString("store_web_page") + engine::App::Identifier());
}

// Path and form are taken by value because the coroutine outlives the call: references to a
// caller's temporaries would dangle after the first wait. When the routine reaches its end, done
// is called once whatever the outcome, with an empty value if there was no readable reply and the
// backend's own text if it refused.
engine::Routine GameCenterManager::Transfer(std::string path, engine::HttpFields form,
                                            std::function<void(bool, std::string)> done)
{
    auto request = Post(path, form, Headers());
    co_await UntilDone(*request);
    bool saved = false;
    std::string value;
    if (!request->Succeeded()) {
        Log::Warning(path + ": " + request->Error());
    } else if (const auto reply = ReadResponse(request->Text()); !reply) {
        Log::Warning(path + ": the reply is not readable");
    } else {
        saved = reply->state == 1;
        value = reply->value;
        if (!saved) Log::Warning(path + ": " + value);
    }
    if (done) done(saved, std::move(value));
}

void GameCenterManager::SaveDataGame(const std::string& data)
{
    Log::Info(data);
    StartRoutine(Transfer(url_SaveDataGame, {{"category", "Default"}, {"data", data}}, [](bool saved, const std::string&) {
        if (saved) Log::Info("Successfuly Save Data On Server!!!");
    }));
}

void GameCenterManager::SaveDataGameOnServer()
{
    Data::DesignData::SaveDataGameOnServer([this](const std::string& rows) { SaveDataGame(rows); });
}

// The same download as Step_02, on demand: it passes through the same row check but does not set
// kStepTimeout.
void GameCenterManager::LoadDataGame()
{
    StartRoutine(Transfer(url_LoadDataGame, {{"empety", ""}}, [this](bool loaded, const std::string& value) {
        if (!loaded) return;
        Log::Info(LoggedBody(value));
        ApplyDesignData(value);
    }));
}

void GameCenterManager::SaveDataUser(const std::string& data, std::function<void(bool)> done)
{
    StartRoutine(Transfer(url_SaveDataUser, {{"data", data}}, [done = std::move(done)](bool saved, const std::string&) {
        if (saved) Log::Info("Successfuly Save Data On Server!!!");
        if (done) done(saved);
    }));
}

void GameCenterManager::LoadDataUser(std::function<void(std::optional<std::string>)> done)
{
    StartRoutine(Transfer(url_LoadDataUser, {{"empett", ""}}, [done = std::move(done)](bool loaded, std::string value) {
        // None means the transfer failed; a successful reply with an empty value still arrives as
        // an empty string.
        if (done) done(loaded ? std::optional<std::string>(std::move(value)) : std::nullopt);
    }));
}

void GameCenterManager::Set()
{
    key(engine::Settings::Current().GetString("test_user_key"));
}

void GameCenterManager::SetLoading(const std::string& title)
{
    // The typewriter has precedence, and the text box is written directly only without one, so the
    // two do not both set the title.
    if (loadingTypewriter)
        loadingTypewriter->PlayChangeTxt(title);
    else if (loading_txt)
        loading_txt->text = title;
}

void GameCenterManager::SetProgesbar(float fill)
{
    if (progesbarLoading_img) progesbarLoading_img->fillAmount = fill;
}

} // namespace ZelvoTool::Server
