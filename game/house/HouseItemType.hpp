#pragma once

#include <cstdint>

// What a job does to a piece: Repair swaps its broken state for the repaired one, Replace
// gives it one of its new looks.
enum class HouseItemType : std::int32_t { None = 0, Repair = 1, Replace = 2 };
