#include "engine/platform/Assets.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

const std::filesystem::path kRoot = "/nowhere/content";

TEST(Assets, APackStandsForItsFolderAndNothingElse)
{
    const std::string pack = Assets::Pack({{"scenes/main.json", R"({"a": 1})"}, {"empty.txt", ""}, {"art/x.png", std::string("\x89PNG\0z", 6)}});
    ASSERT_EQ(Assets::Mount(kRoot, pack), std::nullopt);
    EXPECT_EQ(Assets::Read(kRoot / "scenes/main.json"), R"({"a": 1})");
    EXPECT_EQ(Assets::Read(kRoot / "scenes" / ".." / "art/x.png"), std::string("\x89PNG\0z", 6));
    EXPECT_EQ(Assets::Read(kRoot / "empty.txt"), "");
    EXPECT_FALSE(Assets::Has(kRoot / "scenes/loading.json"));
    EXPECT_FALSE(Assets::Has(kRoot / "scenes")) << "a folder is no file";
    // Outside the pack's folder files come from the file system as before.
    const auto outside = std::filesystem::path(testing::TempDir()) / "zolan-assets-outside.txt";
    std::ofstream(outside) << "beside";
    EXPECT_EQ(Assets::Read(outside), "beside");
    EXPECT_FALSE(Assets::Has(kRoot.parent_path() / "main.json"));

    // Copied out whole, through a name that never passes for the finished copy.
    const auto copy = std::filesystem::path(testing::TempDir()) / "zolan-assets-copy" / "main.json";
    ASSERT_TRUE(Assets::CopyOut(kRoot / "scenes/main.json", copy));
    EXPECT_EQ(Assets::Read(copy), R"({"a": 1})");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(copy).concat(".partial")));
    EXPECT_FALSE(Assets::CopyOut(kRoot / "missing.json", copy.parent_path() / "missing.json"));
    EXPECT_FALSE(std::filesystem::exists(copy.parent_path() / "missing.json"));

    Assets::Unmount();
    EXPECT_FALSE(Assets::Has(kRoot / "scenes/main.json"));
    std::filesystem::remove(outside);
    std::filesystem::remove_all(copy.parent_path());
}

TEST(Assets, ADamagedPackIsRefusedAndTheOldMountStays)
{
    const std::string good = Assets::Pack({{"a.json", "[1]"}});
    ASSERT_EQ(Assets::Mount(kRoot, good), std::nullopt);
    for (const std::string& bad : {std::string("PK\3\4 a zip"), good.substr(0, good.size() - 1), good + "x", good.substr(0, 10)})
        EXPECT_NE(Assets::Mount(kRoot / "other", bad), std::nullopt) << bad.size();
    EXPECT_EQ(Assets::Read(kRoot / "a.json"), "[1]");
    Assets::Unmount();
}

} // namespace
