#pragma once

#include "game/common/Singleton.hpp"

#include <functional>
#include <string>

namespace engine {
class Animator;
class AnimatorControllerLibrary;
class Button;
class SceneObject;
class TextBox;
} // namespace engine

// The modal message box: a title, a text, an optional back button and at most one
// coloured action button (green before blue before red).
class MessageBoxManager : public ZelvoTool::Helper::Singleton<MessageBoxManager> {
public:
    using Action = std::function<void()>;

    // Builds the box (veil, card, title ribbon, text, back and action buttons) under the
    // canvas, hidden, with the manager on it. The back button closes the box.
    static MessageBoxManager& Build(engine::SceneObject& canvas, const engine::AnimatorControllerLibrary* animations);

    // Where opening and closing the box tell the game whether the player may act
    // (GameManager's canClickButtons); the main scene wires it.
    std::function<void(bool)> setCanClickButtons;

    void ShowMessageBox(const std::string& titleText, const std::string& messageText, bool isShowBackButton,
                        const std::string& greenButtonText = {}, Action greenButtonAction = {},
                        const std::string& blueButtonText = {}, Action blueButtonAction = {},
                        const std::string& redButtonText = {}, Action redButtonAction = {});
    // Closes the box; also what the green button usually does.
    void HideMessageBox();

    bool IsShown() const;
    const engine::Button& BackButton() const { return *_backButton; }
    const engine::Button& GreenButton() const { return *_greenButton; }
    const engine::Button& BlueButton() const { return *_blueButton; }
    const engine::Button& RedButton() const { return *_redButton; }

private:
    void Offer(engine::Button& button, engine::TextBox& caption, const std::string& text, Action action);
    void SetCanClickButtons(bool value) const;
    static void PlayClick();

    engine::Animator* _panel = nullptr;
    engine::TextBox* _messageBoxTitle = nullptr;
    engine::TextBox* _messageBoxText = nullptr;
    engine::SceneObject* _titleRibbon = nullptr;
    engine::Button* _backButton = nullptr;
    engine::Button* _greenButton = nullptr;
    engine::TextBox* _greenButtonText = nullptr;
    engine::Button* _blueButton = nullptr;
    engine::TextBox* _blueButtonText = nullptr;
    engine::Button* _redButton = nullptr;
    engine::TextBox* _redButtonText = nullptr;
};
