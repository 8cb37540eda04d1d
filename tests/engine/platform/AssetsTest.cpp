/*
 * Checks how content files are found, either in a pack mounted in place of a folder or on disk
 * with an index that lists them. Mounting is process-wide, so each test that mounts also unmounts
 * before it ends. Functions that can find fault return an optional text, where an empty one means
 * success. The index tests write real files to a temporary folder and damage either the index or
 * the content, then look for the matching message.
 */
#include "engine/platform/Assets.hpp"

#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// Not expected to exist on disk, so whatever is read below it must come from the pack.
const std::filesystem::path kRoot = "/nowhere/content";

TEST(Assets, APackStandsForItsFolderAndNothingElse)
{
    // The PNG text is built with its length of 6 because it holds a zero byte, at which a plain
    // literal would end.
    const std::string pack =
        Assets::Pack({{"scenes/main.json", R"({"a": 1})"}, {"empty.txt", ""}, {"art/x.png", std::string("\x89PNG\0z", 6)}});
    ASSERT_EQ(Assets::Mount(kRoot, pack), std::nullopt);
    EXPECT_EQ(Assets::Read(kRoot / "scenes/main.json"), R"({"a": 1})");
    // The path is tidied before the lookup, as a pack knows art/x.png and no folder named "..".
    EXPECT_EQ(Assets::Read(kRoot / "scenes" / ".." / "art/x.png"), std::string("\x89PNG\0z", 6));
    EXPECT_EQ(Assets::Read(kRoot / "empty.txt"), "");
    EXPECT_FALSE(Assets::Has(kRoot / "scenes/loading.json"));
    EXPECT_FALSE(Assets::Has(kRoot / "scenes")) << "a folder is no file";
    // Outside the pack's folder files come from the file system as before.
    const auto outside = std::filesystem::path(testing::TempDir()) / "zolan-assets-outside.txt";
    std::ofstream(outside) << "beside";
    EXPECT_EQ(Assets::Read(outside), "beside");
    // A path beside the mounted folder is not taken for one inside it.
    EXPECT_FALSE(Assets::Has(kRoot.parent_path() / "main.json"));

    // Copied out whole, through a name that never passes for the finished copy.
    const auto copy = std::filesystem::path(testing::TempDir()) / "zolan-assets-copy" / "main.json";
    // Nothing here makes the target's folder, so CopyOut has to create it.
    ASSERT_TRUE(Assets::CopyOut(kRoot / "scenes/main.json", copy));
    EXPECT_EQ(Assets::Read(copy), R"({"a": 1})");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(copy).concat(".partial")));
    EXPECT_FALSE(Assets::CopyOut(kRoot / "missing.json", copy.parent_path() / "missing.json"));
    // A copy without a source must not leave an empty file that later looks finished.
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
    // A foreign format, one byte short, one byte too many, and a cut after ten bytes: the length
    // must fit exactly in both directions.
    for (const std::string& bad : {std::string("PK\3\4 a zip"), good.substr(0, good.size() - 1), good + "x", good.substr(0, 10)})
        EXPECT_NE(Assets::Mount(kRoot / "other", bad), std::nullopt) << bad.size();
    // The refused mounts named another folder, so this shows that the first one is still in force.
    EXPECT_EQ(Assets::Read(kRoot / "a.json"), "[1]");
    Assets::Unmount();
}

TEST(Assets, AFolderIsListedFromTheIndexAboveIt)
{
    const auto root = std::filesystem::path(testing::TempDir()) / "zolan-assets-index";
    std::filesystem::create_directories(root / "art" / "sofa");
    // Present on disk but missing from the index, this file must not turn up in a listing.
    std::ofstream(root / "art" / "sofa" / "unnamed.png") << "on disk, not in the index";
    std::ofstream(root / Assets::IndexName) << Assets::Index(
        {{"art/sofa/b.png", ""}, {"art/sofa/a.png", ""}, {"art/sofa/old/c.png", ""}, {"art/lamp.png", ""}, {"top.json", ""}});
    using Files = std::vector<std::filesystem::path>;
    // The names come back sorted although b was given before a, and art/sofa/old/c.png is left out
    // because a listing does not go into subfolders.
    EXPECT_EQ(Assets::List(root / "art" / "sofa"), (Files{root / "art/sofa/a.png", root / "art/sofa/b.png"}));
    // A trailing slash names the same folder.
    EXPECT_EQ(Assets::List(root / "art/"), (Files{root / "art/lamp.png"}));
    EXPECT_EQ(Assets::List(root), (Files{root / "top.json"}));
    EXPECT_TRUE(Assets::List(root / "nothing").empty());

    // A pack answers from its own table for the folder it stands for.
    ASSERT_EQ(Assets::Mount(root, Assets::Pack({{"art/sofa/d.png", "x"}, {std::string(Assets::IndexName), "stale"}})),
              std::nullopt);
    // The mounted pack takes the place of the index on disk, so a.png and b.png are gone. The
    // index file packed with it is not consulted either, as its text "stale" would be damaged.
    EXPECT_EQ(Assets::List(root / "art/sofa"), (Files{root / "art/sofa/d.png"}));
    Assets::Unmount();
    std::filesystem::remove_all(root);
}

