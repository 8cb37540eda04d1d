// zolan-backend: the reference backend of the game. `zolan-backend --help` lists its
// options. The first line on stdout is "listening on ADDR:PORT"; every request follows as
// one JSON line.

#include "tools/backend/BackendServer.hpp"
#include "tools/backend/Options.hpp"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <thread>
#include <unistd.h>

// POSIX leaves this declaration to the program; the array ends with a null pointer.
extern char** environ;

namespace {

using Json = nlohmann::ordered_json;

// Gives nothing for a file that cannot be opened, is not valid JSON or holds something other than
// an array. The false turns parse exceptions off, so bad input comes back as a discarded value.
std::optional<Json> ReadJsonArray(const std::string& file)
{
    std::ifstream in(file);
    if (!in) return std::nullopt;
    Json parsed = Json::parse(in, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return std::nullopt;
    return parsed;
}

// A missing field, or one that is not a string, reads as empty, so a seed record with gaps is
// still stored.
std::string Text(const Json& record, const char* name)
{
    const auto found = record.find(name);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Seeds from files: design rows {"Key", "Value"} and adverts as the game reads them.
bool Seed(backend::Storage& storage, const std::string& designFile, const std::string& advertsFile)
{
    // An empty file name means no seed of that kind was asked for and is no error.
    if (!designFile.empty()) {
        const auto rows = ReadJsonArray(designFile);
        if (!rows) return false;
        for (const auto& row : *rows) storage.SetDesignRow("Default", {Text(row, "Key"), Text(row, "Value")});
    }
    if (!advertsFile.empty()) {
        const auto adverts = ReadJsonArray(advertsFile);
        if (!adverts) return false;
        for (const auto& a : *adverts) {
            storage.AddAdvert({Text(a, "Name"), Text(a, "Package"), Text(a, "LinkDownload"), Text(a, "LinkPhoto"),
                               Text(a, "LinkPhotoPortrait"), Text(a, "Category")});
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    auto line = backend::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), environment);
    // A finished run, such as help, prints to stdout with code 0; other codes send the text to
    // stderr.
    if (line.exit) {
        (line.exitCode == 0 ? std::cout : std::cerr) << line.text;
        return line.exitCode;
    }
    auto& settings = line.settings;

    // Signals are taken by one thread, which stops the server cleanly.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Threads inherit the mask of their creator, so this comes before any are started. Otherwise a
    // signal could reach another thread and end the process at once.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a closed connection or pipe then fails with an error instead of killing the
    // process.
    signal(SIGPIPE, SIG_IGN);

    try {
        // Declared before the server, which refers to it, and so destroyed after it.
        const auto storage = backend::OpenStorage(settings.db, settings.dbPool);
        if (!Seed(*storage, settings.designFile, settings.advertsFile)) {
            std::cerr << "zolan-backend: --design and --ads need a readable JSON array\n";
            return 2;
        }
        // Checked here because settings.server is moved away below.
        const bool anywhere = settings.host == "0.0.0.0" || settings.host == "::";
        if (anywhere && settings.server.publicUrl.empty())
            std::cerr << "zolan-backend: listening on every address without --public-url: advert links name 127.0.0.1\n";
        // One write a line and no lock: a line shorter than a pipe's atomic size never mixes
        // with another's.
        backend::BackendServer server(*storage, std::move(settings.server), [](const std::string& line) {
            // write may take only part of the line, so the loop goes on from there. An interrupted
            // call is repeated; after any other failure the rest of the line is dropped.
            for (std::size_t written = 0; written < line.size();) {
                const ssize_t n = ::write(STDOUT_FILENO, line.data() + written, line.size() - written);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) return;
                written += static_cast<std::size_t>(n);
            }
        });
        std::string error;
        const int bound = server.Bind(settings.host, settings.port, error);
        if (bound <= 0) {
            std::cerr << "zolan-backend: cannot listen on " << settings.host << ":" << settings.port << ": " << error << "\n";
            return 1;
        }
        // A colon in the host means IPv6, which needs brackets before the port: "::1" with port
        // 8080 prints as "[::1]:8080".
        const bool v6 = settings.host.find(':') != std::string::npos;
        // Prints the port Bind returned, and endl flushes it so that a program reading the pipe
        // sees it at once.
        std::cout << "listening on " << (v6 ? "[" + settings.host + "]" : settings.host) << ":" << bound << std::endl;
        std::thread watcher([&server, signals] {
            int taken = 0;
            sigwait(&signals, &taken);
            server.Stop();
        });
        // Not joined, since sigwait may never return if Listen ends without a signal.
        watcher.detach();
        return server.Listen() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "zolan-backend: " << e.what() << "\n";
        return 1;
    }
}
