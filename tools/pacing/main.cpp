// Prints, for each job of the story, the level at which a typical player can pay it.
//   pacing --content DIR [--check TABLE]   (with --check: exit 1 when the story breaks the table)
#include "tools/pacing/Pacing.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    std::filesystem::path content;
    std::filesystem::path table;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--content")
            content = argv[i + 1];
        else if (flag == "--check")
            table = argv[i + 1];
    }
    if (content.empty()) {
        std::fprintf(stderr, "usage: pacing --content DIR [--check TABLE]\n");
        return 2;
    }
    const NarrativeContent story = NarrativeLoader::Load(content);
    if (!story.faults.empty()) {
        std::fprintf(stderr, "pacing: the story does not load (zolan --check-content tells why)\n");
        return 2;
    }
    const std::vector<JobPace> jobs = PlayForward(story, LoadEconomy(content), LoadChapterStarts(content));
    if (table.empty()) {
        std::fputs(PacingTable(jobs, LoadEconomy(content)).c_str(), stdout);
        return 0;
    }
    std::ifstream in(table);
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<std::string> faults = PacingFaults(jobs, PromisedLevels(text.str()));
    for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
    return faults.empty() ? 0 : 1;
}
