#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The reference backend as a child process on a free port of 127.0.0.1. Its request log
// (one JSON line a request) is read from its stdout. Stopped when the object goes.
class BackendProcess {
public:
    // Extra arguments beside --port 0 --db FILE (faults, seeds, versions).
    BackendProcess(const std::filesystem::path& db, std::vector<std::string> arguments = {});
    ~BackendProcess();
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    bool Started() const { return _port > 0; }
    int Port() const { return _port; }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port); }
    // Every request line so far.
    const std::vector<std::string>& Requests();
    // The paths of the requests so far, in arrival order.
    std::vector<std::string> Paths();

private:
    int _pid = -1;
    int _out = -1;
    int _port = 0;
    std::string _pending;
    std::vector<std::string> _lines;
};

// A finished run of a program.
struct ProcessResult {
    int exitCode = -1;  // -1 when it had to be killed
    double seconds = 0; // wall time
    std::string output; // stdout
};

// Runs the program with the arguments and extra environment variables, waiting at most
// timeoutSeconds. stderr goes to the test's own.
ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment, double timeoutSeconds);

// The built programs beside each other in the build folder.
std::filesystem::path BuiltProgram(const std::string& name);
