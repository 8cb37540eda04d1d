/*
 * Shows house adverts in the running game against a local backend that serves both the advert list
 * and the banner pictures. Each test writes its files, then Serve starts the backend and after it
 * the game, and waits for the main scene, where the advert controller is found. From there a test
 * asks for an advert, runs frames until it shows, and clicks its buttons. Results are read from
 * three places: the controller's state, the requests the backend recorded, and the banner cache on
 * disk. Settings have to be in place before Serve, as the game starts inside it.
 */
#include "tests/game/backend/OnlineFixture.hpp"

#include "game/adverts/AdController.hpp"
#include "game/adverts/BannerCache.hpp"
#include "game/persistence/DataManager.hpp"

#include "engine/platform/App.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/ui/Button.hpp"

#include <SDL_surface.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using ZelvoTool::Server::AdController;

// House adverts from the reference backend, with banners it serves from a folder.
class HouseAdvert : public OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        files = root / "files";
        std::filesystem::create_directories(files);
        WritePicture("banner.png", 40, 60);
        // Leaves ir.maker.words as the only advert of the three whose app is not installed, so a
        // test knows which one must show.
        settings.Set("installed_packages", "ir.maker.installed, ir.maker.other");
        settings.Set("store_app_page", "bazaar://details?id=");
    }

    void WritePicture(const std::string& name, int width, int height)
    {
        auto surface = engine::CreateRgbaSurface(width, height);
        std::string error;
        // A failed assert leaves only this helper; the test goes on with the failure recorded.
        ASSERT_TRUE(engine::SavePng(*surface, files / name, error)) << error;
    }

    // Adverts for installed apps first, then the one that may be shown.
    void Serve(const std::string& banner, const std::string& link = "bazaar://details?id=ir.maker.words",
               std::vector<std::string> faults = {})
    {
        // The list is written before the backend starts, because the backend gets its path as an
        // argument. The advert that may show stands between two for installed apps, so taking
        // simply the first or the last entry would fail.
        const auto adverts = root / "adverts.json";
        std::ofstream(adverts) << R"([
          {"Name":"Installed","Package":"ir.maker.installed","LinkDownload":"https://example.org/a","LinkPhoto":"{base}/files/banner.png","LinkPhotoPortrait":"{base}/files/banner.png","Category":"Category_3_6"},
          {"Name":"Words","Package":"ir.maker.words","LinkDownload":")" +
                                      link + R"(","LinkPhoto":"{base}/files/)" + banner +
                                      R"(","LinkPhotoPortrait":"{base}/files/)" + banner + R"(","Category":"Category_3_6"},
          {"Name":"Other","Package":"ir.maker.other","LinkDownload":"https://example.org/b","LinkPhoto":"{base}/files/banner.png","LinkPhotoPortrait":"{base}/files/banner.png","Category":"Category_3_6"}])";
        faults.insert(faults.end(), {"--ads", adverts.string(), "--files", files.string()});
        StartBackend(std::move(faults));
        GameCenterManagerFreeStart();
    }

    // Straight into the main scene: adverts need no user key.
    void GameCenterManagerFreeStart()
    {
        // The controller is looked up only once the main scene is reached; before that ads stays
        // null, and the helpers that go through it cannot be used.
        StartGame();
        ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
        ads = AdController::Instance();
        ASSERT_NE(ads, nullptr);
    }

    // Compares whole paths, so a request for a longer path that starts the same is not counted.
    int Count(const std::string& path)
    {
        int n = 0;
        for (const auto& p : backend->Paths()) n += p == path;
        return n;
    }
    // Goes through all recorded requests and keeps the latest match, or an empty text if there is
    // none. The closing quote is part of the search, so a longer path does not match.
    std::string Last(const std::string& path)
    {
        std::string found;
        for (const auto& line : backend->Requests())
            if (line.find("\"path\":\"" + path + "\"") != std::string::npos) found = line;
        return found;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) Frame();
    }
    // The cache names a banner by its full address, not by its file name alone, so the path is
    // built from the backend's address as it is in this run. It needs the controller's save path
    // to be set.
    std::filesystem::path CacheFile(const std::string& name)
    {
        return ZelvoTool::Server::BannerCache(ads->SavePathPhoto).PathFor(backend->Address() + "/files/" + name);
    }

    std::filesystem::path files;
    AdController* ads = nullptr;
};

