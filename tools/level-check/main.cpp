// Reads the level database back through the level store and checks every level.
//   level-check --words DIR --db DIR     (exit 1 when a level fails)
#include "game/puzzle/DataHandler.hpp"
#include "tools/level-check/LevelCheck.hpp"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    std::filesystem::path words;
    std::filesystem::path db;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--words") words = argv[i + 1];
        else if (flag == "--db") db = argv[i + 1];
    }
    if (words.empty() || db.empty()) {
        std::fprintf(stderr, "usage: level-check --words DIR --db DIR\n");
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
    const auto problems = LevelCheck(*lists).CheckStore();
    DataHandler::CloseDataBase();
    for (const auto& problem : problems) std::fprintf(stderr, "level-check: %s\n", problem.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "level-check: %zu problem(s)\n", problems.size());
        return 1;
    }
    std::printf("level-check: every level is sound\n");
    return 0;
}
