/*
 * Holds the spelling of the shared enumerators, one table per enumeration, and answers Name by
 * indexing the matching table with the enumerator's value. FromName in the header runs the other
 * way over the same tables: it asks Name for 0, 1, 2 and so on until the text matches or an empty
 * name ends the walk. Each table must therefore list its names in value order, without a gap or an
 * empty entry. A new enumerator needs its value, the enumeration's count and its name here changed
 * together.
 */
#include "game/common/SpecialData.hpp"

#include <array>

namespace {

// N is deduced from the table passed in, so the bounds check follows each table's own size. The
// returned view points at a string literal, which lives as long as the program, so callers may
// keep it without copying.
template <std::size_t N, typename E>
std::string_view Lookup(const std::array<std::string_view, N>& names, E value)
{
    // A scoped enumeration does not convert to a number by itself, hence the cast. A negative
    // value becomes a huge unsigned index and fails the same check as one that is too large.
    const auto index = static_cast<std::size_t>(value);
    // The empty view is also the stop signal for FromName. Looking up an unknown character name
    // tries 0 to 4, gets an empty name for 5 and ends with nullopt; reading past the table instead
    // would leave that loop without an end.
    return index < N ? names[index] : std::string_view();
}

// The array length comes from the header's count, which guards one side only: a name too many does
// not compile, but a name too few leaves an empty last entry, and FromName then cannot find the
// last enumerator. This holds for the other tables sized by a count as well.
constexpr std::array<std::string_view, SpecialData::CurrencyCount> CurrencyNames{"Star",   "Coin",   "Hint01",
                                                                                 "Hint02", "Hint03", "Money"};

// This enumeration has no count constant, so the length is written here and has to grow with each
// added reason.
constexpr std::array<std::string_view, 1> ReasonNames{"Ads"};

// "Coin" is a currency name too. The two do not clash, because the enumeration's type selects the
// table before any text is compared.
constexpr std::array<std::string_view, SpecialData::ClipCount> ClipNames{
    "None",       "LetterSelect", "Congratulation",  "ClickButton",
    "Coin",       "CorrectInput", "WrongInput",      "ExtraInput",
    "ItemSelect", "Shuffle",      "SetItemSprite01", "SetItemSprite02",
    "ClickHint",  "Applaud",      "WinGamePlay",     "ShowEndPanel"};

// The character loader stores names in this spelling and reports each one after "None" that has no
// entry in the content, so adding a name here also calls for an entry in the characters file.
constexpr std::array<std::string_view, SpecialData::CharacterCount> CharacterNames{"None", "Tarneh", "Kavush", "Zarineh",
                                                                                   "Madarjoon"};

// Position is meaning here: "Kitchen" stands at index 3 because its enumerator is 3. Append new
// rooms at the end, since stored room numbers would otherwise point at different places.
constexpr std::array<std::string_view, SpecialData::RoomCount> RoomNames{"None",    "Downstairs", "Hall",     "Kitchen",
                                                                         "Bedroom", "Yard",       "Upstairs", "Roof"};

// Nothing checks the order of these names against the enumeration. Two swapped neighbours would
// compile and still convert there and back, yet authored text would select the wrong piece. For
// checking by hand, "YardsWall" is index 32, "ChildrensWall" 44, "Railing" 57 and "RoofPlants" the
// last, 67.
constexpr std::array<std::string_view, SpecialData::HouseItemCount> HouseItemNames{"None",
                                                                                   "DownstairsDoor",
                                                                                   "HallsGround",
                                                                                   "HallsWall",
                                                                                   "HallsDoor",
                                                                                   "HallsChandelier",
                                                                                   "Couch",
                                                                                   "Carpet",
                                                                                   "TV",
                                                                                   "Canvas",
                                                                                   "Table",
                                                                                   "OnTable",
                                                                                   "ChinaCabinet",
                                                                                   "Clock",
                                                                                   "Vase",
                                                                                   "KitchensGround",
                                                                                   "KitchensWall",
                                                                                   "KitchensDoor",
                                                                                   "Cabinets",
                                                                                   "Fridge",
                                                                                   "Oven",
                                                                                   "WashingMachine",
                                                                                   "BedroomsGround",
                                                                                   "BedroomsWall",
                                                                                   "BedroomsDoor",
                                                                                   "BedroomsChandelier",
                                                                                   "Drapes",
                                                                                   "Bed",
                                                                                   "MakeupTable",
                                                                                   "Wardrobe",
                                                                                   "BedsideTable",
                                                                                   "Lampshade",
                                                                                   "YardsWall",
                                                                                   "YardsGround",
                                                                                   "YardsDoor",
                                                                                   "FlowerPots",
                                                                                   "Tree",
                                                                                   "GardenLamp",
                                                                                   "Tap",
                                                                                   "Swing",
                                                                                   "FlowerBed",
                                                                                   "Pool",
                                                                                   "Daybed",
                                                                                   "Samovar",
                                                                                   "ChildrensWall",
                                                                                   "BathroomsWall",
                                                                                   "UpstairsGround",
                                                                                   "UpstairsDoor",
                                                                                   "BathroomsDoor",
                                                                                   "Bookshelf",
                                                                                   "BathroomsMirror",
                                                                                   "ChildrensCarpet",
                                                                                   "BunkBed",
                                                                                   "Desk",
                                                                                   "Washbasin",
                                                                                   "Bathtub",
                                                                                   "Globe",
                                                                                   "Railing",
                                                                                   "RoofsGround",
                                                                                   "RoofsDoor",
                                                                                   "WaterTank",
                                                                                   "Cooler",
                                                                                   "StringLights",
                                                                                   "Clothesline",
                                                                                   "Sunshade",
                                                                                   "RoofSeat",
                                                                                   "Telescope",
                                                                                   "RoofPlants"};

// "None" is an ordinary entry, so FromName accepts it as a value; only an unlisted text gives
// nullopt.
constexpr std::array<std::string_view, SpecialData::ButtonCount> ButtonNames{"None", "ConfirmItemSprite", "FirstButton",
                                                                             "SecondButton"};

// Matching is exact, so renaming an entry breaks authored data that still uses the earlier
// spelling.
constexpr std::array<std::string_view, SpecialData::FunctionCount> FunctionNames{"None",
                                                                                 "HideHallCoverAnimation",
                                                                                 "HideKitchenCoverAnimation",
                                                                                 "HideBedroomCoverAnimation",
                                                                                 "HideYardCoverAnimation",
                                                                                 "HideUpstairsCoverAnimation",
                                                                                 "HideRoofCoverAnimation"};

} // namespace

