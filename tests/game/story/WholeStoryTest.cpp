#include "tests/support/StoryFixture.hpp"

#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/TextBox.hpp"
#include "game/autoplay/AutoPlayer.hpp"
#include "game/currency/CurrencyManager.hpp"
#include "game/puzzle/JudgementScene.hpp"
#include "game/story/EventsManager.hpp"
#include "game/story/QuestsManager.hpp"
#include "game/story/StoryContent.hpp"
#include "game/ui/MessageBoxManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// The shipped story played as a returning player would (the fixture skips the tutorial): the
// bot plays one level at a time and pays every job the money reaches (a repair confirmed, a
// replaced piece given its free look), until the story has no event left.
class WholeStory : public StoryFixture {
protected:
    void PlayOneLevel()
    {
        AutoPlayer bot(*world, 1);
        for (long frame = 0; frame < 60L * 300 && !bot.Done(); ++frame) {
            bot.Tick();
            Frame();
        }
        ASSERT_TRUE(bot.Done());
        ASSERT_FALSE(bot.Result().stalled);
        ++levels;
    }

    // Notes the level at which each job was paid (the bot pays every job it can afford
    // before it calls a level done).
    void NotePaidJobs()
    {
        int done = 0;
        for (const NarrativeEvent& narrative : EventsManager::Instance()->narrativeEvents)
            for (const auto& event : narrative.events)
                if (const auto* quest = dynamic_cast<const QuestEvent*>(event.get()))
                    for (const Quest& job : quest->quests) done += QuestsManager::IsDone(job) ? 1 : 0;
        while (static_cast<int>(paidAt.size()) < done) paidAt.push_back(levels);
    }

    int levels = 0;
    std::vector<int> paidAt;
};

TEST_F(WholeStory, TheBotPlaysBothChaptersToTheirEndAndTheQuestsButtonSaysSo)
{
    BuildScene();
    JudgementScene::Install(*world, &animations);
    EventsManager* events = EventsManager::Instance();
    const std::vector<int> chapters = StoryContent::ChapterStarts(events->chapters, events->narrativeEvents);
    ASSERT_EQ(chapters, (std::vector<int>{0, 15})) << "the second chapter follows the first's fifteen narratives";

    // The first chapter on the puzzle's own money.
    while (EventsManager::NarrativeIndex() < chapters[1] && levels < 800) {
        PlayOneLevel();
        if (HasFatalFailure()) return;
        NotePaidJobs();
    }
    ASSERT_EQ(EventsManager::NarrativeIndex(), chapters[1]) << "after " << levels << " levels";
    EXPECT_GE(levels, 400);
    EXPECT_LE(levels, 700);
    ASSERT_FALSE(paidAt.empty());
    EXPECT_EQ(paidAt.front(), 1) << "the first level pays the front door";
    const std::size_t firstChapterJobs = paidAt.size();
    EXPECT_EQ(firstChapterJobs, 31u);

    // The second chapter's prices are held against its levels by the pacing tool; here its
    // events play through to the end on money given for all its jobs.
    std::int64_t rest = 0;
    for (std::size_t n = static_cast<std::size_t>(chapters[1]); n < events->narrativeEvents.size(); ++n)
        for (const auto& event : events->narrativeEvents[n].events)
            if (const auto* quest = dynamic_cast<const QuestEvent*>(event.get()))
                for (const Quest& job : quest->quests) rest += job.countOfRequiredMoney;
    ZelvoTool::Currency::CurrencyManager::Instance()
        ->GetCurrency(SpecialData::CurrencyName::Money)
        ->AddCurrency(static_cast<std::uint32_t>(rest));
    for (int more = 0; more < 3 && !events->IsNarrativeEventsEnded(); ++more) {
        PlayOneLevel();
        if (HasFatalFailure()) return;
        NotePaidJobs();
    }
    ASSERT_TRUE(events->IsNarrativeEventsEnded());

    int jobs = 0;
    for (const NarrativeEvent& narrative : events->narrativeEvents)
        for (const auto& event : narrative.events)
            if (const auto* quest = dynamic_cast<const QuestEvent*>(event.get()))
                for (const Quest& job : quest->quests) {
                    ++jobs;
                    EXPECT_EQ(engine::Preferences::GetInt("IsQuestDone_" + job.questName, 0), 1) << job.questName;
                }
    EXPECT_EQ(static_cast<int>(paidAt.size()), jobs);
    EXPECT_GE(jobs - static_cast<int>(firstChapterJobs), 30) << "the second chapter's jobs";

    std::vector<std::string> rooms;
    std::istringstream active(engine::Preferences::GetString("ActiveRooms", ""));
    for (std::string room; std::getline(active, room, '|');)
        if (!room.empty()) rooms.push_back(room);
    EXPECT_EQ(rooms, (std::vector<std::string>{"2", "3", "4", "5", "6", "7"}))
        << "hall, kitchen, bedroom, then yard, upstairs and roof, once each";

    // The quests button says, warmly, that the house is done.
    TapObject("QuestsButton");
    Advance(0.5);
    ASSERT_TRUE(MessageBoxManager::Instance()->IsShown());
    std::vector<engine::TextBox*> texts;
    world->FindObject("MessageBox")->GetComponentsInChildren(texts);
    const std::string title = QuestsManager::Instance()->endTitle;
    EXPECT_EQ(title, "وظایفمون تموم شد");
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const engine::TextBox* text) { return text->text == title; }));
}

} // namespace
