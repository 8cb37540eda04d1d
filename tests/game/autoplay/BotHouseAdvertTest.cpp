#include "tests/support/Processes.hpp"

#include "engine/render/ImageCodec.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

// The real game program played by the bot against the real backend, which serves a house
// advert: the bot closes it by its close button once it unlocks, as a player would, and
// plays on.
class BotHouseAdvert : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device device;
        folder = std::filesystem::temp_directory_path() / ("zolan-bot-advert-" + std::to_string(device()));
        std::filesystem::create_directories(folder / "files");
        auto banner = engine::CreateRgbaSurface(40, 60);
        std::string error;
        ASSERT_TRUE(engine::SavePng(*banner, folder / "files" / "banner.png", error)) << error;
        std::ofstream(folder / "adverts.json")
            << R"([{"Name":"Words","Package":"ir.maker.words","LinkDownload":"https://example.org/words",)"
               R"("LinkPhoto":"{base}/files/banner.png","LinkPhotoPortrait":"{base}/files/banner.png","Category":"Category_3_6"}])";
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
};

// Before, the bot's next tap landed on the banner (a click that opens the app's page) or the
// advert stayed open and the bot stalled: about half the seeds each. The advert comes over
// the network in wall time while the headless game runs far faster, so a loaded machine may
// bring it after a run's last level: each run plays enough levels to see it.
TEST_F(BotHouseAdvert, TheBotClosesTheAdvertAndPlaysOn)
{
    BackendProcess backend(folder / "backend.s3db", {"--game-token", "tok", "--registration-code", "RC", "--ads",
                                                     (folder / "adverts.json").string(), "--files", (folder / "files").string()});
    ASSERT_TRUE(backend.Started());
    const std::map<std::string, std::string> environment{
        {"ZOLAN_BACKEND_ADDRESS", backend.Address()}, {"ZOLAN_GAME_TOKEN", "tok"}, {"ZOLAN_REGISTRATION_CODE", "RC"}};
    constexpr int kSeeds = 4;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        const auto data = folder / ("data-" + std::to_string(seed));
        const ProcessResult run = RunProcess(BuiltProgram("zolan"),
                                             {"--headless", "--data-dir", data.string(), "--autoplay", "10", "--seed",
                                              std::to_string(seed), "--now", "2026-03-20T09:00:00"},
                                             environment, 120);
        EXPECT_EQ(run.exitCode, 0) << "seed " << seed;
        EXPECT_NE(run.output.find("\"levels_played\":10"), std::string::npos) << "seed " << seed << ": " << run.output;
        EXPECT_EQ(run.output.find("\"stalled\""), std::string::npos) << "seed " << seed << ": " << run.output;
    }
    int closed = 0;
    for (const std::string& line : backend.Requests()) {
        if (line.find("/api/game/ads/setData") == std::string::npos) continue;
        EXPECT_NE(line.find("\"Click\":\"0\""), std::string::npos) << "closed, not clicked: " << line;
        EXPECT_NE(line.find("\"View\":\"1\""), std::string::npos) << line;
        ++closed;
    }
    EXPECT_GE(closed, kSeeds - 1) << "each run saw the advert once and closed it";
    EXPECT_LE(closed, kSeeds) << "once a day";
}
