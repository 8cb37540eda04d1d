/*
 * Drives the reminder through whichever NotificationService it was given. Start settles what is
 * left from the last run, SetNotification schedules a new reminder, and Update polls for due ones,
 * handing them to showInGame.
 */
#include "game/services/NotificationManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/World.hpp"

namespace {

constexpr double kCheckEverySeconds = 1;

} // namespace

NotificationManager::NotificationManager(std::unique_ptr<NotificationService> service) : _service(std::move(service)) {}

void NotificationManager::Start()
{
    // Must come before the cancel, which would otherwise discard reminders that fell due while the
    // game was closed.
    ShowDue();
    _service->CancelAllNotifications();
    _service->RegisterChannel({kChannelId, "Default Channel", "Generic notifications", 3});
}

void NotificationManager::Update()
{
    const double now = GetWorld().GetClock().RealTimeSeconds();
    if (now < _nextCheck) return;
    // Counted from this check, so a long pause leads to one check, not a burst of late ones.
    _nextCheck = now + kCheckEverySeconds;
    ShowDue();
}

void NotificationManager::SetNotification(double afterSeconds)
{
    const LocalNotification reminder{"بازی زولان", "گردونه شانس آماده است.", GetNextEvent(afterSeconds / 3600.0)};
    const int id = _service->SendNotification(reminder, kChannelId);
    // A delay of zero or less is already due at this point, and cancelling clears every pending
    // reminder, not just this one.
    if (_service->CheckScheduledNotificationStatus(id) == NotificationService::kStatusDelivered)
        _service->CancelAllNotifications();
}

engine::DateTime NotificationManager::GetNextEvent(double hours)
{
    return engine::WallClock::Now().AddSeconds(hours * 3600.0);
}

void NotificationManager::ShowDue()
{
    // TakeDue hands each one over once, so without a showInGame callback it is only logged.
    for (const LocalNotification& due : _service->TakeDue()) {
        engine::Log::Info("[Notifications] shown: " + due.title + ": " + due.text);
        if (showInGame) showInGame(due.text);
    }
}
