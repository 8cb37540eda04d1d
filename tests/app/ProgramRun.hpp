#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The game program run as a shell would run it: its exit code and what it printed.
struct ProgramRun {
    int code = -1;
    std::string output; // stdout and stderr together

    static ProgramRun Of(const std::string& arguments, const std::filesystem::path& scratch)
    {
        const auto log = scratch / "program-output.txt";
        const std::string command = std::string("'") + ZOLAN_PROGRAM + "' " + arguments + " > '" + log.string() + "' 2>&1";
        ProgramRun run;
        const int status = std::system(command.c_str());
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(log);
        run.output.assign(std::istreambuf_iterator<char>(in), {});
        return run;
    }
};
