/*
 * Owns the renderer and the world, starts and stops SDL for them, and drives the game frame by
 * frame. Start must succeed before Run or RunFrame, which use the renderer and the world
 * unchecked. Each frame pumps SDL events into Input and into the world's focus and pause messages,
 * then steps the world, handing it a callback that draws. A windowed frame is presented only when
 * its drawing differs from the last one compared or something forces it, and Run sleeps off the
 * time left in the frame.
 */
#include "engine/app/Runtime.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/World.hpp"

#include <SDL.h>

#include <algorithm>

namespace engine {

Runtime::Runtime(Options options) : _options(std::move(options)) {}

// The world goes first, while the renderer still exists, and the renderer before SDL, on which it
// rests. _sdlStarted keeps the quit paired with a successful init.
Runtime::~Runtime()
{
    _world.reset();
    _renderer.reset();
    if (_sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

bool Runtime::Start()
{
    // SDL reads the hint while starting video, so it has to be set before the init.
    if (_options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        _error = std::string("SDL cannot start: ") + SDL_GetError();
        return false;
    }
    // Set before the renderer is made, so the destructor shuts SDL down even when Start fails
    // further on.
    _sdlStarted = true;
    if (!_options.headless) {
        _renderer = Renderer::CreateWindowed(_options.title, _options.width, _options.height);
        if (!_renderer) {
            _error = "no window can be opened";
            return false;
        }
    } else {
        _renderer = Renderer::CreateOffscreen(_options.width, _options.height);
        if (!_renderer) {
            _error = "no offscreen renderer can be made";
            return false;
        }
    }
    Camera::SetScreenSize(_renderer->Width(), _renderer->Height());
    _world = std::make_unique<World>();
    // Taken last, so the time spent opening the window does not count into the first frame.
    _lastCounter = SDL_GetPerformanceCounter();
    return true;
}

// Windowed time is measured from the previous call and capped: a half-second stall advances the
// game by only 0.1 s. The max keeps a frame rate of 0 from dividing by zero.
Clock::Ticks Runtime::NextFrameDelta()
{
    const Clock::Ticks frame = Clock::kTicksPerSecond / std::max(1, _options.framesPerSecond);
    // Headless runs use a fixed frame time so runs repeat exactly.
    if (_options.headless) return frame;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - _lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    _lastCounter = now;
    // A long stall (dragging the window, a breakpoint) counts as a short frame.
    return std::min(Clock::FromSeconds(seconds), Clock::FromSeconds(0.1));
}

void Runtime::PumpEvents()
{
    // A phone shows its keyboard only while a text field is open.
    const bool typing = SDL_IsTextInputActive() == SDL_TRUE;
    if (Input::WantsText() && !typing) SDL_StartTextInput();
    if (!Input::WantsText() && typing) SDL_StopTextInput();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: _quitRequested = true; break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report touches as mouse events marked SDL_TOUCH_MOUSEID. They are
            // dropped here because the finger cases move the pointer themselves, and a tap would
            // otherwise count twice.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                Input::QueuePointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                Input::QueuePointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::QueuePointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come as fractions of the window: 0.5 across a screen 1080 wide is
            // 540.
            const Vec2 p{e.tfinger.x * static_cast<float>(Camera::ScreenWidth()),
                         e.tfinger.y * static_cast<float>(Camera::ScreenHeight())};
            const int id = static_cast<int>(e.tfinger.fingerId);
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            Input::QueueTouch(id, phase, p);
            // The first finger also drives the pointer, as on a phone.
            if (id == 0 || SDL_GetNumTouchFingers(e.tfinger.touchId) <= 1) {
                if (phase == TouchPhase::Began)
                    Input::QueuePointerDown(p);
                else if (phase == TouchPhase::Ended)
                    Input::QueuePointerUp(p);
                else
                    Input::QueuePointerMove(p);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            // What the window showed may be gone (covered, resized, restored).
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                _mustRedraw = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocus(false);
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) SetPaused(false);
            break;
        case SDL_KEYDOWN:
            // Holding the key sends a single back, while a held backspace goes on erasing through
            // the key repeats.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_AC_BACK || e.key.keysym.sym == SDLK_ESCAPE)) Input::QueueBack();
            if (e.key.keysym.sym == SDLK_BACKSPACE) Input::QueueErase();
            break;
        case SDL_TEXTINPUT: Input::QueueText(e.text.text); break;
        // A phone's app life. SDL holds the pause until these are read, so this is the
        // last chance to save before the system may end the app unasked.
        case SDL_APP_WILLENTERBACKGROUND:
            // The save comes last so that preferences the world changes on losing focus or pausing
            // are written too.
            SetFocus(false);
            SetPaused(true);
            SaveNow("going to the background");
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            SetFocus(true);
            _mustRedraw = true;
            break;
        case SDL_APP_TERMINATING:
            // The world hears of the quit before the save, so preferences it changes in answer are
            // included.
            Quit();
            SaveNow("the system ends the app");
            _quitRequested = true;
            break;
        case SDL_APP_LOWMEMORY: SaveNow("memory is low"); break;
        default: break;
        }
    }
}

void Runtime::SetFocus(bool hasFocus)
{
    // Several SDL events can report the same change, so the world is told only when the value
    // really flips.
    if (_focused == hasFocus) return;
    _focused = hasFocus;
    _world->SendFocus(hasFocus);
}

void Runtime::SetPaused(bool paused)
{
    if (_paused == paused) return;
    _paused = paused;
    _world->SendPause(paused);
}

void Runtime::SaveNow(const char* why)
{
    if (!Preferences::Flush()) Log::Warning(std::string("the preferences could not all be saved, ") + why);
}

void Runtime::RunFrame()
{
    if (beforeFrame) beforeFrame();
    PumpEvents();
    Camera::SetScreenSize(_renderer->Width(), _renderer->Height());
    Input::BeginFrame();
    _world->Step(NextFrameDelta(), [this] {
        // Headless frames nobody looks at are not drawn: the software renderer costs far
        // more than the game itself.
        if (_options.headless && !_screenshot) return;
        if (!_screenshot && !ChangedSinceLastDrawn()) return;
        _renderer->Clear(_options.background);
        if (draw) draw();
        // Saved before Present, since SDL does not promise to keep the back buffer's contents
        // after it. The reset makes the request good for one frame.
        if (_screenshot) {
            SaveScreenshot(*_screenshot);
            _screenshot.reset();
        }
        _renderer->Present();
        ++_drawnFrames;
    });
}

// A window keeps showing the last frame presented, so a frame that would draw exactly the
// same is skipped (an idle game then only sleeps to the next frame's deadline).
bool Runtime::ChangedSinceLastDrawn()
{
    // Makes the same calls as the real drawing to get their signature, so draw can run twice in
    // one frame and must give the same result both times.
    _renderer->BeginSignature();
    _renderer->Clear(_options.background);
    if (draw) draw();
    const std::uint64_t signature = _renderer->EndSignature();
    const bool changed = _mustRedraw || !_lastSignature || signature != *_lastSignature;
    _lastSignature = signature;
    _mustRedraw = false;
    return changed;
}

// Without maxFrames it runs until a quit is requested or keepRunning returns false; both take
// effect once the frame under way is finished.
void Runtime::Run(std::optional<long> maxFrames)
{
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    long frames = 0;
    while (!_quitRequested && (!maxFrames || frames < *maxFrames)) {
        const std::uint64_t begin = SDL_GetPerformanceCounter();
        RunFrame();
        ++frames;
        if (keepRunning && !keepRunning()) break;
        if (!_options.headless) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - begin) / static_cast<double>(frequency);
            const double budget = 1.0 / std::max(1, _options.framesPerSecond);
            // At 60 frames per second the budget is 16.7 ms, so a frame that took 6 ms sleeps 10,
            // the fraction being cut off. A late frame does not sleep.
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
}

void Runtime::Quit()
{
    if (_quitSent || !_world) return;
    _quitSent = true;
    _world->SendQuit();
}

// A failure, a missing renderer included, is noted in _failedScreenshots as well as returned.
bool Runtime::SaveScreenshot(const Path& file)
{
    if (!_renderer) {
        _failedScreenshots.push_back(file);
        return false;
    }
    const bool ok = _renderer->SavePng(file);
    if (ok)
        Log::Info("screenshot written: " + file.string());
    else
        _failedScreenshots.push_back(file);
    return ok;
}

} // namespace engine
