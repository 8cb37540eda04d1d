#pragma once

// Which half of the game is active. Idle: the story half with no event playing (the
// player may act); Story: a story event other than a quest is playing; GamePlay: the puzzle.
enum class GameStatus { Idle = 0, Story = 1, GamePlay = 2 };
