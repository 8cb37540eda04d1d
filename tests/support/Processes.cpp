/*
 * Starts programs as child processes and collects what they print through a pipe on their stdout.
 * Spawn makes the pipe and the child, and ReadSome moves bytes out of the pipe with a bounded
 * wait. BackendProcess keeps its child running and cuts the stream into lines as tests ask for
 * them, while RunProcess reads until its child ends or time runs out. Each started child is waited
 * for, so none is left as a zombie.
 */
#include "tests/support/Processes.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The pointers lead into the caller's strings, so that vector must stay alive and unchanged while
// the result is used. The closing null is what tells the child where the list ends.
std::vector<char*> Argv(std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

// Starts the program with stdout on a pipe; returns the pid, or -1.
int Spawn(const std::filesystem::path& program, std::vector<std::string> arguments,
          const std::map<std::string, std::string>& environment, int& readEnd)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    auto argv = Argv(all);

    std::vector<std::string> env;
    // Inherited variables that the caller overrides are left out, so each name given by the caller
    // appears once with its new value. An entry with no '=' is compared whole.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const auto name = entry.substr(0, entry.find('='));
        if (!environment.contains(name)) env.push_back(entry);
    }
    for (const auto& [name, value] : environment) env.push_back(name + "=" + value);
    auto envp = Argv(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The write end becomes the child's stdout first; then both original descriptors are closed,
    // so stdout is the child's own hold on the pipe.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // The game logs to its data folder too; its stderr would only bury the test's output.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its copy of the write end. While it stayed open, reading could never
    // report the end of the stream after the child exits.
    close(pipeEnds[1]);
    if (error != 0) {
        close(pipeEnds[0]);
        return -1;
    }
    readEnd = pipeEnds[0];
    return pid;
}

// Appends what the pipe holds now, waiting at most waitMs for the first bytes.
bool ReadSome(int fd, std::string& into, int waitMs)
{
    // One read of at most 64 KB. False stands alike for a timeout, an error and the end of the
    // stream, so callers that must know more ask waitpid.
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0) return false;
    char buffer[65536];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
}

} // namespace

std::filesystem::path BuiltProgram(const std::string& name)
{
    return std::filesystem::path(ZOLAN_BINARY_DIR) / name;
}

BackendProcess::BackendProcess(const std::filesystem::path& db, std::vector<std::string> arguments)
{
    // The fixed options go in front of the caller's. Port 0 lets the system choose a free port,
    // which the child then prints.
    arguments.insert(arguments.begin(), {"--port", "0", "--db", db.string()});
    _pid = Spawn(BuiltProgram("zolan-backend"), arguments, {}, _out);
    if (_pid < 0) return;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (_pending.find('\n') == std::string::npos && Clock::now() < deadline) ReadSome(_out, _pending, 100);
    const auto end = _pending.find('\n');
    if (end == std::string::npos) return;
    const std::string first = _pending.substr(0, end);
    // Whatever followed the first line stays in _pending, so requests logged early are not lost to
    // Requests.
    _pending.erase(0, end + 1);
    const std::string prefix = "listening on 127.0.0.1:";
    if (first.rfind(prefix, 0) == 0) _port = std::atoi(first.c_str() + prefix.size());
}

BackendProcess::~BackendProcess()
{
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        int status = 0;
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        // Asks every 10 ms for up to 5 s whether the child has ended, then kills it. The blocking
        // waitpid after SIGKILL collects it.
        while (waitpid(_pid, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                kill(_pid, SIGKILL);
                waitpid(_pid, &status, 0);
                break;
            }
            usleep(10000);
        }
    }
    if (_out >= 0) close(_out);
}

const std::vector<std::string>& BackendProcess::Requests()
{
    // Never waits: tests call this every frame.
    while (_out >= 0 && ReadSome(_out, _pending, 0)) {}
    // Moves finished lines out and leaves a partial one for the next call: "a\nb\nc" adds "a" and
    // "b" and keeps "c" until its newline arrives.
    for (auto end = _pending.find('\n'); end != std::string::npos; end = _pending.find('\n')) {
        _lines.push_back(_pending.substr(0, end));
        _pending.erase(0, end + 1);
    }
    return _lines;
}

std::vector<std::string> BackendProcess::Paths()
{
    std::vector<std::string> paths;
    const std::string mark = "\"path\":\"";
    for (const auto& line : Requests()) {
        const auto at = line.find(mark);
        if (at == std::string::npos) continue;
        // The path runs from just after the mark to the next quote. The mark has no space after
        // the colon, so the log must be written the same way; lines without it are skipped.
        const auto start = at + mark.size();
        paths.push_back(line.substr(start, line.find('"', start) - start));
    }
    return paths;
}

ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment, double timeoutSeconds)
{
    ProcessResult result;
    const auto start = Clock::now();
    int out = -1;
    const int pid = Spawn(program, arguments, environment, out);
    if (pid < 0) return result;
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
    int status = 0;
    bool finished = false;
    while (!finished) {
        // Reading while the child runs keeps the pipe from filling up, which would block the child
        // and stop it from ever ending. The 20 ms wait also paces the loop.
        ReadSome(out, result.output, 20);
        finished = waitpid(pid, &status, WNOHANG) == pid;
        if (!finished && Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
    }
    // Picks up what was written between the last read and the exit.
    while (ReadSome(out, result.output, 0)) {}
    close(out);
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // A child that was ended by a signal has no exit code, so the result keeps its -1.
    if (finished && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}
