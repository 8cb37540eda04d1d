// The analytics queue's database file as the game opens it after a crash or a damaged disk:
// its events read, added to and removed, never a crash; what is read is at most what was
// asked for.

#include "tests/fuzz/FuzzInput.hpp"

#include "game/analytics/AnalyticsQueue.hpp"

#include "engine/platform/Files.hpp"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const engine::Path file = fuzz::ScratchFolder("queue") / AnalyticsQueue::FileName;
    for (const char* companion : {"-wal", "-shm", "-journal"}) engine::Files::Remove(engine::Path(file).concat(companion));
    engine::Files::WriteData(file, std::string(reinterpret_cast<const char*>(data), size));
    AnalyticsQueue queue(file, 8);
    const auto oldest = queue.Oldest(4);
    fuzz::Require(oldest.size() <= 4, "more events than asked for");
    queue.Push(1774000000, R"({"category":"design","event_id":"Fuzz"})");
    queue.Remove(oldest);
    queue.Count();
    queue.NextSessionNumber();
    return 0;
}
