/*
 * Checks how chapters divide the story, how zoom limits and room covers are validated, and how a
 * save that ends with the first chapter carries on into the second. The chapter and house tests
 * parse small JSON texts and compare the faults found, without building a scene. The SecondChapter
 * fixture writes the preferences of a finished first chapter, which must happen before BuildScene
 * because the managers read their state from there. Its tests then play the story until it waits
 * and inspect the rooms, pieces, jobs and balances.
 */
#include "tests/support/StoryFixture.hpp"

#include "game/currency/CurrencyManager.hpp"
#include "game/house/EnvironmentManager.hpp"
#include "game/house/HouseData.hpp"
#include "game/house/HouseItem.hpp"
#include "game/house/HouseLoader.hpp"
#include "game/shell/GameManager.hpp"
#include "game/story/EventsManager.hpp"
#include "game/story/NarrativeLoader.hpp"
#include "game/story/QuestsManager.hpp"
#include "game/story/SelectItemSpriteUIManager.hpp"
#include "game/story/StoryContent.hpp"
#include "game/story/StorySoFar.hpp"

#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using ZelvoTool::Currency::CurrencyManager;

// One fault per line. No faults give an empty string, so a test can either search for one message
// or compare with "" to demand that there are none.
std::string Lines(const ContentFaults& faults)
{
    std::string text;
    for (const ContentFault& fault : faults) text += fault.Line() + "\n";
    return text;
}

// The % is a placeholder: ThreeNarratives puts the narrative's name there, so the quests become
// QOne, QTwo and QThree and do not share a name.
constexpr const char* kJob =
    R"({"eventType": "Quest", "quests": [{"questName": "Q%", "countOfRequiredMoney": 10, "houseItemName": "Couch", "houseItemType": "Replace"}]})";

// Three narratives, each a line and a job, and the chapters given.
std::string ThreeNarratives(const std::string& chapters)
{
    // The name also serves as the spoken line, so a page of text shows which narrative it came
    // from. Each round takes a fresh copy of the job, since replacing the % alters it.
    std::string narratives;
    for (const char* name : {"One", "Two", "Three"}) {
        std::string job = kJob;
        job.replace(job.find('%'), 1, name);
        narratives +=
            std::string(narratives.empty() ? "" : ", ") + R"({"name": ")" + name +
            R"(", "events": [{"eventType": "Dialogue", "Dialogues": [{"characterName": "Tarneh", "displayName": "ترنه", "dialog": ")" +
            name + R"("}]}, )" + job + "]}";
    }
    // An empty argument leaves the "chapters" key out altogether, which is how a story without
    // chapters is tested.
    return R"({"narratives": [)" + narratives + "]" + (chapters.empty() ? "" : ", \"chapters\": " + chapters) + "}";
}

// Parse and Check add to the same fault list, so a test sees malformed JSON entries and misplaced
// chapters together. The shipped house is loaded because the narratives' jobs name its Couch,
// which has to exist for a clean result.
ContentFaults CheckChapters(const std::string& chapters)
{
    const HouseContent house = HouseLoader::Load(ZOLAN_TEST_CONTENT_DIR);
    NarrativeContent story = NarrativeLoader::Parse(ThreeNarratives(chapters));
    StoryContent::Check(story.narratives, house.house, NarrativeLoader::kFile, story.faults, story.chapters);
    return story.faults;
}

