#pragma once

#include "game/common/Singleton.hpp"
#include "game/common/SpecialData.hpp"

namespace engine {
class Animator;
class Button;
} // namespace engine
class HouseItem;

// The repair panel of a repair job: one confirm button that repairs the piece and finishes
// the job, charging its money in the same step.
class RepairItemUIManager : public ZelvoTool::Helper::Singleton<RepairItemUIManager> {
public:
    engine::Button* _confirmRepairButton = nullptr;
    engine::Animator* panel = nullptr; // "IsShow"

    void Initialize(SpecialData::HouseItemName houseItemName);
    void Hide();
    bool IsOpen() const { return _houseItem != nullptr; }
    HouseItem* Item() const { return _houseItem; }

private:
    void ConfirmRepair();

    HouseItem* _houseItem = nullptr;
};
