#pragma once

#include "game/currency/CurrencyManager.hpp"

namespace engine {
class Button;
}

// A button that trades one currency for another: pays currencyNeeded, gets currencyReward.
class CurrencyConvertorController : public engine::Component {
public:
    engine::Button* conver_Btn = nullptr;
    ZelvoTool::Currency::CurrencyManager::CurrencyNeeded currencyNeeded;
    ZelvoTool::Currency::CurrencyManager::CurrencyNeeded currencyReward;

    // Takes the button over: its other listeners are removed.
    void Start() override;

    // Does nothing, silently, when the price is not held.
    void Convert();
};
