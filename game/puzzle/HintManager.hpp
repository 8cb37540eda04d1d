#pragma once

#include "game/common/Singleton.hpp"
#include "game/common/SpecialData.hpp"
#include "game/currency/CurrencyManager.hpp"

#include "engine/core/Math.hpp"
#include "engine/scene/Routine.hpp"

#include <functional>
#include <string>

namespace engine {
class Camera;
class SceneObject;
} // namespace engine
class BoardBuilder;
class PlaceManager;
class SpriteRendererButton;
struct Data;

// The three hints: one random tile (hint 1), a tile the player picks (hint 2), and a
// rocket that reveals three random tiles (hint 3). Hints are paid with a charge of their
// own kind, else with coins at their price; revealed tiles go into the progress record.
class HintManager : public ZelvoTool::Helper::Singleton<HintManager> {
public:
    using CurrencyNeeded = ZelvoTool::Currency::CurrencyManager::CurrencyNeeded;

    static constexpr const char* kPickMessage = "یک خانه خالی رو انتخاب کن.";
    static constexpr int kRocketTiles = 3;

    SpriteRendererButton* _hint01SRButton = nullptr;
    SpriteRendererButton* _hint02SRButton = nullptr;
    SpriteRendererButton* _hint03SRButton = nullptr;
    CurrencyNeeded _priceOfHint01{SpecialData::CurrencyName::Coin, 30};
    CurrencyNeeded _priceOfHint02{SpecialData::CurrencyName::Coin, 45};
    // Hint 3 takes a Hint03 charge, else this many coins, when the rocket is launched.
    CurrencyNeeded _priceOfHint03{SpecialData::CurrencyName::Coin, 80};
    bool hintSelect = false;
    engine::SceneObject* _rocketParticle = nullptr;

    BoardBuilder* board = nullptr;       // its hintPlaceCharacters are the hidden tiles
    Data* progress = nullptr;            // the record of the level in play
    engine::Camera* camera = nullptr;    // the puzzle camera
    std::function<void()> checkShowWord; // counts the words the reveals filled
    // Told to the player when a hint is refused for want of coins: why, and where coins come from.
    std::string notEnoughCoinsMessage;

    void UseHint01();
    // A hint button refused for want of its charge and coins.
    void SayNotEnoughCoins() const;
    void UseHint02();
    void ShowSelect(PlaceManager& place);
    engine::Routine OffSelect();
    void CancelHint();
    void UseHint03();
    void HintRandomShow();
    void ManageActiveHints();

    // The wheel's and its letters' pointer press: a press on a letter cancels a waiting
    // pick at once, any other press after 0.1 s. True when a pick was waiting.
    bool PointerPressed();

    void OnEnable() override;
    void OnDisable() override;

private:
    // A hint of its own kind, else the price in coins; false when neither is held.
    static bool Pay(SpecialData::CurrencyName kind, const CurrencyNeeded& price);
    static bool CanPay(SpecialData::CurrencyName kind, const CurrencyNeeded& price);
    static void Refresh(SpriteRendererButton* button);
    engine::Routine ShowRandomTiles(int count);
    void Reveal(PlaceManager& tile, bool withEffects);
    // Draws a hidden tile; null when none is left.
    PlaceManager* RandomHiddenTile() const;
    bool IsHidden(const PlaceManager& tile) const;
    void WithdrawOffers();
    void CountFilledWords() const;
    // The press lands where its release finishes the pick's business itself: an offered
    // tile (picks it) or the hint 2 button (cancels).
    bool PressHandledOnRelease(engine::Vec2 point) const;
    static void AddHintUsage();

    bool _rocketPaid = false;
    std::int64_t _cancelFrame = -1; // the wheel and the letter both report the same press
    engine::RoutineHandle _offSelect;
};
