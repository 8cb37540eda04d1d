/*
 * Collects small play records in memory, stores them in the preferences and posts them as one
 * batch from FixedUpdate once the send delay has passed. StartLevel opens a level record that
 * EndLevel closes, and the current level name is stamped on events and currency records. Send is
 * given the length of the lists at the start; on an accepted reply Forget drops that many from the
 * front, so the lists are kept oldest first. Losing the focus or quitting saves, and gaining the
 * focus loads an earlier run's records.
 */
#include "game/analytics/GameAnalytic.hpp"

#include "game/backend/BackendResponse.hpp"
#include "game/backend/GameCenterManager.hpp"
#include "game/backend/RequestWait.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JsonRecord.hpp"
#include "engine/platform/Preferences.hpp"

using engine::Log;

namespace ZelvoTool::Server {

// ListJson and LoadInto lean on these conversions between a record and JSON.
ZOLAN_JSON_RECORD(GameAnalytic::Event, name, level)
ZOLAN_JSON_RECORD(GameAnalytic::Level, levelName, time, countGift)
ZOLAN_JSON_RECORD(GameAnalytic::Currency, currencyName, reason, count, level)

namespace {

template <typename T>
void Cap(std::vector<T>& list)
{
    // Records are appended, so the oldest sit at the front and go first: a list of 205 loses its
    // first 5.
    if (list.size() > GameAnalytic::kMaxStored)
        list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(GameAnalytic::kMaxStored));
}

template <typename T>
std::string ListJson(const std::vector<T>& list, std::size_t count)
{
    engine::Json array = engine::Json::array();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) array.push_back(list[i]);
    return engine::DumpJson(array);
}

std::string RawListJson(const std::vector<std::string>& list, std::size_t count)
{
    engine::Json array = engine::Json::array();
    // A text that does not parse becomes null instead of being skipped, so the array keeps one
    // element for each text counted.
    for (std::size_t i = 0; i < count && i < list.size(); ++i) array.push_back(engine::ParseJson(list[i]).value_or(nullptr));
    return engine::DumpJson(array);
}

// The stored array under the key; unreadable text counts as none.
std::optional<engine::Json> StoredArray(const char* key)
{
    const std::string text = engine::Preferences::GetString(key);
    if (text.empty()) return std::nullopt;
    auto json = engine::ParseJson(text);
    if (!json || !json->is_array()) {
        Log::Warning(std::string("GameAnalytic: stored \"") + key + "\" is not readable; ignored");
        return std::nullopt;
    }
    return json;
}

template <typename T>
void LoadInto(const char* key, std::vector<T>& list)
{
    const auto stored = StoredArray(key);
    if (!stored) return;
    std::vector<T> loaded;
    for (const auto& record : *stored) {
        // Caught record by record, so one bad entry does not cost the rest of the stored list.
        try {
            loaded.push_back(record.get<T>());
        } catch (const engine::Json::exception&) {
            Log::Warning(std::string("GameAnalytic: a stored \"") + key + "\" record is not readable; ignored");
        }
    }
    // Stored records are older, so they go in front; with 150 stored and 100 from this run, Cap
    // then drops the 50 oldest stored ones.
    list.insert(list.begin(), loaded.begin(), loaded.end());
    Cap(list);
}

} // namespace

double GameAnalytic::Now() const
{
    return GetWorld().GetClock().RealTimeSeconds();
}

void GameAnalytic::SetEvent(const std::string& name, const std::string& levelName)
{
    // Without a level name the record takes the current one, which is "Main" while no level is
    // open.
    events.push_back({name, levelName.empty() ? level : levelName});
    Cap(events);
}

void GameAnalytic::StartLevel(const std::string& levelName)
{
    // A level still open is closed with no gifts first, since _nowLevel holds a single level and
    // would be overwritten.
    if (_nowLevel) EndLevel(0);
    _nowLevel = Level{levelName, 0, 0};
    level = levelName;
    _startTime = static_cast<int>(Now());
}

void GameAnalytic::EndLevel(int countGift)
{
    if (!_nowLevel) {
        Log::Info("No Start Level");
        return;
    }
    if (_nowLevel->levelName.empty()) {
        Log::Info("Empety");
        return;
    }
    // Both times are cut to whole seconds before subtracting: a start at 10.9 and an end at 12.1
    // give 2.
    _nowLevel->time = static_cast<int>(Now()) - _startTime;
    _nowLevel->countGift = countGift;
    levels.push_back(*_nowLevel);
    Cap(levels);
    _nowLevel.reset();
    level = "Main";
}

