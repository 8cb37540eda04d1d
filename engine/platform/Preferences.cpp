/*
 * Holds every preference in one process-wide Store in memory and passes changes on to a
 * PreferencesFile. Setters and deletions update values, note the change in pending and call Save,
 * while getters read memory only. When a write fails the store enters a failing state, in which
 * Retry reopens the file and rewrites everything from memory until that succeeds. Nothing here
 * locks, so calls must not overlap between threads.
 */
#include "engine/platform/Preferences.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/PreferencesFile.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <deque>

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;
// Spaces out the attempts Save makes while failing; Flush does not wait for it.
constexpr auto RetryGap = std::chrono::seconds(1);

struct Store {
    PreferencesFile file;
    Path path;
    // Set by Preferences::Open even when the file could not be opened, so it can be true while
    // file.IsOpen() is false.
    bool open = false;
    // The truth while the game runs; the file follows it.
    PreferencesFile::Values values;
    // Changes the file has not taken yet.
    PreferencesFile::Changes pending;
    // The file must be emptied before pending is applied.
    bool wipe = false;
    bool failing = false;
    SteadyClock::time_point nextRetry;
    std::deque<Preferences::Notice> notices;
    int batchDepth = 0; // while above 0, changes wait for the outermost batch to end
};

Store& TheStore()
{
    static Store store;
    return store;
}

void StartFailing(Store& store, const std::string& reason)
{
    // Save and Flush test this flag first, so the error and the notice come once for each spell of
    // failure, not with each failed retry.
    store.failing = true;
    store.nextRetry = SteadyClock::now() + RetryGap;
    Log::Error("preferences: cannot save (" + reason + "); the game goes on from memory and tries again");
    store.notices.push_back(Preferences::Notice::CannotSave);
}

// After a failure the file may have been closed, damaged or made read-only: open it
// again and write every value, since memory is what the player has been playing.
bool Retry(Store& store)
{
    // Set before trying, so a failed attempt also starts a new wait.
    store.nextRetry = SteadyClock::now() + RetryGap;
    // Open clears and refills the map it is given. A throwaway one keeps store.values, with its
    // unsaved changes, intact.
    PreferencesFile::Values onFile;
    if (store.file.Open(store.path, onFile, true) == PreferencesFile::Opened::StartedAfresh)
        store.notices.push_back(Preferences::Notice::StartedAfresh);
    PreferencesFile::Changes everything;
    for (const auto& [key, value] : store.values) everything.emplace(key, value);
    // Wiping first also removes keys deleted in memory: if the file holds a and b but values only
    // a, just a remains. When Open failed, Write returns false and the store stays failing.
    if (!store.file.Write(everything, true)) return false;
    store.pending.clear();
    store.wipe = false;
    store.failing = false;
    Log::Info("preferences: saving works again; every value is written");
    return true;
}

void Save(Store& store)
{
    if (!store.open || store.batchDepth > 0) return; // before Open: memory only
    if (store.failing) {
        if (SteadyClock::now() >= store.nextRetry) Retry(store);
        return;
    }
    // Write applies all the changes or none, so pending is cleared only on success and is
    // otherwise still complete.
    if (store.file.Write(store.pending, store.wipe)) {
        store.pending.clear();
        store.wipe = false;
        return;
    }
    StartFailing(store, store.file.LastError());
}

void Put(std::string_view key, Preferences::Value value)
{
    auto& store = TheStore();
    std::string name(key);
    // Keeps one entry per key, so a key set three times in a batch is written once, with its last
    // value. The value is copied here because the next line moves it away.
    store.pending.insert_or_assign(name, value);
    store.values.insert_or_assign(std::move(name), std::move(value));
    Save(store);
}

template <typename T>
T Get(std::string_view key, T defaultValue)
{
    const auto& values = TheStore().values;
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    // A key read as another kind gives the default, as a typed store would.
    const T* value = std::get_if<T>(&found->second);
    // Nothing is converted: after SetInt with 3, GetFloat on that key returns its default, not
    // 3.0.
    return value ? *value : defaultValue;
}

} // namespace

