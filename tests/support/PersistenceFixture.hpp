#pragma once

#include <gtest/gtest.h>

#include <filesystem>

// A fresh install in a temporary folder: empty data and content folders configured in
// engine::App, and the preferences store open on a file of its own. Every persistent
// store is closed again afterwards and the wall clock goes back to the system's.
class PersistenceFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Closes the stores as a quit would, so the next use opens them as a new launch does.
    void Relaunch();

    std::filesystem::path root;
    std::filesystem::path dataFolder;
    std::filesystem::path contentFolder;
    std::filesystem::path preferencesFile;
};
