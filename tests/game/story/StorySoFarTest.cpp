/*
 * Checks the record of dialogue already played, first as plain functions over a parsed story and
 * then through its panel in a built scene. The lines are gathered up to a place given by narrative
 * and event, cut into pages, and written with the speaker's name before each. The panel test saves
 * such a place before building the scene and then taps through opening and closing.
 */
#include "tests/support/StoryFixture.hpp"

#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/TextBox.hpp"
#include "game/story/EventsManager.hpp"
#include "game/story/NarrativeLoader.hpp"
#include "game/story/StorySoFar.hpp"

#include <gtest/gtest.h>

namespace {

// Two narratives: a line, a job, a line; then two lines and a job.
const char* kStory = R"({"narratives": [
  {"name": "One", "events": [
    {"eventType": "Dialogue", "Dialogues": [{"characterName": "Tarneh", "displayName": "ترنه", "dialog": "سلام"}]},
    {"eventType": "Quest", "quests": [{"questName": "FixWall", "countOfRequiredMoney": 70, "houseItemName": "HallsWall", "houseItemType": "Repair"}]},
    {"eventType": "Dialogue", "Dialogues": [{"characterName": "Kavush", "displayName": "کاوش", "dialog": "آفرین"}]}]},
  {"name": "Two", "events": [
    {"eventType": "Dialogue", "Dialogues": [{"characterName": "Zarineh", "displayName": "زرینه", "dialog": "بریم"},
                                            {"characterName": "Tarneh", "displayName": "ترنه", "dialog": "باشه"}]},
    {"eventType": "Quest", "quests": [{"questName": "NewCouch", "countOfRequiredMoney": 70, "houseItemName": "Couch", "houseItemType": "Replace"}]}]}]})";

// The bar after each line makes the order and the borders between lines visible in one string, and
// no lines give an empty one.
std::string Words(const std::vector<const Dialogue*>& lines)
{
    std::string words;
    for (const Dialogue* line : lines) words += line->dialog + "|";
    return words;
}

// The event at the given place is not counted itself. For 1/1 that means two lines from the first
// narrative and two from the event before the Quest. Moving from 0/1 to 0/2 passes a Quest, which
// adds nothing.
TEST(StorySoFarLines, AreTheLinesBeforeTheStorysPlace)
{
    const NarrativeContent story = NarrativeLoader::Parse(kStory);
    ASSERT_TRUE(story.faults.empty());
    const struct {
        int narrative, event;
        const char* words;
    } cases[] = {
        {0, 0, ""},
        {0, 1, "سلام|"},
        {0, 2, "سلام|"},
        {1, 0, "سلام|آفرین|"},
        {1, 1, "سلام|آفرین|بریم|باشه|"},
        {2, 0, "سلام|آفرین|بریم|باشه|"}, // the story is over
    };
    for (const auto& c : cases)
        EXPECT_EQ(Words(StorySoFar::LinesPlayed(story.narratives, c.narrative, c.event)), c.words)
            << c.narrative << "/" << c.event;
}

TEST(StorySoFarLines, PagesHoldTheirShareAndNameTheSpeaker)
{
    const NarrativeContent story = NarrativeLoader::Parse(kStory);
    // These are pointers to the dialogue lines, so the parsed story must outlive them.
    const auto lines = StorySoFar::LinesPlayed(story.narratives, 1, 1);
    // Four lines at three a page need a second page for the last one. With no lines there is still
    // one page, so the count never drops to zero here.
    EXPECT_EQ(StorySoFar::PageCount(lines.size(), 3), 2);
    EXPECT_EQ(StorySoFar::PageCount(0, 3), 1);
    // Page 0 holds the oldest lines, and the line breaks stand between the lines with none after
    // the last.
    EXPECT_EQ(StorySoFar::PageText(lines, 0, 3), "ترنه: سلام\nکاوش: آفرین\nزرینه: بریم");
    EXPECT_EQ(StorySoFar::PageText(lines, 1, 3), "ترنه: باشه");
}

class StorySoFarPanel : public StoryFixture {
protected:
    // A missing object counts as not shown, and so does one whose parent is switched off.
    bool Shown(const char* name) const
    {
        const engine::SceneObject* object = world->FindObject(name);
        return object && object->ActiveInHierarchy();
    }
};

TEST_F(StorySoFarPanel, ShowsTheLinesPlayedAndClosingGivesTheButtonsBack)
{
    WriteStory(kStory);
    // Puts the story at the second narrative's Quest, with all four lines behind it. It must be
    // saved before the scene is built.
    engine::Preferences::SetInt("NarrativeIndexIndex", 1);
    engine::Preferences::SetInt("EventIndexIndex", 1);
    BuildScene();
    Advance(0.5);
    ASSERT_EQ(EventsManager::Instance()->eventType, EventsType::Quest);
    TapObject("StorySoFarButton");
    Advance(0.5);
    ASSERT_TRUE(Shown("StorySoFarText"));
    const auto* text = world->FindObject("StorySoFarText")->GetComponent<engine::TextBox>();
    EXPECT_EQ(text->text, "ترنه: سلام\nکاوش: آفرین\nزرینه: بریم\nترنه: باشه") << "four lines fit one page";
    // With a single page there is nowhere to turn, so both paging buttons stay hidden.
    EXPECT_FALSE(Shown("StorySoFarOlderButton"));
    EXPECT_FALSE(Shown("StorySoFarNewerButton"));
    TapObject("StorySoFarCloseButton");
    Advance(0.5);
    EXPECT_FALSE(Shown("StorySoFarPanel"));
    // Opening another panel proves that the button takes taps again, which its mere visibility
    // would not.
    TapObject("QuestsButton");
    Advance(0.4);
    EXPECT_TRUE(Shown("QuestsPanel")) << "closing gives the buttons back";
}

} // namespace
