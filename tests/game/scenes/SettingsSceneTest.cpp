/*
 * Opens the settings panel in the main scene and checks its switches, their captions, what is
 * saved, and the ways of closing it. Buttons are clicked through their components, and frames are
 * run afterwards where the panel has to finish opening or closing. While the panel is open the
 * story's buttons are locked through canClickButtons, and closing it must release them. The larger
 * text switch is followed into a puzzle, where its effect is measured on the letters.
 */
#include "tests/support/ShippedSceneFixture.hpp"

#include "game/puzzle/DataHandler.hpp"
#include "game/puzzle/JudgementScene.hpp"
#include "game/puzzle/LargeText.hpp"
#include "game/puzzle/LetterManager.hpp"
#include "game/puzzle/ShowSelectedTextManager.hpp"
#include "game/puzzle/WheelController.hpp"
#include "game/scenes/MainScene.hpp"
#include "game/services/AudioManager.hpp"
#include "game/shell/GameManager.hpp"
#include "game/ui/SceneValues.hpp"
#include "game/ui/SettingsPanel.hpp"

#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/draw/WorldText.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiRect.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using ZelvoTool::Client::Sound::AudioManager;

// The main scene on the shipped content, in the story half.
class SettingsScene : public ShippedSceneFixture {
protected:
    void SetUp() override
    {
        ShippedSceneFixture::SetUp();
        BuildMainScene();
        // Captions are compared with the scene's own text file, so rewording a label there does
        // not break the tests.
        texts = SceneValues::Load(contentFolder / "scenes" / "settings.json");
        panel = SettingsPanel::Instance();
        // A fatal failure in SetUp makes the test framework skip the test body, which would
        // otherwise use a null panel.
        ASSERT_NE(panel, nullptr);
    }
    // Relies on the naming rule that row X holds a button called XButton, as in
    // "MusicRow/MusicRowButton". The lookups are not checked, so the row must exist. Rows added
    // with AddAction follow the same rule.
    engine::Button& RowButton(const char* row) const
    {
        return *panel->card->Find(std::string(row) + "/" + row + "Button")->GetComponent<engine::Button>();
    }
    std::string Caption(const char* row) const
    {
        return RowButton(row).Object().Find("Text")->GetComponent<engine::TextBox>()->text;
    }

    SceneValues texts;
    SettingsPanel* panel = nullptr;
};

TEST_F(SettingsScene, TheStoryButtonOpensTheSwitchesAndTheyAreRemembered)
{
    world->FindObject("SettingsButton")->GetComponent<engine::Button>()->Click();
    Frames(30);
    ASSERT_TRUE(panel->IsShown());
    EXPECT_FALSE(GameManager::Instance()->canClickButtons);
    EXPECT_EQ(Caption("MusicRow"), texts.Text("/on"));

    RowButton("MusicRow").Click();
    RowButton("SoundsRow").Click();
    EXPECT_EQ(Caption("MusicRow"), texts.Text("/off"));
    EXPECT_FALSE(AudioManager::Instance()->musicControllerButton.state);
    EXPECT_FALSE(AudioManager::Instance()->soundsControllerButton.state);
    // The fallback is 1 and the expected value 0, so a switch that was not written at all fails
    // here.
    EXPECT_EQ(engine::Preferences::GetInt("Btn_Music", 1), 0);
    EXPECT_EQ(engine::Preferences::GetInt("Btn_Sounds", 1), 0);

    panel->card->Find("SettingsCloseButton")->GetComponent<engine::Button>()->Click();
    Frames(30);
    EXPECT_FALSE(panel->IsShown());
    // The lock is checked on both ways out, the close button and the back key, since a lock left
    // on would leave the story's buttons dead.
    EXPECT_TRUE(GameManager::Instance()->canClickButtons);

    // The back key closes it too, as a phone's player expects.
    panel->Show();
    Frames(30);
    engine::Input::QueueBack();
    Frames(30);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(GameManager::Instance()->canClickButtons);
}

TEST_F(SettingsScene, LargerTextGrowsTheWheelLettersAndTheTracedWord)
{
    // The switch is set before the puzzle starts, so this covers letters laid out with larger text
    // already on, not a change during play.
    panel->Show();
    RowButton("LargeTextRow").Click();
    EXPECT_TRUE(LargeText::IsOn());
    EXPECT_EQ(Caption("LargeTextRow"), texts.Text("/on"));
    panel->Hide();
    Frames(30);

    StartPuzzle();
    Frames(120);
    const WheelController* wheel = world->FindComponent<WheelController>();
    ASSERT_NE(wheel, nullptr);
    ASSERT_FALSE(wheel->Letters().empty());
    // A scale on the letter's body, while the traced word below grows by its font size instead.
    EXPECT_GT(wheel->Letters().front()->Object().Find("Shake/Body")->GetTransform().localScale.x, 1.1f);
    EXPECT_GT(wheel->selectedTextView->_showSelectedText->fontSize, LargeText::kWordFont);
}

// A later feature adds its row: it sits below the others and the card grows to hold it.
TEST_F(SettingsScene, OneMoreRowExtendsThePanel)
{
    // Height and last position are read before the row is added, so the checks measure growth and
    // hold for whatever size the card ships with.
    const float height = panel->card->GetComponent<engine::UiRect>()->sizeDelta.y;
    const float lastY = panel->card->Find("LargeTextRow")->GetComponent<engine::UiRect>()->anchoredPosition.y;
    int runs = 0;
    panel->AddAction("TutorialRow", "آموزش دوباره", "دیدن", [&runs] { ++runs; });
    EXPECT_EQ(panel->RowCount(), 4);
    EXPECT_FLOAT_EQ(panel->card->GetComponent<engine::UiRect>()->sizeDelta.y, height + panel->rowHeight);
    // y falls going down the card, so the new row sits one rowHeight below LargeTextRow, the last
    // of the three rows before it.
    EXPECT_FLOAT_EQ(panel->card->Find("TutorialRow")->GetComponent<engine::UiRect>()->anchoredPosition.y,
                    lastY - panel->rowHeight);
    RowButton("TutorialRow").Click();
    EXPECT_EQ(runs, 1);
}

} // namespace
