// zolan-backend: a reference backend for the game, on 127.0.0.1 only.
//   zolan-backend --port N --db FILE [--files DIR] [--design ROWS.json] [--ads ADVERTS.json]
//                 [--latest VERSION] [--minimum VERSION] [--fault PATH=KIND]...
// The game token and registration code come from ZOLAN_GAME_TOKEN and
// ZOLAN_REGISTRATION_CODE (or --game-token / --registration-code). The first line on
// stdout is "listening on 127.0.0.1:PORT"; every request follows as one JSON line.

#include "tools/backend/BackendServer.hpp"
#include "tools/backend/SqliteStorage.hpp"

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <thread>

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kUsage =
    "usage: zolan-backend --port N --db FILE [--files DIR] [--design ROWS.json] [--ads ADVERTS.json]\n"
    "                     [--latest VERSION] [--minimum VERSION] [--game-token T] [--registration-code C]\n"
    "                     [--fault PATH=state:N|late:SECONDS|never|error|malformed|huge]...\n";

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::optional<Json> ReadJsonArray(const std::string& file)
{
    std::ifstream in(file);
    if (!in) return std::nullopt;
    Json parsed = Json::parse(in, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return std::nullopt;
    return parsed;
}

std::string Text(const Json& record, const char* name)
{
    const auto found = record.find(name);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Seeds from files: design rows {"Key", "Value"} and adverts as the game reads them.
bool Seed(backend::Storage& storage, const std::string& designFile, const std::string& advertsFile)
{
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
    int port = -1;
    std::string db, designFile, advertsFile;
    backend::ServerOptions options;
    options.gameToken = Environment("ZOLAN_GAME_TOKEN");
    options.registrationCode = Environment("ZOLAN_REGISTRATION_CODE");
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (i + 1 >= argc) {
            std::cerr << "zolan-backend: " << arg << " needs a value\n" << kUsage;
            return 2;
        }
        const std::string value = argv[++i];
        if (arg == "--port")
            port = std::atoi(value.c_str());
        else if (arg == "--db")
            db = value;
        else if (arg == "--files")
            options.files = value;
        else if (arg == "--design")
            designFile = value;
        else if (arg == "--ads")
            advertsFile = value;
        else if (arg == "--latest")
            options.latestVersion = value;
        else if (arg == "--minimum")
            options.minimumVersion = value;
        else if (arg == "--game-token")
            options.gameToken = value;
        else if (arg == "--registration-code")
            options.registrationCode = value;
        else if (arg == "--fault") {
            if (auto error = options.faults.Add(value)) {
                std::cerr << "zolan-backend: " << *error << "\n";
                return 2;
            }
        } else {
            std::cerr << "zolan-backend: unknown option " << arg << "\n" << kUsage;
            return 2;
        }
    }
    if (port < 0 || port > 65535 || db.empty()) {
        std::cerr << kUsage;
        return 2;
    }

    // Signals are taken by one thread, which stops the server cleanly.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        backend::SqliteStorage storage(db);
        if (!Seed(storage, designFile, advertsFile)) {
            std::cerr << "zolan-backend: --design and --ads need a readable JSON array\n";
            return 2;
        }
        backend::BackendServer server(storage, std::move(options), std::cout);
        const int bound = server.Bind(port);
        if (bound <= 0) {
            std::cerr << "zolan-backend: cannot listen on 127.0.0.1:" << port << "\n";
            return 1;
        }
        std::cout << "listening on 127.0.0.1:" << bound << std::endl;
        std::thread watcher([&server, signals] {
            int taken = 0;
            sigwait(&signals, &taken);
            server.Stop();
        });
        watcher.detach();
        return server.Listen() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "zolan-backend: " << e.what() << "\n";
        return 1;
    }
}
