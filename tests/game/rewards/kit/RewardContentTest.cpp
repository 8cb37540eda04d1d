/*
 * Loads the shipped reward files and then a series of broken ones, and checks that the loader
 * accepts the former and explains what is wrong with the latter. Each broken text is written to a
 * temporary file and loaded, and the reported faults are joined into one text that is searched for
 * the expected words. A row thus passes if its fault is among those reported, even when there are
 * others.
 */
#include "game/rewards/kit/RewardContent.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Points into the source tree, so the test reads the content files themselves and not copies in a
// build folder.
const std::filesystem::path kShipped = std::filesystem::path(ZOLAN_SOURCE_DIR) / "content" / "rewards";

std::filesystem::path Write(const std::string& name, const std::string& text)
{
    const auto file = std::filesystem::temp_directory_path() / name;
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before a caller loads the file. A second call with the same name overwrites it.
    std::ofstream(file) << text;
    return file;
}

std::string Joined(const RewardContent::Problems& problems)
{
    std::string out;
    // One line for each fault; no faults give an empty text, in which no expected words can be
    // found.
    for (const auto& fault : problems.faults) out += fault.Line() + "\n";
    return out;
}

} // namespace

TEST(RewardContent, TheShippedFilesAreSound)
{
    RewardContent::Daily daily;
    EXPECT_TRUE(RewardContent::Load(kShipped / "daily.json", daily).Ok());
    EXPECT_EQ(daily.days.size(), 7u);
    RewardContent::Spinner spinner;
    EXPECT_TRUE(RewardContent::Load(kShipped / "spinner.json", spinner).Ok());
    EXPECT_EQ(spinner.packages.size(), 8u);
    EXPECT_EQ(spinner.period, 6 * 3600) << "the reminder says six hours";
    RewardContent::Rating rating;
    EXPECT_TRUE(RewardContent::Load(kShipped / "rating.json", rating).Ok());
    EXPECT_EQ(rating.countShow, 5);
    RewardContent::HintGenerator generator;
    EXPECT_TRUE(RewardContent::Load(kShipped / "hint-generator.json", generator).Ok());
    RewardContent::Shop shop;
    EXPECT_TRUE(RewardContent::Load(kShipped / "shop.json", shop).Ok());
    RewardContent::NewYear newYear;
    EXPECT_TRUE(RewardContent::Load(kShipped / "new-year.json", newYear).Ok());
    EXPECT_EQ(newYear.days.size(), 13u);
}

