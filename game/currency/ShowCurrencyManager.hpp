#pragma once

#include "game/currency/CurrencyManager.hpp"

namespace engine {
class TextBox;
}

// A counter label that counts up (or down) to a currency's new count in about half a
// second. While inactive it does not listen; it shows the current count again when active.
class ShowCurrencyManager : public engine::Component {
public:
    bool set = false;
    float nowCount = 0;
    float targetCount = 0;
    float speed = 0;
    ZelvoTool::Currency::CurrencyManager::CurrencyName currency;
    engine::TextBox* shower_Txt = nullptr;

    explicit ShowCurrencyManager(ZelvoTool::Currency::CurrencyManager::CurrencyName shown = {}, engine::TextBox* text = nullptr)
        : currency(shown), shower_Txt(text)
    {
    }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void Init(std::uint32_t count);
    void UpdateValue(std::uint32_t newCount);

private:
    void ShowText();

    int _listener = 0;
};
