/*
 * Keeps one process-wide set of drawing services; SetCurrent overwrites it in place, so references
 * from Current see the change.
 */
#include "engine/draw/Graphics.hpp"

namespace engine {
namespace {

Graphics& Installed()
{
    static Graphics graphics;
    return graphics;
}

} // namespace

const Graphics& Graphics::Current()
{
    return Installed();
}
void Graphics::SetCurrent(const Graphics& graphics)
{
    Installed() = graphics;
}

} // namespace engine
