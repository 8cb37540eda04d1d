#pragma once

#include <cstddef>
#include <string_view>

// The game's shared enumerations. An enumerator's name is also its name in authored data
// and in preference keys, so Name() gives exactly the member's spelling.
struct SpecialData {
    // Each value is the currency's index in the currency store.
    enum class CurrencyName { Star = 0, Coin = 1, Hint01 = 2, Hint02 = 3, Hint03 = 4, Money = 5 };
    static constexpr std::size_t CurrencyCount = 6;

    // Why a currency changed; accepted by the store and otherwise unused.
    enum class Reason { Ads = 0 };

    // Each value indexes the audio manager's effect sets; None is never played.
    enum class ClipName {
        None = 0,
        LetterSelect = 1,
        Congratulation = 2,
        ClickButton = 3,
        Coin = 4,
        CorrectInput = 5,
        WrongInput = 6,
        ExtraInput = 7,
        ItemSelect = 8,
        Shuffle = 9,
        SetItemSprite01 = 10,
        SetItemSprite02 = 11,
        ClickHint = 12,
        Applaud = 13,
        WinGamePlay = 14,
        ShowEndPanel = 15,
    };
    static constexpr std::size_t ClipCount = 16;

    // The member's name; empty for a value outside the enumeration.
    static std::string_view Name(CurrencyName currency);
    static std::string_view Name(Reason reason);
    static std::string_view Name(ClipName clip);
};
