#pragma once

#include "game/common/Singleton.hpp"
#include "game/common/SpecialData.hpp"

#include "engine/scene/Routine.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class SceneObject;
} // namespace engine

// Which rooms are open. A room the story has not opened yet lies under a cover; its story
// function lifts the cover and the room joins the active rooms ("ActiveRooms", stored as
// "2|3|"), whose cover status ("RoomsCoverStatus_HallCover" ...) becomes 0.
class EnvironmentManager : public ZelvoTool::Helper::Singleton<EnvironmentManager> {
public:
    struct Cover {
        std::string name; // "HallCover", "KitchenCover", "BedroomCover"
        SpecialData::RoomName roomName = SpecialData::RoomName::None;
        engine::SceneObject* object = nullptr;
        engine::Animator* animator = nullptr; // trigger "Hide"
    };

    std::vector<int> activeRoomsIndex; // RoomName values of the open rooms, in opening order
    std::vector<Cover> covers;
    // Told when a cover starts to lift (false) and when it is gone (true): the story's
    // function event waits for it.
    std::function<void(bool ended)> onFunctionEnded;

    // The active rooms from the store, and each cover shown or hidden by its status.
    void LoadHouseObjectsStatus();
    void LoadActiveRooms();
    // In memory only: no character walks into the room until the list is loaded again.
    void RemoveActiveRoom(SpecialData::RoomName roomName);

    engine::Routine HideHallCoverAnimation();
    engine::Routine HideKitchenCoverAnimation();
    engine::Routine HideBedroomCoverAnimation();
    // Any room's cover: the house names which story function lifts which cover.
    engine::Routine HideCoverAnimation(SpecialData::RoomName roomName);
    void AddHallToActiveRooms();
    void AddKitchenToActiveRooms();
    void AddBedroomToActiveRooms();

    static std::string ActiveRoomsText(const std::vector<int>& rooms);
    const Cover* FindCover(SpecialData::RoomName roomName) const;

private:
    void AddToActiveRooms(SpecialData::RoomName roomName);
    void SaveActiveRooms() const;
};
