#pragma once

#include "engine/core/Math.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Button;
class ScriptRunner;
class World;
} // namespace engine
struct Quest;

// A bot that plays puzzle levels as a player would, through the same input queue as a
// session script: it presses the start button, traces the answers on the wheel (now and
// then an extra word, a wrong word, and a hint when the hint buttons are there), claims a
// full jar, collects the level's reward and goes back to the puzzle, until it has played
// the levels asked for and the last reward has landed. On the way it takes the daily and
// new-year gifts, collects the free hints and the shop's coins, and passes the rating prompt.
// Between levels it plays the story: skips dialogues, waits for walks and camera moves,
// follows the tutorial's hand and pays every job it can afford, taking the free look.
class AutoPlayer {
public:
    struct Summary {
        int levelsPlayed = 0;
        int levelNumber = 0;
        std::uint32_t coins = 0;
        std::uint32_t money = 0;
        int extraWords = 0;
        int hintsUsed = 0;
        long frames = 0;
        bool stalled = false;
        // Where the story stands: its place and the jobs done on the house.
        int narrativeIndex = 0;
        int eventIndex = 0;
        int jobsDone = 0;
        // The jobs this session finished: for each chapter the level after which its last
        // one was paid (0: none this session), and the most levels between two of them.
        std::vector<int> chapterLastJobLevels;
        int longestWait = 0;
    };

    AutoPlayer(engine::World& world, int levels);
    ~AutoPlayer();

    // Once a frame, before input is sampled.
    void Tick();
    // The levels are played and paid, or the game stopped answering.
    bool Done() const { return _done; }
    Summary Result() const;
    // The summary as one JSON line.
    std::string SummaryJson() const;

private:
    void Decide();
    void DecideInPuzzle();
    // The reward panels of the story half: takes what they offer and closes them. True
    // when it acted.
    bool DecideRewards();
    // The story half's jobs: their panels, the quest panel and its badge. True when it acted.
    bool DecideJobPanels();
    bool DecideQuests();
    // Where the game stands, for the line that says the bot stalled.
    std::string Where() const;
    void PlanLevel();
    void Tap(engine::Vec2 screen);
    void TapObject(const std::string& name);
    void TapButton(const engine::Button* button);
    void TraceWord(const std::string& word);
    void Run(const std::string& steps);
    void NoteLastTrace();
    // A job the bot had under way is now done: the level it was paid after.
    void NoteJobs();
    std::string WrongWord() const;

    engine::World& _world;
    std::unique_ptr<engine::ScriptRunner> _runner;
    int _levels;
    int _levelsPlayed = 0;
    int _levelsAtLastLook = 0;
    double _lastLevelEndedAt = -1;
    std::pair<int, int> _storyAtLastLook{-1, -1}; // the story moving is progress too
    const Quest* _jobUnderWay = nullptr;
    struct JobDone {
        std::string questName;
        int level = 0;
    };
    std::vector<JobDone> _jobsDone;
    int _firstLevel = -1; // levels behind the player when the session began
    int _extraWords = 0;
    int _hintsUsed = 0;
    int _hintsThisLevel = 0;
    long _frames = 0;
    bool _done = false;
    bool _stalled = false;
    double _mainSceneAt = -1; // game time when the loading scene was over
    static constexpr int kLoadingSceneIndex = 0;
    bool _tracePending = false;
    bool _collecting = false; // the end panel's collect was pressed
    double _storySince = -1;  // game seconds when the story came back after the last level
    int _plannedLevel = 0;
    std::vector<std::string> _extrasToTry;
    bool _wrongToTry = false;
    bool _hintToTry = false;
};