TEST(Assets, AMissingOrDamagedIndexIsNamedAndListsNothing)
{
    const auto root = std::filesystem::path(testing::TempDir()) / "zolan-assets-bad-index";
    std::filesystem::create_directories(root / "art");
    std::ofstream(root / "art" / "a.png") << "png";
    const std::string good = Assets::Index({{"art/a.png", "png"}});
    // Cuts the "<checksum> <size> " part out of a valid index, from after the first line up to the
    // name, so that the cases below can put other names behind a well-formed start.
    const std::string line = good.substr(good.find('\n') + 1, good.find("art/a.png") - good.find('\n') - 1);
    struct Case {
        std::string text;
        const char* fault;
    };
    // Each text has one fault, and the message must name that one. The last three break the entry
    // itself: no checksum and size, a g among the hex digits, and a size of 03 with a leading
    // zero, where the first nine characters of the line are the checksum and its space.
    const std::vector<Case> cases = {
        {good.substr(0, good.size() - 8), "stops before its end line"},
        {"zolan content index 1\nart/a.png\nend 1\n", "first line"},
        {"zolan content index 2\n" + line + "art/a.png\nend 2\n", "counts 2 files but it names 1"},
        {good + line + "art/b.png\n", "past its end line"},
        {"zolan content index 2\n" + line + "../secret\nend 1\n", "\"../secret\" is not a file name inside"},
        {"zolan content index 2\n" + line + "/etc/passwd\nend 1\n", "is not a file name inside"},
        {"zolan content index 2\nart/a.png\nend 1\n", "is not \"<checksum> <size> <name>\""},
        {"zolan content index 2\n1234567g 3 art/a.png\nend 1\n", "is not \"<checksum> <size> <name>\""},
        {"zolan content index 2\n" + line.substr(0, 9) + "03 art/a.png\nend 1\n", "is not \"<checksum> <size> <name>\""},
    };
    for (const Case& c : cases) {
        std::ofstream(root / Assets::IndexName, std::ios::trunc) << c.text;
        const auto fault = Assets::CheckIndex(root);
        ASSERT_NE(fault, std::nullopt) << c.fault;
        EXPECT_NE(fault->find((root / Assets::IndexName).string() + " is damaged"), std::string::npos) << *fault;
        EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
        Log::Capture log;
        // art/a.png is on disk, yet a damaged index lists nothing instead of falling back to the
        // folder.
        EXPECT_TRUE(Assets::List(root / "art").empty()) << c.fault;
        EXPECT_TRUE(log.Contains("is damaged")) << c.fault;
    }
    std::filesystem::remove(root / Assets::IndexName);
    EXPECT_NE(Assets::CheckIndex(root)->find("is missing"), std::string::npos);
    // A listing is told from the index alone, without reading the files.
    Log::Capture log;
    EXPECT_TRUE(Assets::List(root / "art").empty());
    EXPECT_TRUE(log.Contains("no content index (content-index.txt) in " + (root / "art").string())) << log.Lines().front().text;
    std::filesystem::remove_all(root);
}

// Installed content is held against the size and checksum the build gave each file.
TEST(Assets, AFileThatDiffersFromItsIndexIsNamed)
{
    const auto root = std::filesystem::path(testing::TempDir()) / "zolan-assets-sums";
    // Leftovers of an interrupted run would otherwise count as content.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "animations");
    const std::string panel = R"({"layers": [{"states": []}]})";
    std::ofstream(root / Assets::IndexName) << Assets::Index({{"animations/Panel.json", panel}, {"scenes/main.json", "{}"}});
    const auto write = [&](const std::string& bytes) {
        std::filesystem::remove_all(root / "animations" / "Panel.json");
        std::ofstream(root / "animations" / "Panel.json", std::ios::binary) << bytes;
    };
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "main.json") << "{}";
    write(panel);
    // The untouched files pass first, so the faults found below come from the bytes written in the
    // loop.
    ASSERT_EQ(Assets::CheckIndex(root), std::nullopt);

    // Empty, cut in half, random bytes, wrong types, and other bytes of the same size.
    std::string sameSize = panel;
    // Two characters replace two, so the size stays at 28 bytes and the checksum alone can tell
    // the difference.
    sameSize.replace(sameSize.find("[]"), 2, "{}");
    for (const std::string& bytes : {std::string(), panel.substr(0, panel.size() / 2), std::string(300, '\x9c'),
                                     std::string(R"({"layers": [{"states": 7}]})"), sameSize}) {
        write(bytes);
        const auto fault = Assets::CheckIndex(root);
        ASSERT_NE(fault, std::nullopt) << bytes;
        EXPECT_NE(fault->find("is damaged: animations/Panel.json "), std::string::npos) << *fault;
        // The size is compared first: 0, 14, 300 and 27 bytes are reported by size, and the text
        // of equal length by its checksum.
        const char* says = bytes.size() == panel.size() ? "has the checksum" : "bytes where the content index says";
        EXPECT_NE(fault->find(says), std::string::npos) << *fault;
        // The sound file must not be blamed along with the damaged one.
        EXPECT_EQ(fault->find("scenes/main.json"), std::string::npos) << *fault;
    }
    std::filesystem::remove(root / "animations" / "Panel.json");
    EXPECT_NE(Assets::CheckIndex(root)->find("animations/Panel.json is missing"), std::string::npos);
    std::filesystem::remove_all(root);
}

} // namespace
