#include "game/services/ScrFillConvert.hpp"
#include "game/services/WordSpliter.hpp"

#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/text/Utf8.hpp"
#include "engine/ui/TextBox.hpp"

#include <gtest/gtest.h>

TEST(WordSpliter, LinesOfWordsStackLastLineFirst)
{
    EXPECT_EQ(WordSpliter::SplitShapedText("1 2 3 4 5 6 7 8 9 10", 8), "9 10 \n1 2 3 4 5 6 7 8 ");
    EXPECT_EQ(WordSpliter::SplitShapedText("", 8), " ");
    EXPECT_EQ(WordSpliter::SplitShapedText("a\nb c", 1), "c \nb \na ");
    EXPECT_EQ(WordSpliter::SplitShapedText("a  b", 8), "a  b "); // two spaces keep an empty word
    EXPECT_EQ(WordSpliter::SplitShapedText("a b", 0), "b \na ");
}

TEST(WordSpliter, ShapesIntoJoinedFormsInVisualOrder)
{
    // "سلام": seen from the left, the final mim comes first, the initial sin last.
    const std::u32string shaped = engine::DecodeUtf8(WordSpliter::SplitTheWord("سلام", 8));
    ASSERT_EQ(shaped.size(), 4u);    // three letters and the trailing space: lam-alef is one ligature
    EXPECT_EQ(shaped[0], U'\uFEE1'); // mim, alone: alef does not join forward
    EXPECT_EQ(shaped[1], U'\uFEFC'); // lam-alef, final
    EXPECT_EQ(shaped[2], U'\uFEB3'); // sin, initial
    EXPECT_EQ(shaped[3], U' ');
}

class Typewriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& object = world.CreateObject("Text");
        box = &object.AddComponent<engine::TextBox>();
        writer = &object.AddComponent<ScrFillConvert>();
        writer->text = box;
        writer->TimeDelayFill = 0.5f;
        writer->Finish.push_back([this] { ++finished; });
    }
    void Seconds(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.Step(engine::Clock::FromSeconds(1.0 / 60.0));
    }

    engine::World world;
    engine::TextBox* box = nullptr;
    ScrFillConvert* writer = nullptr;
    int finished = 0;
};

TEST_F(Typewriter, WaitsAfterLettersNotSpacesAndFinishesAfterTheLastWait)
{
    writer->PlayChangeTxt("اب ت");
    EXPECT_EQ(box->text, "ا");
    Seconds(0.5);
    EXPECT_EQ(box->text, "اب");
    Seconds(0.5);
    EXPECT_EQ(box->text, "اب ت"); // no wait after the space
    EXPECT_EQ(finished, 0);
    Seconds(0.5);
    EXPECT_EQ(finished, 1);
}

TEST_F(Typewriter, ASecondRevealStartsFromAnEmptyText)
{
    writer->PlayChangeTxt("سلام");
    Seconds(1.0);
    writer->PlayChangeTxt("نو");
    EXPECT_EQ(writer->NowTxt, "ن");
    Seconds(2.0);
    EXPECT_EQ(box->text, "نو");
    EXPECT_EQ(finished, 1); // the first reveal was cut short and never finished
}
