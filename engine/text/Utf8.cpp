/*
 * Converts between UTF-8 and UTF-32 through FriBidi, sizing each buffer for the worst case and
 * then trimming it to the length reported.
 */
#include "engine/text/Utf8.hpp"

#include <fribidi.h>

namespace engine {

std::u32string DecodeUtf8(std::string_view text)
{
    // A code point takes at least one byte, so the byte count is room enough.
    std::u32string out(text.size(), U'\0');
    const FriBidiStrIndex length =
        fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, text.data(), static_cast<FriBidiStrIndex>(text.size()),
                                   reinterpret_cast<FriBidiChar*>(out.data()));
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::string EncodeUtf8(std::u32string_view text)
{
    // Up to four bytes per code point, plus one for the terminating zero FriBidi writes.
    std::string out(text.size() * 4 + 1, '\0');
    const FriBidiStrIndex length =
        fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, reinterpret_cast<const FriBidiChar*>(text.data()),
                                   static_cast<FriBidiStrIndex>(text.size()), out.data());
    out.resize(static_cast<std::size_t>(length));
    return out;
}

} // namespace engine