void GameAnalytic::SetCurrency(const std::string& currencyName, const std::string& reason, int count)
{
    currences.push_back({currencyName, reason, count, level});
    Cap(currences);
}

void GameAnalytic::Init()
{
    StartRoutine(Notice());
}

engine::Routine GameAnalytic::Notice()
{
    // Without a key no request is made; a failed notice is logged and not repeated here.
    if (GameCenterManager::key().empty()) co_return;
    auto request = GameCenterManager::Post(GameCenterManager::url_Activity, {}, GameCenterManager::Headers());
    co_await UntilDone(*request);
    if (!request->Succeeded()) Log::Warning("activity: " + request->Error());
}

void GameAnalytic::Save()
{
    engine::Preferences::SetString("Event", ListJson(events, events.size()));
    engine::Preferences::SetString("Level", ListJson(levels, levels.size()));
    engine::Preferences::SetString("purchuse", RawListJson(purchuses, purchuses.size()));
}

void GameAnalytic::Load()
{
    if (_loaded) return;
    // Load inserts instead of replacing, so a second pass would add records twice that memory
    // already holds.
    _loaded = true;
    LoadInto("Event", events);
    LoadInto("Level", levels);
    if (const auto stored = StoredArray("purchuse")) {
        std::vector<std::string> loaded;
        // Kept as text, since these records have no struct of their own; RawListJson parses them
        // again for saving and sending.
        for (const auto& record : *stored) loaded.push_back(engine::DumpJson(record));
        purchuses.insert(purchuses.begin(), loaded.begin(), loaded.end());
        Cap(purchuses);
    }
}

void GameAnalytic::FixedUpdate()
{
    if (Now() - lastTimeSendData <= GameCenterManager::delaySend) return;
    // Moved on before the checks below, so a turn with nothing to send also waits out the full
    // delay.
    lastTimeSendData = Now();
    if (_sending || (events.empty() && purchuses.empty() && levels.empty())) return;
    if (GameCenterManager::key().empty()) return; // nothing is sent, nothing is lost
    // The order follows the fields of Sent: events, levels, purchuses, currences.
    StartRoutine(Send({events.size(), levels.size(), purchuses.size(), currences.size()}));
}

// The counts come by value because the coroutine reads them again after the wait, when the
// caller's temporary is gone.
engine::Routine GameAnalytic::Send(Sent sent)
{
    _sending = true;
    auto request = GameCenterManager::Post(GameCenterManager::url_GameAnalytic,
                                           {{"Event", ListJson(events, sent.events)},
                                            {"Level", ListJson(levels, sent.levels)},
                                            {"purchuse", RawListJson(purchuses, sent.purchuses)},
                                            {"Currency", ListJson(currences, sent.currences)}},
                                           GameCenterManager::Headers());
    co_await UntilDone(*request);
    // Cleared before the reply is looked at, so the failure paths below also let a later
    // FixedUpdate try again.
    _sending = false;
    if (!request->Succeeded()) {
        Log::Warning("analytics batch: " + request->Error());
        co_return;
    }
    Log::Info(LoggedBody(request->Text()));
    const auto reply = ReadResponse(request->Text());
    if (!reply || reply->state != 1) {
        Log::Warning("analytics batch refused: " + (reply ? reply->value : std::string("unreadable reply")));
        co_return;
    }
    Forget(sent);
}

// Only what went out is dropped; what came since waits for the next batch.
void GameAnalytic::Forget(const Sent& sent)
{
    auto dropFront = [](auto& list, std::size_t count) {
        // The count is held to the list's size, since erasing past the end is undefined.
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(count, list.size())));
    };
    dropFront(events, sent.events);
    dropFront(levels, sent.levels);
    dropFront(purchuses, sent.purchuses);
    dropFront(currences, sent.currences);
    // Stored at once, so a restart does not read the delivered records back.
    Save();
}

void GameAnalytic::OnApplicationFocus(bool hasFocus)
{
    if (hasFocus)
        Load();
    else
        Save();
}

void GameAnalytic::OnApplicationQuit()
{
    Save();
}

} // namespace ZelvoTool::Server
