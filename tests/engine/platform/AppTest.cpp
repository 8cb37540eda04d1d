/*
 * Checks which data folder the app picks on the desktop and that it exists afterwards. The choice
 * depends on HOME and XDG_DATA_HOME, so a scope guard points both into a temporary folder and puts
 * the old values back.
 */
#include "engine/platform/App.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

using namespace engine;

namespace {

// Sets an environment variable (or clears it) for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name)
    {
        // The value is copied because the pointer from getenv may not outlast the next setenv.
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        // A variable that was unset before is unset again, not left behind as an empty string.
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    // Kept as a pointer, so the name must outlive the guard; string literals do.
    const char* _name;
    std::optional<std::string> _old;
};

// On the desktop the platform's folder is the one the README names, and it is made.
TEST(App, TheDefaultDataFolderIsTheXdgOne)
{
    const auto root = std::filesystem::path(testing::TempDir()) / "zolan-app-folders";
    std::filesystem::remove_all(root);
    struct Case {
        std::optional<std::filesystem::path> xdg;
        std::filesystem::path expected;
    };
    // XDG_DATA_HOME wins when it is set; without it the folder is built from HOME.
    for (const Case& c : {Case{root / "xdg", root / "xdg" / "zolan"}, Case{std::nullopt, root / ".local" / "share" / "zolan"}}) {
        const ScopedEnv home("HOME", root.c_str());
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
        std::string error;
        EXPECT_EQ(App::DefaultDataFolder(error), c.expected) << error;
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
    std::filesystem::remove_all(root);
}

} // namespace
