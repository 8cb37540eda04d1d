#pragma once

#include "game/services/NotificationService.hpp"

#include "engine/platform/Files.hpp"

#include <optional>
#include <string_view>

// The desktop's stand-in for the device's notifications: the channels and the scheduled
// notifications are kept in a small JSON file in the data folder, so a reminder set
// before a quit is still there at the next start.
class DesktopNotifications : public NotificationService {
public:
    explicit DesktopNotifications(engine::Path file);

    void RegisterChannel(const NotificationChannel& channel) override;
    int SendNotification(const LocalNotification& notification, const std::string& channelId) override;
    int CheckScheduledNotificationStatus(int id) override;
    void CancelAllNotifications() override;
    std::vector<LocalNotification> TakeDue() override;

    struct Scheduled {
        int id = 0;
        std::string channel;
        LocalNotification notification;
    };
    const std::vector<Scheduled>& Pending() const { return _scheduled; }

    // What a notifications file holds. Nothing when the text is not the file's shape;
    // an entry with a field of the wrong type is left out.
    struct Saved {
        std::vector<NotificationChannel> channels;
        std::vector<Scheduled> scheduled;
    };
    static std::optional<Saved> Parse(std::string_view text);
    // Ids read back stay far below the top of an int, so the next id never overflows.
    static constexpr int kMostId = 1'000'000'000;
    static std::string Serialize(const Saved& saved);

private:
    void Read();
    void Write() const;

    engine::Path _file;
    std::vector<NotificationChannel> _channels;
    std::vector<Scheduled> _scheduled;
    int _nextId = 1;
};
