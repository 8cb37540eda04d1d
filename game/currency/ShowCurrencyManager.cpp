#include "game/currency/ShowCurrencyManager.hpp"

#include "engine/scene/World.hpp"
#include "engine/ui/TextBox.hpp"

#include <cmath>
#include <string>

using ZelvoTool::Currency::CurrencyManager;

void ShowCurrencyManager::OnEnable()
{
    auto* store = CurrencyManager::Instance();
    auto* record = store ? store->GetCurrency(currency) : nullptr;
    if (!record) return;
    _listener = record->changeValueEvents.AddListener([this](std::uint32_t count) { UpdateValue(count); });
    Init(record->CountCurrency());
}

void ShowCurrencyManager::OnDisable()
{
    auto* store = CurrencyManager::Instance();
    if (auto* record = store ? store->GetCurrency(currency) : nullptr) record->changeValueEvents.RemoveListener(_listener);
    _listener = 0;
    set = false;
}

void ShowCurrencyManager::Init(std::uint32_t count)
{
    nowCount = targetCount = static_cast<float>(count);
    ShowText();
}

void ShowCurrencyManager::UpdateValue(std::uint32_t newCount)
{
    set = true;
    targetCount = static_cast<float>(newCount);
    // Real frame time, so the label still counts while the game clock is slowed or stopped.
    speed = (targetCount - nowCount) * GetWorld().GetClock().UnscaledDeltaTime() * 2;
}

void ShowCurrencyManager::LateUpdate()
{
    if (!set) return;
    // A step of zero (a change in a zero-length frame) would never arrive: show it at once.
    if (speed == 0 || std::abs(targetCount - nowCount) < std::abs(speed)) {
        nowCount = targetCount;
        set = false;
    } else {
        nowCount += speed;
    }
    ShowText();
}

void ShowCurrencyManager::ShowText()
{
    if (shower_Txt) shower_Txt->text = std::to_string(static_cast<long long>(std::trunc(nowCount)));
}
