#include "game/currency/CurrencyConvertorController.hpp"

#include "engine/ui/Button.hpp"

using ZelvoTool::Currency::CurrencyManager;

void CurrencyConvertorController::Start()
{
    if (!conver_Btn) return;
    conver_Btn->RemoveAllListeners();
    conver_Btn->AddListener([this] { Convert(); });
}

void CurrencyConvertorController::Convert()
{
    auto* store = CurrencyManager::Instance();
    if (!store || !store->ChekCount(currencyNeeded, true)) return;
    store->UseCurrency(currencyNeeded);
    store->AddCurrency(currencyReward);
}
