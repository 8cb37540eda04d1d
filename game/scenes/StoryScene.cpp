/*
 * Builds the house and the story runtime from one StoryContent and joins them with callbacks.
 * Build moves the house model into HouseData, creates the objects for rooms, pieces and covers
 * from it, and registers a manager with EventsManager for each event type it handles.
 * InstallPanels is the later stage: it finds the managers through Instance and skips the wiring of
 * those that are absent, so Build has to come first. Many hooks look up their target when called,
 * which lets a panel be created after the manager that opens it.
 */
#include "game/scenes/StoryScene.hpp"

#include "game/house/EnvironmentManager.hpp"
#include "game/house/HouseData.hpp"
#include "game/house/HouseItem.hpp"
#include "game/house/HouseItemPosition.hpp"
#include "game/story/CameraManager.hpp"
#include "game/story/CharacterMovementManager.hpp"
#include "game/story/CharacterScene.hpp"
#include "game/story/ClickManager.hpp"
#include "game/story/DelayManager.hpp"
#include "game/story/DialogueScene.hpp"
#include "game/story/DialoguesManager.hpp"
#include "game/story/EventsManager.hpp"
#include "game/story/FunctionsManager.hpp"
#include "game/story/HousePanels.hpp"
#include "game/story/QuestsManager.hpp"
#include "game/story/QuestsPanel.hpp"
#include "game/story/RepairItemUIManager.hpp"
#include "game/story/SelectItemSpriteUIManager.hpp"
#include "game/story/StorySoFar.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/core/Log.hpp"
#include "engine/draw/ParticleBurst.hpp"
#include "engine/draw/SpriteDrawer.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/touch/BoxArea.hpp"
#include "engine/ui/UiCanvas.hpp"

using namespace engine;

