#include "game/house/HouseItem.hpp"

#include "game/persistence/SaveLoadHandler.hpp"

#include "engine/core/Log.hpp"
#include "engine/draw/SpriteDrawer.hpp"

int HouseItem::SpriteStatus() const { return SaveLoadHandler::GetSpriteIndex(Name() + "_Replace"); }
void HouseItem::SetSpriteStatus(int look) const { SaveLoadHandler::SetSpriteIndex(Name() + "_Replace", look); }
bool HouseItem::IsRepaired() const { return SaveLoadHandler::GetBool(Name() + "_Repair", false); }
void HouseItem::SetIsRepaired(bool repaired) const { SaveLoadHandler::SetBool(Name() + "_Repair", repaired); }

void HouseItem::Start() { Refresh(); }

void HouseItem::Refresh()
{
    _type = _data.houseItemType;
    // A repaired piece that later received a look shows that look.
    if (_type == HouseItemType::Repair && SpriteStatus() > 0 && !_data.looks.empty()) _type = HouseItemType::Replace;
    if (_type == HouseItemType::Repair) {
        _view.spriteName = IsRepaired() ? _data.repaired : _data.broken;
        return;
    }
    if (_type != HouseItemType::Replace || _data.looks.empty()) return;
    int look = SpriteStatus();
    const int last = static_cast<int>(_data.looks.size()) - 1;
    if (look < 0 || look > last) {
        engine::Log::Warning("[HouseItem] " + Name() + " has no look " + std::to_string(look) + "; look " +
                             std::to_string(std::clamp(look, 0, last)) + " shown");
        look = std::clamp(look, 0, last);
    }
    _view.spriteName = _data.looks[static_cast<std::size_t>(look)];
}
