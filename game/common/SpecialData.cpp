#include "game/common/SpecialData.hpp"

#include <array>

namespace {

template <std::size_t N, typename E>
std::string_view Lookup(const std::array<std::string_view, N>& names, E value)
{
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view();
}

constexpr std::array<std::string_view, SpecialData::CurrencyCount> CurrencyNames{
    "Star", "Coin", "Hint01", "Hint02", "Hint03", "Money"};

constexpr std::array<std::string_view, 1> ReasonNames{"Ads"};

constexpr std::array<std::string_view, SpecialData::ClipCount> ClipNames{
    "None", "LetterSelect", "Congratulation", "ClickButton", "Coin", "CorrectInput",
    "WrongInput", "ExtraInput", "ItemSelect", "Shuffle", "SetItemSprite01",
    "SetItemSprite02", "ClickHint", "Applaud", "WinGamePlay", "ShowEndPanel"};

} // namespace

std::string_view SpecialData::Name(CurrencyName currency) { return Lookup(CurrencyNames, currency); }
std::string_view SpecialData::Name(Reason reason) { return Lookup(ReasonNames, reason); }
std::string_view SpecialData::Name(ClipName clip) { return Lookup(ClipNames, clip); }
