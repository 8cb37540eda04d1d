/*
 * Turns the story's event lists into a paged reading panel and builds that panel with the button
 * that opens it. Pages walks the narratives twice, once through LinesPlayed for the dialogue lines
 * and once for their chapters, then cuts the result into pages. Build creates the widgets and one
 * shared Reader, which the button listeners capture. Opening the panel recomputes the pages from
 * the story's current place and starts at the newest. The pages hold pointers into the narratives,
 * so those dialogues must outlive the open panel.
 */
#include "game/story/StorySoFar.hpp"

#include "game/shell/GameManager.hpp"
#include "game/story/EventsManager.hpp"
#include "game/story/StoryContent.hpp"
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

// With narrativeIndex 2 and eventIndex 3 this takes all events of narratives 0 and 1, then events
// 0 to 2 of narrative 2; the event at the story's place is left out. The pointers refer to the
// events' own dialogues, nothing is copied.
std::vector<const Dialogue*> LinesPlayed(const std::vector<NarrativeEvent>& narratives, int narrativeIndex, int eventIndex)
{
    std::vector<const Dialogue*> lines;
    // The size is cast before the subtraction, so an empty story gives -1 and the loop does not
    // run. An index past the last narrative is held to the last one, which is then read whole.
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

// Rounds up: 11 lines at 5 a page give (11 + 4) / 5 = 3. No lines still count as one page. perPage
// must be above zero, since it divides.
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

std::vector<Page> Pages(const std::vector<NarrativeEvent>& narratives, const std::vector<StoryChapter>& chapters,
                        int narrativeIndex, int eventIndex, int perPage)
{
    const std::vector<const Dialogue*> lines = LinesPlayed(narratives, narrativeIndex, eventIndex);
    // Each line's chapter, from the narrative it was said in.
    std::vector<int> chapterOfLine;
    // Compared below with narrative indices: starts[c] is the narrative where chapter c begins.
    const std::vector<int> starts = StoryContent::ChapterStarts(chapters, narratives);
    int chapter = 0;
    // Visits dialogues in the same order as LinesPlayed, so chapterOfLine[i] belongs to lines[i].
    // This walk does not know the story's place; the size checks stop it once each played line has
    // its chapter.
    for (std::size_t n = 0; n < narratives.size() && chapterOfLine.size() < lines.size(); ++n) {
        // Chapter 0 is the default and needs no match. If several chapters start at one narrative,
        // the last of them wins.
        for (std::size_t c = 1; c < starts.size(); ++c)
            if (starts[c] == static_cast<int>(n)) chapter = static_cast<int>(c);
        for (const auto& event : narratives[n].events)
            if (const auto* dialogue = dynamic_cast<const DialogueEvent*>(event.get()))
                for (std::size_t i = 0; i < dialogue->Dialogues.size() && chapterOfLine.size() < lines.size(); ++i)
                    chapterOfLine.push_back(chapter);
    }
    std::vector<Page> pages;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int c = chapterOfLine[i];
        // True for the first line, so a page is pushed before pages.back() is first read. With 5 a
        // page, 7 lines of one chapter and 2 of the next make pages of 5, 2 and 2.
        const bool newChapter = i == 0 || chapterOfLine[i - 1] != c;
        if (newChapter || static_cast<int>(pages.back().lines.size()) >= perPage)
            pages.push_back({c < static_cast<int>(chapters.size()) ? chapters[static_cast<std::size_t>(c)].title : "", {}});
        pages.back().lines.push_back(lines[i]);
    }
    // Keeps the result from being empty, which lets Reader index its last page without a check.
    if (pages.empty()) pages.push_back({chapters.empty() ? "" : chapters.front().title, {}});
    return pages;
}

namespace {

// State of the panel, shared by the listeners made in Build. The widget pointers are not owned,
// and page must stay a valid index into pages.
struct Reader {
    Animator* panel = nullptr;
    TextBox* chapter = nullptr;
    TextBox* text = nullptr;
    Button* older = nullptr;
    Button* newer = nullptr;
    std::string empty;
    int perPage = 5;
    std::vector<Page> pages;
    int page = 0;

    void Show()
    {
        const Page& shown = pages[static_cast<std::size_t>(page)];
        chapter->text = shown.title;
        // The lines are already cut to one page, so PageText is asked for page 0 whatever the
        // reader's own page is.
        text->text = shown.lines.empty() ? empty : PageText(shown.lines, 0, perPage);
        // Hiding the button at either end is what keeps page in range: the listeners step it
        // without a check of their own.
        older->Object().SetActive(page > 0);
        newer->Object().SetActive(page + 1 < static_cast<int>(pages.size()));
    }
    void Open()
    {
        GameManager* game = GameManager::Instance();
        const EventsManager* events = EventsManager::Instance();
        // Only from the house at rest, as the quests panel.
        if (!game || !events || game->gameStatus != GameStatus::Idle || !game->canClickButtons) return;
        // Blocks the house's buttons while the panel is open; Close gives them back. Set after the
        // checks above, so a refused press changes nothing.
        game->canClickButtons = false;
        pages = Pages(events->narrativeEvents, events->chapters, EventsManager::NarrativeIndex(), EventsManager::EventIndex(),
                      perPage);
        // The last page is the newest. It must be set before Show, because an index left from an
        // earlier opening may not fit the new pages.
        page = static_cast<int>(pages.size()) - 1;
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
    // The listeners hold copies of this pointer, which keep the reader alive after Build returns.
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
    reader->chapter = &Label(card, "StorySoFarChapter", {0, cardSize.y / 2 - 170}, {cardSize.x - 160, 80}, "", 46, kTitleInk);
    reader->text = &Label(card, "StorySoFarText", {0, 10}, {cardSize.x - 120, cardSize.y - 480}, "", 44, kInk);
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
    // Hidden from the start, until Reader::Open shows it.
    root.SetActive(false);

    const float size = v.Number("/storySoFar/buttonSize", 150);
    // At the default size of 150 the button's offset is 150 / 2 + 30 = 105.
    auto& button =
        UiKit::Element(questsButton.GetWorld(), "StorySoFarButton", questsButton, {0.5f, 1}, {0, size / 2 + 30}, {size, size});
    UiKit::Face(button, size / 3, kBlueTop, kBlueBottom);
    UiKit::Label(button, v.Text("/storySoFar/caption"), static_cast<int>(v.Number("/storySoFar/captionSize", 34)),
                 Color::White());
    button.AddComponent<Button>().AddListener([reader] { reader->Open(); });
}

} // namespace StorySoFar
