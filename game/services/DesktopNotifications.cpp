#include "game/services/DesktopNotifications.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JsonRecord.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using engine::Json;

Json ChannelJson(const NotificationChannel& c)
{
    return {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}};
}

} // namespace

DesktopNotifications::DesktopNotifications(engine::Path file) : _file(std::move(file))
{
    Read();
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel)
{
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
    const auto found = std::find_if(_scheduled.begin(), _scheduled.end(), [id](const Scheduled& s) { return s.id == id; });
    if (found == _scheduled.end()) return kStatusUnknown;
    return found->notification.fireTime <= engine::WallClock::Now() ? kStatusDelivered : kStatusScheduled;
}

void DesktopNotifications::CancelAllNotifications()
{
    if (_scheduled.empty()) return;
    _scheduled.clear();
    Write();
}

std::vector<LocalNotification> DesktopNotifications::TakeDue()
{
    const engine::DateTime now = engine::WallClock::Now();
    std::vector<LocalNotification> due;
    for (const Scheduled& s : _scheduled)
        if (s.notification.fireTime <= now) due.push_back(s.notification);
    if (due.empty()) return due;
    std::erase_if(_scheduled, [now](const Scheduled& s) { return s.notification.fireTime <= now; });
    Write();
    return due;
}

void DesktopNotifications::Read()
{
    std::ifstream in(_file, std::ios::binary);
    if (!in) return; // nothing scheduled yet
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto json = engine::ParseJson(text);
    if (!json || !json->is_object()) {
        engine::Log::Warning("[Notifications] " + _file.filename().string() + " is not readable; starting empty");
        return;
    }
    for (const Json& c : json->value("channels", Json::array())) {
        if (!c.is_object()) continue;
        _channels.push_back({c.value("id", ""), c.value("name", ""), c.value("description", ""), c.value("importance", 3)});
    }
    for (const Json& s : json->value("scheduled", Json::array())) {
        if (!s.is_object()) continue;
        const auto when = engine::DateTime::ParseIso(s.value("fireTime", ""));
        if (!when) continue;
        _scheduled.push_back({s.value("id", 0), s.value("channel", ""), {s.value("title", ""), s.value("text", ""), *when}});
        _nextId = std::max(_nextId, _scheduled.back().id + 1);
    }
}

void DesktopNotifications::Write() const
{
    Json channels = Json::array();
    for (const auto& c : _channels) channels.push_back(ChannelJson(c));
    Json scheduled = Json::array();
    for (const auto& s : _scheduled)
        scheduled.push_back({{"id", s.id},
                             {"channel", s.channel},
                             {"title", s.notification.title},
                             {"text", s.notification.text},
                             {"fireTime", s.notification.fireTime.ToIso()}});
    const Json document{{"channels", channels}, {"scheduled", scheduled}};
    // Written beside and moved over, so a crash leaves the old file or the new one.
    auto part = _file;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << engine::DumpJson(document, 2) << '\n';
        if (!out) {
            engine::Log::Warning("[Notifications] cannot write " + part.string());
            return;
        }
    }
    if (std::string why; !engine::Files::Rename(part, _file, &why))
        engine::Log::Warning("[Notifications] cannot replace " + _file.string() + ": " + why);
}
