/*
 * Checks a text format of three layers: a four-byte length, lowest byte first, then a gzip member,
 * all wrapped in Base64. Valid texts go through CompressString and back. The rejection tests take
 * good output apart, rebuild it with one part wrong and expect DecompressString to return nullopt.
 */
#include "game/persistence/StringCompressor.hpp"

#include "engine/core/Base64.hpp"
#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <string>

using ZelvoTool::Compress::String::StringCompressor;

namespace {

// A failed decode is recorded as a test failure, and the empty result still lets a caller take
// substr(0, n).
std::string DecodedBytes(const std::string& compressed)
{
    auto bytes = engine::Base64::Decode(compressed);
    EXPECT_TRUE(bytes.has_value()) << compressed;
    return bytes.value_or("");
}

std::string Prefix(std::uint32_t length)
{
    std::string bytes(4, '\0');
    // The lowest byte comes first, so a length of 8 becomes 08 00 00 00.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    return bytes;
}

TEST(StringCompressor, AbcIsLengthThenGzipInBase64)
{
    const std::string compressed = StringCompressor::CompressString("abc");
    const std::string bytes = DecodedBytes(compressed);
    ASSERT_GE(bytes.size(), 6u + 18u); // prefix, then at least a gzip header and trailer
    // The size 6 must be given, because the expected bytes contain zeros that would end a plain C
    // string.
    EXPECT_EQ(bytes.substr(0, 6), std::string("\x03\x00\x00\x00\x1F\x8B", 6));
    EXPECT_EQ(compressed.find('\n'), std::string::npos);
    EXPECT_EQ(StringCompressor::DecompressString(compressed), "abc");
}

TEST(StringCompressor, EmptyTextRoundTrips)
{
    const std::string compressed = StringCompressor::CompressString("");
    // Empty text still gets a gzip member after its zero length.
    EXPECT_EQ(DecodedBytes(compressed).substr(0, 6), std::string("\x00\x00\x00\x00\x1F\x8B", 6));
    EXPECT_EQ(StringCompressor::DecompressString(compressed), "");
}

TEST(StringCompressor, LengthCountsUtf8Bytes)
{
    struct Case {
        std::string text;
        std::uint32_t bytes;
    };
    // The Persian letters take two bytes each, so four letters make 8, and "a س b" makes 1+1+2+1+1
    // = 6.
    const Case cases[] = {{"س", 2}, {"کتاب", 8}, {"a س b", 6}};
    for (const auto& c : cases) {
        const std::string compressed = StringCompressor::CompressString(c.text);
        EXPECT_EQ(DecodedBytes(compressed).substr(0, 4), Prefix(c.bytes)) << c.text;
        EXPECT_EQ(StringCompressor::DecompressString(compressed), c.text);
    }
}

TEST(StringCompressor, LongJsonRoundTrips)
{
    std::string text = "[";
    for (int i = 0; i < 5000; ++i) text += R"({"Key":"خانه_)" + std::to_string(i) + R"(","Value":"یک"},)";
    text += "{}]";
    const std::string compressed = StringCompressor::CompressString(text);
    EXPECT_LT(compressed.size(), text.size() / 4);
    EXPECT_EQ(StringCompressor::DecompressString(compressed), text);
}

TEST(StringCompressor, RejectsWhatItDidNotWrite)
{
    const std::string good = DecodedBytes(StringCompressor::CompressString("سلام دنیا، سلام دنیا، سلام"));
    // The gzip member alone, without the four length bytes, ready to be joined to a wrong prefix.
    const std::string member = good.substr(4);
    const std::uint32_t length = static_cast<std::uint32_t>(std::string("سلام دنیا، سلام دنیا، سلام").size());
    struct Case {
        const char* why;
        std::string text;
    };
    // A gzip member ends with a four-byte checksum and a four-byte size. The last case overwrites
    // only the checksum and keeps the size, so nothing but the checksum can reveal it.
    const Case cases[] = {
        {"not Base64", "this is not base64!"},
        {"Base64 with a bad fill", "QUJD=A=="},
        {"shorter than the prefix", engine::Base64::Encode("\x01\x00")},
        {"no gzip after the prefix", engine::Base64::Encode(Prefix(3) + "abc")},
        {"truncated gzip", engine::Base64::Encode(Prefix(length) + member.substr(0, member.size() - 6))},
        {"prefix says more", engine::Base64::Encode(Prefix(length + 1) + member)},
        {"prefix says less", engine::Base64::Encode(Prefix(length - 1) + member)},
        {"prefix beyond any deflate ratio", engine::Base64::Encode(Prefix(0x7FFFFFF0u) + member)},
        {"negative prefix", engine::Base64::Encode(Prefix(0xFFFFFFFFu) + member)},
        {"bytes after the member", engine::Base64::Encode(Prefix(length) + member + "xyz")},
        {"broken checksum", engine::Base64::Encode(Prefix(length) + member.substr(0, member.size() - 8) + std::string(4, '\x55') +
                                                   member.substr(member.size() - 4))},
    };
    // A refusal must be nullopt and not "", which is the valid result for empty text.
    for (const auto& c : cases) EXPECT_EQ(StringCompressor::DecompressString(c.text), std::nullopt) << c.why;
}

// 2.8 MB of input may not ask for 2 GB: the prefix is refused before anything is allocated.
TEST(StringCompressor, ALargeInputCannotAskForGigabytes)
{
    const std::string filler(2'800'000, '\x5A');
    engine::Log::Capture log;
    EXPECT_EQ(StringCompressor::DecompressString(engine::Base64::Encode(Prefix(2'000'000'000u) + filler)), std::nullopt);
    // The filler is not gzip and would be refused anyway; the log line proves that the length
    // stopped it first.
    EXPECT_TRUE(log.Contains("length prefix is impossible"));
}

} // namespace
