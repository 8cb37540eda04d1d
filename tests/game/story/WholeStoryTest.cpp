#include "tests/support/StoryFixture.hpp"

#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/TextBox.hpp"
#include "game/autoplay/AutoPlayer.hpp"
#include "game/puzzle/JudgementScene.hpp"
#include "game/story/EventsManager.hpp"
#include "game/story/QuestsManager.hpp"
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

TEST_F(WholeStory, TheBotPlaysTheStoryToItsEndAndTheQuestsButtonSaysSo)
{
    BuildScene();
    JudgementScene::Install(*world, &animations);
    EventsManager* events = EventsManager::Instance();
    while (!events->IsNarrativeEventsEnded() && levels < 800) {
        PlayOneLevel();
        if (HasFatalFailure()) return;
        NotePaidJobs();
    }
    ASSERT_TRUE(events->IsNarrativeEventsEnded()) << "after " << levels << " levels";
    EXPECT_GE(levels, 400);
    EXPECT_LE(levels, 700);

    int jobs = 0;
    for (const NarrativeEvent& narrative : events->narrativeEvents)
        for (const auto& event : narrative.events)
            if (const auto* quest = dynamic_cast<const QuestEvent*>(event.get()))
                for (const Quest& job : quest->quests) {
                    ++jobs;
                    EXPECT_EQ(engine::Preferences::GetInt("IsQuestDone_" + job.questName, 0), 1) << job.questName;
                }
    EXPECT_EQ(static_cast<int>(paidAt.size()), jobs);
    ASSERT_FALSE(paidAt.empty());
    EXPECT_EQ(paidAt.front(), 1) << "the first level pays the front door";

    std::vector<std::string> rooms;
    std::istringstream active(engine::Preferences::GetString("ActiveRooms", ""));
    for (std::string room; std::getline(active, room, '|');)
        if (!room.empty()) rooms.push_back(room);
    std::sort(rooms.begin(), rooms.end());
    EXPECT_EQ(rooms, (std::vector<std::string>{"2", "3", "4"})) << "hall, kitchen and bedroom, once each";

    TapObject("QuestsButton");
    Advance(0.5);
    ASSERT_TRUE(MessageBoxManager::Instance()->IsShown());
    std::vector<engine::TextBox*> texts;
    world->FindObject("MessageBox")->GetComponentsInChildren(texts);
    EXPECT_TRUE(
        std::any_of(texts.begin(), texts.end(), [](const engine::TextBox* text) { return text->text == "وظایفمون تموم شد"; }));
}

} // namespace
