/*
 * Puts a rating prompt between a finished level and whatever the caller wants to do next. Show
 * either runs endAction at once or keeps it and starts a routine that opens the panel; both
 * buttons end in HideUI, which runs the kept action. The saved "IsRated" mark stops later prompts.
 */
#include "game/rewards/rating/Rate.hpp"

#include "game/persistence/SaveLoadHandler.hpp"
#include "game/services/AudioManager.hpp"
#include "game/ui/MessageViewKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/App.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"

namespace Borit::Controller::Rate {
namespace {

void PlayClick()
{
    using ZelvoTool::Client::Sound::AudioManager;
    if (auto* audio = AudioManager::Instance()) audio->Play(SpecialData::ClipName::ClickButton);
}

} // namespace

void Rate::Start()
{
    if (accept_btn) {
        // Cleared first so that a repeated Start does not make one press act twice.
        accept_btn->RemoveAllListeners();
        accept_btn->AddListener([this] { RateUs(); });
    }
    if (cancle_btn) {
        cancle_btn->RemoveAllListeners();
        cancle_btn->AddListener([this] {
            HideUI();
            PlayClick();
        });
    }
}

void Rate::Show(int levelNumber, std::function<void()> endAction)
{
    _endAction = std::move(endAction);
    // With countShow 5 the prompt is due at levels 6, 11 and 16. The test for a positive countShow
    // comes before the remainder, which would otherwise divide by zero.
    if (levelNumber != 1 && !IsRated() && countShow > 0 && (levelNumber - 1) % countShow == 0) {
        StartRoutine(ShowWhenFree());
        return;
    }
    auto action = std::move(_endAction);
    _endAction = nullptr;
    if (action) action();
}

engine::Routine Rate::ShowWhenFree()
{
    // The pause comes first, and only then is the permission to click checked, so a panel opened
    // during the pause is noticed.
    co_await engine::WaitSeconds(kShowDelay);
    // A panel the player opened meanwhile is closed first.
    if (canClickButtons) co_await engine::WaitUntil([this] { return canClickButtons(); });
    ShowUI();
}

void Rate::ShowUI()
{
    if (setCanClickButtons) setCanClickButtons(false);
    if (panel) MessageViewKit::ShowPanel(*panel, true);
}

void Rate::HideUI()
{
    // A second press while the panel closes stops here.
    if (!IsShown()) return;
    // Emptied before the call, so the action runs once and may itself call Show with a new one.
    auto action = std::move(_endAction);
    _endAction = nullptr;
    if (action) action();
    if (setCanClickButtons) setCanClickButtons(true);
    if (panel) MessageViewKit::ShowPanel(*panel, false);
}

void Rate::RateUs()
{
    if (!IsShown()) return;
    PlayClick();
    const std::string link = storePage + engine::App::Identifier();
    engine::Log::Info("[Rate] opening " + link);
    // Only a page that opened counts: the prompt comes back later otherwise.
    if (!storePage.empty() && engine::App::OpenUrl(link))
        SetIsRated(true);
    else
        engine::Log::Warning("bazaar or myket nasb nist!");
    HideUI();
}

bool Rate::IsShown() const
{
    return panel && panel->Object().ActiveSelf() && panel->GetBool("IsShow");
}

bool Rate::IsRated()
{
    return SaveLoadHandler::GetBool("IsRated", false);
}
void Rate::SetIsRated(bool rated)
{
    SaveLoadHandler::SetBool("IsRated", rated);
}

} // namespace Borit::Controller::Rate