TEST_F(HouseAdvert, ShowsAnAppNotInstalledAndLocksCloseForTwoSeconds)
{
    Serve("banner.png");
    ads->ShowAds();
    ASSERT_TRUE(RunUntil([&] { return ads->IsShown(); }, 10));
    EXPECT_EQ(ads->nameAds, "Words");
    EXPECT_EQ(Last("/api/game/ads/get").find("authorizationuser"), std::string::npos);

    // At sixty frames a second, the clicks at once and after 60 frames fall inside the two seconds
    // and do nothing. Another 70 make 130 frames, about 2.17 seconds, and the close is let
    // through.
    ads->quit_btn->Click();
    Frames(60);
    ads->quit_btn->Click();
    EXPECT_TRUE(ads->IsShown());
    Frames(70);
    ASSERT_TRUE(ads->CanClose());
    ads->quit_btn->Click();
    EXPECT_FALSE(ads->IsShown());
    // The report leaves after the close and takes frames to arrive, so it is waited for, not read
    // at once.
    ASSERT_TRUE(RunUntil([&] { return Count("/api/game/ads/setData") == 1; }, 5));
    const std::string report = Last("/api/game/ads/setData");
    EXPECT_NE(report.find(R"("Click":"0")"), std::string::npos) << report;
    EXPECT_NE(report.find(R"("View":"1")"), std::string::npos) << report;

    // The second showing takes the banner from the cache.
    EXPECT_TRUE(std::filesystem::exists(CacheFile("banner.png")));
    // One fetch in all after two showings: the second picture came from disk.
    ads->ShowAds();
    ASSERT_TRUE(RunUntil([&] { return ads->IsShown(); }, 10));
    EXPECT_EQ(Count("/files/banner.png"), 1);
}

TEST_F(HouseAdvert, ClickReportsAndOpensTheStorePage)
{
    Serve("banner.png");
    ads->ShowAds();
    ASSERT_TRUE(RunUntil([&] { return ads->IsShown(); }, 10));
    ads->click_btn->Click();
    EXPECT_FALSE(ads->IsShown());
    // The advert's bazaar link carries a package name, and what is opened is the store's web page
    // for that same package.
    EXPECT_EQ(engine::App::LastOpenedUrl(), "https://cafebazaar.ir/app/ir.maker.words");
    // The clicked app's package and name are kept in the saved data; the empty defaults would show
    // that nothing was stored.
    EXPECT_EQ(ZelvoTool::Data::DataManager::GetString("AddClick", ""), "ir.maker.words");
    EXPECT_EQ(ZelvoTool::Data::DataManager::GetString("AddClick_Name", ""), "Words");
    ASSERT_TRUE(RunUntil([&] { return Count("/api/game/ads/setData") == 1; }, 5));
    const std::string report = Last("/api/game/ads/setData");
    for (const char* field : {R"("View":"1")", R"("Click":"1")", R"("Install":"0")"})
        EXPECT_NE(report.find(field), std::string::npos) << report;
}

TEST_F(HouseAdvert, OtherLinksAreNotOpened)
{
    Serve("banner.png", "file:///etc/passwd");
    ads->ShowAds();
    ASSERT_TRUE(RunUntil([&] { return ads->IsShown(); }, 10));
    // Such a link does not keep the advert from showing; it is turned down when the click would
    // open it.
    ads->click_btn->Click();
    EXPECT_NE(engine::App::LastOpenedUrl(), "file:///etc/passwd");
}

