#include "tests/support/StoryFixture.hpp"

#include "game/puzzle/DataHandler.hpp"
#include "game/scenes/MainScene.hpp"
#include "game/scenes/SceneValues.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/Input.hpp"

#include <fstream>

void StoryFixture::SetUp()
{
    PersistenceFixture::SetUp();
    engine::Random::Seed(7);
    engine::Input::Reset();
    engine::Camera::SetScreenSize(1080, 1920);
    std::filesystem::copy(ZOLAN_TEST_CONTENT_DIR, contentFolder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    animations.LoadFolder(contentFolder / "animations");
    animations.LoadFolder(contentFolder / "animations" / "puzzle");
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
    std::ofstream(contentFolder / "story" / "narratives.json") << narrativesJson;
}

void StoryFixture::BuildScene()
{
    world = std::make_unique<engine::World>();
    MainScene::Build(*world, SceneValues::Load(contentFolder / "scenes" / "main.json"), &animations);
}

void StoryFixture::Restart()
{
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
    const double end = world->GetClock().TimeSeconds() + seconds - 1e-9;
    do Frame();
    while (world->GetClock().TimeSeconds() < end);
}
