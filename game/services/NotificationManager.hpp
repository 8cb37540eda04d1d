#pragma once

#include "game/common/Singleton.hpp"
#include "game/services/NotificationService.hpp"

#include <functional>
#include <memory>
#include <string>

// The game's one local reminder: the lucky spinner is ready again. Every start clears
// what was pending (showing, where the platform does not, what fell due meanwhile) and
// registers the channel.
class NotificationManager : public ZelvoTool::Helper::Singleton<NotificationManager> {
public:
    static constexpr const char* kChannelId = "channel_id";

    explicit NotificationManager(std::unique_ptr<NotificationService> service);

    // Schedules the spinner-ready reminder the given seconds from now.
    void SetNotification(double afterSeconds = 6 * 3600.0);
    // The current local time plus hours.
    static engine::DateTime GetNextEvent(double hours);

    NotificationService& Service() { return *_service; }

    // Shows a reminder that fell due while the game was open; the scene wires it to a toast.
    std::function<void(const std::string& text)> showInGame;

    void Start() override;
    void Update() override;

private:
    void ShowDue();

    std::unique_ptr<NotificationService> _service;
    double _nextCheck = 0;
};
