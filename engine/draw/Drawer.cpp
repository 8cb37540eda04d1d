/*
 * Numbers drawers in the order they are constructed and takes their alpha from the groups above
 * them.
 */
#include "engine/draw/Drawer.hpp"

#include "engine/draw/AlphaGroup.hpp"

namespace engine {
namespace {

std::uint64_t NextCreationIndex()
{
    static std::uint64_t next = 0;
    return next++;
}

} // namespace

Drawer::Drawer() : _creationIndex(NextCreationIndex()) {}

float Drawer::Alpha() const
{
    return AlphaGroup::EffectiveAlpha(Object());
}

} // namespace engine
