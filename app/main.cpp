// zolan: the game's entry point. Reads the command line and settings, sets up the
// per-user data folder, then runs the frame loop in a window or headless.
#include "app/CommandLine.hpp"
#include "app/FreshStart.hpp"
#include "app/InstalledContent.hpp"
#include "app/Session.hpp"

#include "game/backend/GameCenterManager.hpp"
#include "game/rewards/kit/RewardContent.hpp"
#include "game/story/StoryContent.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/platform/App.hpp"
#include "engine/platform/LogFile.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/settings/Settings.hpp"

#include <SDL.h>

#include <cstdio>
#include <iostream>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

std::filesystem::path DefaultContentFolder(const char* argv0)
{
    // The build puts content/ next to the executable.
    std::error_code ignored;
    const auto exe = std::filesystem::canonical("/proc/self/exe", ignored);
    const auto base = exe.empty() ? std::filesystem::path(argv0).parent_path() : exe.parent_path();
    return base / "content";
}

int Fail(const std::string& message)
{
    std::cerr << "zolan: " << message << "\n";
    return 2;
}

// One line per fault on stderr; 0 when the content is sound.
int CheckContent(const std::filesystem::path& content)
{
    const StoryContent story = StoryContent::Load(content);
    for (const ContentFault& fault : story.faults) std::cerr << fault.Line() << "\n";
    const RewardContent::Problems rewards = RewardContent::CheckAll(content);
    for (const ContentFault& fault : rewards.faults) std::cerr << fault.Line() << "\n";
    if (!story.IsSound() || !rewards.Ok()) return 2;
    std::cout << "content is sound: " << story.narratives.size() << " narratives\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // Pictures are decoded in large buffers, some on worker threads: a fixed threshold keeps
    // each one in its own mapping, given back when freed, instead of lingering in a thread's
    // heap (glibc otherwise raises the threshold after the first such free).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    CommandLine options;
    if (auto error = CommandLine::Parse({argv + 1, argv + argc}, options)) {
        std::cerr << *error;
        return 2;
    }
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "zolan " << engine::App::Version() << "\n";
        return 0;
    }

    const auto content = options.contentDir.value_or(DefaultContentFolder(argv[0]));
    if (!std::filesystem::is_directory(content)) return Fail("content folder not found: " + content.string());
    if (options.checkContent) return CheckContent(content);
    if (auto missing = InstalledContent::Missing(content)) return Fail(*missing);
    std::string noDataFolder;
    const auto data = options.dataDir ? *options.dataDir : engine::App::DefaultDataFolder(noDataFolder);
    if (data.empty()) return Fail("no per-user data folder is known (" + noDataFolder + "); give --data-dir");
    if (options.fresh) {
        FreshStart::Result fresh;
        if (auto error = FreshStart::EmptyGameFiles(data, fresh)) return Fail(*error);
        if (!fresh.kept.empty())
            std::cerr << "zolan: --fresh left " << fresh.kept.size() << " entries that are not the game's in " << data.string()
                      << ", e.g. " << fresh.kept.front().filename().string() << "\n";
    }
    if (!engine::Files::MakeFolders(data)) return Fail("data folder cannot be made: " + data.string());
    // The store holds the player's backend key: the game's files are for the user alone.
    FreshStart::MakePrivate(data);

    engine::App::Configure({data, content});
    engine::OpenLogFile(data / FreshStart::kLogFile);

    engine::Settings settings(SessionSecretSettings());
    const auto settingsFile = options.settingsFile.value_or(engine::Settings::DefaultFile(content));
    if (options.settingsFile || std::filesystem::exists(settingsFile))
        if (auto error = settings.LoadFile(settingsFile)) return Fail(*error);
    engine::Settings::SetCurrent(&settings);

    if (options.seed) engine::Random::Seed(*options.seed);
    if (options.now) {
        const auto when = engine::DateTime::ParseIso(*options.now);
        if (!when) return Fail("--now needs YYYY-MM-DDTHH:MM:SS, got \"" + *options.now + "\"");
        engine::WallClock::SetFixed(*when);
    }

    // Never fails: a store that cannot be written or read is played from memory.
    engine::Preferences::Open(data / FreshStart::kPreferencesFile);

    Session session(options, settings);
    const int code = session.Run();
    if (options.dumpPrefs) {
        // The backend key is masked as the log masks it, even when this run never used it.
        engine::Log::AddSecret(engine::Preferences::GetString(ZelvoTool::Server::GameCenterManager::kKeyPreference));
        std::cout << engine::Log::Mask(engine::Preferences::DumpJson()) << std::endl;
    }
    engine::Preferences::Close();
    engine::Settings::SetCurrent(nullptr);
    return code;
}