TEST(Chapters, ArePlacedInStoryOrderFromTheFirstNarrative)
{
    // Each row pairs a chapter list with the message it must cause. The message begins with the
    // chapter's index, so the row also checks that the right entry is blamed: in the fourth row B
    // opens at Three and C at Two, and the fault belongs to chapter 2.
    const std::pair<const char*, const char*> table[] = {
        {R"([{"title": "", "firstNarrative": "One"}])", "chapter 0: title: a chapter needs its title"},
        {R"([{"title": "A", "firstNarrative": "Two"}])",
         "chapter 0: firstNarrative: the first chapter opens with the first narrative"},
        {R"([{"title": "A", "firstNarrative": "One"}, {"title": "B", "firstNarrative": "Four"}])",
         "chapter 1: firstNarrative: no narrative \"Four\""},
        {R"([{"title": "A", "firstNarrative": "One"}, {"title": "B", "firstNarrative": "Three"}, {"title": "C", "firstNarrative": "Two"}])",
         "chapter 2: firstNarrative: must come after the chapter before's"},
        {R"([{"title": "A", "firstNarrative": "One"}, "B"])", "chapter 1: must be an object"},
    };
    for (const auto& [chapters, fault] : table) {
        SCOPED_TRACE(chapters);
        const std::string lines = Lines(CheckChapters(chapters));
        // Searches rather than compares, so further faults from the same input do not matter. The
        // full text is printed when the message is missing.
        EXPECT_NE(lines.find(fault), std::string::npos) << lines;
    }
    // Chapters need not name each narrative: Two is simply part of A. The comparison with an empty
    // string demands no faults at all.
    EXPECT_EQ(Lines(CheckChapters(R"([{"title": "A", "firstNarrative": "One"}, {"title": "B", "firstNarrative": "Three"}])")),
              "");
    EXPECT_EQ(Lines(CheckChapters("")), "") << "a story may name no chapters";
}

TEST(Chapters, EachNarrativeBelongsToTheLastChapterOpenedBeforeIt)
{
    const NarrativeContent story = NarrativeLoader::Parse(
        ThreeNarratives(R"([{"title": "A", "firstNarrative": "One"}, {"title": "B", "firstNarrative": "Three"}])"));
    // A opens at narrative 0 and B at narrative 2, so the starts are 0 and 2. Narrative 1 lies
    // between them and belongs to A, and narrative 2 is already B's.
    EXPECT_EQ(StoryContent::ChapterStarts(story.chapters, story.narratives), (std::vector<int>{0, 2}));
    EXPECT_EQ(StoryContent::ChapterOf(story.chapters, story.narratives, 0), 0);
    EXPECT_EQ(StoryContent::ChapterOf(story.chapters, story.narratives, 1), 0);
    EXPECT_EQ(StoryContent::ChapterOf(story.chapters, story.narratives, 2), 1);
    // With no chapters the answer is 0, not a negative index.
    EXPECT_EQ(StoryContent::ChapterOf({}, story.narratives, 2), 0);
}

TEST(Chapters, TheStorySoFarGivesEachChapterItsOwnPagesUnderItsTitle)
{
    // The numbers passed to Pages below are the story's place, as narrative and event, and the
    // lines per page. Narrative 3, event 0 is one past the last of the three, so each line counts
    // as said.
    const NarrativeContent story = NarrativeLoader::Parse(
        ThreeNarratives(R"([{"title": "A", "firstNarrative": "One"}, {"title": "B", "firstNarrative": "Three"}])"));
    // All three lines said: two in the first chapter, one in the second.
    const auto pages = StorySoFar::Pages(story.narratives, story.chapters, 3, 0, 5);
    // Five lines would fit on one page, yet there are two pages: a new chapter starts a new page
    // even when the one before has room.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].title, "A");
    EXPECT_EQ(StorySoFar::PageText(pages[0].lines, 0, 5), "ترنه: One\nترنه: Two");
    EXPECT_EQ(pages[1].title, "B");
    EXPECT_EQ(StorySoFar::PageText(pages[1].lines, 0, 5), "ترنه: Three");
    // A full page turns within its chapter.
    const auto small = StorySoFar::Pages(story.narratives, story.chapters, 3, 0, 1);
    // With one line per page, A's two lines take two pages and B's line a third. The second page
    // still carries A's title.
    ASSERT_EQ(small.size(), 3u);
    EXPECT_EQ(small[1].title, "A");
    // Before the first line there is one empty page of the first chapter; no chapters, no title.
    const auto none = StorySoFar::Pages(story.narratives, story.chapters, 0, 0, 5);
    // There is a page even when nothing has been said, so front() and pages[0] are valid at the
    // very start of a story.
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(none[0].lines.empty());
    EXPECT_EQ(none[0].title, "A");
    EXPECT_EQ(StorySoFar::Pages(story.narratives, {}, 3, 0, 5).front().title, "");
}