void Preferences::Open(const Path& file)
{
    // Must come before the path changes, so waiting changes go to the old file. Values set before
    // any store was open are dropped here.
    Close();
    auto& store = TheStore();
    store.path = file;
    store.open = true;
    switch (store.file.Open(file, store.values)) {
    case PreferencesFile::Opened::Fine: break;
    case PreferencesFile::Opened::StartedAfresh: store.notices.push_back(Notice::StartedAfresh); break;
    case PreferencesFile::Opened::NotOpen: StartFailing(store, "the store file cannot be opened"); break;
    }
}

void Preferences::Close()
{
    auto& store = TheStore();
    // While failing, this makes one last attempt even if the retry gap has not passed.
    if (store.open && !Flush())
        Log::Error("preferences: " + std::to_string(store.pending.size()) + " changes could not be saved before closing");
    store.file.Close();
    store.path.clear();
    store.open = false;
    store.values.clear();
    store.pending.clear();
    store.wipe = false;
    store.failing = false;
    // Notices not yet taken are lost. batchDepth is left alone, since Batch objects still alive
    // will lower it when they end.
    store.notices.clear();
}

bool Preferences::IsOpen()
{
    // False while the game runs from memory because the file would not open.
    return TheStore().file.IsOpen();
}
const Path& Preferences::File()
{
    return TheStore().path;
}

int Preferences::GetInt(std::string_view key, int defaultValue)
{
    return Get<int>(key, defaultValue);
}
float Preferences::GetFloat(std::string_view key, float defaultValue)
{
    return Get<float>(key, defaultValue);
}
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue)
{
    return Get<std::string>(key, std::string(defaultValue));
}

void Preferences::SetInt(std::string_view key, int value)
{
    Put(key, value);
}
void Preferences::SetFloat(std::string_view key, float value)
{
    Put(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value)
{
    Put(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key)
{
    return TheStore().values.contains(key);
}

void Preferences::DeleteKey(std::string_view key)
{
    auto& store = TheStore();
    const auto found = store.values.find(key);
    if (found == store.values.end()) return;
    store.values.erase(found);
    // An empty optional marks a deletion, and it replaces any value still waiting for this key.
    store.pending.insert_or_assign(std::string(key), std::nullopt);
    Save(store);
}

void Preferences::DeleteAll()
{
    auto& store = TheStore();
    store.values.clear();
    // Earlier changes no longer matter once the file is emptied; later ones collect in pending and
    // are applied after the wipe.
    store.pending.clear();
    store.wipe = true;
    Save(store);
    Log::Info("preferences: every key deleted");
}

Preferences::Batch::Batch()
{
    ++TheStore().batchDepth;
}

Preferences::Batch::~Batch()
{
    auto& store = TheStore();
    // With two nested batches the inner end takes the depth from 2 to 1 and writes nothing; the
    // outer end reaches 0 and saves. A batch without changes leaves the file alone.
    if (--store.batchDepth == 0 && (!store.pending.empty() || store.wipe)) Save(store);
}

bool Preferences::Flush()
{
    auto& store = TheStore();
    if (!store.open) return true;
    if (store.failing) return Retry(store);
    if (!store.pending.empty() || store.wipe) Save(store);
    // Save returns nothing, so the flag it sets tells whether the write went through.
    return !store.failing;
}

bool Preferences::HasUnsavedChanges()
{
    const auto& store = TheStore();
    // failing counts by itself, because a file that would not open starts a failure with nothing
    // pending.
    return store.failing || !store.pending.empty() || store.wipe;
}

std::optional<Preferences::Notice> Preferences::TakeNotice()
{
    auto& notices = TheStore().notices;
    if (notices.empty()) return std::nullopt;
    const Notice notice = notices.front();
    notices.pop_front();
    return notice;
}

std::vector<std::pair<std::string, Preferences::Value>> Preferences::All()
{
    const auto& values = TheStore().values;
    return {values.begin(), values.end()};
}

std::string Preferences::DumpJson()
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // ordered_json keeps the order of insertion, so the output follows the order of values.
    // Numbers stay numbers and texts become JSON strings.
    for (const auto& [key, value] : TheStore().values) std::visit([&, &k = key](const auto& v) { out[k] = v; }, value);
    // An indent of -1 gives a single line. The replace handler puts U+FFFD in place of invalid
    // UTF-8, where the default handler would throw.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace engine
