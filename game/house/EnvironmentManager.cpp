/*
 * Keeps the list of open rooms and the covers over the closed ones, in memory and in the store. On
 * load, the list is parsed from one text and each cover is shown or hidden by its own saved
 * status. HideCoverAnimation opens a room: it reports the start, records the room as open, plays
 * the animation, hides the cover and reports the end. The covers must be filled in before either
 * path runs, because a room without one opens with no animation and no saved cover status.
 */
#include "game/house/EnvironmentManager.hpp"

#include "game/persistence/SaveLoadHandler.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"

#include <algorithm>
#include <charconv>

namespace {

constexpr const char* kActiveRoomsKey = "ActiveRooms";

// The cover's hide animation plays until its normalised time reaches 1.
bool IsHiding(const engine::Animator& animator)
{
    return animator.IsPlaying("Hiding") && animator.NormalizedTime() < 1;
}

} // namespace

// Puts a bar after each room, the last one too; LoadActiveRooms skips the empty part this leaves.
std::string EnvironmentManager::ActiveRoomsText(const std::vector<int>& rooms)
{
    std::string text;
    for (int room : rooms) text += std::to_string(room) + "|";
    return text;
}

// The result points into covers, so it is good only until that vector changes.
const EnvironmentManager::Cover* EnvironmentManager::FindCover(SpecialData::RoomName roomName) const
{
    for (const Cover& cover : covers)
        if (cover.roomName == roomName) return &cover;
    return nullptr;
}

void EnvironmentManager::LoadHouseObjectsStatus()
{
    LoadActiveRooms();
    for (const Cover& cover : covers) {
        const bool covered = SaveLoadHandler::GetRoomsCoverStatus(cover.name);
        if (!cover.object) continue;
        cover.object->SetActive(covered);
        // A cover shown again starts from its covered pose.
        if (covered && cover.animator) cover.animator->Rebind();
    }
}

void EnvironmentManager::LoadActiveRooms()
{
    activeRoomsIndex.clear();
    const std::string text = engine::Preferences::GetString(kActiveRoomsKey, "");
    std::size_t start = 0;
    // With <= the part after the last bar is handled too. "2|x|3" gives 2, a warning for x, then
    // 3; start is then 6, past the size of 5, and the loop ends.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('|', start), text.size());
        const std::string_view part(text.data() + start, end - start);
        if (!part.empty()) {
            int value = 0;
            const auto [last, error] = std::from_chars(part.data(), part.data() + part.size(), value);
            // Both tests are needed: error catches "x" or a number too big for int, and last
            // catches "3a", where only the 3 is read.
            if (error == std::errc() && last == part.data() + part.size())
                activeRoomsIndex.push_back(value);
            else
                engine::Log::Warning("[EnvironmentManager] skipped \"" + std::string(part) + "\" in ActiveRooms");
        }
        start = end + 1;
    }
}

void EnvironmentManager::RemoveActiveRoom(SpecialData::RoomName roomName)
{
    const auto found = std::find(activeRoomsIndex.begin(), activeRoomsIndex.end(), static_cast<int>(roomName));
    if (found != activeRoomsIndex.end()) activeRoomsIndex.erase(found);
}

void EnvironmentManager::SaveActiveRooms() const
{
    engine::Preferences::SetString(kActiveRoomsKey, ActiveRoomsText(activeRoomsIndex));
}

void EnvironmentManager::AddToActiveRooms(SpecialData::RoomName roomName)
{
    // Only when absent: a cover played again (a story replayed from its checkpoint) must not
    // list the room twice.
    const int value = static_cast<int>(roomName);
    if (std::find(activeRoomsIndex.begin(), activeRoomsIndex.end(), value) == activeRoomsIndex.end())
        activeRoomsIndex.push_back(value);
    SaveActiveRooms();
    // The false makes the next LoadHouseObjectsStatus keep this cover hidden.
    if (const Cover* cover = FindCover(roomName)) SaveLoadHandler::SetRoomsCoverStatus(cover->name, false);
}

void EnvironmentManager::AddHallToActiveRooms()
{
    AddToActiveRooms(SpecialData::RoomName::Hall);
}
void EnvironmentManager::AddKitchenToActiveRooms()
{
    AddToActiveRooms(SpecialData::RoomName::Kitchen);
}
void EnvironmentManager::AddBedroomToActiveRooms()
{
    AddToActiveRooms(SpecialData::RoomName::Bedroom);
}

engine::Routine EnvironmentManager::HideHallCoverAnimation()
{
    return HideCoverAnimation(SpecialData::RoomName::Hall);
}
engine::Routine EnvironmentManager::HideKitchenCoverAnimation()
{
    return HideCoverAnimation(SpecialData::RoomName::Kitchen);
}
engine::Routine EnvironmentManager::HideBedroomCoverAnimation()
{
    return HideCoverAnimation(SpecialData::RoomName::Bedroom);
}

engine::Routine EnvironmentManager::HideCoverAnimation(SpecialData::RoomName roomName)
{
    if (onFunctionEnded) onFunctionEnded(false);
    // Recorded before the animation, so the room already counts as open if the animation is cut
    // short.
    AddToActiveRooms(roomName);
    // The cover is used again after the waits, so covers must not change while the routine runs.
    const Cover* cover = FindCover(roomName);
    engine::Animator* animator = cover ? cover->animator : nullptr;
    // Without an active cover and an animator there is nothing to wait for, but the steps after
    // this block still run, so a waiting listener hears the end.
    if (animator && cover->object && cover->object->ActiveInHierarchy()) {
        animator->SetTrigger("Hide");
        // Gives the animator time to act on the trigger. Tested at once, IsHiding could still be
        // false and the wait below would end before the animation began.
        co_await engine::WaitSeconds(0.001);
        co_await engine::WaitUntil([animator] { return !IsHiding(*animator); });
    }
    if (cover && cover->object) cover->object->SetActive(false);
    if (onFunctionEnded) onFunctionEnded(true);
}
