/*
 * Plays the opening story frame by frame and checks that the spinner and hint buttons stay hidden
 * while it holds the screen, that a tap on the spinner's place during the dialogue opens nothing,
 * and that both buttons are there once control returns to the player.
 */
#include "tests/support/StoryFixture.hpp"

#include "game/rewards/spinner/Spiner.hpp"
#include "game/shell/GameManager.hpp"
#include "game/story/DialoguesManager.hpp"
#include "game/story/EventsManager.hpp"

#include "engine/input/Input.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/UiRect.hpp"

#include <gtest/gtest.h>

namespace {

// The shipped opening story: a camera move, a walk-in and a dialogue before the first job.
class StoryHoldsTheScreen : public StoryFixture {
protected:
    bool Shown(const char* name) const
    {
        const engine::SceneObject* object = world->FindObject(name);
        return object && object->ActiveInHierarchy();
    }
    bool SpinnerOpen() const
    {
        const auto* spiner = world->FindComponent<Borit::system::Spiner::Spiner>(true);
        return spiner && spiner->show;
    }
};

TEST_F(StoryHoldsTheScreen, TheRewardButtonsHideUntilTheHouseIsThePlayers)
{
    BuildScene();
    // Measured before the story runs, because the later tap has to hit this place while the button
    // is hidden.
    const engine::Vec2 spinnerAt = world->FindObject("SpinerButton")->GetComponent<engine::UiRect>()->ScreenRect().Center();
    ASSERT_GT(spinnerAt.x, 0);
    bool sawDialogue = false;
    // The limit of 3600 frames, a minute at 60 fps, keeps a stuck story from looping forever.
    for (int frame = 0; frame < 60 * 60 && EventsManager::Instance()->eventType != EventsType::Quest; ++frame) {
        if (GameManager::Instance()->gameStatus == GameStatus::Story) {
            EXPECT_FALSE(Shown("SpinerButton")) << "frame " << frame;
            EXPECT_FALSE(Shown("HintGenagatorButton")) << "frame " << frame;
        }
        if (DialoguesManager::Instance()->IsRunning() && !sawDialogue) {
            sawDialogue = true;
            // A tap where the spinner button stands opens nothing over the conversation.
            engine::Input::QueuePointerDown(spinnerAt);
            Frame();
            engine::Input::QueuePointerUp(spinnerAt);
            Advance(0.5);
            EXPECT_FALSE(SpinnerOpen());
            TapObject("DialogueSkipButton");
        }
        Frame();
    }
    // Without a dialogue the tap check would never have run, and the test would pass without
    // proving it.
    ASSERT_TRUE(sawDialogue);
    Advance(0.1);
    EXPECT_EQ(GameManager::Instance()->gameStatus, GameStatus::Idle);
    EXPECT_TRUE(Shown("SpinerButton"));
    EXPECT_TRUE(Shown("HintGenagatorButton"));
}

} // namespace
