#pragma once

#include <string>
#include <string_view>

// Persian for text drawn by plain components, which neither join letters nor read right
// to left: shaped into visual order and broken into lines of a fixed number of words,
// stacked so that the sentence still starts on the top line.
namespace WordSpliter {

std::string SplitTheWord(std::string_view text, int wordsPerLine);
// The same for a text that is already shaped and in visual order (it is not shaped again).
std::string SplitShapedText(std::string_view shaped, int wordsPerLine);

} // namespace WordSpliter
