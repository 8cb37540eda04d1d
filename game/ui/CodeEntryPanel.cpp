#include "game/ui/CodeEntryPanel.hpp"

#include "game/ui/MessageViewKit.hpp"

#include "engine/input/Input.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/text/Utf8.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRect.hpp"

#include <algorithm>

using namespace engine;
using namespace MessageViewKit;

namespace {

// Over the settings panel, under the message boxes.
constexpr int kEntryCanvas = 26;
constexpr float kButtonX = 185;

} // namespace

CodeEntryPanel& CodeEntryPanel::Build(World& world, const Captions& captions)
{
    auto& canvas = UiCanvas::Create(world, "CodeEntryCanvas", nullptr, kEntryCanvas);
    auto& root = Element(canvas, "CodeEntry", {0, 0}, {0, 0});
    root.GetComponent<UiRect>()->Stretch();
    auto& entry = root.AddComponent<CodeEntryPanel>();

    auto& view = Element(root, "CodeEntryPanel", {0, 0}, {0, 0});
    view.GetComponent<UiRect>()->Stretch();
    Veil(view, "Veil", {46, 24, 10, 150});
    auto& card = Element(view, "Card", {0, 120}, {900, 720});
    Card(card, 64);
    entry.title_txt = &Label(card, "Title", {0, 200}, {780, 200}, {}, 54, kInk);
    auto& field = Element(card, "Field", {0, 0}, {820, 150});
    auto& face = field.AddComponent<Image>();
    face.shape.radius = 36;
    face.shape.top = face.shape.bottom = Color::White();
    face.shape.border = {232, 176, 118, 255};
    face.shape.borderWidth = 5;
    entry.field_txt = &Label(field, "Text", {0, 0}, {780, 130}, {}, 76, kInk);
    entry.field_txt->bestFit = true; // a long code in groups still fits on its line
    entry.field_txt->wrap = false;
    entry.field_txt->style.direction = TextDirection::LeftToRight; // a code reads from the left
    // Right to left: the answer that goes on is on the right.
    entry.submit_btn =
        &CandyButton(card, "CodeEntrySubmitButton", {kButtonX, -230}, {370, 150}, kGreenTop, kGreenBottom, captions.submit);
    entry.cancel_btn =
        &CandyButton(card, "CodeEntryCancelButton", {-kButtonX, -230}, {370, 150}, kRedTop, kRedBottom, captions.cancel);
    entry.submit_btn->AddListener([&entry] {
        const std::string code = EncodeUtf8(entry._typed);
        const Submit submit = std::move(entry._submit);
        entry.Hide();
        if (submit) submit(code);
    });
    entry.cancel_btn->AddListener([&entry] { entry.Hide(); });
    entry.panel = &view;
    view.SetActive(false);
    return entry;
}

void CodeEntryPanel::Show(const std::string& title, int length, Accept accept, Submit submit, int group)
{
    _typed.clear();
    _length = static_cast<std::size_t>(std::max(length, 1));
    _group = static_cast<std::size_t>(std::max(group, 0));
    _accept = std::move(accept);
    _submit = std::move(submit);
    title_txt->text = title;
    panel->SetActive(true);
    ShowField();
    Input::WantText(true);
    _wantsText = true;
}

void CodeEntryPanel::Hide()
{
    if (!IsShown()) return;
    panel->SetActive(false);
    _submit = nullptr;
    Input::WantText(false);
    _wantsText = false;
}

bool CodeEntryPanel::IsShown() const
{
    return panel && panel->ActiveSelf();
}

void CodeEntryPanel::Update()
{
    if (!IsShown()) return;
    bool changed = false;
    for (int i = 0; i < Input::ErasesTyped() && !_typed.empty(); ++i, changed = true) _typed.pop_back();
    for (const char32_t c : DecodeUtf8(Input::TypedText())) {
        if (_typed.size() >= _length) break;
        if (const auto kept = _accept ? _accept(c) : std::optional<char32_t>(c)) {
            _typed.push_back(*kept);
            changed = true;
        }
    }
    if (changed) ShowField();
}

// What is typed, then a mark for each place still open, spaced so the code reads letter by
// letter, or group by group.
void CodeEntryPanel::ShowField()
{
    std::u32string shown;
    for (std::size_t i = 0; i < _length; ++i) {
        if (i && (_group == 0 || i % _group == 0)) shown.push_back(U' ');
        shown.push_back(i < _typed.size() ? _typed[i] : U'_');
    }
    field_txt->text = EncodeUtf8(shown);
    submit_btn->interactable = _typed.size() == _length;
}

// The panel's own objects may be gone by now (a scene is taken down children first): the flag
// says whether the keyboard was asked for.
void CodeEntryPanel::OnDestroyed()
{
    if (_wantsText) Input::WantText(false);
}
