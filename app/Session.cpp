/*
 * Runs the game once, from the options to the process exit code. Run settles on window or
 * headless, starts the runtime, and builds on its own stack the services that scenes reach through
 * current pointers, then the optional script, bot and monkey. The runtime's loop calls back into
 * lambdas that tick these helpers and decide whether another frame follows. After the loop come
 * the summaries, a last screenshot, the shutdown and the choice of exit code. Because these
 * objects are locals, their declaration order fixes the order they are destroyed in.
 */
#include "app/Session.hpp"

#include "game/autoplay/AutoPlayer.hpp"
#include "game/autoplay/Monkey.hpp"
#include "game/scenes/GameScenes.hpp"

#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/app/Runtime.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/draw/Graphics.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/platform/App.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/World.hpp"
#include "engine/script/ScriptRunner.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/text/FontLibrary.hpp"
#include "engine/text/TextRenderer.hpp"
#include "engine/ui/DrawList.hpp"
#include "engine/ui/UiRect.hpp"

#include <SDL.h>

#include <cstdlib>
#include <iostream>

// main builds its Settings from this list, so a new setting that holds a key or token has to be
// named here too.
std::vector<std::string> SessionSecretSettings()
{
    return {"game_token", "registration_code", "test_user_key", "analytics_secret_key", "analytics_game_key"};
}

// Only references are kept: both objects must outlive the Session, as the locals in main do.
Session::Session(const CommandLine& options, const engine::Settings& settings) : _options(options), _settings(settings) {}

namespace {

// A variable that is set but empty counts as no display.
bool HasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Where a named object is on screen now: the centre of its interface rectangle,
// else its world position through the main camera.
std::optional<engine::Vec2> Locate(engine::World& world, const std::string& name)
{
    // An object that is missing or inactive has no place on screen, so the caller gets nothing
    // rather than a stale point.
    engine::SceneObject* object = world.FindObject(name);
    if (!object || !object->ActiveInHierarchy()) return std::nullopt;
    if (auto* rect = object->GetComponent<engine::UiRect>()) return rect->ScreenRect().Center();
    if (auto* camera = engine::Camera::Main()) return camera->WorldToScreen(object->GetTransform().Position().XY());
    return std::nullopt;
}

} // namespace

