/*
 * Makes the story wait for a click by keeping the callback of the current event until a matching
 * click arrives. Clicks come in through ButtonClicked, ItemClicked or the tap test in Update, and
 * a match ends in Finish. An event that names both a piece and a button ends on the first of them
 * to be clicked.
 */
#include "game/story/ClickManager.hpp"

#include "game/house/HouseData.hpp"
#include "game/shell/GameManager.hpp"
#include "game/story/EventsManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"

namespace {

bool PieceExists(SpecialData::HouseItemName itemName)
{
    const HouseData* house = HouseData::Instance();
    return house && house->GetHouseItemData(itemName);
}

} // namespace

void ClickManager::ApplyEvent(const BaseEvent& baseEvent, std::function<void()> startNextEvent)
{
    _clickEvent = static_cast<const ClickEvent&>(baseEvent);
    const bool item = _clickEvent.mustItemClicked && PieceExists(_clickEvent.itemName);
    // Buttons have to be registered before the event is applied; one registered later does not
    // count here.
    const bool button = _clickEvent.mustButtonClicked && _buttons.contains(_clickEvent.buttonName);
    if (!item && !button) {
        engine::Log::Error("[ClickManager] the Click event names nothing to click; the story goes on");
        if (startNextEvent) startNextEvent();
        return;
    }
    _startNextEvent = std::move(startNextEvent);
}

void ClickManager::ButtonClicked(SpecialData::ButtonName buttonName)
{
    if (IsWaiting() && _clickEvent.mustButtonClicked && _clickEvent.buttonName == buttonName) Finish();
}

void ClickManager::ItemClicked(SpecialData::HouseItemName itemName)
{
    if (IsWaiting() && _clickEvent.mustItemClicked && _clickEvent.itemName == itemName) Finish();
}

void ClickManager::Update()
{
    if (!IsWaiting() || !_clickEvent.mustItemClicked || !engine::Input::GetMouseButtonUp()) return;
    const GameManager* game = GameManager::Instance();
    const EventsManager* events = EventsManager::Instance();
    if (!game || !events || !game->canClickButtons || events->eventType != EventsType::Click || GameManager::IsOverlapWithUI())
        return;
    const HouseItemData* piece = HouseData::Instance() ? HouseData::Instance()->GetHouseItemData(_clickEvent.itemName) : nullptr;
    if (!piece) return;
    // A piece's position is its centre: position (2, 3) with size (4, 2) gives a rectangle
    // starting at (0, 2).
    const engine::Vec2 p = GameManager::MousePosition();
    const engine::Rect area{piece->position.x - piece->size.x / 2, piece->position.y - piece->size.y / 2, piece->size.x,
                            piece->size.y};
    if (area.Contains(p)) ItemClicked(_clickEvent.itemName);
}

void ClickManager::Finish()
{
    // The callback is moved out and the member cleared before the call, because the next event may
    // be another Click that stores its own callback here.
    auto next = std::move(_startNextEvent);
    _startNextEvent = nullptr;
    if (next) next();
}
