/*
 * Arranges the controls, toasts and board around the wheel whenever the screen size changes.
 * Update compares the screen with the size last arranged for and calls Arrange on a difference.
 * Arrange places the controls before it fits the board, because the board's frame is measured from
 * where they end up. PlaceToasts notes the toasts' earlier positions before moving them; OnDisable
 * puts them back and zeroes the stored size, so the next Update arranges again.
 */
#include "game/puzzle/PuzzleLayout.hpp"

#include "game/puzzle/BoardBuilder.hpp"
#include "game/puzzle/GamePlayCameraManager.hpp"
#include "game/ui/Message.hpp"
#include "game/ui/ShowMessagesManager.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRect.hpp"

#include <algorithm>

using namespace engine;

namespace {
constexpr float kToastGap = 140; // canvas units between toast slots over the wheel
} // namespace

void PuzzleLayout::Update()
{
    if (Camera::ScreenWidth() == _screenWidth && Camera::ScreenHeight() == _screenHeight) return;
    // The camera has to be fitted first, as Arrange converts between world and screen through it.
    if (cameraManager) cameraManager->FitToScreen();
    Arrange();
}

void PuzzleLayout::Arrange()
{
    // Stored before the null check, so Update does not call again every frame while the camera or
    // wheel is unset.
    _screenWidth = Camera::ScreenWidth();
    _screenHeight = Camera::ScreenHeight();
    if (!camera || !wheel) return;
    PlaceControls();
    PlaceToasts();
    FitBoard();
}

void PuzzleLayout::PlaceToasts()
{
    auto* toasts = ShowMessagesManager::Instance();
    if (!toasts) return;
    const auto& slots = toasts->Positions();
    const auto& items = toasts->Messages();
    // Noted only while the list is empty; a later resize would otherwise overwrite the earlier
    // positions with those set here.
    if (_otherToastSlots.empty()) {
        for (const UiRect* slot : slots) _otherToastSlots.push_back(slot->anchoredPosition);
        for (const Message* item : items) _otherToastRests.push_back(item->Object().GetComponent<UiRect>()->anchoredPosition);
    }
    // Slots hang from the top of their canvas: the first over the wheel's middle, the others
    // below it; a toast slides in from just above the first, so it never crosses the board.
    const float centre = camera->WorldToScreen(wheel->Position().XY()).y;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const float scale = UiRect::LayoutOf(slots[i]->Object()).canvasScale;
        // Canvas y is negative below the top: a wheel centre at screen y 1200 with scale 1.5 gives
        // -800, and the next slots -940 and -1080.
        slots[i]->anchoredPosition.y = -centre / scale - kToastGap * static_cast<float>(i);
    }
    if (slots.empty()) return;
    // A message in the middle of its animation is left alone, so rearranging does not make it
    // jump.
    for (const Message* item : items)
        if (!item->isShowAnimation)
            item->Object().GetComponent<UiRect>()->anchoredPosition.y = slots[0]->anchoredPosition.y + kToastGap;
}

void PuzzleLayout::OnDisable()
{
    auto* toasts = ShowMessagesManager::Instance();
    if (!toasts || _otherToastSlots.empty()) return;
    const auto& slots = toasts->Positions();
    const auto& items = toasts->Messages();
    // Both lengths are checked because the manager's list may have changed since the positions
    // were noted.
    for (std::size_t i = 0; i < slots.size() && i < _otherToastSlots.size(); ++i)
        slots[i]->anchoredPosition = _otherToastSlots[i];
    for (std::size_t i = 0; i < items.size() && i < _otherToastRests.size(); ++i)
        if (!items[i]->isShowAnimation) items[i]->Object().GetComponent<UiRect>()->anchoredPosition = _otherToastRests[i];
    _otherToastSlots.clear();
    _otherToastRests.clear();
    // The next showing arranges again.
    _screenWidth = _screenHeight = 0;
}

