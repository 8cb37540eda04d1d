/*
 * Creates the tutorial's hand and fade on their own canvas, fills a TutorialManager from
 * tutorial.json and ties it to the rest of the game. Install searches the world for the buttons,
 * the letter wheel, the events manager and the quests manager; one that is not found leaves its
 * hook or pointer unset and the rest still works. The hooks then feed the manager: switches of
 * halves and story events start a step, while letters, puzzles and quests report progress to it.
 * Some hooks hold the tutorial by reference, others ask for the live instance when they are
 * called.
 */
#include "game/scenes/TutorialScene.hpp"

#include "game/puzzle/WheelController.hpp"
#include "game/shell/GameManager.hpp"
#include "game/story/EventsManager.hpp"
#include "game/story/QuestUiItem.hpp"
#include "game/story/QuestsManager.hpp"
#include "game/tutorial/TutorialManager.hpp"
#include "game/ui/SceneValues.hpp"
#include "game/ui/UiKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/App.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRect.hpp"

using namespace engine;

namespace TutorialScene {
namespace {

// Reads one step's values from keys such as /gamePlay/handScale. A step left out of the file still
// gets a usable placement: no rotation, scale 1, the fade shown at the origin, and the hand pivot
// that Placement starts with.
TutorialManager::Placement ReadPlacement(const SceneValues& v, const std::string& step)
{
    TutorialManager::Placement placement;
    placement.handPivot = v.Vector("/" + step + "/handPivot", placement.handPivot);
    placement.handRotation = v.Number("/" + step + "/handRotation", 0);
    placement.handScale = v.Number("/" + step + "/handScale", 1);
    placement.isShowFade = v.Flag("/" + step + "/isShowFade", true);
    placement.fadePosition = v.Vector("/" + step + "/fadePosition", {});
    placement.fadeScale = v.Number("/" + step + "/fadeScale", 1);
    return placement;
}

UiRect& Picture(World& world, const char* name, SceneObject& parent, const SceneValues& v, const std::string& key, Vec2 size)
{
    // The size argument is only the fallback for a key missing from the file, as with the fade's
    // 4200 by 4200.
    auto& object = UiKit::Element(world, name, parent, {0.5f, 0.5f}, {0, 0}, v.Vector("/" + key + "/size", size));
    auto& rect = *object.GetComponent<UiRect>();
    rect.pivot = v.Vector("/" + key + "/pivot", {0.5f, 0.5f});
    // The picture takes no raycasts, so presses reach the buttons lying under the hand or the
    // fade.
    UiKit::Picture(object, v.Text("/" + key + "/sprite")).raycastTarget = false;
    object.SetActive(false);
    return rect;
}

} // namespace

TutorialManager& Install(World& world, const AnimatorControllerLibrary* animations, GameManager& game)
{
    const SceneValues v = SceneValues::Load(App::StreamingAssetsPath() / "scenes" / "tutorial.json");
    auto& canvas = UiCanvas::Create(world, "TutorialCanvas", nullptr, static_cast<int>(v.Number("/canvasOrder", 20)));
    auto& root = UiKit::Stretched(world, "Tutorial", canvas);
    UiRect& fade = Picture(world, "Fade", root, v, "fade", {4200, 4200});
    // The fade is a veil many times the screen with a hole in it: only the hole is drawn from the picture.
    fade.Object().GetComponent<Image>()->fillsUniformBorder = true;
    UiRect& hand = Picture(world, "Hand", root, v, "hand", {200, 250});

    auto& tutorial = canvas.AddComponent<TutorialManager>();
    // Each switch of halves may start the tutorial's next step.
    const auto startNextStep = [] {
        if (auto* live = TutorialManager::Instance()) live->StartTutorial();
    };
    // These are lists of listeners, so adding to them leaves the others in place.
    game.onPuzzleShown.push_back(startNextStep);
    game.onStoryShown.push_back(startNextStep);
    game.onPuzzleTaken.push_back([] {
        if (auto* live = TutorialManager::Instance()) live->OnPuzzleTaken();
    });
    tutorial.handRect = &hand;
    tutorial.fadeRect = &fade;
    tutorial.handController = &hand.Object().AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "TutorialHand"));
    tutorial._tutorialWord = v.Text("/tutorialWord");
    // The names given here are the step keys in the JSON file, so renaming one side means renaming
    // the other.
    tutorial.showGamePlayButton = ReadPlacement(v, "showGamePlayButton");
    tutorial.gamePlay = ReadPlacement(v, "gamePlay");
    tutorial.showQuestButton = ReadPlacement(v, "showQuestButton");
    tutorial.showDoQuestButton = ReadPlacement(v, "showDoQuestButton");

    // The quests button takes its press here until the quest panel gives it one of its own.
    if (SceneObject* quests = world.FindObject("QuestsButton"); quests && !quests->GetComponent<Button>())
        quests->AddComponent<Button>();
    // Either half may be hidden now: its buttons are found all the same.
    std::vector<Button*> buttons;
    // Runs after the quests button has been given its Button; gathered any earlier, the list could
    // lack it and _questButton would stay null.
    for (SceneObject* rootObject : world.Roots()) rootObject->GetComponentsInChildren(buttons, true);
    // Returns the first button with that name in the gathered order, so of two with the same name
    // the later one is never reached. Null means no match.
    auto findButton = [&buttons](const std::string& name) -> Button* {
        for (Button* button : buttons)
            if (button->Object().Name() == name) return button;
        return nullptr;
    };
    tutorial._gamePlayButton = findButton("StartGamePlayButton");
    tutorial._questButton = findButton("QuestsButton");
    for (const std::string& name : v.Texts("/buttons")) {
        if (Button* button = findButton(name))
            tutorial._allButtons.push_back(button);
        else
            Log::Warning("[TutorialScene] no button " + name);
    }
    // Bind comes after the rects, placements and button list are filled, while the callbacks below
    // are assigned after it.
    tutorial.Bind();

    if (auto* wheel = world.FindComponent<WheelController>(true)) {
        tutorial.letterPosition = [wheel](const std::string& letter) { return wheel->GetPositionOfInputButton(letter); };
        // onLetterAdded holds a single callback, so the earlier one is copied and called first;
        // plain assignment would drop it. It may be empty, hence the test.
        auto before = wheel->onLetterAdded;
        wheel->onLetterAdded = [before, &tutorial] {
            if (before) before();
            tutorial.OnFirstLetterSelected();
        };
    }
    // The search includes inactive objects, since the story half may be hidden at this point.
    if (auto* events = world.FindComponent<EventsManager>(true))
        events->startTutorial = [&tutorial] { tutorial.StartTutorial(); };
    if (auto* quests = world.FindComponent<QuestsManager>(true)) {
        quests->onQuestStarted.push_back([&tutorial](const Quest&) { tutorial.OnJobStarted(); });
        quests->onQuestEnded.push_back([&tutorial](const Quest&) { tutorial.OnJobEnded(); });
        quests->onQuestCancelled.push_back([&tutorial] { tutorial.OnJobLeft(); });
    }
    // Resolved at each call, because the quest rows may not exist yet. Null comes back if there is
    // no manager, no row at index 0 or no button on it.
    tutorial.firstQuestDoButton = []() -> Button* {
        const auto* quests = QuestsManager::Instance();
        const QuestUiItem* first = quests ? quests->GetQuestUiItem(0) : nullptr;
        return first ? first->GetDoQuestButton() : nullptr;
    };
    return tutorial;
}

} // namespace TutorialScene
