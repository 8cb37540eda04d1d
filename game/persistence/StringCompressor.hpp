#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ZelvoTool::Compress::String {

// Compact text form: Base64 of [UTF-8 length, 4 bytes little-endian][one gzip member].
class StringCompressor {
public:
    static std::string CompressString(std::string_view text);
    // None when the text is not Base64, not one whole gzip member, or its length prefix
    // disagrees with what the member holds.
    static std::optional<std::string> DecompressString(std::string_view compressedText);
};

} // namespace ZelvoTool::Compress::String
