#pragma once

#include "engine/scene/Routine.hpp"

#include <string>
#include <vector>

class BoardBuilder;
class PlaceManager;

// One word of the board: its text (first letter first) and its tiles in the same order.
class GroupPlace {
public:
    std::string text;
    int count = 0;     // tiles handled by the last reveal
    bool show = false; // the word counts as found
    std::vector<PlaceManager*> places;

    // A found answer: its letters fly from the wheel into the tiles one after another.
    engine::Routine Show(BoardBuilder& board);
    // A repeat (or a word filled by other reveals): the tiles shake in turn.
    engine::Routine ShowAgain();
    // Restoring a found word on resume: the tiles show at once, one after another.
    engine::Routine ShowLast(BoardBuilder& board);
};
