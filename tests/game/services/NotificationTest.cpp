/*
 * Follows a reminder from scheduling, through the JSON file that keeps it, to its toast or its
 * cancellation. The file tests use DesktopNotifications alone, with the wall clock pinned and
 * handed back at the end because other tests share it. The Reminder tests start the game twice at
 * different times, and the file in the data folder is what carries the reminder from one start to
 * the next.
 */
#include "tests/game/rewards/RewardSceneFixture.hpp"

#include "game/services/DesktopNotifications.hpp"
#include "game/services/NotificationManager.hpp"
#include "game/ui/Message.hpp"
#include "game/ui/ShowMessagesManager.hpp"

#include "engine/core/Log.hpp"

#include <fstream>
#include <unistd.h>

class Reminder : public RewardSceneFixture {
protected:
    std::filesystem::path File() const { return dataFolder / "notifications.json"; }
};

TEST(DesktopNotificationFile, KeepsScheduledRemindersOverARestartAndCancelsThemAll)
{
    // The process id keeps test runs side by side from sharing a file.
    const auto file =
        std::filesystem::temp_directory_path() / ("zolan-notifications-test-" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(file);
    engine::WallClock::SetFixed({2026, 3, 10, 10, 0, 0});
    {
        DesktopNotifications notifications(file);
        EXPECT_EQ(notifications.SendNotification({"t", "x", {2026, 3, 10, 16, 0, 0}}, "channel_id"), 0) << "no channel yet";
        notifications.RegisterChannel({"channel_id", "Default Channel", "Generic notifications", 3});
        const int id = notifications.SendNotification({"t", "x", {2026, 3, 10, 16, 0, 0}}, "channel_id");
        EXPECT_EQ(notifications.CheckScheduledNotificationStatus(id), NotificationService::kStatusScheduled);
    }
    // The first object is gone by now, so what this one knows came from the file.
    DesktopNotifications reopened(file);
    ASSERT_EQ(reopened.Pending().size(), 1u);
    EXPECT_TRUE(reopened.TakeDue().empty());
    // 10:00 plus 6 * 3600 seconds is 16:00 sharp: a reminder counts as due at its very second.
    engine::WallClock::Advance(6 * 3600);
    EXPECT_EQ(reopened.CheckScheduledNotificationStatus(reopened.Pending()[0].id), NotificationService::kStatusDelivered);
    reopened.CancelAllNotifications();
    EXPECT_TRUE(DesktopNotifications(file).Pending().empty());
    std::filesystem::remove(file);
    engine::WallClock::UseSystem();
}

// A hand-edited or damaged file: entries of the wrong shape are left out, the rest kept.
TEST(DesktopNotificationFile, EntriesOfTheWrongTypeAreLeftOutAndTheRestKept)
{
    const auto file =
        std::filesystem::temp_directory_path() / ("zolan-notifications-types-" + std::to_string(::getpid()) + ".json");
    // Only channel_id and reminder 4 survive. 2147483647 is the largest 32-bit int, and were that
    // entry counted, the next id would overflow; as it is, the next is 4 + 1 = 5.
    std::ofstream(file) << R"({"channels": [{"id": 5}, {"id": "channel_id", "name": "Default Channel"}, 7],
        "scheduled": [{"id": "one"}, {"id": 2147483647, "channel": "channel_id", "fireTime": "2026-03-10T16:00:00"},
                      {"id": 3, "channel": "channel_id", "title": ["t"], "fireTime": "2026-03-10T16:00:00"},
                      {"id": 4, "channel": "channel_id", "title": "t", "text": "x", "fireTime": "2026-03-10T16:00:00"}]})";
    engine::WallClock::SetFixed({2026, 3, 10, 10, 0, 0});
    DesktopNotifications notifications(file);
    ASSERT_EQ(notifications.Pending().size(), 1u);
    EXPECT_EQ(notifications.Pending()[0].id, 4);
    EXPECT_EQ(notifications.SendNotification({"t", "x", {2026, 3, 10, 17, 0, 0}}, "channel_id"), 5) << "the good channel is kept";
    std::filesystem::remove(file);
    engine::WallClock::UseSystem();
}

TEST_F(Reminder, ADueReminderIsShownAsAToastAtTheNextStart)
{
    Launch("2026-03-10T10:00:00", 1);
    NotificationManager::Instance()->SetNotification();
    Launch("2026-03-10T16:00:00", 1); // six hours on: due
    bool shown = false;
    // A message counts only with its show flag set, so text left in a hidden one does not pass.
    for (const Message* toast : ShowMessagesManager::Instance()->Messages())
        shown = shown || (toast->isShowAnimation && toast->Text() == "گردونه شانس آماده است.");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(static_cast<DesktopNotifications&>(NotificationManager::Instance()->Service()).Pending().empty());
}

TEST_F(Reminder, AStartBeforeTheReminderIsDueCancelsIt)
{
    Launch("2026-03-10T10:00:00", 1);
    NotificationManager::Instance()->SetNotification();
    Launch("2026-03-10T12:00:00", 1);
    EXPECT_TRUE(static_cast<DesktopNotifications&>(NotificationManager::Instance()->Service()).Pending().empty());
    // The file is read raw: the channel stays registered while the reminder's text is gone.
    std::ifstream in(File());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"channel_id\""), std::string::npos);
    EXPECT_EQ(text.find("گردونه"), std::string::npos);
}