void PuzzleLayout::PlaceControls()
{
    const float wheelTop = WheelTopWorld();
    const float wheelTopScreen = camera->WorldToScreen({wheel->Position().x, wheelTop}).y;
    for (const ScreenControl& control : screenControls) {
        if (!control.rect) continue;
        const float scale = UiRect::LayoutOf(control.rect->Object()).canvasScale;
        const float canvasHeight = static_cast<float>(_screenHeight) / scale;
        // The wheel top's height above the screen's bottom, in canvas units: a screen 1920 high
        // with the top at y 1320, scale 1 and an offset of 50 gives 650.
        const float centre = (static_cast<float>(_screenHeight) - wheelTopScreen) / scale + control.aboveWheelTop;
        // The anchored position runs from anchor to pivot, so the anchor's height and the step
        // from centre to pivot come off. Centre 650, anchor 0.5 on a 1920 canvas, pivot 0 and
        // height 100 give 650 - 960 - 50 = -360. This takes sizeDelta.y as the full height, which
        // needs equal lower and upper anchors.
        control.rect->anchoredPosition.y =
            centre - control.rect->anchorMin.y * canvasHeight - (0.5f - control.rect->pivot.y) * control.rect->sizeDelta.y;
    }
    for (const WorldControl& control : worldControls) {
        if (!control.transform) continue;
        const float x = camera->ViewportToWorld({control.viewportX, 0}).x;
        control.transform->SetPosition({x, wheelTop + control.aboveWheelTop, control.transform->Position().z});
    }
    if (selectedWord) {
        const Vec3 at = selectedWord->Position();
        selectedWord->SetPosition({at.x, wheelTop + selectedWordAboveWheelTop, at.z});
    }
}

Rect PuzzleLayout::BoardFrame() const
{
    const float reference = ReferenceScale();
    const float gap = margin * reference;
    // Screen y grows downwards: the header's bottom is the frame's top.
    const float top = headerHeight * reference + gap;
    // Starts at the wheel's top and moves up to the highest control; in screen terms higher means
    // a smaller y, hence std::min.
    float bottom = camera->WorldToScreen({0, WheelTopWorld()}).y;
    for (const ScreenControl& control : screenControls)
        if (control.rect) bottom = std::min(bottom, control.rect->ScreenRect().y);
    for (const WorldControl& control : worldControls)
        if (control.transform)
            bottom = std::min(bottom, camera->WorldToScreen({0, control.transform->Position().y + control.top}).y);
    bottom -= gap;

    const Vec2 topLeft = camera->ScreenToWorld({gap, top});
    // When the controls reach above the header's edge, std::max gives a frame of no height instead
    // of a negative one.
    const Vec2 bottomRight = camera->ScreenToWorld({static_cast<float>(Camera::ScreenWidth()) - gap, std::max(bottom, top)});
    // World y grows upwards, so the rectangle starts at its lower left corner.
    return {topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
}

float PuzzleLayout::BoardScale(float extentWidth, float extentHeight) const
{
    const Rect frame = BoardFrame();
    // The tighter side decides: a 6 by 5 frame and an 8 by 10 extent allow 0.75 and 0.5, so the
    // scale is 0.5 unless largestBoardScale is smaller. An extent of zero sets no limit.
    float scale = largestBoardScale;
    if (extentWidth > 0) scale = std::min(scale, frame.w / extentWidth);
    if (extentHeight > 0) scale = std::min(scale, frame.h / extentHeight);
    return std::max(scale, 0.0f);
}

void PuzzleLayout::FitBoard()
{
    if (!board || !tiles) return;
    const BoardBuilder::Extent& extent = board->CurrentExtent();
    if (extent.width <= 0 || extent.height <= 0) return;
    const float scale = BoardScale(extent.width, extent.height);
    const Vec2 centre = BoardFrame().Center();
    const Vec2 extentCentre{extent.left + extent.width / 2, extent.top - extent.height / 2};
    tiles->localScale = {scale, scale, tiles->localScale.z};
    // The board's middle need not be at the tiles' origin, so its scaled offset is taken off:
    // frame centre (0, 2), scale 0.5 and extent centre (3, -2) give (-1.5, 3).
    tiles->SetPosition({centre.x - scale * extentCentre.x, centre.y - scale * extentCentre.y, tiles->Position().z});
}

float PuzzleLayout::WheelTopWorld() const
{
    return wheel->Position().y + wheelRadius;
}

float PuzzleLayout::ReferenceScale() const
{
    // Lets BoardFrame size the header and margin in the units of a 1080 by 1920 canvas, whatever
    // the real screen.
    return UiCanvas::ScaleFactor({1080, 1920}, CanvasScaling::Fit, 0, Camera::ScreenWidth(), Camera::ScreenHeight());
}
