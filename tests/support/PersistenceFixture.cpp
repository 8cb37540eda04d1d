/*
 * Gives each test its own folder and points the process-wide app paths and preferences at it.
 * TearDown closes the stores before deleting their files, so nothing carries over to the next test
 * in the same process.
 */
#include "tests/support/PersistenceFixture.hpp"

#include "game/persistence/DataManager.hpp"
#include "game/persistence/DesignData.hpp"

#include "engine/core/WallClock.hpp"
#include "engine/platform/App.hpp"
#include "engine/platform/Preferences.hpp"

#include <random>

void PersistenceFixture::SetUp()
{
    std::random_device device;
    root = std::filesystem::temp_directory_path() / ("zolan-test-" + std::to_string(device()) + std::to_string(device()));
    dataFolder = root / "data";
    contentFolder = root / "content";
    preferencesFile = dataFolder / "prefs.s3db";
    std::filesystem::create_directories(contentFolder);
    engine::App::Configure({dataFolder, contentFolder});
    engine::Preferences::Open(preferencesFile);
}

void PersistenceFixture::Relaunch()
{
    // The files stay on disk, so saved values survive. Preferences are reopened here at once,
    // while the other two stores are only closed.
    ZelvoTool::Data::DataManager::Close();
    ZelvoTool::Data::DesignData::Close();
    engine::Preferences::Open(preferencesFile);
}

void PersistenceFixture::TearDown()
{
    ZelvoTool::Data::DataManager::Close();
    ZelvoTool::Data::DesignData::Close();
    engine::Preferences::Close();
    engine::WallClock::UseSystem();
    // With an error code the removal does not throw, so a leftover folder cannot fail a test.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}
