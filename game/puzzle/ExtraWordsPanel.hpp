#pragma once

#include "engine/scene/Component.hpp"

#include <functional>

namespace engine {
class Animator;
class Button;
class Image;
class SceneObject;
class TextBox;
} // namespace engine
class ExtraWordsJar;

// The jar's panel: how full the jar is, and the claim of its coins once it is full.
class ExtraWordsPanel : public engine::Component {
public:
    ExtraWordsJar* jar = nullptr;
    engine::Animator* _extraWordPanel = nullptr; // boolean "IsShow"
    engine::Image* _fillProgressBarImage = nullptr;
    engine::TextBox* _extraWordsCurrentCountText = nullptr;
    engine::TextBox* _extraWordsMaximumCountText = nullptr;
    engine::Button* _resiveRewardActive = nullptr;
    engine::SceneObject* _resiveRewardDeactive = nullptr;
    std::function<void(bool)> setCanClickButtons; // GameManager's canClickButtons

    // The jar's button.
    void ShowExtraPanel();
    void HideExtraPanel();
    // Fill, counts, and the claim button only while the jar is full.
    void ManagePanelUI();
    // Pays the jar's coins from where the player pressed; the panel closes as they fly.
    void GetExtraWordsReward();

    bool IsShown() const;
};
