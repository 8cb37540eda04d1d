// A session script: refused with a message or played step by step, never a crash, and no
// number in it can overflow the clock.

#include "tests/fuzz/FuzzInput.hpp"

#include "engine/core/WallClock.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/World.hpp"
#include "engine/script/ScriptRunner.hpp"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::WallClock::SetFixed({2026, 3, 20, 9, 0, 0, 0});
    engine::World world;
    engine::ScriptRunner runner(world, {});
    if (!runner.LoadText(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    for (int frame = 0; frame < 64 && !runner.Finished(); ++frame) {
        runner.Tick();
        engine::Input::BeginFrame();
        world.Step(engine::Clock::FromSeconds(1.0 / 60.0));
        fuzz::Require(engine::WallClock::Now().IsValid(), "the clock left the calendar");
    }
    engine::Input::Reset();
    return 0;
}
