#pragma once
// The game assembled in-process as a headless session does it, for benchmarks that time
// one piece of a running game (a drawn frame, entering the puzzle).

#include "game/scenes/GameScenes.hpp"

#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/app/Runtime.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/draw/Graphics.hpp"
#include "engine/input/Input.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/platform/App.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/World.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/text/FontLibrary.hpp"
#include "engine/text/TextRenderer.hpp"
#include "engine/ui/DrawList.hpp"
#include "engine/ui/UiRect.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

namespace bench {

// The build folder, where the game, its content and these benchmarks live.
inline std::filesystem::path BuildFolder()
{
    return ZOLAN_BUILD_DIR;
}

// A data folder of its own, removed at the end.
class TempFolder {
public:
    TempFolder() : _path(std::filesystem::temp_directory_path() / ("zolan-bench-" + std::to_string(std::random_device{}())))
    {
        std::filesystem::create_directories(_path);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

class GameHarness {
public:
    // An empty backend address plays offline.
    explicit GameHarness(int width = 1080, int height = 1920, const std::string& backendAddress = "")
        : _runtime([&] {
              engine::Runtime::Options o;
              o.headless = true;
              o.width = width;
              o.height = height;
              return o;
          }())
    {
        engine::App::Configure({_data.Path(), BuildFolder() / "content"});
        engine::Settings::SetCurrent(&_settings);
        engine::Preferences::Open(_data.Path() / "Preferences.s3db");
        if (!_runtime.Start()) throw std::runtime_error(_runtime.Error());
        _audio.emplace(engine::AudioSettings::Headless());
        _http = std::make_unique<engine::HttpClient>(backendAddress);
        engine::HttpClient::SetCurrent(_http.get());
        _text = std::make_unique<engine::TextRenderer>(*_runtime.GetRenderer(), _fonts);
        engine::Graphics::SetCurrent({_runtime.GetRenderer(), &_sprites, &_fonts, _text.get()});
        _animations.LoadFolder(engine::App::StreamingAssetsPath() / "animations");
        _animations.LoadFolder(engine::App::StreamingAssetsPath() / "animations" / "puzzle");
        GameScenes::Options options;
        options.animations = &_animations;
        options.headless = true;
        options.sceneValues = engine::App::StreamingAssetsPath() / "scenes";
        GameScenes::Install(World(), options);
        // What a session does before each frame: web requests and the sound clock move on.
        _runtime.beforeFrame = [this] {
            _http->Poll();
            _audio->Advance(World().GetClock().UnscaledDeltaTime());
        };
    }
    ~GameHarness()
    {
        _runtime.Quit();
        _http->Shutdown();
        engine::HttpClient::SetCurrent(nullptr);
        engine::Graphics::SetCurrent({});
        engine::Preferences::Close();
        engine::Settings::SetCurrent(nullptr);
    }

    engine::World& World() { return _runtime.GetWorld(); }
    engine::Renderer& Renderer() { return *_runtime.GetRenderer(); }

    // Frames of the game, not drawn.
    void Run(int frames) { _runtime.Run(frames); }
    // One frame as a session runs it: the network polled, then the world stepped.
    void NetworkFrame()
    {
        _http->Poll();
        _runtime.RunFrame();
    }
    // Steps frames until the named object is active (the main scene takes input then).
    bool RunUntilActive(const std::string& name, int maxFrames = 600)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (auto* object = World().FindObject(name); object && object->ActiveInHierarchy()) return true;
            _runtime.RunFrame();
        }
        return false;
    }
    // A press and release on the centre of a named interface object.
    void Tap(const std::string& name)
    {
        auto* object = World().FindObject(name);
        auto* rect = object ? object->GetComponent<engine::UiRect>() : nullptr;
        if (!rect) throw std::runtime_error("no control named " + name);
        const engine::Vec2 p = rect->ScreenRect().Center();
        engine::Input::QueuePointerDown(p);
        _runtime.RunFrame();
        engine::Input::QueuePointerUp(p);
        _runtime.RunFrame();
    }
    // What the window shows each frame: the clear and the whole draw list.
    void DrawFrame()
    {
        Renderer().Clear({74, 49, 40, 255});
        _drawList.Draw(World());
        Renderer().Present();
    }

private:
    TempFolder _data;
    engine::Settings _settings;
    // Made before the runtime and opened after it: the world's audio sources go first.
    std::optional<engine::AudioDevice> _audio;
    engine::Runtime _runtime;
    std::unique_ptr<engine::HttpClient> _http;
    engine::FontLibrary _fonts;
    std::unique_ptr<engine::TextRenderer> _text;
    engine::SpriteLibrary _sprites;
    engine::AnimatorControllerLibrary _animations;
    engine::DrawList _drawList;
};

} // namespace bench
