#include "game/currency/ScrBuy.hpp"

#include "engine/draw/WorldText.hpp"
#include "engine/ui/TextBox.hpp"

#include <string>

using ZelvoTool::Currency::CurrencyManager;

void ScrBuy::Start()
{
    ShowTexts();
    Subscribe();
    Set = true;
}

// The first activation is handled by Start.
void ScrBuy::OnEnable()
{
    if (!Set) return;
    ShowTexts();
    Subscribe();
}

void ScrBuy::OnDisable()
{
    auto* store = CurrencyManager::Instance();
    if (auto* record = store ? store->GetCurrency(nameItem) : nullptr) record->changeValueEvents.RemoveListener(_listener);
    _listener = 0;
}

void ScrBuy::ShowTexts()
{
    auto* store = CurrencyManager::Instance();
    WriteCount(store ? store->CountCurrency(nameItem) : 0);
    if (countNeedTxt) countNeedTxt->text = std::to_string(needToBuy.count);
}

void ScrBuy::WriteCount(std::uint32_t count)
{
    const std::string text = std::to_string(count);
    if (countShowTxt) countShowTxt->text = text;
    if (countShowMesh) countShowMesh->text = text;
}

void ScrBuy::Subscribe()
{
    auto* store = CurrencyManager::Instance();
    auto* record = store ? store->GetCurrency(nameItem) : nullptr;
    if (record && _listener == 0)
        _listener = record->changeValueEvents.AddListener([this](std::uint32_t count) { WriteCount(count); });
}
