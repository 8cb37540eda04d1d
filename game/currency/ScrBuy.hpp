#pragma once

#include "game/currency/CurrencyManager.hpp"

namespace engine {
class TextBox;
class WorldText;
} // namespace engine

// A plain counter label: the count held of one currency and, optionally, a price.
// Every text is optional.
class ScrBuy : public engine::Component {
public:
    ZelvoTool::Currency::CurrencyManager::CurrencyName nameItem;
    engine::TextBox* countShowTxt = nullptr;
    engine::WorldText* countShowMesh = nullptr;
    ZelvoTool::Currency::CurrencyManager::CurrencyNeeded needToBuy;
    engine::WorldText* countNeedTxt = nullptr;
    bool Set = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTexts();
    void WriteCount(std::uint32_t count);
    void Subscribe();

    int _listener = 0;
};
