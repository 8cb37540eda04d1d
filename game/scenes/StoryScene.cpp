#include "game/scenes/StoryScene.hpp"

#include "game/house/EnvironmentManager.hpp"
#include "game/house/HouseData.hpp"
#include "game/house/HouseItem.hpp"
#include "game/story/CameraManager.hpp"
#include "game/story/ClickManager.hpp"
#include "game/story/ContinueAtOnceManager.hpp"
#include "game/story/DelayManager.hpp"
#include "game/story/DialogueScene.hpp"
#include "game/story/DialoguesManager.hpp"
#include "game/story/EventsManager.hpp"
#include "game/story/FunctionsManager.hpp"
#include "game/story/QuestsManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/core/Log.hpp"
#include "engine/draw/SpriteDrawer.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"

using namespace engine;

namespace StoryScene {
namespace {

// Drawing order: the backdrop, then each room's pieces by their own order, then the covers.
constexpr int kBackdropOrder = -100;
constexpr int kCoverOrder = 100;

// Until the character movement manager lands, its events pass at once.
ContinueAtOnceManager gStandIn;

SceneObject& Place(World& world, const std::string& name, SceneObject& parent, Vec2 position)
{
    auto& object = world.CreateObject(name, &parent);
    object.GetTransform().localPosition = {position, 0};
    return object;
}

void BuildHouse(World& world, SceneObject& house, HouseData& data, const AnimatorControllerLibrary* animations)
{
    for (const HouseBackdrop& backdrop : data.Model().backdrops)
        Place(world, backdrop.picture, house, backdrop.position).AddComponent<SpriteDrawer>(backdrop.picture).sortingOrder = kBackdropOrder;
    for (Room& room : data.Rooms()) {
        auto& roomObject = world.CreateObject(std::string(SpecialData::Name(room.roomName)), &house);
        for (HouseItemData& piece : room.houseObjectDatas) {
            auto& object = Place(world, std::string(SpecialData::Name(piece.houseItemName)), roomObject, piece.position);
            auto& view = object.AddComponent<SpriteDrawer>();
            view.sortingOrder = piece.sortingOrder;
            piece.houseItem = &object.AddComponent<HouseItem>(piece, view);
            piece.houseItem->Refresh();
        }
    }
    auto& environment = house.AddComponent<EnvironmentManager>();
    for (const RoomCover& cover : data.Model().covers) {
        auto& object = Place(world, cover.name, house, cover.position);
        object.AddComponent<SpriteDrawer>(cover.picture).sortingOrder = kCoverOrder;
        auto* animator = &object.AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "RoomCover"));
        environment.covers.push_back({cover.name, cover.roomName, &object, animator});
    }
}

void BindFunctions(FunctionsManager& functions, EnvironmentManager& environment, const HouseModel& house)
{
    for (const RoomCover& cover : house.covers) {
        std::function<Routine()> routine;
        switch (cover.functionName) {
        case SpecialData::FunctionName::HideHallCoverAnimation: routine = [&environment] { return environment.HideHallCoverAnimation(); }; break;
        case SpecialData::FunctionName::HideKitchenCoverAnimation: routine = [&environment] { return environment.HideKitchenCoverAnimation(); }; break;
        case SpecialData::FunctionName::HideBedroomCoverAnimation: routine = [&environment] { return environment.HideBedroomCoverAnimation(); }; break;
        case SpecialData::FunctionName::None: continue;
        }
        functions._functions.push_back({std::string(SpecialData::Name(cover.functionName)), std::move(routine)});
    }
}

} // namespace

void Build(World& world, SceneObject& story, SceneObject& cameraObject, StoryContent content, const AnimatorControllerLibrary* animations)
{
    for (const ContentFault& fault : content.faults) Log::Error("[Story] " + fault.Line());
    const bool sound = content.IsSound();
    if (!sound) Log::Error("[Story] the story content has faults; the story stays off");

    auto& house = world.CreateObject("House", &story);
    const Rect edges = content.house.edges;
    auto& data = house.AddComponent<HouseData>(std::move(content.house));
    BuildHouse(world, house, data, animations);

    auto& camera = cameraObject.AddComponent<CameraManager>();
    camera._edges = edges;

    auto& runtime = world.CreateObject("StoryEvents", &story);
    auto& events = runtime.AddComponent<EventsManager>();
    if (sound) events.narrativeEvents = std::move(content.narratives);
    auto& functions = runtime.AddComponent<FunctionsManager>();
    BindFunctions(functions, *house.GetComponent<EnvironmentManager>(), data.Model());
    events.SetManager(EventsType::Dialogue, &DialogueScene::Install(world, animations));
    events.SetManager(EventsType::CharacterMovement, &gStandIn);
    events.SetManager(EventsType::Camera, &camera);
    events.SetManager(EventsType::Quest, &runtime.AddComponent<QuestsManager>());
    events.SetManager(EventsType::Function, &functions);
    events.SetManager(EventsType::Click, &runtime.AddComponent<ClickManager>());
    events.SetManager(EventsType::Delay, &runtime.AddComponent<DelayManager>());
    events.cameraTarget = [&camera](Vec2 position) { camera.ChangeMoveTarget(position); };
}

} // namespace StoryScene
