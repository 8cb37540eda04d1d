#pragma once

#include "game/house/HouseModel.hpp"

#include "engine/scene/Component.hpp"

#include <string>
#include <vector>

namespace engine {
class BoxArea;
class ParticleBurst;
class SceneObject;
class SpriteDrawer;
} // namespace engine

// One piece of the house the story works on. A repair piece shows its broken state until
// repaired; a replace piece shows its confirmed look (0, the old state, until one is chosen).
// Keys: "SpriteIndex_<Name>_Replace", "AllSpriteIndexs_<Name>_AllReplace", "<Name>_Repair".
// While an open job asks for it a pointer floats over it, and a tap there opens the quest
// panel; a finger held on a piece that has a look flies the camera to it and opens the look
// panel again, with the looks confirmed before free.
class HouseItem : public engine::Component {
public:
    static constexpr float kParticleSeconds = 1.2f;

    HouseItem(const HouseItemData& data, engine::SpriteDrawer& view) : _data(data), _view(view) {}

    // Set by the scene: the pointer with its tap area, the piece's click area, the effects.
    engine::SceneObject* pointer = nullptr;
    engine::BoxArea* pointerArea = nullptr;
    engine::BoxArea* clickArea = nullptr;
    std::vector<engine::ParticleBurst*> particles;
    float _requirdTime = 2; // seconds a press is held, counted in fixed steps

    SpecialData::HouseItemName houseItemName() const { return _data.houseItemName; }
    HouseItemType houseItemType() const { return _type; }
    const HouseItemData& Data() const { return _data; }

    int SpriteStatus() const;
    void SetSpriteStatus(int look) const;
    // "-1" then "|k" for every look ever confirmed, in order.
    std::string AllSpriteStatus() const;
    void SetAllSpriteStatus(const std::string& text) const;
    bool IsRepaired() const;
    void SetIsRepaired(bool repaired) const;
    const std::vector<int>& AllSpriteStatusList() const { return _allSpriteStatusList; }
    // The look on screen: the confirmed one, or the one being previewed.
    int ShownLook() const { return _tempSpriteStatus; }
    bool IsLongPressing() const { return _isClicked; }

    // Previews look k; nothing is stored.
    void SelectItemSprite(int spriteStatus);
    // Stores the previewed look, celebrates it, records it and closes the look panel.
    void ConfirmSpriteStatus();
    // Stores the repair, shows the repaired state, celebrates and closes the repair panel.
    void Repair();
    void ShowPointer();
    void HidePointer();
    bool IsPointerShown() const;
    void DisableCollider();
    void EnableCollider();
    void FixPointerPosition();
    void ShowAndHideParticle();
    // Shows the stored state (also what a cancelled preview goes back to).
    void Refresh();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    std::string Name() const { return std::string(SpecialData::Name(_data.houseItemName)); }
    void ShowLook(int look);
    void LoadAllSpriteStatus();
    void RecordConfirmedLook(int look);
    bool PointerTapped() const;
    bool OverClickArea() const;
    bool MayLongPress() const;
    void StartReselection();
    engine::Routine HideParticlesLater();

    HouseItemData _data;
    engine::SpriteDrawer& _view;
    HouseItemType _type = HouseItemType::None;
    std::vector<int> _allSpriteStatusList;
    int _tempSpriteStatus = 0;
    float _remindTime = 0;
    bool _isClicked = false;
};
