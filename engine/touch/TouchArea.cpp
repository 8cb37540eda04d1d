/*
 * Keeps a list of the living touch areas: construction appends, destruction erases, so the order
 * stays that of creation and no pointer outlives its area.
 */
#include "engine/touch/TouchArea.hpp"

#include <algorithm>

namespace engine {
namespace {

std::vector<TouchArea*>& Registry()
{
    // Created on first use, so it is ready even for areas constructed during static
    // initialization.
    static std::vector<TouchArea*> areas;
    return areas;
}

std::uint64_t NextCreationIndex()
{
    static std::uint64_t next = 0;
    return next++;
}

} // namespace

TouchArea::TouchArea() : _creationIndex(NextCreationIndex())
{
    Registry().push_back(this);
}
TouchArea::~TouchArea()
{
    std::erase(Registry(), this);
}
const std::vector<TouchArea*>& TouchArea::All()
{
    return Registry();
}

} // namespace engine
