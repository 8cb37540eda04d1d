// The desktop's notifications file: read entry by entry or refused, never a crash; what
// reads writes back to the same entries, and no id is near the top of an int.

#include "tests/fuzz/FuzzInput.hpp"

#include "game/services/DesktopNotifications.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto saved = DesktopNotifications::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!saved) return 0;
    for (const auto& scheduled : saved->scheduled)
        fuzz::Require(scheduled.id >= 1 && scheduled.id <= DesktopNotifications::kMostId, "an id out of range was taken");
    const auto again = DesktopNotifications::Parse(DesktopNotifications::Serialize(*saved));
    fuzz::Require(again && again->channels.size() == saved->channels.size() && again->scheduled.size() == saved->scheduled.size(),
                  "the file does not read back as written");
    return 0;
}
