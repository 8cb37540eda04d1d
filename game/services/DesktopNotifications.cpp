/*
 * Holds the channels and scheduled notifications in memory and mirrors them in one JSON file. The
 * constructor loads the file once, and after that memory leads: each change rewrites the whole
 * file through Serialize and Write. Nothing fires by itself; an entry whose time has passed stays
 * in the list until the owner collects it with TakeDue or cancels it. A channel has to be known,
 * from the file or from RegisterChannel, before SendNotification accepts anything for it.
 */
#include "game/services/DesktopNotifications.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JsonRecord.hpp"

#include <algorithm>

namespace {

using engine::Json;

Json ChannelJson(const NotificationChannel& c)
{
    return {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}};
}

} // namespace

DesktopNotifications::DesktopNotifications(engine::Path file) : _file(std::move(file))
{
    // Runs after the member initialisers, so _file is set, both lists are empty and _nextId is 1
    // when the saved entries come in.
    Read();
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel)
{
    // Dropping the old entry first keeps one channel per id, so registering at every start updates
    // the channel instead of piling up copies in the file.
    std::erase_if(_channels, [&](const NotificationChannel& c) { return c.id == channel.id; });
    _channels.push_back(channel);
    Write();
}

int DesktopNotifications::SendNotification(const LocalNotification& notification, const std::string& channelId)
{
    const bool known =
        std::any_of(_channels.begin(), _channels.end(), [&](const NotificationChannel& c) { return c.id == channelId; });
    if (!known) {
        engine::Log::Warning("[Notifications] no channel \"" + channelId + "\"; nothing scheduled");
        // Real ids start at 1, so 0 can only mean that nothing was scheduled, and a status query
        // for it answers kStatusUnknown.
        return 0;
    }
    const int id = _nextId++;
    _scheduled.push_back({id, channelId, notification});
    Write();
    engine::Log::Info("[Notifications] #" + std::to_string(id) + " at " + notification.fireTime.ToIso() + ": " +
                      notification.text);
    return id;
}

int DesktopNotifications::CheckScheduledNotificationStatus(int id)
{
    // Only entries still in the list are found. An overdue one counts as delivered until TakeDue
    // or a cancel removes it; from then on its id is unknown.
    const auto found = std::find_if(_scheduled.begin(), _scheduled.end(), [id](const Scheduled& s) { return s.id == id; });
    if (found == _scheduled.end()) return kStatusUnknown;
    return found->notification.fireTime <= engine::WallClock::Now() ? kStatusDelivered : kStatusScheduled;
}

void DesktopNotifications::CancelAllNotifications()
{
    if (_scheduled.empty()) return;
    // Channels stay registered, and _nextId is not reset, so a cancelled id is not handed out
    // again during this run.
    _scheduled.clear();
    Write();
}

std::vector<LocalNotification> DesktopNotifications::TakeDue()
{
    // The time is read once and used for both passes. With a second reading, an entry falling due
    // between them would be erased without ever being returned.
    const engine::DateTime now = engine::WallClock::Now();
    std::vector<LocalNotification> due;
    for (const Scheduled& s : _scheduled)
        if (s.notification.fireTime <= now) due.push_back(s.notification);
    // Leaves before the write, so frequent polling with nothing due does not touch the file.
    if (due.empty()) return due;
    std::erase_if(_scheduled, [now](const Scheduled& s) { return s.notification.fireTime <= now; });
    // Saved before the caller shows anything, so a restart does not deliver the same entries
    // again. The result keeps scheduling order, not fire time order.
    Write();
    return due;
}

void DesktopNotifications::Read()
{
    const auto text = engine::Files::ReadData(_file, 1 << 20);
    if (!text) return; // nothing scheduled yet, or a name that is not a file (logged)
    const auto saved = Parse(*text);
    if (!saved) {
        engine::Log::Warning("[Notifications] " + _file.filename().string() + " is not readable; starting empty");
        return;
    }
    _channels = saved->channels;
    _scheduled = saved->scheduled;
    // The counter is not stored in the file but rebuilt from the pending ids: with 3 and 7 saved,
    // the next is 8. With nothing pending it starts at 1 again, so ids are unique among pending
    // entries, not across runs.
    for (const Scheduled& s : _scheduled) _nextId = std::max(_nextId, s.id + 1);
}

