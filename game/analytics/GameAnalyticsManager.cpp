/*
 * Turns moments of the game into named analytics events and passes them to the owned service,
 * which OnAwake initializes, Update feeds with real time and OnApplicationQuit closes. The start,
 * pause and end of a level read the stored level number anew, so that number has to stay the same
 * from StartGamePlay to EndGamePlay for the timer calls to mean the same timer.
 */
#include "game/analytics/GameAnalyticsManager.hpp"

#include "game/persistence/SaveLoadHandler.hpp"

#include "engine/scene/World.hpp"

#include <cstdio>
#include <string>

namespace {

constexpr const char* EnterGameNumber = "EnterGameNumber";

// "{0:00}": at least two digits.
std::string TwoDigits(int number)
{
    // Sixteen bytes hold the longest 32-bit int with its sign; 7 gives "07" and 123 stays "123".
    char text[16];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

std::string LevelId()
{
    return "Level_" + TwoDigits(SaveLoadHandler::GetLevelNumber());
}
// Unpadded, unlike LevelId: level 7 gives "GamePlayTimer_Level_7" here and "Level_07" there.
std::string LevelTimer()
{
    return "GamePlayTimer_Level_" + std::to_string(SaveLoadHandler::GetLevelNumber());
}

} // namespace

// Takes ownership; the service must not be null, as the methods call it unchecked.
GameAnalyticsManager::GameAnalyticsManager(std::unique_ptr<AnalyticsService> service) : _service(std::move(service)) {}

// At creation rather than at the first update: the scene start reports the entry at once.
void GameAnalyticsManager::OnAwake()
{
    _service->Initialize();
}

void GameAnalyticsManager::Update()
{
    _service->Update(GetWorld().GetClock().RealTimeSeconds());
}

void GameAnalyticsManager::OnApplicationQuit()
{
    _service->EndSession();
}

void GameAnalyticsManager::EnterGame()
{
    // Read before the increase: a stored 4 reports "Enter_4" and leaves 5 for the next entry.
    const int number = SaveLoadHandler::GetGameAnalyticsInt(EnterGameNumber);
    _service->NewDesignEvent("Enter_Game:Enter_" + std::to_string(number));
    SaveLoadHandler::SetGameAnalyticsInt(EnterGameNumber, number + 1);
}

void GameAnalyticsManager::ExitGame()
{
    _service->NewDesignEvent("Exit_Game");
}

void GameAnalyticsManager::Tutorial(std::string_view name)
{
    _service->NewDesignEvent("Tutorial:" + std::string(name));
}

void GameAnalyticsManager::StartGamePlay()
{
    _service->NewProgressionEvent(GAProgressionStatus::Start, LevelId());
    _service->NewDesignEvent("Gamepaly:Start:" + LevelId());
    _service->StartTimer(LevelTimer());
}

void GameAnalyticsManager::EndGamePlay(std::string_view levelType, const engine::DateTime& startDate, int hintCount)
{
    _service->NewProgressionEvent(GAProgressionStatus::Complete, LevelId());
    _service->NewDesignEvent("Gamepaly:End:Level_Number:" + LevelId());
    _service->NewDesignEvent("Gamepaly:End:Level_Type:" + std::string(levelType));
    _service->NewDesignEvent("Gamepaly:End:Difficulty:Normal");
    _service->NewDesignEvent("Gamepaly:End:Hint_Usage_Count", hintCount);
    // Dividing by 60.0 keeps the fraction of a minute: 90 seconds give 1.5.
    _service->NewDesignEvent("Gamepaly:End:Play_Time(m)", engine::WallClock::Now().SecondsSince(startDate) / 60.0);
    _service->StopTimer(LevelTimer());
}

void GameAnalyticsManager::PauseGamePlay()
{
    _service->PauseTimer(LevelTimer());
}

void GameAnalyticsManager::CompletedItems(std::string_view itemType, std::string_view itemName)
{
    _service->NewDesignEvent("Completed_Items:" + std::string(itemType) + ":" + std::string(itemName));
}

void GameAnalyticsManager::HouseItemSpriteStatus(std::string_view itemName, int variant)
{
    // The variant comes before the name: variant 2 of an item "Door" gives
    // "Item_Status:Status_02:Door".
    _service->NewDesignEvent("Item_Status:Status_" + TwoDigits(variant) + ":" + std::string(itemName));
}

void GameAnalyticsManager::Spiner(std::string_view kind)
{
    _service->NewDesignEvent("Spiner:" + std::string(kind));
}

void GameAnalyticsManager::Advertise(std::string_view placement, std::string_view status)
{
    // The status comes first in the id, the reverse of the parameter order.
    _service->NewDesignEvent("See_Advertise:" + std::string(status) + ":" + std::string(placement));
}

// Gains and spendings alike are reported as a source; the usage tells them apart.
void GameAnalyticsManager::Currency(SpecialData::CurrencyName currencyName, float amount, std::string_view usage)
{
    _service->NewResourceEvent(GAResourceFlowType::Source, SpecialData::Name(currencyName), amount, usage, "1");
}
