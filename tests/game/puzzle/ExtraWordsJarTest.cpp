/*
 * Plays whole puzzle levels through the judge scene and traces words that belong to no tile on the
 * board, to check how the jar counts them. Enter stores a count, starts the scene and opens the
 * puzzle; Trace then hands a word to the judge, which sets a colour, asks for a character reaction
 * and may raise the count, show a toast or play the jar. The count lives in the saved data, so it
 * carries over from one level to the next. Claiming through the jar panel is what pays coins and
 * brings the count back to zero.
 */
#include "tests/game/puzzle/JudgeSceneFixture.hpp"

#include "engine/scene/Transform.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiRect.hpp"

#include "game/puzzle/GamePlayManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

#include <gtest/gtest.h>

#include <algorithm>

class ExtraWords : public JudgeSceneFixture {
protected:
    void Enter(int countInJar)
    {
        // The count has to be stored before the scene starts: a test that enters with 10 expects
        // the full-jar alert to be on already, before any word is traced.
        SaveLoadHandler::SetCountFoundExtraWord(countInJar);
        StartScene();
        // Takes the place of the real character animation, so the names the judge asks for pile up
        // in reactions in call order.
        parts.judge->showCharacterAnimation = [this](const std::string& name) { reactions.push_back(name); };
        EnterPuzzle();
    }
    static bool Has(const std::vector<std::string>& list, const std::string& text)
    {
        return std::find(list.begin(), list.end(), text) != list.end();
    }
    // Finishes the level at once and collects, back to the story with the reward landed.
    void FinishAndCollect()
    {
        // Ends the level without tracing its words, so a test can reach the next level with just
        // the extra words it chose.
        parts.judge->StartEndGameCheck(true);
        Seconds(2.6);
        // A failed ASSERT leaves this helper only, not the test that called it; the caller
        // therefore asserts the new level number next.
        ASSERT_TRUE(parts.endPanel->IsShown());
        parts.endPanel->Object().Find("CollectButton")->GetComponent<engine::Button>()->Click();
        Seconds(4);
    }

    std::vector<std::string> reactions;
};

TEST_F(ExtraWords, TenthWordFillsTheJarAndTheEleventhIsRefused)
{
    // One below the limit of ten, so the first word is the last that fits and the second meets a
    // full jar.
    Enter(9);
    EXPECT_FALSE(parts.jar->_extraWordAlert->ActiveSelf());

    Trace("مرد");
    EXPECT_EQ(parts.judge->findColor, WordJudge::kNewExtra);
    EXPECT_EQ(reactions, std::vector<std::string>{"surprise-idle"});
    EXPECT_EQ(ExtraWordsJar::CountFoundExtraWord(), 10);
    EXPECT_TRUE(parts.jar->_extraWordAlert->ActiveSelf());
    EXPECT_TRUE(Has(GamePlayManager::Instance()->data.extraWordsFounded, "مرد"));
    // The separator goes in front of the word, so even a list of one word begins with it.
    EXPECT_EQ(SaveLoadHandler::GetEnterdExtraWords(), "|مرد");
    Seconds(1);

    Trace("دام");
    EXPECT_EQ(parts.judge->findColor, WordJudge::kWrong);
    EXPECT_EQ(reactions.back(), "sad-idle");
    EXPECT_EQ(ExtraWordsJar::CountFoundExtraWord(), 10);
    // A refused word stays in the level's own list and is not moved to the found ones.
    EXPECT_TRUE(Has(GamePlayManager::Instance()->data.extraWords, "دام"));
    EXPECT_TRUE(Has(ToastTexts(), "قندون پره!!"));
}

// The jar shows how full it is before it is full, and again once it is emptied.
TEST_F(ExtraWords, TheJarShowsItsCountAsItFills)
{
    Enter(2);
    ASSERT_NE(parts.jar->countText, nullptr);
    EXPECT_EQ(parts.jar->countText->text, "2 از 10");
    Trace("مرد");
    EXPECT_EQ(parts.jar->countText->text, "3 از 10");
    // Empty renews the text itself: no frame runs between this call and the check.
    parts.jar->Empty();
    EXPECT_EQ(parts.jar->countText->text, "0 از 10");
}