namespace StoryScene {
namespace {

// Drawing order: the backdrop, then each room's pieces by their own order, then the covers.
constexpr int kBackdropOrder = -100;
constexpr int kCoverOrder = 100;
constexpr int kPointerOrder = 110;
// Above the reward panels, below the header: the coins stay in sight while a look is chosen.
constexpr int kPanelsCanvas = 7;
constexpr const char* kPointerPicture = "QuestPointer";

SceneObject& Place(World& world, const std::string& name, SceneObject& parent, Vec2 position)
{
    auto& object = world.CreateObject(name, &parent);
    // The position is local, so it is measured from the parent; a room object is created without
    // an offset of its own.
    object.GetTransform().localPosition = {position, 0};
    return object;
}

// The piece's click area, the pointer shown over it while a job asks for it, and the
// sparkles of a change.
void Equip(World& world, SceneObject& object, HouseItem& item)
{
    // The area takes its size from the piece's data, so item must already be bound to that data
    // when Equip runs.
    item.clickArea = &object.AddComponent<BoxArea>(item.Data().size);
    auto& pointer = world.CreateObject("Pointer", &object);
    pointer.AddComponent<SpriteDrawer>(kPointerPicture).sortingOrder = kPointerOrder;
    item.pointerArea = &pointer.AddComponent<BoxArea>(Vec2{1.8f, 2.2f});
    // The pointer starts hidden, and the item keeps the address so that it can be switched on
    // later.
    pointer.SetActive(false);
    item.pointer = &pointer;
    auto& sparkles = world.CreateObject("Sparkles", &object);
    auto& burst = sparkles.AddComponent<ParticleBurst>();
    burst.sortingOrder = kPointerOrder;
    burst.burstCount = 40;
    burst.emissionRate = 30;
    // The length comes from HouseItem's own constant, which keeps the burst and the piece's timing
    // in step when it is changed.
    burst.duration = HouseItem::kParticleSeconds;
    // Half the shorter side keeps the starting circle within the piece: a size of 3 by 2 gives a
    // radius of 1.
    burst.emitRadius = std::min(item.Data().size.x, item.Data().size.y) / 2;
    burst.speedMin = 0.8f;
    burst.speedMax = 2.4f;
    burst.gravity = {0, -1.5f};
    burst.startSize = 0.45f;
    burst.endSize = 0.05f;
    burst.startColor = {255, 236, 150, 255};
    // Alpha 0 at the end lets a sparkle fade out instead of vanishing at full strength.
    burst.endColor = Color{255, 190, 90, 255}.WithAlpha(0);
    item.particles.push_back(&burst);
}

// Works in two passes over the rooms: the first creates every piece and fills its houseItem, the
// second links pieces that stand on others. The covers and their EnvironmentManager follow, and
// Build later fetches that manager from the house object.
void BuildHouse(World& world, SceneObject& house, HouseData& data, const AnimatorControllerLibrary* animations)
{
    for (const HouseBackdrop& backdrop : data.Model().backdrops)
        Place(world, backdrop.picture, house, backdrop.position).AddComponent<SpriteDrawer>(backdrop.picture).sortingOrder =
            kBackdropOrder;
    for (Room& room : data.Rooms()) {
        auto& roomObject = world.CreateObject(std::string(SpecialData::Name(room.roomName)), &house);
        // Taken by reference because houseItem is written back into the registry's own entry; with
        // a copy the later passes and lookups would not see the object.
        for (HouseItemData& piece : room.houseObjectDatas) {
            auto& object = Place(world, std::string(SpecialData::Name(piece.houseItemName)), roomObject, piece.position);
            auto& view = object.AddComponent<SpriteDrawer>();
            view.sortingOrder = piece.sortingOrder;
            piece.houseItem = &object.AddComponent<HouseItem>(piece, view);
            Equip(world, object, *piece.houseItem);
            // Refresh comes after Equip, so the click area, pointer and sparkles are already set
            // on the item when it runs.
            piece.houseItem->Refresh();
        }
    }
    // A piece may stand on one that is listed later or in another room, so targets are looked up
    // only once all pieces have their houseItem.
    for (Room& room : data.Rooms())
        for (HouseItemData& piece : room.houseObjectDatas) {
            if (piece.standsOn == SpecialData::HouseItemName::None) continue;
            auto& follower = piece.houseItem->Object().AddComponent<HouseItemPosition>();
            follower._targetHouseItem = data.GetHouseItem(piece.standsOn);
            // The heights belong to the standing piece's data, while the target is the piece
            // beneath it.
            follower._hights = piece.heightsOnLooks;
        }
    auto& environment = house.AddComponent<EnvironmentManager>();
    for (const RoomCover& cover : data.Model().covers) {
        auto& object = Place(world, cover.name, house, cover.position);
        object.AddComponent<SpriteDrawer>(cover.picture).sortingOrder = kCoverOrder;
        auto* animator = &object.AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "RoomCover"));
        environment.covers.push_back({cover.name, cover.roomName, &object, animator});
    }
}

// Gives the story a named function for each cover that has one. The name is the text form of
// cover.functionName, and calling the function runs HideCoverAnimation for that cover's room. The
// environment is held by reference and must outlive the functions.
void BindFunctions(FunctionsManager& functions, EnvironmentManager& environment, const HouseModel& house)
{
    // The environment reports the end of an animation through this hook, and the flag is set on
    // whichever FunctionsManager is live at that moment.
    environment.onFunctionEnded = [](bool ended) {
        if (auto* live = FunctionsManager::Instance()) live->isFunctionEnded = ended;
    };
    for (const RoomCover& cover : house.covers) {
        if (cover.functionName == SpecialData::FunctionName::None) continue;
        // Copied out of the cover so that the stored function holds the room itself and does not
        // depend on the loop's reference.
        const SpecialData::RoomName room = cover.roomName;
        functions._functions.push_back({std::string(SpecialData::Name(cover.functionName)),
                                        [&environment, room] { return environment.HideCoverAnimation(room); }});
    }
}

} // namespace

