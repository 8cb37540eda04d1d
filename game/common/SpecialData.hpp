#pragma once

#include <cstddef>
#include <optional>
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

    // The story characters.
    enum class CharacterName { None = 0, Tarneh = 1, Kavush = 2, Zarineh = 3, Madarjoon = 4 };
    static constexpr std::size_t CharacterCount = 5;

    // The second chapter's places follow the first's, so stored room numbers keep their meaning.
    enum class RoomName { None = 0, Downstairs = 1, Hall = 2, Kitchen = 3, Bedroom = 4, Yard = 5, Upstairs = 6, Roof = 7 };
    static constexpr std::size_t RoomCount = 8;

    // The pieces of the house the story can repair or replace.
    enum class HouseItemName {
        None = 0,
        DownstairsDoor = 1,
        HallsGround = 2,
        HallsWall = 3,
        HallsDoor = 4,
        HallsChandelier = 5,
        Couch = 6,
        Carpet = 7,
        TV = 8,
        Canvas = 9,
        Table = 10,
        OnTable = 11,
        ChinaCabinet = 12,
        Clock = 13,
        Vase = 14,
        KitchensGround = 15,
        KitchensWall = 16,
        KitchensDoor = 17,
        Cabinets = 18,
        Fridge = 19,
        Oven = 20,
        WashingMachine = 21,
        BedroomsGround = 22,
        BedroomsWall = 23,
        BedroomsDoor = 24,
        BedroomsChandelier = 25,
        Drapes = 26,
        Bed = 27,
        MakeupTable = 28,
        Wardrobe = 29,
        BedsideTable = 30,
        Lampshade = 31,
        // The yard.
        YardsWall = 32,
        YardsGround = 33,
        YardsDoor = 34,
        FlowerPots = 35,
        Tree = 36,
        GardenLamp = 37,
        Tap = 38,
        Swing = 39,
        FlowerBed = 40,
        Pool = 41,
        Daybed = 42,
        Samovar = 43,
        // Upstairs: the children's room and the bathroom.
        ChildrensWall = 44,
        BathroomsWall = 45,
        UpstairsGround = 46,
        UpstairsDoor = 47,
        BathroomsDoor = 48,
        Bookshelf = 49,
        BathroomsMirror = 50,
        ChildrensCarpet = 51,
        BunkBed = 52,
        Desk = 53,
        Washbasin = 54,
        Bathtub = 55,
        Globe = 56,
        // The roof terrace.
        Railing = 57,
        RoofsGround = 58,
        RoofsDoor = 59,
        WaterTank = 60,
        Cooler = 61,
        StringLights = 62,
        Clothesline = 63,
        Sunshade = 64,
        RoofSeat = 65,
        Telescope = 66,
        RoofPlants = 67,
    };
    static constexpr std::size_t HouseItemCount = 68;

    // Buttons a Click event can wait for.
    enum class ButtonName { None = 0, ConfirmItemSprite = 1, FirstButton = 2, SecondButton = 3 };
    static constexpr std::size_t ButtonCount = 4;

    // Story functions a Function event can run.
    enum class FunctionName {
        None = 0,
        HideHallCoverAnimation = 1,
        HideKitchenCoverAnimation = 2,
        HideBedroomCoverAnimation = 3,
        HideYardCoverAnimation = 4,
        HideUpstairsCoverAnimation = 5,
        HideRoofCoverAnimation = 6
    };
    static constexpr std::size_t FunctionCount = 7;

    // The member's name; empty for a value outside the enumeration.
    static std::string_view Name(CurrencyName currency);
    static std::string_view Name(Reason reason);
    static std::string_view Name(ClipName clip);
    static std::string_view Name(CharacterName character);
    static std::string_view Name(RoomName room);
    static std::string_view Name(HouseItemName item);
    static std::string_view Name(ButtonName button);
    static std::string_view Name(FunctionName function);

    // The member with exactly this name (case-sensitive), as authored data names it.
    template <typename E>
    static std::optional<E> FromName(std::string_view name)
    {
        for (int value = 0;; ++value) {
            const std::string_view member = Name(static_cast<E>(value));
            if (member.empty()) return std::nullopt;
            if (member == name) return static_cast<E>(value);
        }
    }
};
