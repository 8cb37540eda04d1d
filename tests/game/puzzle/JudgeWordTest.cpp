/*
 * Traces words over the wheel and checks what the judge makes of them: the verdict, the line
 * colour, the character's reaction, the saved progress and the end of the level. Verdicts are read
 * straight after Trace, in the state the release frame left. Anything that depends on flying
 * letters or the end panel is read after Seconds has let the animations run.
 */
#include "tests/game/puzzle/JudgeSceneFixture.hpp"

#include "engine/platform/Preferences.hpp"
#include "game/puzzle/ProgressData.hpp"

#include "game/puzzle/DrawLineManager.hpp"
#include "game/puzzle/GamePlayManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/draw/ParticleBurst.hpp"
#include "engine/ui/TextBox.hpp"

#include <gtest/gtest.h>

#include <algorithm>

class JudgeWord : public JudgeSceneFixture {
protected:
    void SetUp() override
    {
        JudgeSceneFixture::SetUp();
        StartScene();
        // Set after StartScene, which fills parts, and before EnterPuzzle, so that reactions asked
        // for from the puzzle's opening onwards are recorded by name.
        parts.judge->showCharacterAnimation = [this](const std::string& name) { reactions.push_back(name); };
        EnterPuzzle();
        line = world->FindComponent<DrawLineManager>();
    }

    // The live record, not a copy: it changes as words are judged.
    Data& Progress() const { return GamePlayManager::Instance()->data; }
    bool Found(const std::string& word) const
    {
        const auto& found = Progress().findedAnswers;
        return std::find(found.begin(), found.end(), word) != found.end();
    }
    // Looks at the tiles themselves, whereas the group's own show flag is already set while the
    // letters are still flying. The word must be on the board, since the group is used without a
    // null check.
    bool AllShown(const std::string& word) const
    {
        const GroupPlace* group = Group(word);
        return std::all_of(group->places.begin(), group->places.end(), [](const PlaceManager* tile) { return tile->IsShow(); });
    }

    std::vector<std::string> reactions;
    DrawLineManager* line = nullptr;
};

TEST_F(JudgeWord, ShortWordsAreWrongWithoutAReaction)
{
    // One and two letters. In UTF-8 the second word is four bytes long, so the length has to be
    // judged in letters, not bytes.
    for (const std::string word : {"ب", "با"}) {
        SCOPED_TRACE(word);
        Trace(word);
        EXPECT_EQ(parts.judge->findColor, WordJudge::kTooShort);
        EXPECT_EQ(line->targetColor, line->errorColor);
        EXPECT_TRUE(reactions.empty());
        // Gives the wheel and line time to settle before the next trace.
        Seconds(0.5);
    }
}

TEST_F(JudgeWord, NewAnswerFliesInAndARepeatShakesItsTiles)
{
    Trace("بام");
    EXPECT_EQ(parts.judge->findColor, WordJudge::kNewAnswer);
    EXPECT_EQ(line->targetColor, line->rightColor);
    EXPECT_EQ(reactions, std::vector<std::string>{"happy-idle"});
    EXPECT_TRUE(Found("بام"));
    EXPECT_TRUE(Group("بام")->show);
    Seconds(1.5);
    // The repeat is traced only once the letters have landed, so the shake is seen on tiles
    // already shown.
    ASSERT_TRUE(AllShown("بام"));

    Trace("بام");
    EXPECT_EQ(parts.judge->findColor, WordJudge::kRepeat);
    EXPECT_EQ(line->targetColor, line->repeatColor);
    // Still one reaction, the one from the first trace: a repeat adds none.
    EXPECT_EQ(reactions.size(), 1u);
    EXPECT_TRUE(Group("بام")->places.front()->animator->IsPlaying("Shake"));
    EXPECT_EQ(std::count(Progress().findedAnswers.begin(), Progress().findedAnswers.end(), "بام"), 1);
}

