/*
 * Ruins the preferences file, opens it again and checks that the player is told once, by a toast,
 * that the store began afresh.
 */
#include "tests/support/MessageSceneFixture.hpp"

#include "game/ui/Message.hpp"
#include "game/ui/SaveNotices.hpp"
#include "game/ui/ShowMessagesManager.hpp"

#include "engine/platform/Preferences.hpp"

#include <fstream>
#include <string>

using engine::Preferences;

namespace {

class SaveNoticesTest : public MessageSceneFixture {
protected:
    SaveNoticesTest() : toasts(ShowMessagesManager::Build(*canvas, &animations))
    {
        auto& component = world->CreateObject("SaveNotices").AddComponent<SaveNotices>();
        component.cannotSaveText = "cannot save";
        component.startedAfreshText = "started afresh";
    }

    // Texts of the toasts now in use, in pool order.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (const Message* toast : toasts.Messages())
            if (toast->isShowAnimation) texts.push_back(toast->Text());
        return texts;
    }

    ShowMessagesManager& toasts;
};

// Open runs before any scene exists: the notice waits in the store for the first toast.
TEST_F(SaveNoticesTest, ADamagedStoreFoundAtOpenIsToldOnceTheSceneRuns)
{
    Preferences::Close();
    // The store is closed first so that it no longer holds the file. 4096 '#' characters have no
    // SQLite header, so the file cannot be read as a database. The temporary stream closes at the
    // end of this statement, before Open.
    std::ofstream(folder / "prefs.s3db", std::ios::trunc) << std::string(4096, '#');
    Preferences::Open(folder / "prefs.s3db");
    Advance(0.5);
    // Exactly one toast, and not the one about saving.
    EXPECT_EQ(Shown(), std::vector<std::string>{"started afresh"});
    Advance(5);
    EXPECT_TRUE(Shown().empty());
    // Showing the notice has taken it from the store, so it cannot be told a second time.
    EXPECT_FALSE(Preferences::TakeNotice());
}

} // namespace
