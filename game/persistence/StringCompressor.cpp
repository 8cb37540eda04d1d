#include "game/persistence/StringCompressor.hpp"

#include "engine/core/Base64.hpp"
#include "engine/core/Gzip.hpp"
#include "engine/core/Log.hpp"

#include <zlib.h>

#include <cstdint>

namespace ZelvoTool::Compress::String {
namespace {

constexpr int GzipWindowBits = 15 + 16; // 16: gzip wrapper instead of zlib's
constexpr std::size_t PrefixSize = 4;
// Deflate cannot expand data by more than about 1032:1; a prefix claiming more is a lie,
// and honouring it would mean allocating whatever it says.
constexpr std::uint64_t MaxInflateRatio = 1032;
// A player's bundle is a few kilobytes; no text this game compresses comes near this.
constexpr std::uint64_t MaxTextBytes = 16u * 1024 * 1024;

std::optional<std::string> Fail(const char* why)
{
    engine::Log::Warning(std::string("StringCompressor: ") + why);
    return std::nullopt;
}

} // namespace

std::string StringCompressor::CompressString(std::string_view text)
{
    std::string bytes(PrefixSize, '\0');
    const auto length = static_cast<std::uint32_t>(text.size());
    for (std::size_t i = 0; i < PrefixSize; ++i) bytes[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    bytes += engine::Gzip::Compress(text);
    return engine::Base64::Encode(bytes);
}

std::optional<std::string> StringCompressor::DecompressString(std::string_view compressedText)
{
    const auto bytes = engine::Base64::Decode(compressedText);
    if (!bytes) return Fail("text is not Base64");
    if (bytes->size() < PrefixSize) return Fail("no length prefix");

    std::uint32_t length = 0;
    for (std::size_t i = 0; i < PrefixSize; ++i) length |= std::uint32_t(static_cast<unsigned char>((*bytes)[i])) << (8 * i);
    const std::size_t packed = bytes->size() - PrefixSize;
    if (length > MaxTextBytes || length > (packed + 1) * MaxInflateRatio) return Fail("length prefix is impossible");

    // One spare byte: a member holding more than the prefix says fills it and is refused.
    std::string text(std::size_t{length} + 1, '\0');
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) return Fail("inflate set-up failed");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes->data() + PrefixSize));
    stream.avail_in = static_cast<uInt>(packed);
    stream.next_out = reinterpret_cast<Bytef*>(text.data());
    stream.avail_out = static_cast<uInt>(text.size());
    const int result = inflate(&stream, Z_FINISH);
    const auto produced = stream.total_out;
    const auto leftOver = stream.avail_in;
    inflateEnd(&stream);

    if (result != Z_STREAM_END) return Fail("not one whole gzip member");
    if (leftOver != 0) return Fail("bytes after the gzip member");
    if (produced != length) return Fail("length prefix disagrees with the data");
    text.resize(length);
    return text;
}

} // namespace ZelvoTool::Compress::String
