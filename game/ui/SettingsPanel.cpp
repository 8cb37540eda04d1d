/*
 * Builds the rows of a settings card and opens and closes the panel around it. AddSwitch and
 * AddAction both get their button from AddRow and then record it in _rows, whose size places the
 * next row. Refresh walks the same list and repaints the switches from their isOn callbacks, after
 * a press, after a new switch and before the panel opens. The card must be set before a row is
 * added.
 */
#include "game/ui/SettingsPanel.hpp"

#include "game/services/AudioManager.hpp"
#include "game/ui/MessageViewKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiRect.hpp"

using namespace MessageViewKit;

namespace {

constexpr engine::Vec2 kLabelSize{430, 120};
constexpr engine::Vec2 kButtonSize{300, 130};
constexpr float kLabelX = 170, kButtonX = -210; // right to left: the label first
constexpr int kLabelPixels = 50, kCaptionPixels = 46;

// Without an AudioManager the press is simply silent.
void PlayClick()
{
    if (auto* audio = ZelvoTool::Client::Sound::AudioManager::Instance()) audio->Play(SpecialData::ClipName::ClickButton);
}

} // namespace

// Uses the number of rows already recorded, so callers must push to _rows after this call, not
// before. With the default spacing the first row sits at y = -(200 + 170 * 0.5) = -285 and the
// card becomes 200 + 170 + 70 = 440 high; the second sits at -455 and makes it 610.
engine::Button& SettingsPanel::AddRow(const std::string& name, const std::string& label, const std::string& caption)
{
    // Rows hang from the card's top; the card grows down to hold the new one.
    const float count = static_cast<float>(_rows.size());
    engine::SceneObject& row = Element(*card, name.c_str(), {0, -(topSpace + rowHeight * (count + 0.5f))}, {760, rowHeight});
    row.GetComponent<engine::UiRect>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    if (auto* rect = card->GetComponent<engine::UiRect>()) rect->sizeDelta.y = topSpace + rowHeight * (count + 1) + bottomSpace;
    Label(row, "Label", {kLabelX, 0}, kLabelSize, label, kLabelPixels, kInk);
    // Named after its row, so a script can press it by name.
    const std::string buttonName = name + "Button";
    engine::Button& button = CandyButton(row, buttonName.c_str(), {kButtonX, 0}, kButtonSize, kGreenTop, kGreenBottom, caption);
    if (auto* text = Caption(button)) text->style.pixelSize = kCaptionPixels;
    return button;
}

void SettingsPanel::AddSwitch(const std::string& name, const std::string& label, std::function<bool()> isOn,
                              std::function<void()> flip)
{
    engine::Button& button = AddRow(name, label, onText);
    // flip runs first, so Refresh paints the new state. The listener captures this, so the panel
    // must outlive the button's use of it.
    button.AddListener([this, flip = std::move(flip)] {
        if (flip) flip();
        PlayClick();
        Refresh();
    });
    _rows.push_back({&button, std::move(isOn)});
    Refresh();
}

void SettingsPanel::AddAction(const std::string& name, const std::string& label, const std::string& caption,
                              std::function<void()> run)
{
    engine::Button& button = AddRow(name, label, caption);
    button.AddListener([run = std::move(run)] {
        PlayClick();
        if (run) run();
    });
    // The empty isOn makes Refresh leave this button alone, while the row still counts towards the
    // layout.
    _rows.push_back({&button, {}});
}

void SettingsPanel::Refresh()
{
    for (const Row& row : _rows) {
        if (!row.isOn) continue;
        const bool on = row.isOn();
        if (auto* text = Caption(*row.button)) text->text = on ? onText : offText;
        if (auto* face = row.button->Object().GetComponent<engine::Image>()) {
            face->shape.top = on ? kGreenTop : kRedTop;
            face->shape.bottom = on ? kGreenBottom : kRedBottom;
            // The border is the bottom colour moved 18% towards black, so it follows the state
            // too.
            face->shape.border = engine::Color::Lerp(face->shape.bottom, engine::Color::Black(), 0.18f);
        }
    }
}

void SettingsPanel::Show()
{
    // Returning early when already shown keeps a repeated call from repeating the click and the
    // setCanClickButtons call; Hide guards itself the same way.
    if (!panel || IsShown()) return;
    Refresh();
    if (setCanClickButtons) setCanClickButtons(false);
    ShowPanel(*panel, true);
    PlayClick();
}

void SettingsPanel::Hide()
{
    if (!panel || !IsShown()) return;
    if (setCanClickButtons) setCanClickButtons(true);
    ShowPanel(*panel, false);
    PlayClick();
}

bool SettingsPanel::IsShown() const
{
    // The null test comes first because panel may be unset. An active object whose "IsShow" is off
    // counts as hidden.
    return panel && panel->Object().ActiveSelf() && panel->GetBool("IsShow");
}
