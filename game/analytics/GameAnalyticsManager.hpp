#pragma once

#include "game/analytics/AnalyticsService.hpp"
#include "game/common/Singleton.hpp"
#include "game/common/SpecialData.hpp"

#include "engine/core/WallClock.hpp"

#include <memory>
#include <string_view>

// The one place that reports player behaviour to the analytics service. Each operation
// turns a game moment into events with fixed names. Level numbers are the stored
// "LevelNumber" at the moment of the call.
class GameAnalyticsManager : public ZelvoTool::Helper::Singleton<GameAnalyticsManager> {
public:
    // The service is the platform's (PlatformServices::Analytics in the game).
    explicit GameAnalyticsManager(std::unique_ptr<AnalyticsService> service);

    // "Enter_Game:Enter_{n}", then the launch number grows.
    void EnterGame();
    void ExitGame();
    void Tutorial(std::string_view name);
    void StartGamePlay();
    // levelType: the level's gameplay type as its analytics name ("Board", "Row", ...).
    void EndGamePlay(std::string_view levelType, const engine::DateTime& startDate, int hintCount);
    void PauseGamePlay();
    // itemType is the house item type's name: "Repair" or "Replace".
    void CompletedItems(std::string_view itemType, std::string_view itemName);
    void HouseItemSpriteStatus(std::string_view itemName, int variant);
    // "Normal" or "Advertise".
    void Spiner(std::string_view kind);
    // status "Start" or "Complete".
    void Advertise(std::string_view placement, std::string_view status);
    // usage "Increase" or "Decrease".
    void Currency(SpecialData::CurrencyName currencyName, float amount, std::string_view usage);

    AnalyticsService& Service() { return *_service; }

protected:
    void OnAwake() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    std::unique_ptr<AnalyticsService> _service;
};
