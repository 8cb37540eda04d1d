/*
 * Turns logical right-to-left text into a string that a plain left-to-right drawer can show. The
 * text is decoded, given bidi levels, joined and shaped in logical order, then reordered and
 * encoded again. If FriBidi fails at the levels or the reordering, the input comes back unchanged.
 */
#include "engine/text/VisualShaping.hpp"

#include "engine/text/Utf8.hpp"

#include <fribidi.h>

#include <vector>

namespace engine {

std::string ShapeToVisual(std::string_view logical)
{
    std::u32string text = DecodeUtf8(logical);
    const auto length = static_cast<FriBidiStrIndex>(text.size());
    if (length == 0) return {};
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(chars.size());
    std::vector<FriBidiBracketType> brackets(chars.size());
    std::vector<FriBidiLevel> levels(chars.size());
    std::vector<FriBidiArabicProp> joining(chars.size());
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_RTL;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, levels.data()) == 0)
        return std::string(logical);
    fribidi_get_joining_types(chars.data(), length, joining.data());
    // Joining looks at each letter's logical neighbours, so it and the shaping have to come before
    // the reordering.
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    fribidi_shape(FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA, levels.data(), length, joining.data(),
                  chars.data());
    if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), length, 0, base, levels.data(), chars.data(), nullptr) == 0)
        return std::string(logical);
    std::u32string visual;
    // Lam and alef, U+0644 U+0627, become the single form U+FEFB plus a filler, so two characters
    // go in and one comes out.
    for (const FriBidiChar c : chars)
        if (c != 0xFEFF) visual += static_cast<char32_t>(c); // the filler a lam-alef ligature leaves
    return EncodeUtf8(visual);
}

} // namespace engine