void Build(World& world, SceneObject& story, SceneObject& cameraObject, StoryContent content,
           const AnimatorControllerLibrary* animations)
{
    for (const ContentFault& fault : content.faults) Log::Error("[Story] " + fault.Line());
    // Read before the moves below, which take the house, narratives and chapters out of content.
    const bool sound = content.IsSound();
    if (!sound) Log::Error("[Story] the story content has faults; the story stays off");

    auto& house = world.CreateObject("House", &story);
    // The edges and zooms are copied first because content.house is moved into HouseData next;
    // after that the model is read through data.Model().
    const Rect edges = content.house.edges;
    const float closestZoom = content.house.closestZoom, widestZoom = content.house.widestZoom;
    auto& data = house.AddComponent<HouseData>(std::move(content.house));
    BuildHouse(world, house, data, animations);

    auto& camera = cameraObject.AddComponent<CameraManager>();
    camera._edges = edges;
    camera._height = closestZoom;
    camera._defaultZoomOut = widestZoom;

    auto& runtime = world.CreateObject("StoryEvents", &story);
    auto& events = runtime.AddComponent<EventsManager>();
    // With faulty content the narratives and chapters are left unset, yet the managers are still
    // created and registered, so the code that looks them up needs no special case.
    if (sound) {
        events.narrativeEvents = std::move(content.narratives);
        events.chapters = std::move(content.chapters);
    }
    auto& functions = runtime.AddComponent<FunctionsManager>();
    // BuildHouse must have run by now: it adds the EnvironmentManager that is dereferenced here
    // without a check.
    BindFunctions(functions, *house.GetComponent<EnvironmentManager>(), data.Model());
    events.SetManager(EventsType::Dialogue, &DialogueScene::Install(world, animations));
    auto& characters = CharacterScene::Install(house);
    events.SetManager(EventsType::CharacterMovement, &characters);
    // These hooks keep references to the character and camera components, so those have to live as
    // long as the events manager may call them.
    events.startCharactersNormalMovemnt = [&characters] { characters.StartCharactersNormalMovemnt(); };
    events.getCharacterPosition = [&characters] { return characters.GetCharacterPosition(); };
    events.SetManager(EventsType::Camera, &camera);
    events.SetManager(EventsType::Quest, &runtime.AddComponent<QuestsManager>());
    events.SetManager(EventsType::Function, &functions);
    events.SetManager(EventsType::Click, &runtime.AddComponent<ClickManager>());
    events.SetManager(EventsType::Delay, &runtime.AddComponent<DelayManager>());
    events.cameraTarget = [&camera](Vec2 position) { camera.ChangeMoveTarget(position); };

    data.onPointerTapped = [] {
        if (auto* quests = QuestsManager::Instance()) quests->ShowUI();
    };
    // Busy means either that the current event is a Camera one or that a quest is being processed.
    // During a Dialogue event with no quest in progress the answer is false, and a missing manager
    // counts as not busy.
    data.isStoryBusy = [] {
        const EventsManager* live = EventsManager::Instance();
        const QuestsManager* quests = QuestsManager::Instance();
        return (live && live->eventType == EventsType::Camera) || (quests && quests->ProcessingQuest());
    };
    data.onLongPress = [](HouseItem& piece) { SelectItemSpriteUIManager::FlyToAndChooseAgain(piece); };
}

void InstallPanels(World& world, const SceneValues& values, const AnimatorControllerLibrary* animations)
{
    auto& canvas = UiCanvas::Create(world, "StoryPanelsCanvas", nullptr, kPanelsCanvas);
    HousePanels::Build(canvas, values, animations);
    if (auto* clicks = ClickManager::Instance()) clicks->RegisterButton(SpecialData::ButtonName::ConfirmItemSprite);
    QuestsManager* quests = QuestsManager::Instance();
    // The quest panel needs both the button and a QuestsManager. StorySoFar below needs only the
    // button, hence the separate test.
    if (SceneObject* button = world.FindObject("QuestsButton"); button && quests)
        QuestsPanel::Build(canvas, *button, values, animations, *quests);
    if (SceneObject* button = world.FindObject("QuestsButton")) StorySoFar::Build(canvas, *button, values, animations);
    // CameraManager comes from Build, so without it there is nothing to hook. Each callback asks
    // for its panel on arrival and does nothing if that panel does not exist.
    if (CameraManager* camera = CameraManager::Instance()) {
        camera->openRepairPanel = [](SpecialData::HouseItemName name) {
            if (auto* panel = RepairItemUIManager::Instance()) panel->Initialize(name);
        };
        camera->openSelectPanel = [](SpecialData::HouseItemName name) {
            if (auto* panel = SelectItemSpriteUIManager::Instance()) panel->Initialize(name);
        };
    }
}

} // namespace StoryScene