// A toast in the puzzle shows over the wheel, clear of every tile; the story half gets its
// own places back.
TEST_F(ExtraWords, TheJarFullToastLeavesTheTilesInSight)
{
    // The jar is full from the start, so the very first extra word is refused and raises the
    // toast.
    Enter(10);
    Trace("مرد");
    Seconds(1);
    const Message* toast = nullptr;
    for (const Message* message : ShowMessagesManager::Instance()->Messages())
        if (message->isShowAnimation && message->Text() == "قندون پره!!") toast = message;
    ASSERT_NE(toast, nullptr);
    const engine::Rect shown = toast->Object().GetComponent<engine::UiRect>()->ScreenRect();
    const engine::Camera& camera = *wheel->camera;
    for (const PlaceManager* tile : board->PlaceCharacters()) {
        if (!tile->Object().ActiveSelf()) continue;
        const float half = tile->GetTransform().LossyScale().x / 2;
        // Screen y is taken to grow downwards, so the upper left corner of the tile has the
        // smaller y and the lower right one the larger. A toast from 1000 to 1100 passes a tile
        // that ends at 1000 or higher up, or begins at 1100 or lower down. Only heights are
        // compared: a tile beside the toast fails too.
        const engine::Vec2 corner = camera.WorldToScreen(tile->GetTransform().Position().XY() + engine::Vec2{-half, half});
        const engine::Vec2 far = camera.WorldToScreen(tile->GetTransform().Position().XY() + engine::Vec2{half, -half});
        EXPECT_TRUE(far.y <= shown.y || corner.y >= shown.y + shown.h) << "a toast over the tile " << tile->Object().Name();
    }

    world->FindObject("BackButton")->GetComponent<engine::Button>()->Click();
    Seconds(1.5);
    EXPECT_EQ(ShowMessagesManager::Instance()->Positions()[0]->anchoredPosition, (engine::Vec2{0, -520}));
}

TEST_F(ExtraWords, SameWordAgainInTheLevelOnlyShowsTheJar)
{
    Enter(0);
    Trace("مرد");
    Seconds(1);
    // The first trace has counted the word, so this one must leave the count at 1 and play the
    // jar's animation instead.
    Trace("مرد");
    EXPECT_EQ(parts.judge->findColor, WordJudge::kRepeat);
    EXPECT_EQ(ExtraWordsJar::CountFoundExtraWord(), 1);
    EXPECT_TRUE(parts.jar->animator->IsPlaying("Show"));
}

TEST_F(ExtraWords, WordCountedInAnEarlierLevelIsARepeat)
{
    Enter(0);
    Trace("مرد");
    ASSERT_EQ(ExtraWordsJar::CountFoundExtraWord(), 1);
    FinishAndCollect();
    ASSERT_EQ(SaveLoadHandler::GetLevelNumber(), 2);

    EnterPuzzle();
    // The second level must list the word as well, or the trace would not show that the repeat
    // comes from the saved words.
    ASSERT_TRUE(Has(GamePlayManager::Instance()->data.extraWords, "مرد"));
    Trace("مرد");
    EXPECT_EQ(parts.judge->findColor, WordJudge::kRepeat);
    EXPECT_EQ(ExtraWordsJar::CountFoundExtraWord(), 1);
    EXPECT_TRUE(Has(ToastTexts(), "این کلمه تکراری است"));
    // The one reaction is from the first level; a repeat asks for none.
    EXPECT_EQ(reactions.size(), 1u);
}

TEST_F(ExtraWords, ClaimPaysTheRewardEmptiesTheJarAndClosesThePanel)
{
    Enter(10);
    EXPECT_TRUE(parts.jar->_extraWordAlert->ActiveSelf());
    ASSERT_TRUE(parts.jar->jarButton->ActiveSelf());
    const std::uint32_t coins = Count(SpecialData::CurrencyName::Coin);

    parts.jar->jarButton->GetComponent<engine::Button>()->Click();
    Seconds(0.5);
    ASSERT_TRUE(parts.jarPanel->IsShown());
    // Buttons are locked while the panel is open and must be free again once it has closed.
    EXPECT_FALSE(GameManager::Instance()->canClickButtons);
    ASSERT_TRUE(parts.jarPanel->_resiveRewardActive->Object().ActiveSelf());
    EXPECT_FALSE(parts.jarPanel->_resiveRewardDeactive->ActiveSelf());

    parts.jarPanel->_resiveRewardActive->Click();
    // The jar empties within the click itself, while the coins are checked after four seconds,
    // when the reward has arrived.
    EXPECT_EQ(ExtraWordsJar::CountFoundExtraWord(), 0);
    EXPECT_FALSE(parts.jar->_extraWordAlert->ActiveSelf());
    EXPECT_FALSE(parts.jarPanel->_resiveRewardActive->Object().ActiveSelf());
    Seconds(4);
    EXPECT_EQ(Count(SpecialData::CurrencyName::Coin), coins + 25);
    EXPECT_FALSE(parts.jarPanel->IsShown());
    EXPECT_TRUE(GameManager::Instance()->canClickButtons);
}

TEST_F(ExtraWords, PanelOfAJarNotFullOffersNoClaim)
{
    Enter(3);
    parts.jar->jarButton->GetComponent<engine::Button>()->Click();
    // 3 words of 10 fill 0.3 of the bar, set in the click, before any frame runs.
    EXPECT_FLOAT_EQ(parts.jarPanel->_fillProgressBarImage->fillAmount, 0.3f);
    EXPECT_FALSE(parts.jarPanel->_resiveRewardActive->Object().ActiveSelf());
    EXPECT_TRUE(parts.jarPanel->_resiveRewardDeactive->ActiveSelf());
    // With no listener, the claim button could pay nothing even if it were clicked while hidden.
    EXPECT_EQ(parts.jarPanel->_resiveRewardActive->ListenerCount(), 0u);
}
