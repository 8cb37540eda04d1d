#include "engine/platform/Assets.hpp"

#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

const std::filesystem::path kRoot = "/nowhere/content";

TEST(Assets, APackStandsForItsFolderAndNothingElse)
{
    const std::string pack =
        Assets::Pack({{"scenes/main.json", R"({"a": 1})"}, {"empty.txt", ""}, {"art/x.png", std::string("\x89PNG\0z", 6)}});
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

TEST(Assets, AFolderIsListedFromTheIndexAboveIt)
{
    const auto root = std::filesystem::path(testing::TempDir()) / "zolan-assets-index";
    std::filesystem::create_directories(root / "art" / "sofa");
    std::ofstream(root / "art" / "sofa" / "unnamed.png") << "on disk, not in the index";
    std::ofstream(root / Assets::IndexName) << Assets::Index(
        {"art/sofa/b.png", "art/sofa/a.png", "art/sofa/old/c.png", "art/lamp.png", "top.json"});
    EXPECT_EQ(Assets::CheckIndex(root), std::nullopt);
    using Files = std::vector<std::filesystem::path>;
    EXPECT_EQ(Assets::List(root / "art" / "sofa"), (Files{root / "art/sofa/a.png", root / "art/sofa/b.png"}));
    EXPECT_EQ(Assets::List(root / "art/"), (Files{root / "art/lamp.png"}));
    EXPECT_EQ(Assets::List(root), (Files{root / "top.json"}));
    EXPECT_TRUE(Assets::List(root / "nothing").empty());

    // A pack answers from its own table for the folder it stands for.
    ASSERT_EQ(Assets::Mount(root, Assets::Pack({{"art/sofa/d.png", "x"}, {std::string(Assets::IndexName), "stale"}})),
              std::nullopt);
    EXPECT_EQ(Assets::List(root / "art/sofa"), (Files{root / "art/sofa/d.png"}));
    Assets::Unmount();
    std::filesystem::remove_all(root);
}

TEST(Assets, AMissingOrDamagedIndexIsNamedAndListsNothing)
{
    const auto root = std::filesystem::path(testing::TempDir()) / "zolan-assets-bad-index";
    std::filesystem::create_directories(root / "art");
    std::ofstream(root / "art" / "a.png") << "png";
    const std::string good = Assets::Index({"art/a.png"});
    struct Case {
        std::string text;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {good.substr(0, good.size() - 8), "stops before its end line"},
        {"zolan content index 2\nart/a.png\nend 1\n", "first line"},
        {"zolan content index 1\nart/a.png\nend 2\n", "counts 2 files but it names 1"},
        {good + "art/b.png\n", "past its end line"},
        {"zolan content index 1\n../secret\nend 1\n", "\"../secret\" is not a file name inside"},
        {"zolan content index 1\n/etc/passwd\nend 1\n", "is not a file name inside"},
    };
    for (const Case& c : cases) {
        std::ofstream(root / Assets::IndexName, std::ios::trunc) << c.text;
        const auto fault = Assets::CheckIndex(root);
        ASSERT_NE(fault, std::nullopt) << c.fault;
        EXPECT_NE(fault->find((root / Assets::IndexName).string() + " is damaged"), std::string::npos) << *fault;
        EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
        Log::Capture log;
        EXPECT_TRUE(Assets::List(root / "art").empty()) << c.fault;
        EXPECT_TRUE(log.Contains("is damaged")) << c.fault;
    }
    std::filesystem::remove(root / Assets::IndexName);
    EXPECT_NE(Assets::CheckIndex(root)->find("is missing"), std::string::npos);
    Log::Capture log;
    EXPECT_TRUE(Assets::List(root / "art").empty());
    EXPECT_TRUE(log.Contains("no content index (content-index.txt) in " + (root / "art").string())) << log.Lines().front().text;
    std::filesystem::remove_all(root);
}

} // namespace
