/*
 * Each LateUpdate centres the object on the camera and scales its sprite to fill the view, keeping
 * the object's own z.
 */
#include "engine/draw/CoverCamera.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/draw/SpriteDrawer.hpp"
#include "engine/scene/SceneObject.hpp"

#include <algorithm>

namespace engine {

void CoverCamera::LateUpdate()
{
    const Camera* view = camera ? camera : Camera::Main();
    const auto* sprite = Object().GetComponent<SpriteDrawer>();
    if (!view || !sprite) return;
    const Vec2 size = sprite->LocalSize();
    if (size.x <= 0 || size.y <= 0) return;
    // The larger ratio wins: a 16 by 9 view over an 8 by 6 sprite gives max(2, 1.5) = 2, so 16 by
    // 12.
    const float scale = std::max(2 * view->HalfWidth() / size.x, 2 * view->orthographicSize / size.y);
    Transform& t = GetTransform();
    const Vec3 centre = view->GetTransform().Position();
    t.SetPosition({centre.x, centre.y, t.Position().z});
    t.localScale = {scale, scale, 1};
}

} // namespace engine
