#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <cstdint>
#include <vector>

namespace engine {

// A region of the world the pointer can hit, in its object's local space
// (moved, turned, scaled and mirrored with the transform).
class TouchArea : public Component {
public:
    Vec2 offset{};

    ~TouchArea() override;
    virtual bool OverlapPoint(Vec2 world) const = 0;
    std::uint64_t CreationIndex() const { return _creationIndex; }

    // Every touch area that exists, in creation order.
    static const std::vector<TouchArea*>& All();

protected:
    TouchArea();

private:
    std::uint64_t _creationIndex;
};

} // namespace engine