int Session::Run()
{
    engine::Runtime::Options runtimeOptions;
    bool headless = _options.headless;
    std::optional<std::filesystem::path> finalShot = _options.screenshot;
    // Falling back to headless also changes the default size to 1080x1920. The picture is added so
    // that the run leaves something to look at; a file given with --screenshot is kept.
    if (!headless && !HasDisplay()) {
        headless = true;
        if (!finalShot) finalShot = std::filesystem::absolute("zolan-screenshot.png");
        std::cout << "zolan: no display found; running headless, screenshot: " << finalShot->string() << std::endl;
    }
    runtimeOptions.headless = headless;
    const auto [w, h] = _options.size.value_or(headless ? std::pair{1080, 1920} : std::pair{540, 960});
    runtimeOptions.width = w;
    runtimeOptions.height = h;

    // Made before the runtime and opened after it: the world's audio sources go first.
    std::optional<engine::AudioDevice> audio;
    // Headless runs never open a browser.
    engine::App::SetOpenUrlEnabled(!headless);
    // Declared before the services, script and bots below, so it is destroyed after them. The
    // lambdas it is given later refer to those locals, so no frame may run once Run begins to
    // return.
    engine::Runtime runtime(runtimeOptions);
    if (!runtime.Start()) {
        std::cerr << "zolan: " << runtime.Error() << "\n";
        return 2;
    }

    engine::AudioSettings audioSettings = headless ? engine::AudioSettings::Headless() : engine::AudioSettings{};
    audioSettings.openInBackground = true; // a slow sound system never holds up the window
    audio.emplace(audioSettings);

    engine::HttpClient http(_settings.GetString("backend_address"));
    engine::HttpClient::SetCurrent(&http);

    engine::FontLibrary fonts;
    engine::TextRenderer text(*runtime.GetRenderer(), fonts);
    engine::SpriteLibrary sprites;
    engine::Graphics::SetCurrent({runtime.GetRenderer(), &sprites, &fonts, &text});

    engine::World& world = runtime.GetWorld();
    std::unique_ptr<engine::ScriptRunner> script;
    if (_options.script) {
        engine::ScriptRunner::Hooks hooks;
        hooks.screenshot = [&](const std::filesystem::path& file) { runtime.RequestScreenshot(file); };
        hooks.quit = [&] { runtime.RequestQuit(); };
        hooks.locate = [&](const std::string& name) { return Locate(world, name); };
        hooks.worldToScreen = [](engine::Vec2 p) -> std::optional<engine::Vec2> {
            if (auto* camera = engine::Camera::Main()) return camera->WorldToScreen(p);
            return std::nullopt;
        };
        script = std::make_unique<engine::ScriptRunner>(world, std::move(hooks));
        GameScenes::AddScriptActions(*script, world);
        // Loaded before the scenes are installed, so a script that cannot be read ends the run
        // with 2 before the game is set up.
        if (!script->Load(*_options.script)) {
            std::cerr << "zolan: " << script->Error() << "\n";
            return 2;
        }
    }

    engine::AnimatorControllerLibrary animations;
    animations.LoadFolder(engine::App::StreamingAssetsPath() / "animations");
    animations.LoadFolder(engine::App::StreamingAssetsPath() / "animations" / "puzzle");
    animations.LoadFolder(engine::App::StreamingAssetsPath() / "animations" / "rewards");

    GameScenes::Options gameOptions;
    gameOptions.animations = &animations;
    gameOptions.headless = headless;
    gameOptions.sceneValues = engine::App::StreamingAssetsPath() / "scenes";
    // gameOptions carries a pointer to animations, which is why the folders are loaded first and
    // the library lives as long as Run does.
    GameScenes::Install(world, gameOptions);
    std::unique_ptr<AutoPlayer> bot;
    if (_options.autoplay) bot = std::make_unique<AutoPlayer>(world, *_options.autoplay);
    std::unique_ptr<Monkey> monkey;
    // The seed falls back to 0, not to a random one, so a run without --seed starts the monkey the
    // same way each time.
    if (_options.monkey)
        monkey = std::make_unique<Monkey>(world, static_cast<double>(*_options.monkey), _options.seed.value_or(0));

    engine::DrawList drawList;
    runtime.draw = [&] { drawList.Draw(world); };
    runtime.beforeFrame = [&] {
        http.Poll();
        audio->Advance(world.GetClock().UnscaledDeltaTime());
        if (script) script->Tick();
        if (bot) bot->Tick();
        if (monkey) monkey->Tick();
    };
    // A script runs to its end (plus one frame to draw the last step); a bot until it is done.
    int settleFrames = 2;
    runtime.keepRunning = [&] {
        // The first call after the script's end counts 2 down to 1 and goes on; the second reaches
        // 0 and stops. With a script finished, the bot and monkey are no longer asked.
        if (script && script->Finished()) return --settleFrames > 0;
        if (bot && bot->Done()) return false;
        if (monkey && monkey->Done()) return false;
        return true;
    };

    std::optional<long> frames = _options.frames;
    // A headless run with no script, bot, monkey or --frames has no window to close and nothing to
    // finish it, so it gets a limit of 300 frames.
    if (!frames && headless && !script && !_options.autoplay && !monkey) frames = 300;
    runtime.Run(frames);
    if (bot) std::cout << bot->SummaryJson() << std::endl;
    if (monkey) {
        if (monkey->Stalled()) std::cerr << "zolan: monkey: " << monkey->StallReport() << "\n";
        std::cout << monkey->SummaryJson() << std::endl;
    }
    // A run that ends before the bot is through (--frames, or the window closed) has not
    // played what was asked: say so, and do not exit as if it had.
    const bool botCutShort = bot && !bot->Done();
    if (botCutShort)
        std::cerr << "zolan: the bot played " << bot->Result().levelsPlayed << " of " << *_options.autoplay
                  << " levels before the run ended (--frames or a quit)\n";

    if (finalShot) {
        // The request comes after the loop has ended, so one more frame is run to serve it, beyond
        // any --frames count.
        runtime.RequestScreenshot(*finalShot);
        runtime.RunFrame();
    }
    // The runtime quits while the HTTP client and graphics are still current. The current pointers
    // are cleared afterwards because they refer to locals of this method.
    runtime.Quit();
    http.Shutdown();
    engine::HttpClient::SetCurrent(nullptr);
    engine::Graphics::SetCurrent({});

    // The runner has logged the failed step (stderr and the log file) already.
    if (script && script->Failed()) return 2;
    for (const auto& file : runtime.FailedScreenshots())
        std::cerr << "zolan: the screenshot cannot be written: " << file.string() << "\n";
    // The order sets which code wins: 2 for a failed script or an unwritten screenshot comes
    // before 1 for a bot that stalled or was cut short, or a monkey that stalled.
    if (!runtime.FailedScreenshots().empty()) return 2;
    if (bot && (botCutShort || bot->Result().stalled)) return 1;
    if (monkey && monkey->Stalled()) return 1;
    return 0;
}
