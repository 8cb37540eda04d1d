/*
 * Shows how full the extra-word jar is and turns a full jar into coins. Opening the panel passes
 * false to setCanClickButtons and redraws everything from the jar's stored count, so the panel
 * holds no count of its own. A claim empties the jar, holds the coins, redraws, and closes the
 * panel through the coin flight's callback, which passes true again.
 */
#include "game/puzzle/ExtraWordsPanel.hpp"

#include "game/puzzle/ExtraWordsJar.hpp"
#include "game/services/AudioManager.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/HeldRewards.hpp"
#include "game/ui/MessageViewKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"

using ZelvoTool::Client::Sound::AudioManager;

namespace {
void PlayClick()
{
    if (auto* audio = AudioManager::Instance()) audio->Play(SpecialData::ClipName::ClickButton);
}
} // namespace

void ExtraWordsPanel::ShowExtraPanel()
{
    if (setCanClickButtons) setCanClickButtons(false);
    ManagePanelUI();
    if (_extraWordPanel) MessageViewKit::ShowPanel(*_extraWordPanel, true);
    PlayClick();
}

void ExtraWordsPanel::HideExtraPanel()
{
    if (setCanClickButtons) setCanClickButtons(true);
    if (_extraWordPanel) MessageViewKit::ShowPanel(*_extraWordPanel, false);
    PlayClick();
}

void ExtraWordsPanel::ManagePanelUI()
{
    if (!jar) return;
    const int count = ExtraWordsJar::CountFoundExtraWord();
    const int capacity = jar->_capecityFoundExtra;
    // 3 words of 10 fill 0.3 of the bar, and 12 of 10 stay at 1. A capacity of 0 skips the
    // division and shows a full bar, in line with the count >= capacity test below.
    if (_fillProgressBarImage)
        _fillProgressBarImage->fillAmount = capacity > 0 ? std::min(1.0f, static_cast<float>(count) / capacity) : 1.0f;
    if (_extraWordsMaximumCountText) _extraWordsMaximumCountText->text = std::to_string(capacity);
    if (_extraWordsCurrentCountText) _extraWordsCurrentCountText->text = std::to_string(count);
    // Listeners are dropped on each redraw. Otherwise every redraw of a full jar would add another
    // claim, and one press would pay the reward several times.
    if (_resiveRewardActive) _resiveRewardActive->RemoveAllListeners();
    const bool full = count >= capacity;
    if (full && _resiveRewardActive) _resiveRewardActive->AddListener([this] { GetExtraWordsReward(); });
    if (_resiveRewardActive) _resiveRewardActive->Object().SetActive(full);
    if (_resiveRewardDeactive) _resiveRewardDeactive->SetActive(!full);
}

void ExtraWordsPanel::GetExtraWordsReward()
{
    if (!jar) return;
    {
        // The jar empties and its coins are the player's in one step.
        engine::Preferences::Batch step;
        jar->Empty();
        HeldRewards::Hold(SpecialData::CurrencyName::Coin, jar->_extrawordReward);
    }
    // Redrawn only after the batch, so the panel shows the emptied jar while the coins are still
    // flying.
    ManagePanelUI();
    if (auto* game = GameManager::Instance())
        game->flights.Fly(
            SpecialData::CurrencyName::Coin, jar->_extrawordReward, engine::Input::MousePosition(), [this] { HideExtraPanel(); },
            true);
    PlayClick();
}

bool ExtraWordsPanel::IsShown() const
{
    return _extraWordPanel && _extraWordPanel->Object().ActiveSelf() && _extraWordPanel->GetBool("IsShow");
}
