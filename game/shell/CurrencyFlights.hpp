#pragma once

#include "game/common/SpecialData.hpp"

#include "engine/core/Math.hpp"

#include <functional>
#include <vector>

namespace engine {
class Animator;
class ParticleBurst;
class SceneObject;
class UiRect;
} // namespace engine
class ItemMovementManager;

// The flying currency icons of a payment: a handful burst out where the reward was earned and
// fly into the header's coin or money counter, each moving its share of the held amount into
// the store as it lands, with a hit, a puff and a coin sound. Flights are pooled.
class CurrencyFlights {
public:
    // The template makes one icon under the flight parent.
    engine::SceneObject* flightParent = nullptr;
    std::function<ItemMovementManager&(engine::SceneObject& parent)> flightTemplate;
    engine::Animator* coinCounterController = nullptr; // state "HitCurrency" on arrival
    engine::Animator* moneyCounterController = nullptr;
    engine::UiRect* _coinsTargetRect = nullptr;
    engine::UiRect* _moniesTargetRect = nullptr;
    engine::ParticleBurst* _coinsParticle = nullptr;
    engine::ParticleBurst* _moniesParticle = nullptr;
    engine::SceneObject* _noClick = nullptr; // swallows clicks while shown
    int _muximumCountOfCurrencies = 10;      // icons for amounts above 20

    // Flies an amount already held for the player (HeldRewards). afterEndAction runs once the
    // icons are launched; input stays open during the flight when asked.
    void Fly(SpecialData::CurrencyName currencyName, int amount, engine::Vec2 startPosition,
             const std::function<void()>& afterEndAction, bool canClickInAnimation);
    // A flight from the pool, else a new one from the template.
    ItemMovementManager& GetFreeCurrency();
    void CurrencyArrivedToTarget(ItemMovementManager& flight);
    const std::vector<ItemMovementManager*>& MovingCurrencies() const { return _movingCurrencies; }
    bool IsBlockingInput() const;

private:
    // A screen point in the flight parent's units.
    engine::Vec2 FlightPoint(engine::Vec2 screen) const;

    std::vector<ItemMovementManager*> _freeCurrencies;
    std::vector<ItemMovementManager*> _movingCurrencies;
};
