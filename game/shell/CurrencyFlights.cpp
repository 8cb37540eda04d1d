/*
 * Turns a payment into flying icons and releases the held amount as they land. Fly splits the
 * amount with FlightShares, releases the remainder at once and launches one pooled flight per
 * icon, each carrying an arrival callback. GetFreeCurrency moves a flight to the moving list, and
 * CurrencyArrivedToTarget brings it back to the free list.
 */
#include "game/shell/CurrencyFlights.hpp"

#include "game/services/AudioManager.hpp"
#include "game/shell/FlightShares.hpp"
#include "game/shell/HeldRewards.hpp"
#include "game/shell/ItemMovementManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/draw/ParticleBurst.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/UiRect.hpp"

#include <algorithm>
#include <string>

namespace {

// Passed explicitly, so the coin plays below the usual effect volume of 0.8.
constexpr float kCoinVolume = 0.25f;

} // namespace

void CurrencyFlights::Fly(SpecialData::CurrencyName currencyName, int amount, engine::Vec2 startPosition,
                          const std::function<void()>& afterEndAction, bool canClickInAnimation)
{
    if (_noClick) _noClick->SetActive(!canClickInAnimation);
    const FlightShares shares = FlightShares::For(amount, _muximumCountOfCurrencies);
    if (shares.icons == 0) {
        // Nothing to carry: the flow that paid goes on as if the icons had been launched.
        engine::Log::Warning("[GameManager] no icons fly for a payment of " + std::to_string(amount));
        // No icon will land to release anything, so the whole amount is released here; otherwise
        // it would stay held.
        HeldRewards::Release(currencyName, amount);
    } else {
        const bool toMoney = currencyName == SpecialData::CurrencyName::Money;
        const engine::UiRect* targetRect = toMoney ? _moniesTargetRect : _coinsTargetRect;
        const engine::Vec2 target = targetRect ? FlightPoint(targetRect->ScreenRect().Center()) : engine::Vec2{};
        const engine::Vec2 start = FlightPoint(startPosition);
        // The part that no icon carries goes to the store at launch, and each landing adds one
        // share.
        HeldRewards::Release(currencyName, shares.rest);
        // The currency and share are copied, because the callback runs after Fly has returned. It
        // also keeps this, so the object must outlive its flights; the counter and puff pointers
        // are read at landing, not at launch.
        auto arrival = [this, currencyName, toMoney, share = shares.share] {
            engine::Animator* counter = toMoney ? moneyCounterController : coinCounterController;
            engine::ParticleBurst* puff = toMoney ? _moniesParticle : _coinsParticle;
            if (counter) counter->Play("HitCurrency");
            if (puff) puff->Play();
            HeldRewards::Release(currencyName, share);
            using ZelvoTool::Client::Sound::AudioManager;
            if (auto* audio = AudioManager::Instance()) audio->Play(SpecialData::ClipName::Coin, kCoinVolume);
        };
        // The stepped argument differs for each icon: 0.7, 0.9 and 1.1 for the first three.
        for (int i = 0; i < shares.icons; ++i)
            GetFreeCurrency().Born(currencyName, start, target, {0.5f, 0.5f}, {0, 0}, 3, 6, 0.7f + 0.2f * i, arrival, false);
    }
    if (afterEndAction) afterEndAction();
    if (_noClick) _noClick->SetActive(false);
}

// Flights are pooled: one that lands goes back to the free list and is born again later.
ItemMovementManager& CurrencyFlights::GetFreeCurrency()
{
    ItemMovementManager* flight = nullptr;
    if (!_freeCurrencies.empty()) {
        // Takes the flight that has been free the longest.
        flight = _freeCurrencies.front();
        _freeCurrencies.erase(_freeCurrencies.begin());
    } else {
        // Needs both flightTemplate and flightParent to be set. The pool keeps plain pointers and
        // deletes nothing, so the flights must stay alive elsewhere.
        flight = &flightTemplate(*flightParent);
        // Set once per flight, since a reused one keeps its handler.
        flight->onArrived = [this](ItemMovementManager& landed) { CurrencyArrivedToTarget(landed); };
    }
    _movingCurrencies.push_back(flight);
    return *flight;
}

void CurrencyFlights::CurrencyArrivedToTarget(ItemMovementManager& flight)
{
    // A flight reported twice must not enter the free list twice, or two icons would later share
    // it.
    if (std::find(_freeCurrencies.begin(), _freeCurrencies.end(), &flight) == _freeCurrencies.end())
        _freeCurrencies.push_back(&flight);
    std::erase(_movingCurrencies, &flight);
}

bool CurrencyFlights::IsBlockingInput() const
{
    return _noClick && _noClick->ActiveSelf();
}

engine::Vec2 CurrencyFlights::FlightPoint(engine::Vec2 screen) const
{
    // Without a parent the point stays in screen units; start and target both pass through here,
    // so they always match.
    if (!flightParent) return screen;
    return engine::UiRect::LayoutOf(*flightParent).frame.Inverse(screen);
}