TEST(SecondChapterHouse, ZoomLimitsAndCoversAreChecked)
{
    // The argument is pasted in after the rooms array, still inside the outer object, so each
    // fragment has to begin with a comma. An empty fragment would leave the bare house.
    const auto faults = [](const std::string& zoomAndCovers) {
        return Lines(HouseLoader::Parse(R"({"edges": {"left": -13, "right": 13, "bottom": -26, "top": 26},
          "rooms": [{"roomName": "Hall", "points": [[0, 0]]}, {"roomName": "Yard", "points": [[0, 0]]}])" +
                                        zoomAndCovers + "}")
                         .faults);
    };
    // In the cover rows the fault is reported on the second cover, the one that repeats a function
    // or a room, and not on the first. Each room takes one cover and each function lifts one.
    const std::pair<std::string, std::string> table[] = {
        {R"(, "zoom": {"closest": 12, "widest": 10})", "zoom: closest must be above 0 and widest at least closest"},
        {R"(, "zoom": {"closest": 0})", "zoom: closest must be above 0"},
        {R"(, "covers": [{"name": "YardCover", "roomName": "Yard", "picture": "p"}])",
         "cover YardCover: functionName: a cover needs the story function that lifts it"},
        {R"(, "covers": [{"name": "A", "roomName": "Yard", "functionName": "HideYardCoverAnimation", "picture": "p"},
                         {"name": "B", "roomName": "Hall", "functionName": "HideYardCoverAnimation", "picture": "p"}])",
         "cover B: functionName: lifts another cover already"},
        {R"(, "covers": [{"name": "A", "roomName": "Yard", "functionName": "HideYardCoverAnimation", "picture": "p"},
                         {"name": "B", "roomName": "Yard", "functionName": "HideRoofCoverAnimation", "picture": "p"}])",
         "cover B: roomName: the room has a cover already"},
    };
    for (const auto& [json, fault] : table) {
        SCOPED_TRACE(json);
        EXPECT_NE(faults(json).find(fault), std::string::npos) << faults(json);
    }
    // The accepted case uses both limits and a complete cover, so the faults above come from the
    // values and not from the keys being present.
    EXPECT_EQ(faults(R"(, "zoom": {"closest": 9, "widest": 22}, "covers": [
        {"name": "YardCover", "roomName": "Yard", "functionName": "HideYardCoverAnimation", "picture": "p"}])"),
              "");
    const HouseContent shipped = HouseLoader::Load(ZOLAN_TEST_CONTENT_DIR);
    // 26 and 52 are the width and height of a house reaching from -13 to 13 and from -26 to 26,
    // the edges used in the JSON above.
    EXPECT_GT(shipped.house.edges.w, 26) << "the yard widens the house";
    EXPECT_GT(shipped.house.edges.h, 52) << "upstairs and the roof raise it";
    EXPECT_GT(shipped.house.widestZoom, 20.0f);
    EXPECT_EQ(shipped.house.covers.size(), 6u);
    int pieces = 0;
    // Relies on the order of the RoomName values: Yard and those after it are taken as the newer
    // rooms.
    for (const Room& room : shipped.house.rooms)
        if (room.roomName >= SpecialData::RoomName::Yard) {
            EXPECT_GE(room.houseObjectDatas.size(), 10u) << SpecialData::Name(room.roomName);
            pieces += static_cast<int>(room.houseObjectDatas.size());
        }
    // Also guards the loop: if no room matched, the checks inside it would never run, but the
    // total would be 0 and fail here.
    EXPECT_GE(pieces, 30);
}

