#pragma once

#include "engine/core/Clock.hpp"
#include "engine/platform/Files.hpp"
#include "engine/render/Color.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;
class Renderer;

// The run loop: SDL events into input, one World step a frame, drawing into a
// window or an offscreen surface, screenshots after the draw.
class Runtime {
public:
    struct Options {
        bool headless = false;
        int width = 540;
        int height = 960;
        std::string title = "Zolan";
        int framesPerSecond = 60;
        // What shows where the scene does not reach (a window of another shape).
        Color background{74, 49, 40, 255};
    };

    explicit Runtime(Options options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // SDL, the renderer (window or offscreen) and the world. False with Error() when it cannot start.
    bool Start();
    const std::string& Error() const { return _error; }
    bool Headless() const { return _options.headless; }

    World& GetWorld() { return *_world; }
    Renderer* GetRenderer() { return _renderer.get(); }

    // Called before input is sampled each frame (scripts feed input here).
    std::function<void()> beforeFrame;
    // Draws the world into the renderer.
    std::function<void()> draw;
    // Runs once a frame after drawing; returning false ends the loop.
    std::function<bool()> keepRunning;

    void RequestScreenshot(Path file) { _screenshot = std::move(file); }
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // Runs frames until quit, window close, keepRunning false, or maxFrames frames.
    void Run(std::optional<long> maxFrames);
    void RunFrame();
    // Quit handlers of every live component, once.
    void Quit();
    // Writes the current frame to a PNG; false when there is nothing to read.
    bool SaveScreenshot(const Path& file);
    // Frames really drawn and presented (a window skips frames that would look the same).
    long DrawnFrames() const { return _drawnFrames; }
    // Screenshots asked for that could not be written.
    const std::vector<Path>& FailedScreenshots() const { return _failedScreenshots; }

private:
    void PumpEvents();
    // The focus and pause handlers hear each change once, whichever events report it.
    void SetFocus(bool hasFocus);
    void SetPaused(bool paused);
    // Writes what the preferences store holds back: the system may end a background app unasked.
    static void SaveNow(const char* why);
    Clock::Ticks NextFrameDelta();
    bool ChangedSinceLastDrawn();

    Options _options;
    std::unique_ptr<World> _world;
    std::unique_ptr<Renderer> _renderer;
    std::optional<Path> _screenshot;
    std::vector<Path> _failedScreenshots;
    bool _quitRequested = false;
    bool _quitSent = false;
    std::optional<bool> _focused;
    std::optional<bool> _paused;
    bool _sdlStarted = false;
    std::uint64_t _lastCounter = 0;
    std::optional<std::uint64_t> _lastSignature;
    bool _mustRedraw = false;
    long _drawnFrames = 0;
    std::string _error;
};

} // namespace engine
