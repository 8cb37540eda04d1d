#pragma once

#include "engine/render/Color.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/SceneObject.hpp"

namespace engine {

// Multiplies the alpha and colour of everything drawn by its object and all
// descendants; animation controllers fade panels through it.
class AlphaGroup : public Component {
public:
    float alpha = 1.0f;
    Color tint = Color::White();

    // Product of every AlphaGroup from the object up to the root.
    static float EffectiveAlpha(const SceneObject& object)
    {
        float a = 1.0f;
        for (const SceneObject* o = &object; o; o = o->Parent())
            if (const auto* g = o->GetComponent<AlphaGroup>(); g && g->Enabled()) a *= g->alpha;
        return a;
    }
};

} // namespace engine
