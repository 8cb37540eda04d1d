/*
 * Names an event type by using its enum value as an index into a table.
 */
#include "game/story/StoryEvents.hpp"

#include <array>

namespace {

constexpr std::array<std::string_view, kEventsTypeCount> kNames{
    "None", "Dialogue", "CharacterMovement", "Camera", "Quest", "Function", "Click", "Delay"};

} // namespace

std::string_view EventsTypeName(EventsType type)
{
    // A negative value turns into a huge index, so one bound check covers both ends.
    const auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view();
}
