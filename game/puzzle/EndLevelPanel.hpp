#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class ParticleBurst;
class TextBox;
class UiRect;
} // namespace engine
class GamePlayManager;

// The end of a finished level: the panel with its reward, collecting it (optionally
// doubled by a rewarded advert) on the way back to the story, and the payment once the
// story half is shown. Also the way out of a level left unfinished.
class EndLevelPanel : public engine::Component {
public:
    static constexpr int kMoneyReward = 70;

    int _endLevelReward = 6;
    int _advertiseReward = 12;
    bool _isSeenAdvertise = false;
    engine::Animator* panel = nullptr; // boolean "IsShow"
    engine::TextBox* _endRewardCoinText = nullptr;
    engine::TextBox* _endRewardMoneyText = nullptr;
    engine::TextBox* _endRewardAdvertiseCoinText = nullptr;
    std::string advertiseCoinFormat = "{0}"; // "{0}" becomes the advert's extra coins
    std::vector<engine::ParticleBurst*> _endLevelParticles;
    engine::UiRect* _middleScreenRect = nullptr; // the reward flights start here
    GamePlayManager* gamePlay = nullptr;
    std::function<void(bool)> setCanClickButtons; // GameManager's canClickButtons

    void ShowEndLevelUI();
    void HideEndLevelUI();
    void ShowEndLevelParticles();
    // Collect.
    void NormalLoadStoryScene();
    // Collect after a rewarded advert; with today's adverts used up, a message box says so.
    void AdvertiseLoadStoryScene();
    // Stores the level's reward for the player the moment the level is won.
    void HoldLevelReward();
    // Leaves a level unfinished; it resumes on the next entry. Refused once the level is won.
    void BackToStorySceneButton();
    // Pays the level: 70 money, then 6 coins (18 after an advert), flying from the middle.
    void GiveEndLevelReward();

    bool IsShown() const;

private:
    void LeaveWithReward();
    // A screen point beside the middle of the screen, in canvas units.
    engine::Vec2 MiddleScreenPoint(float canvasUnitsRight) const;
};
