/*
 * Checks how JSON text and plain structs are turned into each other through the field lists given
 * to ZOLAN_JSON_RECORD. Reading starts from a default-built record and overwrites the fields whose
 * keys hold a fitting value, so the tests compare against a default record with few changes. A
 * captured log tells quiet cases from those that must warn. Unparsable text or a root of the wrong
 * kind gives an empty optional instead.
 */
#include "engine/json/JsonRecord.hpp"
#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace engine;

struct Prize {
    std::string name = "Coin";
    int count = 6;
    // Comparing whole records also catches a change to a field that the test did not mean to
    // touch.
    bool operator==(const Prize&) const = default;
};
ZOLAN_JSON_RECORD(Prize, name, count)

// Field names deliberately out of alphabetical order.
struct Reply {
    // The defaults differ from what zero-initialising would give wherever possible, so a field
    // that was reset instead of kept shows up.
    int state = -1;
    std::string value = "none";
    double speed = 1.5;
    bool shown = false;
    float ratio = 0.5f;
    std::vector<int> indexes{1, 2};
    Prize prize;
    std::vector<Prize> prizes;
    bool operator==(const Reply&) const = default;
};
ZOLAN_JSON_RECORD(Reply, state, value, speed, shown, ratio, indexes, prize, prizes)

TEST(JsonRecord, WritesFieldsInDeclarationOrderAndReadsThemBack)
{
    Reply reply;
    reply.state = 1;
    reply.value = "سلام";
    reply.shown = true;
    reply.prizes = {{"Money", 70}, {"Hint01", 1}};

    const std::string text = WriteJson(reply);
    EXPECT_EQ(text, R"({"state":1,"value":"سلام","speed":1.5,"shown":true,"ratio":0.5,"indexes":[1,2],)"
                    R"("prize":{"name":"Coin","count":6},"prizes":[{"name":"Money","count":70},{"name":"Hint01","count":1}]})");
    // An empty optional never equals a record, so this line also checks that reading succeeded.
    EXPECT_EQ(ReadJson<Reply>(text), reply);
}

TEST(JsonRecord, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored)
{
    Log::Capture log;
    const auto reply = ReadJson<Reply>(R"({"value":"x","extra":{"deep":[1]},"prize":{"count":18,"other":1}})");
    ASSERT_TRUE(reply);
    Reply expected;
    expected.value = "x";
    // The nested object is merged into its defaults as well: count becomes 18 while name stays
    // "Coin".
    expected.prize.count = 18;
    EXPECT_EQ(*reply, expected);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(JsonRecord, AWrongTypeKeepsTheDefaultWithOneWarning)
{
    const struct {
        const char* text;
        const char* warned;
        std::function<void(Reply&)> expected; // applied to a default record
    } cases[] = {
        {R"({"state":"one","value":"kept"})", "Reply.state", [](Reply& r) { r.value = "kept"; }},
        {R"({"value":5})", "Reply.value", [](Reply&) {}},
        {R"({"shown":1})", "Reply.shown", [](Reply&) {}},
        {R"({"indexes":{"a":1}})", "Reply.indexes", [](Reply&) {}},
        {R"({"prize":[1,2]})", "Reply.prize", [](Reply&) {}},
        {R"({"prizes":[{"name":7,"count":2}]})", "Prize.name",
         [](Reply& r) {
             // The damaged element stays in the list: its name falls back to "Coin" and its count
             // of 2 is still read. A list of plain ints behaves differently, as [1,-3e10] below
             // leaves the whole default list in place.
             r.prizes = {{"Coin", 2}};
         }},
        // Numbers an int cannot hold would wrap, or be undefined for floats.
        {R"({"state":1e20})", "Reply.state", [](Reply&) {}},
        {R"({"state":2147483648})", "Reply.state", [](Reply&) {}},
        {R"({"state":-2147483649,"speed":2.0})", "Reply.state", [](Reply& r) { r.speed = 2; }},
        {R"({"indexes":[1,-3e10]})", "Reply.indexes", [](Reply&) {}},
        {R"({"prize":{"count":18446744073709551615}})", "Prize.count", [](Reply&) {}},
        {R"({"ratio":1e39})", "Reply.ratio", [](Reply&) {}},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case keeps the expected count of one from adding up over the
        // loop.
        Log::Capture log;
        const auto reply = ReadJson<Reply>(c.text);
        ASSERT_TRUE(reply) << c.text;
        Reply expected;
        c.expected(expected);
        EXPECT_EQ(*reply, expected) << c.text;
        EXPECT_EQ(log.Count("has the wrong type"), 1u) << c.text;
        EXPECT_TRUE(log.Contains(c.warned)) << c.text;
    }
}

TEST(JsonRecord, AWholeFloatReadsAsAnInteger)
{
    // Both ends of the int range are written as floats here; they have no fraction and fit, so
    // they are accepted.
    const auto reply = ReadJson<Reply>(R"({"state":2147483647.0,"indexes":[-2147483648.0,3.0]})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->state, 2147483647);
    // The lowest int is spelled as a subtraction because the literal 2147483648 does not fit an
    // int.
    EXPECT_EQ(reply->indexes, (std::vector<int>{-2147483647 - 1, 3}));
}

TEST(JsonRecord, NullKeepsTheDefaultQuietly)
{
    Log::Capture log;
    // Null counts as an absent value rather than a wrong type, hence no warning.
    const auto reply = ReadJson<Reply>(R"({"value":null,"state":2})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->value, "none");
    EXPECT_EQ(reply->state, 2);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(JsonRecord, UnreadableTextGivesNothingAndNeverThrows)
{
    // The list and the quoted string are valid JSON, yet they fail because a record needs an
    // object at the root.
    for (const char* text : {"", "{", "{\"state\":1} trailing", "[1,2]", "\"text\"", "{'state':1}"}) {
        EXPECT_FALSE(ReadJson<Reply>(text)) << text;
    }
    EXPECT_FALSE(ParseJson("{\"a\":"));
    const auto list = ReadJson<std::vector<Prize>>(R"([{"name":"Star"},{"count":3}])");
    ASSERT_TRUE(list);
    // Each element starts from its own defaults: the first lacks a count and gets 6, the second
    // lacks a name and gets "Coin".
    EXPECT_EQ(*list, (std::vector<Prize>{{"Star", 6}, {"Coin", 3}}));
}

TEST(JsonRecord, DumpReplacesInvalidUtf8InsteadOfThrowing)
{
    // The byte FF cannot occur in UTF-8 and comes out as U+FFFD, the bytes EF BF BD. The literals
    // are split because a following b would be read as one more hex digit of the escape.
    EXPECT_EQ(DumpJson(Json("a\xFF"
                            "b")),
              "\"a\xEF\xBF\xBD"
              "b\"");
    // Keys keep the order of the source text, b before a, and the second argument is the indent
    // width.
    EXPECT_EQ(DumpJson(Json::parse(R"({"b":1,"a":[2]})"), 1), "{\n \"b\": 1,\n \"a\": [\n  2\n ]\n}");
}

} // namespace
