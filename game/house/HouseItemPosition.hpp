#pragma once

#include "engine/scene/Component.hpp"

#include <vector>

class HouseItem;

// A decoration standing on a replace piece whose looks differ in height (something on a
// table): it sits at the height of the look on screen, _hights[k - 1] for look k, and its own
// authored height while the piece shows its old look.
class HouseItemPosition : public engine::Component {
public:
    HouseItem* _targetHouseItem = nullptr;
    std::vector<float> _hights;

    void Start() override;
    void LateUpdate() override;

private:
    int _index = -1;
    float _ownHeight = 0;
};
