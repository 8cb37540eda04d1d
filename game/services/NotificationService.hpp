#pragma once

#include "engine/core/WallClock.hpp"

#include <string>
#include <vector>

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3; // default
};

struct LocalNotification {
    std::string title;
    std::string text;
    engine::DateTime fireTime;
};

// The device's local notifications, as the game uses them.
class NotificationService {
public:
    static constexpr int kStatusUnknown = 0;
    static constexpr int kStatusScheduled = 1;
    static constexpr int kStatusDelivered = 2;

    virtual ~NotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules the notification on a registered channel; returns its id.
    virtual int SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
    virtual int CheckScheduledNotificationStatus(int id) = 0;
    virtual void CancelAllNotifications() = 0;
    // Notifications the game must show itself, each once: where no system shows them (the
    // desktop), those that fell due by now.
    virtual std::vector<LocalNotification> TakeDue() = 0;
};