// Gives its tests a save made from the shipped story itself, so quest and piece names stay in step
// with the content. It has to be written before the scene is built.
class SecondChapter : public StoryFixture {
protected:
    // The preferences an older version left when its player had paid the first chapter's
    // last job and seen its ending: the story's place one past its fifteen narratives.
    void FinishTheFirstChapterAsAnOlderVersionDid()
    {
        const StoryContent shipped = StoryContent::Load(contentFolder);
        // The first fifteen narratives, 0 to 14, so the shipped story must have at least that
        // many. Events that are not jobs fail the cast and are skipped.
        for (int n = 0; n < 15; ++n)
            for (const auto& event : shipped.narratives[static_cast<std::size_t>(n)].events)
                if (const auto* quests = dynamic_cast<const QuestEvent*>(event.get()))
                    for (const Quest& quest : quests->quests) {
                        // The done flag and the piece's state are stored under separate keys, and
                        // both are needed: the flag closes the job, the piece's key decides how
                        // the house looks.
                        engine::Preferences::SetInt("IsQuestDone_" + quest.questName, 1);
                        const std::string piece(SpecialData::Name(quest.houseItemName));
                        if (quest.houseItemType == HouseItemType::Repair)
                            engine::Preferences::SetInt(piece + "_Repair", 1);
                        else {
                            // Look 2 is the one in use, with 1 and 2 listed as taken. Look 3 is
                            // left out on purpose of that list, and the money test below buys it.
                            engine::Preferences::SetInt("SpriteIndex_" + piece + "_Replace", 2);
                            engine::Preferences::SetString("AllSpriteIndexs_" + piece + "_AllReplace", "-1|1|2");
                        }
                    }
        // The narratives count from 0, so 15 is the first one after the fifteen just marked.
        engine::Preferences::SetInt("NarrativeIndexIndex", 15);
        engine::Preferences::SetInt("EventIndexIndex", 0);
        engine::Preferences::SetString("ActiveRooms", "2|3|4|");
        // A stored 0 means the cover has been lifted; a cover with no key counts as still in
        // place.
        for (const char* cover : {"HallCover", "KitchenCover", "BedroomCover"})
            engine::Preferences::SetInt(std::string("RoomsCoverStatus_") + cover, 0);
        // Both amounts are repeated in the carry-over test, which expects them unchanged, so they
        // have to be altered in both places.
        engine::Preferences::SetInt("currencyCount_Money", 1260);
        engine::Preferences::SetInt("currencyCount_Coin", 445);
    }
};

TEST_F(SecondChapter, AnOlderVersionsFinishedFirstChapterPicksUpAtTheSecondsStartWithNothingLost)
{
    FinishTheFirstChapterAsAnOlderVersionDid();
    BuildScene();
    // Runs the opening events of the new chapter, which lift the yard's cover, until the story
    // waits for the player.
    PlayStoryToIdle();
    const EventsManager& events = *EventsManager::Instance();
    ASSERT_FALSE(events.IsNarrativeEventsEnded());
    ASSERT_NE(events.CurrentNarrative(), nullptr);
    // The stored place was one past the old ending; with more narratives in the story, that same
    // index now names the second chapter's first one.
    EXPECT_EQ(events.CurrentNarrative()->name, "TheYardDoor");
    EXPECT_EQ(events.eventType, EventsType::Quest) << "the yard's first jobs wait for the player";
    // The yard was opened; the first chapter's rooms, pieces and money are as they were.
    EXPECT_EQ(engine::Preferences::GetString("ActiveRooms", ""), "2|3|4|5|");
    // The fallback is 1, covered, so a missing key fails here. On the next line the same fallback
    // lets an upstairs cover that was never touched pass.
    EXPECT_EQ(engine::Preferences::GetInt("RoomsCoverStatus_YardCover", 1), 0);
    EXPECT_EQ(engine::Preferences::GetInt("RoomsCoverStatus_UpstairsCover", 1), 1);
    EXPECT_EQ(CurrencyManager::Instance()->CountCurrency(SpecialData::CurrencyName::Money), 1260u);
    EXPECT_EQ(CurrencyManager::Instance()->CountCurrency(SpecialData::CurrencyName::Coin), 445u);
    const HouseData& house = *HouseData::Instance();
    EXPECT_EQ(house.GetHouseItem(SpecialData::HouseItemName::Bed)->SpriteStatus(), 2);
    EXPECT_TRUE(house.GetHouseItem(SpecialData::HouseItemName::DownstairsDoor)->IsRepaired());
    EXPECT_EQ(engine::Preferences::GetInt("IsQuestDone_NewBed", 0), 1);
    // The new chapter's piece must start out broken, which shows that the old save's repairs did
    // not spread to it.
    EXPECT_FALSE(house.GetHouseItem(SpecialData::HouseItemName::YardsDoor)->IsRepaired());
    std::vector<std::string> open;
    for (const Quest* quest : QuestsManager::Instance()->ActiveQuests()) open.push_back(quest->questName);
    // The order is compared too: the open jobs come in the order in which the story lists them.
    EXPECT_EQ(open, (std::vector<std::string>{"FixYardsDoor", "FixYardsGround"}));
}