TEST_F(JudgeWord, FoundAnswerIsStoredAtOnce)
{
    // No time passes between the trace and the read, so the save has to happen in the release
    // frame rather than when the letters land.
    Trace("بام");
    ASSERT_EQ(parts.judge->findColor, WordJudge::kNewAnswer);
    // What a relaunch after a kill would read: the store, not the live record.
    const auto stored = Data::FromJson(engine::Preferences::GetString(GamePlayManager::CurrentDataKey()));
    ASSERT_TRUE(stored.has_value());
    EXPECT_NE(std::find(stored->findedAnswers.begin(), stored->findedAnswers.end(), "بام"), stored->findedAnswers.end());
}

TEST_F(JudgeWord, WrongWordIsRedAndSad)
{
    // Spelled from wheel letters, yet in neither ValidWords nor ExtraWords.
    Trace("ردم");
    EXPECT_EQ(parts.judge->findColor, WordJudge::kWrong);
    EXPECT_EQ(line->targetColor, line->errorColor);
    EXPECT_EQ(reactions, std::vector<std::string>{"sad-idle"});
    EXPECT_FALSE(GamePlayManager::Instance()->IsLevelEnd());
}

TEST_F(JudgeWord, CrossingWordFilledByOthersIsFoundAndEndsTheLevel)
{
    // The downward word is never traced: these three give it "ب", then "ا", then "ر", and the last
    // of them completes it.
    for (const std::string word : {"بام", "دما", "رام"}) {
        Trace(word);
        Seconds(0.6);
    }
    Seconds(1);
    EXPECT_TRUE(Group("بار")->show);
    EXPECT_TRUE(Found("بار"));
    EXPECT_TRUE(Progress().answers.empty());
    EXPECT_TRUE(GamePlayManager::Instance()->IsLevelEnd());
    Seconds(2.5);
    EXPECT_TRUE(parts.endPanel->IsShown());
}

TEST_F(JudgeWord, LastAnswerStartsTheEndWhileItsLettersFly)
{
    // Leaves "رام" with only its "ر" shown, through the downward word, so its other two letters
    // must still fly in when it is traced.
    for (const std::string word : {"بار", "بام", "دما"}) {
        Trace(word);
        Seconds(0.6);
    }
    Seconds(1);
    ASSERT_FALSE(GamePlayManager::Instance()->IsLevelEnd());
    // Read before the last trace, because finishing the level raises the stored number.
    const int levelNumber = SaveLoadHandler::GetLevelNumber();

    Trace("رام");
    EXPECT_TRUE(GamePlayManager::Instance()->IsLevelEnd());
    EXPECT_TRUE(parts.judge->IsRuning());
    EXPECT_FALSE(AllShown("رام"));
    EXPECT_TRUE(SaveLoadHandler::GetBool("IsLevelEnded", false));
    EXPECT_FALSE(GameManager::Instance()->canClickButtons);
    const auto effects = [this] {
        return std::any_of(parts.endPanel->_endLevelParticles.begin(), parts.endPanel->_endLevelParticles.end(),
                           [](const engine::ParticleBurst* burst) { return burst->IsAlive(); });
    };
    // The checks bracket each event by time since the release: the particles start between 0.9 and
    // 1.1 seconds, the panel appears between 2.4 and 2.6, and the judge is idle by 2.7. A change
    // to the timing of the ending has to keep within these windows or move them.
    Seconds(0.9);
    EXPECT_FALSE(effects());
    Seconds(0.2);
    EXPECT_TRUE(effects());
    Seconds(1.3);
    EXPECT_FALSE(parts.endPanel->IsShown());
    Seconds(0.2);
    EXPECT_TRUE(parts.endPanel->IsShown());
    EXPECT_EQ(SaveLoadHandler::GetLevelNumber(), levelNumber + 1);
    EXPECT_EQ(parts.endPanel->_endRewardCoinText->text, "6");
    EXPECT_EQ(parts.endPanel->_endRewardMoneyText->text, "70");
    Seconds(0.1);
    EXPECT_FALSE(parts.judge->IsRuning());
}
