/*
 * Reveals text through one routine at a time, whose handle is kept so that a new start can stop
 * the old one before both write to the same box.
 */
#include "game/services/ScrFillConvert.hpp"

#include "game/services/WordSpliter.hpp"

#include "engine/text/Utf8.hpp"
#include "engine/ui/TextBox.hpp"

void ScrFillConvert::Start()
{
    if (SetStart) PlayChangeTxt();
}

void ScrFillConvert::PlayChangeTxt(std::string fullText)
{
    FullTxt = std::move(fullText);
    PlayChangeTxt();
}

void ScrFillConvert::PlayChangeTxt()
{
    StopRoutine(_reveal);
    NowTxt.clear();
    _reveal = StartRoutine(Reveal());
}

engine::Routine ScrFillConvert::Reveal()
{
    // Decoded to whole code points first, so no step cuts a multi-byte character in half.
    const std::u32string letters = engine::DecodeUtf8(FullTxt);
    std::u32string shown;
    for (const char32_t letter : letters) {
        shown += letter;
        NowTxt = engine::EncodeUtf8(shown);
        if (text) text->text = wordsNumInRow > 0 ? WordSpliter::SplitTheWord(NowTxt, wordsNumInRow) : NowTxt;
        if (letter != U' ') co_await engine::WaitSeconds(TimeDelayFill);
    }
    for (const auto& finish : Finish)
        if (finish) finish();
}
