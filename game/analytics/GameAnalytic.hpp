#pragma once

#include "game/common/Singleton.hpp"

#include "engine/scene/Routine.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ZelvoTool::Server {

// Small analytics records for the maker's backend, kept across launches in the preferences
// store and sent in one batch at most once a minute, plus the activity notice after a
// registration. Records added while a batch is in flight stay for the next one.
class GameAnalytic : public ZelvoTool::Helper::Singleton<GameAnalytic> {
public:
    struct Event {
        std::string name;
        std::string level;
    };
    struct Level {
        std::string levelName;
        int time = 0;
        int countGift = 0;
    };
    struct Currency {
        std::string currencyName;
        std::string reason;
        int count = 0;
        std::string level;
    };

    // A stored list longer than this keeps its newest records.
    static constexpr std::size_t kMaxStored = 200;

    std::string level = "Main";
    double lastTimeSendData = 0;
    std::vector<Event> events;
    std::vector<Level> levels;
    std::vector<Currency> currences;
    // Records of the "purchuse" list, as JSON texts; nothing in this game adds to it.
    std::vector<std::string> purchuses;

    void SetEvent(const std::string& name, const std::string& levelName = {});
    void StartLevel(const std::string& levelName);
    void EndLevel(int countGift);
    void SetCurrency(const std::string& currencyName, const std::string& reason, int count);
    // The activity notice, sent once after a registration.
    void Init();
    void Save();
    // Adds the stored records of an earlier run ahead of this run's; later calls find
    // nothing new, since everything stored since came from memory.
    void Load();
    bool IsSending() const { return _sending; }

    void FixedUpdate() override;
    // Stored when the game loses the focus or quits, read back when it has it again.
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    struct Sent {
        std::size_t events = 0, levels = 0, purchuses = 0, currences = 0;
    };

    engine::Routine Send(Sent sent);
    engine::Routine Notice();
    void Forget(const Sent& sent);
    double Now() const;

    std::optional<Level> _nowLevel;
    int _startTime = 0;
    bool _loaded = false;
    bool _sending = false;
};

} // namespace ZelvoTool::Server