// What the banner address gives: nothing, a text, a picture beyond the cap.
class BadBanner : public HouseAdvert, public ::testing::WithParamInterface<std::string> {};

TEST_P(BadBanner, ShowsNothingAndCachesNothing)
{
    std::ofstream(files / "text.png") << "this is not a picture";
    // One pixel over the cap in width and only 4 high, so one side alone is enough for a refusal.
    WritePicture("wide.png", ZelvoTool::Server::BannerCache::kMaxSide + 1, 4);
    // Pictures, but of formats a banner never comes in, whose decoders stay out of reach.
    std::ofstream(files / "drawing.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="60">)"
                                            R"(<rect width="40" height="60" fill="red"/></svg>)";
    auto bitmap = engine::CreateRgbaSurface(40, 60);
    ASSERT_EQ(SDL_SaveBMP(bitmap.get(), (files / "picture.bmp").c_str()), 0);
    Serve(GetParam());
    ads->ShowAds();
    // Waiting for the request comes first: without it, an advert that had not yet been fetched
    // would pass as one refused. The 60 frames then leave time for the answer to be handled.
    ASSERT_TRUE(RunUntil([&] { return Count("/files/" + GetParam()) == 1; }, 10));
    Frames(60);
    EXPECT_FALSE(ads->IsShown());
    EXPECT_FALSE(std::filesystem::exists(CacheFile(GetParam())));
}

// Test names may hold only letters, digits and underscores, so the ending is cut off: "wide.png"
// gives "wide".
INSTANTIATE_TEST_SUITE_P(Banner, BadBanner,
                         ::testing::Values("missing.png", "text.png", "wide.png", "drawing.svg", "picture.bmp"),
                         [](const auto& info) { return info.param.substr(0, info.param.find('.')); });

TEST_F(HouseAdvert, UndecodableCachedBannerIsFetchedAgain)
{
    Serve("banner.png");
    // No advert has been shown yet, so the save path is set here; CacheFile builds on it in the
    // next line.
    ads->InitPath();
    std::filesystem::create_directories(CacheFile("banner.png").parent_path());
    std::ofstream(CacheFile("banner.png")) << "broken";
    ads->ShowAds();
    ASSERT_TRUE(RunUntil([&] { return ads->IsShown(); }, 10));
    // One request shows that the broken file was not taken for a picture, and the bytes read below
    // show that a good one has replaced it.
    EXPECT_EQ(Count("/files/banner.png"), 1);
    std::ifstream cached(CacheFile("banner.png"), std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(cached)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(engine::DecodeImage(bytes).surface);
}

TEST_F(HouseAdvert, AllAppsInstalledShowsNothing)
{
    // Replaces the list from SetUp before Serve starts the game, so none of the three adverts is
    // left to show.
    settings.Set("installed_packages", "ir.maker.installed,ir.maker.words,ir.maker.other");
    Serve("banner.png");
    ads->ShowAds();
    // The list was asked for and answered with adverts, so an empty nowAds comes from the choice
    // among them.
    ASSERT_TRUE(RunUntil([&] { return Count("/api/game/ads/get") == 1; }, 10));
    Frames(60);
    EXPECT_FALSE(ads->IsShown());
    EXPECT_TRUE(ads->nowAds.empty());
}

TEST_F(HouseAdvert, OncePerDay)
{
    Serve("banner.png");
    ads->ShowAdsOncePerDay();
    ASSERT_TRUE(RunUntil([&] { return ads->IsShown(); }, 10));
    // Past the two-second lock, so that the click really closes the advert before the second call.
    Frames(130);
    ads->quit_btn->Click();
    ads->ShowAdsOncePerDay();
    Frames(30);
    EXPECT_FALSE(ads->IsShown());
    // Still one request: the second call of the day stops before it asks the backend.
    EXPECT_EQ(Count("/api/game/ads/get"), 1);
}