TEST(RewardContent, EveryFaultNamesItsFileItemAndField)
{
    // The expected text is a part of the message, not the whole: "must be between 1", for example,
    // leaves out the upper limit.
    struct Case {
        const char* text;
        const char* expected;
    };
    // Faults name an item by its index from 0, and a day's id must equal that index, so id 1 in
    // first place is refused. The first row expects a rewards/ prefix although the file lies
    // directly in the temporary directory, so the prefix does not come from its real folder.
    const Case daily[] = {
        {"not json", "rewards/daily-case.json: is not valid JSON"},
        {R"({"days": []})", "daily-case.json: days: must be a non-empty list"},
        {R"({"days": [{"id": 1, "rewards": [{"currency": "Coin", "amount": 5}]}]})", "days[0]: id: must be 0"},
        {R"({"days": [{"id": 0, "rewards": [{"currency": "Gem", "amount": 5}]}]})",
         "days[0] rewards[0]: currency: unknown name \"Gem\""},
        {R"({"days": [{"id": 0, "rewards": [{"currency": "Coin", "amount": 0}]}]})",
         "days[0] rewards[0]: amount: must be between 1"},
        {R"({"days": [{"id": 0}]})", "days[0]: rewards: must be a non-empty list"},
    };
    for (const Case& c : daily) {
        RewardContent::Daily out;
        const auto problems = RewardContent::Load(Write("daily-case.json", c.text), out);
        // EXPECT lets the remaining rows run after a miss, and the message shows the text tried
        // together with the faults found.
        EXPECT_NE(Joined(problems).find(c.expected), std::string::npos) << c.text << "\n" << Joined(problems);
    }
    const Case spinner[] = {
        {R"({"period": 0, "packages": [{"currency": "Coin", "count": 1}, {"currency": "Coin", "count": 2}]})",
         "spinner-case.json: period: must be between 1"},
        {R"({"period": 60, "packages": [{"currency": "Coin", "count": 1}]})", "packages: a wheel needs at least two prizes"},
        {R"({"period": 60, "curve": "wobbly", "packages": [{"currency": "Coin", "count": 1}, {"currency": "Coin", "count": 1}]})",
         "curve: \"wobbly\" is not a known curve"},
        {R"({"period": 60, "packages": [{"currency": "Coin", "count": 1, "chance": -1}, {"currency": "Coin", "count": 1}]})",
         "packages[0]: chance: must be between 0"},
    };
    for (const Case& c : spinner) {
        RewardContent::Spinner out;
        const auto problems = RewardContent::Load(Write("spinner-case.json", c.text), out);
        EXPECT_NE(Joined(problems).find(c.expected), std::string::npos) << c.text << "\n" << Joined(problems);
    }
    RewardContent::HintGenerator generator;
    EXPECT_NE(Joined(RewardContent::Load(Write("generator-case.json",
                                               R"({"maximumCount": 3, "requiredTimeToGenerate": 0, "currencyName": "Hint01"})"),
                                         generator))
                  .find("generator-case.json: requiredTimeToGenerate: must be between 1"),
              std::string::npos);
    // The first row has ten days: from 21 March they last through 30 March, so a second start on
    // the 30th overlaps the tenth day, and the 31st would be the first free date. The others cover
    // a date that cannot be read, a name used twice and a missing key prefix.
    const Case newYear[] = {
        {R"({"keyPrefix": "N", "starts": ["2026-03-21", "2026-03-30"], "days": [{"name": "a", "rewards": [{"currency": "Coin", "amount": 1}]}, {"name": "b", "rewards": [{"currency": "Coin", "amount": 1}]}, {"name": "c", "rewards": [{"currency": "Coin", "amount": 1}]}, {"name": "d", "rewards": [{"currency": "Coin", "amount": 1}]}, {"name": "e", "rewards": [{"currency": "Coin", "amount": 1}]}, {"name": "f", "rewards": [{"currency": "Coin", "amount": 1}]}, {"name": "g", "rewards": [{"currency": "Coin", "amount": 1}]}, {"name": "h", "rewards": [{"currency": "Coin", "amount": 1}]}, {"name": "i", "rewards": [{"currency": "Coin", "amount": 1}]}, {"name": "j", "rewards": [{"currency": "Coin", "amount": 1}]}]})",
         "starts[1]: begins before the year before has ended"},
        {R"({"keyPrefix": "N", "starts": ["21 March"], "days": [{"name": "a", "rewards": [{"currency": "Coin", "amount": 1}]}]})",
         "starts[0]: must be a date"},
        {R"({"keyPrefix": "N", "starts": ["2026-03-21"], "days": [{"name": "a", "rewards": [{"currency": "Coin", "amount": 1}]}, {"name": "a", "rewards": [{"currency": "Coin", "amount": 1}]}]})",
         "days[1]: name: \"a\" is used twice"},
        {R"({"starts": ["2026-03-21"], "days": [{"name": "a", "rewards": [{"currency": "Coin", "amount": 1}]}]})",
         "keyPrefix: must be a text"},
    };
    for (const Case& c : newYear) {
        RewardContent::NewYear out;
        const auto problems = RewardContent::Load(Write("new-year-case.json", c.text), out);
        EXPECT_NE(Joined(problems).find(c.expected), std::string::npos) << c.text << "\n" << Joined(problems);
    }
}
