#include "game/house/HouseItemPosition.hpp"

#include "game/house/HouseItem.hpp"

#include "engine/scene/Transform.hpp"

void HouseItemPosition::Start()
{
    _ownHeight = GetTransform().localPosition.y;
}

// Follows every change of the piece's look, previews and re-choices included, so the
// decoration never floats above or sinks into a new table.
void HouseItemPosition::LateUpdate()
{
    if (!_targetHouseItem) return;
    const int index = _targetHouseItem->ShownLook() - 1;
    if (index == _index) return;
    _index = index;
    const bool hasHeight = index >= 0 && index < static_cast<int>(_hights.size());
    engine::Vec3& position = GetTransform().localPosition;
    position.y = hasHeight ? _hights[static_cast<std::size_t>(index)] : _ownHeight;
}
