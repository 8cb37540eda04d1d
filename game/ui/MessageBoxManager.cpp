/*
 * Builds and drives a modal box whose visibility follows the animator's "IsShow" flag. Build
 * creates the widgets once, and each ShowMessageBox refills them, offers at most one action button
 * and blocks the game's clicks through setCanClickButtons. HideMessageBox gives the clicks back
 * and starts the closing animation. The root object goes inactive when the animator enters
 * "Hidden".
 */
#include "game/ui/MessageBoxManager.hpp"

#include "game/services/AudioManager.hpp"
#include "game/ui/MessageViewKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiRect.hpp"

using namespace engine;
using namespace MessageViewKit;

MessageBoxManager& MessageBoxManager::Build(SceneObject& canvas, const AnimatorControllerLibrary* animations)
{
    auto& root = Element(canvas, "MessageBox", {0, 0}, {0, 0});
    root.GetComponent<UiRect>()->Stretch();
    Veil(root, "Veil", {46, 24, 10, 150});

    auto& card = Element(root, "Card", {0, 40}, {900, 840});
    Card(card, 64);

    auto& title = TitleRibbon(card, {0, 400}, {}, 58);

    auto& text = Label(card, "Text", {0, 80}, {780, 420}, {}, 56, kInk);
    text.style.lineSpacing = 1.15f;

    auto& back = CloseButton(card, "BackButton", {-410, 380}, 120);
    // The three action buttons share one place on the card, which works because ShowMessageBox
    // activates no more than one of them.
    auto& green = CandyButton(card, "GreenButton", {0, -280}, {520, 160}, kGreenTop, kGreenBottom, {});
    auto& blue = CandyButton(card, "BlueButton", {0, -280}, {520, 160}, kBlueTop, kBlueBottom, {});
    auto& red = CandyButton(card, "RedButton", {0, -280}, {520, 160}, kRedTop, kRedBottom, {});

    auto& panel = root.AddComponent<Animator>();
    if (animations) panel.controller = animations->Find("Panel");
    DeactivateWhenHidden(panel);

    auto& manager = root.AddComponent<MessageBoxManager>();
    manager._panel = &panel;
    manager._messageBoxTitle = &title;
    manager._messageBoxText = &text;
    // TitleRibbon returns the text inside the ribbon, so its parent is the ribbon object;
    // switching that off hides the text with it.
    manager._titleRibbon = title.Object().Parent();
    manager._backButton = &back;
    manager._greenButton = &green;
    manager._greenButtonText = Caption(green);
    manager._blueButton = &blue;
    manager._blueButtonText = Caption(blue);
    manager._redButton = &red;
    manager._redButtonText = Caption(red);
    for (Button* button : {&back, &green, &blue, &red}) button->Object().SetActive(false);
    // Added once for the life of the box: ShowMessageBox clears the listeners of the three
    // coloured buttons but not of this one.
    back.AddListener([&manager] { manager.HideMessageBox(); });
    root.SetActive(false);
    return manager;
}

void MessageBoxManager::ShowMessageBox(const std::string& titleText, const std::string& messageText, bool isShowBackButton,
                                       const std::string& greenButtonText, Action greenButtonAction,
                                       const std::string& blueButtonText, Action blueButtonAction,
                                       const std::string& redButtonText, Action redButtonAction)
{
    _messageBoxTitle->text = titleText;
    _titleRibbon->SetActive(!titleText.empty());
    _messageBoxText->text = messageText;
    _backButton->Object().SetActive(isShowBackButton);

    // Clears what the previous message left, so an old action cannot run again and an old button
    // does not stay visible.
    for (Button* button : {_greenButton, _blueButton, _redButton}) {
        button->RemoveAllListeners();
        button->Object().SetActive(false);
    }
    // The action decides, not the caption: a caption without an action gives no button, and with
    // both a green and a blue action only green is offered.
    if (greenButtonAction)
        Offer(*_greenButton, *_greenButtonText, greenButtonText, std::move(greenButtonAction));
    else if (blueButtonAction)
        Offer(*_blueButton, *_blueButtonText, blueButtonText, std::move(blueButtonAction));
    else if (redButtonAction)
        Offer(*_redButton, *_redButtonText, redButtonText, std::move(redButtonAction));

    SetCanClickButtons(false);
    ShowPanel(*_panel, true);
}

void MessageBoxManager::HideMessageBox()
{
    SetCanClickButtons(true);
    ShowPanel(*_panel, false);
    PlayClick();
}

bool MessageBoxManager::IsShown() const
{
    // During the closing animation the object is still active but "IsShow" is already false, so
    // the box counts as closed from the moment HideMessageBox is called.
    return _panel->Object().ActiveSelf() && _panel->GetBool("IsShow");
}

void MessageBoxManager::Offer(Button& button, TextBox& caption, const std::string& text, Action action)
{
    caption.text = text;
    // A press runs the action and then the click sound. It does not close the box by itself; the
    // action has to call HideMessageBox for that.
    button.AddListener([action = std::move(action)] {
        action();
        PlayClick();
    });
    button.Object().SetActive(true);
}

void MessageBoxManager::PlayClick()
{
    using ZelvoTool::Client::Sound::AudioManager;
    if (auto* audio = AudioManager::Instance()) audio->Play(SpecialData::ClipName::ClickButton);
}

void MessageBoxManager::SetCanClickButtons(bool value) const
{
    // Until the callback is wired, opening and closing work without telling the game.
    if (setCanClickButtons) setCanClickButtons(value);
}
