#include "game/story/StorySoFar.hpp"

#include "game/shell/GameManager.hpp"
#include "game/story/EventsManager.hpp"
#include "game/ui/MessageViewKit.hpp"
#include "game/ui/SceneValues.hpp"
#include "game/ui/UiKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiRect.hpp"

#include <algorithm>
#include <memory>

using namespace engine;
using namespace MessageViewKit;

namespace StorySoFar {

std::vector<const Dialogue*> LinesPlayed(const std::vector<NarrativeEvent>& narratives, int narrativeIndex, int eventIndex)
{
    std::vector<const Dialogue*> lines;
    const int last = std::min(narrativeIndex, static_cast<int>(narratives.size()) - 1);
    for (int n = 0; n <= last; ++n) {
        const auto& events = narratives[static_cast<std::size_t>(n)].events;
        const int end =
            n < narrativeIndex ? static_cast<int>(events.size()) : std::min(eventIndex, static_cast<int>(events.size()));
        for (int e = 0; e < end; ++e)
            if (const auto* dialogue = dynamic_cast<const DialogueEvent*>(events[static_cast<std::size_t>(e)].get()))
                for (const Dialogue& line : dialogue->Dialogues) lines.push_back(&line);
    }
    return lines;
}

int PageCount(std::size_t lines, int perPage)
{
    return std::max(1, static_cast<int>((lines + perPage - 1) / perPage));
}

std::string PageText(const std::vector<const Dialogue*>& lines, int page, int perPage)
{
    std::string text;
    const std::size_t first = static_cast<std::size_t>(page) * static_cast<std::size_t>(perPage);
    for (std::size_t i = first; i < lines.size() && i < first + static_cast<std::size_t>(perPage); ++i) {
        if (!text.empty()) text += '\n';
        text += lines[i]->displayName + ": " + lines[i]->dialog;
    }
    return text;
}

namespace {

struct Reader {
    Animator* panel = nullptr;
    TextBox* text = nullptr;
    Button* older = nullptr;
    Button* newer = nullptr;
    std::string empty;
    int perPage = 5;
    std::vector<const Dialogue*> lines;
    int page = 0;

    void Show()
    {
        text->text = lines.empty() ? empty : PageText(lines, page, perPage);
        older->Object().SetActive(page > 0);
        newer->Object().SetActive(page + 1 < PageCount(lines.size(), perPage));
    }
    void Open()
    {
        GameManager* game = GameManager::Instance();
        const EventsManager* events = EventsManager::Instance();
        // Only from the house at rest, as the quests panel.
        if (!game || !events || game->gameStatus != GameStatus::Idle || !game->canClickButtons) return;
        game->canClickButtons = false;
        lines = LinesPlayed(events->narrativeEvents, EventsManager::NarrativeIndex(), EventsManager::EventIndex());
        page = PageCount(lines.size(), perPage) - 1;
        Show();
        ShowPanel(*panel, true);
    }
    void Close()
    {
        ShowPanel(*panel, false);
        if (GameManager* game = GameManager::Instance()) game->canClickButtons = true;
    }
};

} // namespace

void Build(SceneObject& canvas, SceneObject& questsButton, const SceneValues& v, const AnimatorControllerLibrary* animations)
{
    auto reader = std::make_shared<Reader>();
    reader->empty = v.Text("/storySoFar/empty");
    reader->perPage = static_cast<int>(v.Number("/storySoFar/linesPerPage", 5));

    auto& root = Element(canvas, "StorySoFarPanel", {0, 0}, {0, 0});
    root.GetComponent<UiRect>()->Stretch();
    Veil(root, "Veil", {46, 24, 10, 150});
    const Vec2 cardSize = v.Vector("/storySoFar/size", {960, 1300});
    auto& card = Element(root, "Card", {0, -20}, cardSize);
    Card(card, 64);
    TitleRibbon(card, {0, cardSize.y / 2 - 20}, v.Text("/storySoFar/title"), 62);
    CloseButton(card, "StorySoFarCloseButton", {-cardSize.x / 2 + 40, cardSize.y / 2 - 40}, 120).AddListener([reader] {
        reader->Close();
    });
    reader->text = &Label(card, "StorySoFarText", {0, 40}, {cardSize.x - 120, cardSize.y - 420}, "", 44, kInk);
    // Right to left: the older page is to the right.
    reader->older = &CandyButton(card, "StorySoFarOlderButton", {cardSize.x / 4, -cardSize.y / 2 + 120}, {300, 130}, kBlueTop,
                                 kBlueBottom, v.Text("/storySoFar/older"));
    reader->newer = &CandyButton(card, "StorySoFarNewerButton", {-cardSize.x / 4, -cardSize.y / 2 + 120}, {300, 130}, kBlueTop,
                                 kBlueBottom, v.Text("/storySoFar/newer"));
    reader->older->AddListener([reader] {
        --reader->page;
        reader->Show();
    });
    reader->newer->AddListener([reader] {
        ++reader->page;
        reader->Show();
    });
    reader->panel = &root.AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "Panel"));
    DeactivateWhenHidden(*reader->panel);
    root.SetActive(false);

    const float size = v.Number("/storySoFar/buttonSize", 150);
    auto& button =
        UiKit::Element(questsButton.GetWorld(), "StorySoFarButton", questsButton, {0.5f, 1}, {0, size / 2 + 30}, {size, size});
    UiKit::Face(button, size / 3, kBlueTop, kBlueBottom);
    UiKit::Label(button, v.Text("/storySoFar/caption"), static_cast<int>(v.Number("/storySoFar/captionSize", 34)),
                 Color::White());
    button.AddComponent<Button>().AddListener([reader] { reader->Open(); });
}

} // namespace StorySoFar
