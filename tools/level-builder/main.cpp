// Writes the level database of this version from the word lists in content/words.
//   level-builder --words DIR --out DIR [--seed N] [--tutorial FILE]
// FILE is the tutorial scene's values: the first level is made round its tutorialWord.
#include "game/puzzle/DataHandler.hpp"
#include "game/ui/SceneValues.hpp"
#include "tools/level-builder/LevelBuilder.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

int main(int argc, char** argv)
{
    std::filesystem::path words;
    std::filesystem::path out;
    std::filesystem::path tutorial;
    std::uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--words")
            words = argv[i + 1];
        else if (flag == "--out")
            out = argv[i + 1];
        else if (flag == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (flag == "--tutorial")
            tutorial = argv[i + 1];
    }
    if (words.empty() || out.empty()) {
        std::fprintf(stderr, "usage: level-builder --words DIR --out DIR [--seed N] [--tutorial FILE]\n");
        return 2;
    }

    std::string error;
    const auto lists = WordLists::Load(words, error);
    if (!lists) {
        std::fprintf(stderr, "level-builder: %s\n", error.c_str());
        return 1;
    }
    LevelBuilder builder(*lists, seed);
    const std::string firstWord = tutorial.empty() ? std::string() : SceneValues::Load(tutorial).Text("/tutorialWord");
    if (!tutorial.empty() && firstWord.empty()) {
        std::fprintf(stderr, "level-builder: %s has no tutorialWord\n", tutorial.c_str());
        return 1;
    }
    const auto levels = builder.Build(LevelBuilder::GamePlan(firstWord), error);
    if (levels.empty()) {
        std::fprintf(stderr, "level-builder: %s\n", error.c_str());
        return 1;
    }

    // A fresh file every time, so the same lists and seed give the same bytes.
    std::filesystem::create_directories(out);
    std::filesystem::remove(out / DataHandler::NameDataBase());
    DataHandler::UseFolderInPlace(out);
    std::map<int, int> perSection;
    for (const auto& level : levels) {
        DataHandler::SetLevel(level.sectionIndex, level.levelIndex, level.ToJson());
        ++perSection[level.sectionIndex];
    }
    DataHandler::CloseDataBase();

    std::printf("level-builder: %zu levels in %s\n", levels.size(), (out / DataHandler::NameDataBase()).c_str());
    for (const auto& [section, count] : perSection) std::printf("  section %d: %d levels\n", section, count);
    return 0;
}
