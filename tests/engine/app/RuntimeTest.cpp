#include "engine/app/Runtime.hpp"

#include "engine/input/Input.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>

using namespace engine;

namespace {

// An idle window must not keep a core busy: a frame that would look like the last one
// presented is not drawn again.
TEST(Runtime, AWindowDrawsOnlyTheFramesThatChange)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    Runtime::Options options;
    options.width = 64;
    options.height = 48;
    options.framesPerSecond = 1000;
    Runtime runtime(options);
    ASSERT_TRUE(runtime.Start());
    Color fill{200, 40, 40, 255};
    SDL_FRect box{4, 4, 10, 10};
    runtime.draw = [&] { runtime.GetRenderer()->FillRect(box, fill); };

    runtime.Run(5);
    EXPECT_EQ(runtime.DrawnFrames(), 1);
    fill = {40, 40, 200, 255};
    runtime.Run(3);
    EXPECT_EQ(runtime.DrawnFrames(), 2);
    box.x = 5;
    runtime.Run(3);
    EXPECT_EQ(runtime.DrawnFrames(), 3);

    // A screenshot is always of a frame drawn for it.
    const auto shot = std::filesystem::path(testing::TempDir()) / "zolan-runtime-shot.png";
    runtime.RequestScreenshot(shot);
    runtime.RunFrame();
    EXPECT_EQ(runtime.DrawnFrames(), 4);
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove(shot);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

} // namespace

namespace {

// Hears the app's life as the game's components do.
struct LifeRecorder : Component {
    std::vector<std::string>* heard = nullptr;
    void OnApplicationFocus(bool hasFocus) override { heard->push_back(hasFocus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { heard->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard->push_back("quit"); }
};

struct HeadlessRuntime {
    HeadlessRuntime() : runtime(Options())
    {
        EXPECT_TRUE(runtime.Start());
        runtime.GetWorld().CreateObject("Recorder").AddComponent<LifeRecorder>().heard = &heard;
    }
    static Runtime::Options Options()
    {
        Runtime::Options options;
        options.headless = true;
        options.width = 64;
        options.height = 48;
        return options;
    }
    void Push(Uint32 type)
    {
        SDL_Event e{};
        e.type = type;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void PushKey(SDL_Keycode key, bool repeat = false)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    Runtime runtime;
    std::vector<std::string> heard;
};

} // namespace

TEST(Runtime, ThePhonesLifeEventsReachTheFocusPauseAndQuitHandlers)
{
    struct Case {
        std::vector<Uint32> events;
        std::vector<std::string> heard;
        bool quits;
    };
    const std::vector<Case> cases = {
        {{SDL_APP_WILLENTERBACKGROUND}, {"blur", "pause"}, false},
        {{SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND, SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND},
         {"blur", "pause", "resume", "focus"},
         false},
        // The window reports the same change as well: each handler hears it once.
        {{SDL_APP_WILLENTERBACKGROUND, SDL_WINDOWEVENT, SDL_APP_DIDENTERFOREGROUND}, {"blur", "pause", "resume", "focus"}, false},
        {{SDL_APP_TERMINATING, SDL_QUIT}, {"quit"}, true},
        {{SDL_APP_LOWMEMORY}, {}, false},
    };
    for (const Case& c : cases) {
        HeadlessRuntime app;
        for (const Uint32 type : c.events) {
            if (type != SDL_WINDOWEVENT) {
                app.Push(type);
                continue;
            }
            for (const Uint8 change : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
                SDL_Event e{};
                e.type = SDL_WINDOWEVENT;
                e.window.event = change;
                ASSERT_EQ(SDL_PushEvent(&e), 1);
            }
        }
        app.runtime.RunFrame();
        EXPECT_EQ(app.heard, c.heard) << "case starting with event " << c.events.front();
        EXPECT_EQ(app.runtime.QuitRequested(), c.quits);
        // The session's own quit at the end is not heard a second time.
        app.runtime.Quit();
        EXPECT_EQ(std::count(app.heard.begin(), app.heard.end(), "quit"), 1);
    }
}

// The system may end a background app without a word: what the store could not write
// yet is written as the app leaves the screen, not a second later.
TEST(Runtime, GoingToTheBackgroundSavesWhatThePreferencesHeldBack)
{
    const auto file = std::filesystem::path(testing::TempDir()) / "zolan-runtime-background.s3db";
    std::filesystem::remove(file);
    Preferences::Open(file);
    Preferences::SetInt("LevelNumber", 1);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const auto handler = signal(SIGXFSZ, SIG_IGN);
    const rlimit full{0, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    Preferences::SetInt("LevelNumber", 2);
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, handler);
    ASSERT_TRUE(Preferences::HasUnsavedChanges());

    HeadlessRuntime app;
    app.runtime.RunFrame();
    EXPECT_TRUE(Preferences::HasUnsavedChanges()) << "a retry waits a second unless the app leaves";
    app.Push(SDL_APP_WILLENTERBACKGROUND);
    app.runtime.RunFrame();
    EXPECT_FALSE(Preferences::HasUnsavedChanges());
    Preferences::Close();
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("LevelNumber"), 2);
    Preferences::Close();
    std::filesystem::remove(file);
}

TEST(Runtime, TheBackKeyAndEscapeArePressedOnceAFrame)
{
    HeadlessRuntime app;
    app.PushKey(SDLK_AC_BACK);
    app.PushKey(SDLK_ESCAPE);
    app.PushKey(SDLK_ESCAPE, true); // held down: not another press
    app.PushKey(SDLK_a);
    std::vector<bool> pressed;
    for (int i = 0; i < 4; ++i) {
        app.runtime.RunFrame();
        pressed.push_back(Input::GetBackDown());
    }
    EXPECT_EQ(pressed, (std::vector<bool>{true, true, false, false}));
    Input::Reset();
}

// A phone's fingers come in normalised to the screen; each becomes a touch in screen pixels
// with its own phase and movement (two of them make the camera's pinch), and the first one
// presses the pointer.
TEST(Runtime, FingersBecomeTouchesInScreenPixels)
{
    HeadlessRuntime app;
    const auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    finger(SDL_FINGERDOWN, 0, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 1, 0.75f, 0.5f);
    app.runtime.RunFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{32, 12}));
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{48, 24}));
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::MousePosition(), (Vec2{32, 12}));

    finger(SDL_FINGERMOTION, 1, 1.0f, 0.75f);
    app.runtime.RunFrame();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vec2{16, 12}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    finger(SDL_FINGERUP, 1, 1.0f, 0.75f);
    finger(SDL_FINGERUP, 0, 0.5f, 0.25f);
    app.runtime.RunFrame();
    app.runtime.RunFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton());
    Input::Reset();
}

// Typed text and the erase key reach the game; the keyboard is asked for only while a
// field wants it.
TEST(Runtime, TypingReachesTheGameWhileAFieldWantsIt)
{
    HeadlessRuntime app;
    app.runtime.RunFrame();
    EXPECT_FALSE(SDL_IsTextInputActive());
    Input::WantText(true);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "ab");
    ASSERT_EQ(SDL_PushEvent(&text), 1);
    app.PushKey(SDLK_BACKSPACE);
    app.runtime.RunFrame();
    EXPECT_TRUE(SDL_IsTextInputActive());
    EXPECT_EQ(Input::TypedText(), "ab");
    EXPECT_EQ(Input::ErasesTyped(), 1);
    app.runtime.RunFrame();
    EXPECT_EQ(Input::TypedText(), "");
    Input::WantText(false);
    app.runtime.RunFrame();
    EXPECT_FALSE(SDL_IsTextInputActive());
    Input::Reset();
}
