// Reads the level database back through the level store and checks every level, the rules
// between levels and the word lists, then prints the figures of the game.
//   level-check --words DIR --db DIR [--min-levels N] [--tutorial FILE]   (exit 1 when a rule breaks)
// FILE is the tutorial scene's values, whose tutorialWord the first level must hold.
#include "game/puzzle/DataHandler.hpp"
#include "game/ui/SceneValues.hpp"
#include "tools/level-check/Figures.hpp"
#include "tools/level-check/LevelCheck.hpp"
#include "tools/level-check/ListCheck.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    std::filesystem::path words;
    std::filesystem::path db;
    std::filesystem::path tutorial;
    std::size_t minLevels = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--words")
            words = argv[i + 1];
        else if (flag == "--db")
            db = argv[i + 1];
        else if (flag == "--min-levels")
            minLevels = std::strtoull(argv[i + 1], nullptr, 10);
        else if (flag == "--tutorial")
            tutorial = argv[i + 1];
    }
    if (words.empty() || db.empty()) {
        std::fprintf(stderr, "usage: level-check --words DIR --db DIR [--min-levels N] [--tutorial FILE]\n");
        return 2;
    }
    std::string error;
    const auto lists = WordLists::Load(words, error);
    if (!lists) {
        std::fprintf(stderr, "level-check: %s\n", error.c_str());
        return 1;
    }
    if (!std::filesystem::exists(db / DataHandler::NameDataBase())) {
        std::fprintf(stderr, "level-check: no %s in %s\n", DataHandler::NameDataBase().c_str(), db.c_str());
        return 1;
    }
    DataHandler::UseFolderInPlace(db);
    const LevelCheck check(*lists);
    std::vector<GameLevel> levels;
    auto problems = check.CheckStore(&levels);
    DataHandler::CloseDataBase();
    for (auto more : {check.CheckGame(levels), CheckInflections(*lists), CheckKinds(*lists)})
        problems.insert(problems.end(), more.begin(), more.end());
    if (!tutorial.empty()) {
        const std::string word = SceneValues::Load(tutorial).Text("/tutorialWord");
        const auto more = word.empty() ? std::vector<std::string>{tutorial.string() + " has no tutorialWord"}
                                       : check.CheckTutorial(levels, word);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    if (levels.size() < minLevels)
        problems.push_back(std::to_string(levels.size()) + " levels, fewer than " + std::to_string(minLevels));

    std::printf("%s", LevelFigures(levels, *lists).c_str());
    for (const auto& problem : problems) std::fprintf(stderr, "level-check: %s\n", problem.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "level-check: %zu problem(s)\n", problems.size());
        return 1;
    }
    std::printf("level-check: every level is sound and every rule holds\n");
    return 0;
}
