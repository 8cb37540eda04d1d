/*
 * Checks the command line parser through the optional error it returns: empty when the arguments
 * are accepted, a message when they are refused. One test compares the two ways of writing an
 * option; a parameterised one runs a table of bad inputs and their expected messages.
 */
#include "app/CommandLine.hpp"

#include <gtest/gtest.h>

namespace {

std::optional<std::string> Parse(std::vector<std::string> args, CommandLine& out)
{
    return CommandLine::Parse(args, out);
}

TEST(CommandLine, TheEqualsFormReadsAsTwoWords)
{
    CommandLine spaced, joined;
    // The folder name holds an equals sign itself, so the joined form must split at the first one
    // only and keep "/tmp/a=b" whole.
    ASSERT_FALSE(Parse({"--size", "540x960", "--seed", "7", "--data-dir", "/tmp/a=b"}, spaced));
    ASSERT_FALSE(Parse({"--size=540x960", "--seed=7", "--data-dir=/tmp/a=b"}, joined));
    EXPECT_EQ(joined.size, spaced.size);
    EXPECT_EQ(joined.seed, spaced.seed);
    EXPECT_EQ(joined.dataDir, spaced.dataDir);
    // Compares with a fixed value too, since two forms misread in the same way would still be
    // equal.
    EXPECT_EQ(joined.size, (std::pair{540, 960}));
}

// The name becomes part of the test's name, so it must be unique in the table and made of letters
// and digits.
struct Refusal {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

class CommandLineRefusals : public testing::TestWithParam<Refusal> {};

TEST_P(CommandLineRefusals, SayWhatIsWrong)
{
    CommandLine out;
    const auto error = Parse(GetParam().args, out);
    ASSERT_TRUE(error.has_value());
    // Only the first line is compared, so further lines may follow it. Without a line break, find
    // gives npos and substr takes the whole text.
    EXPECT_EQ(error->substr(0, error->find('\n')), GetParam().message);
}

// The numeric cases sit outside the range of their type: 100000000000 is above the largest 32-bit
// int, and -1 must be refused as a seed rather than wrap round to 18446744073709551615. A missing
// value gives a message without the "got" part.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, CommandLineRefusals,
    testing::Values(
        Refusal{"AutoplayPastTheLargestCount",
                {"--autoplay", "100000000000"},
                "zolan: --autoplay needs a level count from 0 to 2147483647, got \"100000000000\""},
        Refusal{
            "AutoplayBelowZero", {"--autoplay", "-3"}, "zolan: --autoplay needs a level count from 0 to 2147483647, got \"-3\""},
        Refusal{
            "SeedBelowZero", {"--seed", "-1"}, "zolan: --seed needs a whole number from 0 to 18446744073709551615, got \"-1\""},
        Refusal{"SeedInWords",
                {"--seed", "seven"},
                "zolan: --seed needs a whole number from 0 to 18446744073709551615, got \"seven\""},
        Refusal{"FramesWithoutACount", {"--frames"}, "zolan: --frames needs a frame count from 0 to 9223372036854775807"},
        Refusal{"SizeTooSmall", {"--size=10x10"}, "zolan: --size needs WxH, each 64..8192"},
        Refusal{"FreshWithAValue", {"--fresh=yes"}, "zolan: --fresh takes no value"},
        Refusal{"UnknownOption", {"--colour=red"}, "zolan: unknown option \"--colour=red\""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
