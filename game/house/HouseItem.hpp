#pragma once

#include "game/house/HouseModel.hpp"

#include "engine/scene/Component.hpp"

#include <string>

namespace engine {
class SpriteDrawer;
}

// One piece of the house the story works on. A repair piece shows its broken state until
// repaired; a replace piece shows its confirmed look (0, the old state, until one is chosen).
// Keys: "SpriteIndex_<Name>_Replace", "AllSpriteIndexs_<Name>_AllReplace", "<Name>_Repair".
class HouseItem : public engine::Component {
public:
    HouseItem(const HouseItemData& data, engine::SpriteDrawer& view) : _data(data), _view(view) {}

    SpecialData::HouseItemName houseItemName() const { return _data.houseItemName; }
    HouseItemType houseItemType() const { return _type; }
    const HouseItemData& Data() const { return _data; }

    int SpriteStatus() const;
    void SetSpriteStatus(int look) const;
    bool IsRepaired() const;
    void SetIsRepaired(bool repaired) const;

    // Shows the stored state.
    void Refresh();
    void Start() override;

private:
    std::string Name() const { return std::string(SpecialData::Name(_data.houseItemName)); }

    HouseItemData _data;
    engine::SpriteDrawer& _view;
    HouseItemType _type = HouseItemType::None;
};
