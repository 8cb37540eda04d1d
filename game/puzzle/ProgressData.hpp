#pragma once

#include "game/puzzle/GameLevel.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Progress through the level in play. The fields, in this order, are the keys of its
// saved JSON form.
struct Data {
    std::vector<std::string> answers;           // answer words not yet found
    std::vector<std::string> extraWords;        // extra words not yet found
    std::vector<std::string> extraWordsFounded; // extra words found in this level
    std::vector<std::string> findedAnswers;     // answer words found, in the order found
    std::vector<std::int32_t> hints;            // tile numbers revealed by hints, in order
    std::vector<bool> Stars;                    // the level's coin flags, cleared on reveal

    // A fresh record for a level whose texts already use Persian yeh and single bars.
    // An answer is a piece of ValidWords that shares at least three letters with the wheel.
    static Data FromLevel(const GameLevel& level);

    // The saved record when it belongs to the level whose fresh record is given; else the
    // fresh record with the saved finds, hints and coin flags that still fit, and what did
    // not fit in `mended` (empty when the saved record fitted as it was).
    static Data Fitted(const Data& saved, Data fresh, const GameLevel& level, std::string& mended);

    std::string ToJson() const;
    // None when the text is not a JSON object; mistyped fields keep their defaults.
    static std::optional<Data> FromJson(std::string_view text);

    bool operator==(const Data&) const = default;
};
