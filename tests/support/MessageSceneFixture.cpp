/*
 * Builds a drawn canvas for message tests on top of the drawing fixture, with its own temporary
 * data folder and preferences. Time moves only when a test asks: Advance and Tap both go through
 * the base's Frame, which samples queued input and then steps the world.
 */
#include "tests/support/MessageSceneFixture.hpp"

#include "engine/core/WallClock.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/App.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRect.hpp"

#include <cmath>
#include <random>

using namespace engine;

MessageSceneFixture::MessageSceneFixture() : DrawFixture(540, 960)
{
    std::random_device device;
    folder = std::filesystem::temp_directory_path() / ("zolan-messages-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(folder);
    App::Configure({folder / "data", ZOLAN_TEST_CONTENT_DIR});
    Preferences::Open(folder / "prefs.s3db");
    animations.LoadFolder(std::filesystem::path(ZOLAN_TEST_CONTENT_DIR) / "animations");
    canvas = &world->CreateObject("Canvas");
    canvas->AddComponent<UiCanvas>();
}

MessageSceneFixture::~MessageSceneFixture()
{
    // The base destructor also drops the world, but by then this class's animations would already
    // be destroyed, so it has to go here, while the preferences are still open.
    world.reset();
    Preferences::Close();
    WallClock::UseSystem();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void MessageSceneFixture::Advance(double seconds)
{
    // Rounding keeps a product that falls just under a whole number from losing a frame; 0.5 s
    // gives 30 frames.
    const long frames = std::lround(seconds * 60);
    for (long i = 0; i < frames; ++i) Frame();
}

void MessageSceneFixture::Tap(const Button& button)
{
    const Vec2 centre = button.Object().GetComponent<UiRect>()->ScreenRect().Center();
    // Press and release are sampled in separate frames, so the button sees the pointer held down
    // before it is let go.
    Input::QueuePointerDown(centre);
    Frame();
    Input::QueuePointerUp(centre);
    Frame();
}

void MessageSceneFixture::Screenshot(const std::string& name)
{
    Render();
    ASSERT_TRUE(renderer->SavePng(std::filesystem::path("/tmp") / (name + ".png")));
}