// A failed write is only logged. The lists in memory stay as they are, and the next change tries
// to write all of them again.
void DesktopNotifications::Write() const
{
    // Written beside and moved over, so a crash leaves the old file or the new one.
    if (std::string why; !engine::Files::WriteData(_file, Serialize({_channels, _scheduled}), &why))
        engine::Log::Warning("[Notifications] cannot write " + _file.string() + ": " + why);
}

std::optional<DesktopNotifications::Saved> DesktopNotifications::Parse(std::string_view text)
{
    const auto json = engine::ParseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    // A missing key or a value that is not an array yields a shared empty array, so the loops
    // below simply do nothing. It is static because the lambda returns a reference that must
    // outlive the call.
    const auto list = [&](const char* key) -> const Json& {
        static const Json none = Json::array();
        const auto found = json->find(key);
        return found != json->end() && found->is_array() ? *found : none;
    };
    // An absent field counts as success and leaves the default in place; only a value of the wrong
    // type fails and so discards the whole entry.
    const auto textField = [](const Json& record, const char* key, std::string& out) {
        const auto found = record.find(key);
        if (found == record.end()) return true;
        if (!found->is_string()) return false;
        out = found->get<std::string>();
        return true;
    };
    // Same rule for absent fields. The type and fit are tested before the conversion, so a
    // fraction or a number too big for an int is refused rather than cut down. An importance of 6
    // fails the range 0 to 5 and drops its channel, while a missing one stays 3.
    const auto number = [](const Json& record, const char* key, int least, int most, int& out) {
        const auto found = record.find(key);
        if (found == record.end()) return true;
        if (!found->is_number_integer() || !engine::FitsJson<int>(*found)) return false;
        const int value = found->get<int>();
        if (value < least || value > most) return false;
        out = value;
        return true;
    };
    Saved saved;
    for (const Json& c : list("channels")) {
        NotificationChannel channel;
        // The object test comes first because the field lookups expect an object.
        if (c.is_object() && textField(c, "id", channel.id) && textField(c, "name", channel.name) &&
            textField(c, "description", channel.description) && number(c, "importance", 0, 5, channel.importance))
            saved.channels.push_back(std::move(channel));
    }
    for (const Json& s : list("scheduled")) {
        Scheduled scheduled;
        std::string fireTime;
        if (!s.is_object() || !number(s, "id", 1, kMostId, scheduled.id) || !textField(s, "channel", scheduled.channel) ||
            !textField(s, "title", scheduled.notification.title) || !textField(s, "text", scheduled.notification.text) ||
            !textField(s, "fireTime", fireTime))
            continue;
        const auto when = engine::DateTime::ParseIso(fireTime);
        // number accepts a missing id and leaves 0, which is why it is tested again here.
        if (!when || scheduled.id < 1) continue; // an entry without its id is not one the game wrote
        scheduled.notification.fireTime = *when;
        saved.scheduled.push_back(std::move(scheduled));
    }
    return saved;
}

std::string DesktopNotifications::Serialize(const Saved& saved)
{
    // The keys written here must match those Parse looks up. A renamed key would read back as an
    // absent field, without any error.
    Json channels = Json::array();
    for (const auto& c : saved.channels) channels.push_back(ChannelJson(c));
    Json scheduled = Json::array();
    for (const auto& s : saved.scheduled)
        scheduled.push_back({{"id", s.id},
                             {"channel", s.channel},
                             {"title", s.notification.title},
                             {"text", s.notification.text},
                             {"fireTime", s.notification.fireTime.ToIso()}});
    const Json document{{"channels", channels}, {"scheduled", scheduled}};
    return engine::DumpJson(document, 2) + "\n";
}
