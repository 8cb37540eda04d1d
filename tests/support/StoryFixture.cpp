/*
 * Runs the main scene on a private copy of the content, so a test can swap in its own story, and
 * plays it with scripted taps and holds. The order is SetUp, an optional WriteStory, then
 * BuildScene; the stepping and input methods need the built world. Input is queued first and takes
 * effect in the frame stepped after it.
 */
#include "tests/support/StoryFixture.hpp"

#include "game/puzzle/DataHandler.hpp"
#include "game/scenes/MainScene.hpp"
#include "game/shell/GameManager.hpp"
#include "game/story/EventsManager.hpp"
#include "game/tutorial/TutorialManager.hpp"
#include "game/ui/SceneValues.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/UiRect.hpp"

#include <fstream>

void StoryFixture::SetUp()
{
    PersistenceFixture::SetUp();
    // A fixed seed makes random choices the same on each run.
    engine::Random::Seed(7);
    engine::Input::Reset();
    engine::Camera::SetScreenSize(1080, 1920);
    std::filesystem::copy(ZOLAN_TEST_CONTENT_DIR, contentFolder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    animations.LoadFolder(contentFolder / "animations");
    animations.LoadFolder(contentFolder / "animations" / "puzzle");
    animations.LoadFolder(contentFolder / "animations" / "rewards");
    // A returning player: the first-run tutorial would hold every other button.
    engine::Preferences::SetInt("Tutorial", static_cast<int>(ToturialName::None));
}

void StoryFixture::TearDown()
{
    world.reset();
    DataHandler::UseFolderInPlace({});
    engine::Input::Reset();
    PersistenceFixture::TearDown();
}

void StoryFixture::WriteStory(const std::string& narrativesJson)
{
    // Overwrites the copy made in SetUp. The temporary stream closes with this statement, so the
    // file is complete when BuildScene reads it.
    std::ofstream(contentFolder / "story" / "narratives.json") << narrativesJson;
}

void StoryFixture::BuildScene()
{
    world = std::make_unique<engine::World>();
    MainScene::Build(*world, SceneValues::Load(contentFolder / "scenes" / "main.json"), &animations);
}

void StoryFixture::Restart()
{
    // The old world must be gone first: BuildScene would otherwise create the new one while the
    // old one still lived.
    world.reset();
    engine::Input::Reset();
    BuildScene();
}

void StoryFixture::Frame()
{
    engine::Input::BeginFrame();
    world->Step(engine::Clock::FromSeconds(1.0 / 60.0));
}

void StoryFixture::Advance(double seconds)
{
    // The tiny allowance absorbs rounding in the clock. For 0.5 s, 30 frames are due; a sum a hair
    // too small would otherwise cost a 31st. Even 0 seconds steps one frame.
    const double end = world->GetClock().TimeSeconds() + seconds - 1e-9;
    do Frame();
    while (world->GetClock().TimeSeconds() < end);
}

void StoryFixture::PlayStoryToIdle()
{
    // The status alone is not enough, as it could read Idle before the story has begun. An event
    // must be current, or the narrative already over.
    const auto idle = [] {
        const EventsManager* events = EventsManager::Instance();
        const bool begun = events && (events->currentEvent || events->IsNarrativeEventsEnded());
        return begun && GameManager::Instance()->gameStatus == GameStatus::Idle;
    };
    for (int frame = 0; frame < 60 * 60 && !idle(); ++frame) {
        if (const auto* skip = world->FindObject("DialogueSkipButton"); skip && skip->ActiveInHierarchy())
            TapObject("DialogueSkipButton");
        Frame();
    }
}

void StoryFixture::TapObject(const std::string& name)
{
    engine::SceneObject* object = world->FindObject(name);
    // Returns before the component lookup when the object is missing or hidden; the caller goes
    // on.
    ASSERT_TRUE(object && object->ActiveInHierarchy()) << name << " is not on screen";
    const engine::Vec2 centre = object->GetComponent<engine::UiRect>()->ScreenRect().Center();
    engine::Input::QueuePointerDown(centre);
    // Press and release get a frame each, so the scene sees them as two separate changes.
    Frame();
    engine::Input::QueuePointerUp(centre);
    Frame();
}

void StoryFixture::Hold(engine::Vec2 world, double seconds)
{
    // The parameter hides the member of the same name here; Advance still steps the member. The
    // screen point is worked out once, so it does not follow a camera that moves during the hold.
    const engine::Vec2 screen = engine::Camera::Main()->WorldToScreen(world);
    engine::Input::QueuePointerDown(screen);
    Advance(seconds);
    engine::Input::QueuePointerUp(screen);
    Frame();
}
