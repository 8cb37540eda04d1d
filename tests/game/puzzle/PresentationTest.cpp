/*
 * Checks how the puzzle reacts visibly to the player: the backing behind the selected letters
 * grows and takes the colour of the judgement, and the character shows a mood and returns to its
 * idle. The tests call the components directly and step the scene by a known number of frames,
 * then compare sizes, colours and animation names.
 */
#include "HintSceneFixture.hpp"

#include "game/persistence/SaveLoadHandler.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/draw/CharacterView.hpp"
#include "engine/draw/WorldText.hpp"
#include "engine/ui/UiRect.hpp"
#include "game/puzzle/ReactingCharacter.hpp"
#include "game/puzzle/RoundedBoxDrawer.hpp"
#include "game/puzzle/ShowSelectedTextManager.hpp"

namespace {

using Presentation = HintSceneFixture;

TEST_F(Presentation, SelectedTextBackingGrowsToItsWidthAtItsSpeed)
{
    Install({0, 0, 0, 0, 0, 0});
    ShowSelectedTextManager& text = *scene.selectedText;
    text.SetParam("کتابد"); // five letters
    // The target width is set at once; the drawn width only follows it over the coming frames.
    EXPECT_FLOAT_EQ(text._size.x, 2.1f);
    EXPECT_TRUE(text._animator->GetBool("Show"));
    const float before = text._backgroundRenderer->size.x;
    Frames(6); // 0.1 s at 5 units a second
    EXPECT_NEAR(text._backgroundRenderer->size.x, before + 0.5f, 1e-3);
    Seconds(1);
    // An exact match after a further second shows that growth stops at the target and does not
    // overshoot.
    EXPECT_FLOAT_EQ(text._backgroundRenderer->size.x, 2.1f);
    EXPECT_FLOAT_EQ(text._backgroundRenderer->size.y, 1);

    text.SetParam("");
    EXPECT_FALSE(text._animator->GetBool("Show"));
}

TEST_F(Presentation, JudgementColoursTheBackingAndWhitensTheText)
{
    Install({0, 0, 0, 0, 0, 0});
    ShowSelectedTextManager& text = *scene.selectedText;
    struct Case {
        ColorType type;
        engine::Color background;
        const char* state;
    };
    // Only a wrong word plays the "False" state; repeated and extra words share "True" with right
    // ones and differ by colour alone.
    for (const Case& c :
         {Case{ColorType::True, text._trueColor, "True"}, Case{ColorType::False, text._falseColor, "False"},
          Case{ColorType::Repetitive, text._repetitiveColor, "True"}, Case{ColorType::Extra, text._extraColor, "True"}}) {
        // Setting the text again turns "Show" back on, so the check at the end of each round
        // proves that the colour call switched it off.
        text.SetParam("باد");
        text.SetColor(c.type);
        EXPECT_EQ(text._backgroundRenderer->top, c.background);
        EXPECT_EQ(text._showSelectedText->color, engine::Color::White());
        EXPECT_TRUE(text._animator->IsPlaying(c.state));
        EXPECT_FALSE(text._animator->GetBool("Show"));
    }
    text.SetParam("باد");
    // Normal is the one type that keeps the text shown, and it takes the text colour back from the
    // white left by the round before.
    text.SetColor(ColorType::Normal);
    EXPECT_EQ(text._backgroundRenderer->top, text._normalColor);
    EXPECT_EQ(text._showSelectedText->color, text._textColor);
    EXPECT_TRUE(text._animator->GetBool("Show"));
}

TEST_F(Presentation, TwoReactionsWithinTwoSecondsEndAtTheFirstOnesTime)
{
    Install({0, 0, 0, 0, 0, 0});
    ReactingCharacter& character = *presentation.character;
    engine::CharacterView& view = *character.characterView;
    character.StartRoutine(character.ShowCharacterAnimation("happy-idle"));
    EXPECT_EQ(view.AnimationName(), "happy-idle");
    Seconds(1.5);
    // Starts at 1.5 s without stopping the first routine, which still ends at 2 s. The second mood
    // is therefore seen at 1.9 s but gone at 2.1 s, not held until 3.5 s.
    character.StartRoutine(character.ShowCharacterAnimation("sad-idle"));
    EXPECT_EQ(view.AnimationName(), "sad-idle");
    Seconds(0.4);
    EXPECT_EQ(view.AnimationName(), "sad-idle");
    Seconds(0.2); // 2.1 s after the first
    EXPECT_EQ(view.AnimationName(), "normal-idle");
    // Runs to 3.6 s, past the end of the second routine, to show that its late finish changes
    // nothing.
    Seconds(1.5);
    EXPECT_EQ(view.AnimationName(), "normal-idle");
}

TEST_F(Presentation, LevelStartShowsTheCharacterOfTheLastDialogue)
{
    Install({0, 0, 0, 0, 0, 0});
    ReactingCharacter& character = *presentation.character;
    const auto places = CharactersData::Load(std::string(ZOLAN_SOURCE_DIR) + "/content").characters;
    // Stops here if the data differs, before places[1] is read below.
    ASSERT_EQ(places.size(), 4u);
    character._characterDataAssets = places;
    // Leaves a reaction running, so the idle expected below must come from InitialCharacterView.
    character.StartRoutine(character.ShowCharacterAnimation("surprise-idle"));

    SaveLoadHandler::SetCharacterWithLastDialogue(2); // Kavush
    character.InitialCharacterView();
    EXPECT_FLOAT_EQ(character._characterRectTransform->anchoredPosition.y, -307);
    // Stored characters count from 1, so 2 is places[1], and 0 is free to mean none.
    EXPECT_EQ(character.characterView->look.shirt, places[1].look.shirt);
    EXPECT_EQ(character.characterView->AnimationName(), "normal-idle");

    const float x = character._characterRectTransform->anchoredPosition.x;
    SaveLoadHandler::SetCharacterWithLastDialogue(0); // none: unchanged
    character.InitialCharacterView();
    EXPECT_FLOAT_EQ(character._characterRectTransform->anchoredPosition.y, -307);
    EXPECT_FLOAT_EQ(character._characterRectTransform->anchoredPosition.x, x);
    EXPECT_EQ(character.characterView->look.shirt, places[1].look.shirt);
}

} // namespace
