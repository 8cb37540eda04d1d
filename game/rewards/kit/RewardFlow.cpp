/*
 * Small steps shared by the reward features, each of which tolerates a missing scene object, game
 * manager or audio manager.
 */
#include "game/rewards/kit/RewardFlow.hpp"

#include "game/services/AudioManager.hpp"
#include "game/shell/GameManager.hpp"

#include "engine/scene/SceneObject.hpp"

namespace RewardFlow {

void SetShown(engine::SceneObject* object, bool shown)
{
    if (object) object->SetActive(shown);
}

void SetCanClickButtons(bool allowed)
{
    if (auto* game = GameManager::Instance()) game->canClickButtons = allowed;
}

bool CanClickButtons()
{
    const auto* game = GameManager::Instance();
    // Without a GameManager nothing can hold the lock, so the answer is yes.
    return !game || game->canClickButtons;
}

void PlayClick()
{
    using ZelvoTool::Client::Sound::AudioManager;
    if (auto* audio = AudioManager::Instance()) audio->Play(SpecialData::ClipName::ClickButton);
}

std::string Formatted(std::string format, int value)
{
    // Only the first "{0}" is replaced; a format without one comes back unchanged.
    if (const auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, std::to_string(value));
    return format;
}

} // namespace RewardFlow