TEST_F(SecondChapter, AfterTheLastJobALookNotTakenBeforeIsBoughtWithMoney)
{
    FinishTheFirstChapterAsAnOlderVersionDid();
    const StoryContent shipped = StoryContent::Load(contentFolder);
    // Overrides the 15 stored by the helper with one past the last shipped narrative, so the story
    // is over and no job is open.
    engine::Preferences::SetInt("NarrativeIndexIndex", static_cast<int>(shipped.narratives.size()));
    BuildScene();
    PlayStoryToIdle();
    ASSERT_TRUE(EventsManager::Instance()->IsNarrativeEventsEnded());
    SelectItemSpriteUIManager& looks = *SelectItemSpriteUIManager::Instance();
    // The price is read from the panel, so the amounts below follow it when it changes. It must be
    // above 0, or price - 1 would wrap round to a huge unsigned balance.
    const int price = looks._requiredMoney;
    ASSERT_GT(price, 0);
    auto* money = CurrencyManager::Instance()->GetCurrency(SpecialData::CurrencyName::Money);
    money->SetCurrency(static_cast<std::uint32_t>(price - 1));
    HouseItem& couch = *HouseData::Instance()->GetHouseItem(SpecialData::HouseItemName::Couch);

    // Look 3 was never taken: with one money short nothing happens, with enough it is bought.
    looks.Initialize(SpecialData::HouseItemName::Couch, couch.AllSpriteStatusList());
    // Outside a job there is no job price to pay, so an untaken look is sold for money. The panel
    // then shows the money button and hides the coin one.
    ASSERT_TRUE(looks.PaysInMoney());
    TapObject("LookButton3");
    ASSERT_TRUE(looks._moneyConfirmButton->Object().ActiveInHierarchy());
    EXPECT_FALSE(looks._coinConfirmButton->Object().ActiveInHierarchy());
    TapObject("LookMoneyButton");
    // A refused payment leaves the panel open and the couch on look 2, so the player can still
    // choose another look.
    EXPECT_TRUE(looks.IsOpen());
    EXPECT_EQ(couch.SpriteStatus(), 2);
    // Five more than the price, so exactly one charge leaves 5. No charge would leave price + 5.
    money->SetCurrency(static_cast<std::uint32_t>(price + 5));
    const std::uint32_t coins = CurrencyManager::Instance()->CountCurrency(SpecialData::CurrencyName::Coin);
    TapObject("LookMoneyButton");
    EXPECT_FALSE(looks.IsOpen());
    // The look is already set when the press returns; the money is read after the wait that
    // follows.
    EXPECT_EQ(couch.SpriteStatus(), 3);
    EXPECT_EQ(engine::Preferences::GetString("AllSpriteIndexs_Couch_AllReplace", ""), "-1|1|2|3");
    Advance(2); // the payment's flight
    EXPECT_EQ(money->CountCurrency(), 5u);
    EXPECT_EQ(CurrencyManager::Instance()->CountCurrency(SpecialData::CurrencyName::Coin), coins) << "no coins taken";

    // Taken once, a look is free from then on.
    looks.Initialize(SpecialData::HouseItemName::Couch, couch.AllSpriteStatusList());
    // The panel is opened again with the updated list, in which 2 was already present, so the
    // plain confirm button appears in place of the money one.
    TapObject("LookButton2");
    EXPECT_TRUE(looks._confirmButton->Object().ActiveInHierarchy());
    TapObject("LookConfirmButton");
    EXPECT_EQ(couch.SpriteStatus(), 2);
    Advance(2);
    // Waits as long as after the purchase before reading the balance, so a late charge would be
    // noticed. It is still 5.
    EXPECT_EQ(money->CountCurrency(), 5u);
}

} // namespace
