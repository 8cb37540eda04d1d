#pragma once

#include "game/common/ContentFault.hpp"
#include "game/house/HouseModel.hpp"

#include "engine/platform/Files.hpp"

#include <string>
#include <string_view>

// Reads the house (content/house/house.json; format in content/house/README.md).
struct HouseContent {
    HouseModel house;
    ContentFaults faults;
};

namespace HouseLoader {

inline constexpr const char* kFile = "house/house.json";

HouseContent Load(const engine::Path& contentFolder);
HouseContent Parse(std::string_view text, std::string fileName = kFile);
// Faults of the house on its own: duplicate rooms, pieces or covers, missing pictures of a
// piece's states, blocked points outside their room.
void Check(const HouseModel& house, const std::string& fileName, ContentFaults& faults);

} // namespace HouseLoader
