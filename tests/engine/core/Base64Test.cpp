/*
 * Checks Base64 encoding and decoding against known vectors, over all 256 byte values, and on
 * malformed text, which must give an empty optional.
 */
#include "engine/core/Base64.hpp"

#include <gtest/gtest.h>

using engine::Base64;

TEST(Base64, EncodesTheStandardVectors)
{
    // RFC 4648 section 10.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, coded] : cases) {
        EXPECT_EQ(Base64::Encode(plain), coded);
        EXPECT_EQ(Base64::Decode(coded), std::optional<std::string>(plain));
    }
}

TEST(Base64, RoundTripsEveryByteValue)
{
    // The string holds a NUL as its first byte, so a codec that stopped there would fail. Its 256
    // bytes are 85 groups of 3 plus one, so padding is needed too.
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    const std::string coded = Base64::Encode(bytes);
    EXPECT_EQ(coded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
    EXPECT_EQ(Base64::Decode(coded), bytes);
}

TEST(Base64, RejectsTextThatIsNotBase64)
{
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v!A==", "Zg==Zg==", "Zm 9v", "=Zm9", "{\"level\":1}"}) {
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
    }
}