// The overloads differ only in the enumeration they take. That lets the FromName template call
// Name with a cast value and reach the right table at compile time; an enumeration without its own
// overload would not compile there.
std::string_view SpecialData::Name(CharacterName character)
{
    return Lookup(CharacterNames, character);
}
std::string_view SpecialData::Name(RoomName room)
{
    return Lookup(RoomNames, room);
}
// For example, Samovar has the value 43 and gives the text at index 43, while a cast value of 68
// is one past the end and gives empty text.
std::string_view SpecialData::Name(HouseItemName item)
{
    return Lookup(HouseItemNames, item);
}
std::string_view SpecialData::Name(ButtonName button)
{
    return Lookup(ButtonNames, button);
}
std::string_view SpecialData::Name(FunctionName function)
{
    return Lookup(FunctionNames, function);
}
// Currency values start at a real member, so 0 gives "Star" and not "None".
std::string_view SpecialData::Name(CurrencyName currency)
{
    return Lookup(CurrencyNames, currency);
}
// With a single entry, only the value 0 has a name.
std::string_view SpecialData::Name(Reason reason)
{
    return Lookup(ReasonNames, reason);
}
// None has a name here like any other clip, so a caller cannot use empty text to recognise it.
std::string_view SpecialData::Name(ClipName clip)
{
    return Lookup(ClipNames, clip);
}
