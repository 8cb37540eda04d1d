/*
 * Shows one house advert in a panel and reports how the player left it. ShowAds starts Fetch,
 * which loads the list; ChooseAd picks an entry, DownloadSprite gets its banner from the cache or
 * the network, and OpenPanel opens the panel once the banner is there. Countdown then unlocks the
 * quit button. ClickAds or QuitAds closes the panel and sends the report. A failure before the
 * panel opens ends the chain, leaving the game's buttons as they were.
 */
#include "game/adverts/AdController.hpp"

#include "game/adverts/BannerCache.hpp"
#include "game/backend/BackendResponse.hpp"
#include "game/backend/GameCenterManager.hpp"
#include "game/backend/RequestWait.hpp"
#include "game/persistence/DataManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/draw/Graphics.hpp"
#include "engine/json/JsonRecord.hpp"
#include "engine/platform/App.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

#include <SDL_surface.h>

#include <sstream>

using engine::Log;

namespace ZelvoTool::Server {

ZOLAN_JSON_RECORD(AdController::Ad, Name, Package, LinkDownload, LinkPhoto, LinkPhotoPortrait, Category, View, Click)

namespace {

// Preference holding the date of the last daily showing, as year-month-day.
constexpr const char* kShownDayKey = "HouseAdShownDay";

std::string CategoryName(AdController::Category category)
{
    return category == AdController::Category::Category_3_n ? "Category_3_n" : "Category_3_6";
}

// http and https open as they are; the store's own app links open its web page.
std::optional<std::string> OpenableLink(const std::string& link)
{
    const auto& settings = engine::Settings::Current();
    const std::string storeApp = settings.GetString("store_app_page");
    // The empty check matters because an empty prefix would match each link. On a match just the
    // prefix is swapped, and whatever follows it is kept.
    if (!storeApp.empty() && link.rfind(storeApp, 0) == 0)
        return settings.GetString("store_web_page") + link.substr(storeApp.size());
    if (link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0) return link;
    return std::nullopt;
}

} // namespace

void AdController::Start()
{
    if (!click_btn) return;
    // Cleared first so that a click runs ClickAds once, even if Start runs again.
    click_btn->RemoveAllListeners();
    click_btn->AddListener([this] { ClickAds(); });
}

bool AdController::IsShown() const
{
    return panel_pnl && panel_pnl->ActiveSelf();
}

// Looks the package up in a comma-separated setting. Spaces round a name are trimmed and the rest
// must match exactly, including case. An empty setting yields no names, so nothing counts as
// installed.
bool AdController::CheckAppExistInAndroid(const std::string& package)
{
    std::istringstream installed(engine::Settings::Current().GetString("installed_packages"));
    for (std::string name; std::getline(installed, name, ',');) {
        while (!name.empty() && name.front() == ' ') name.erase(name.begin());
        while (!name.empty() && name.back() == ' ') name.pop_back();
        if (name == package) return true;
    }
    return false;
}

void AdController::InitPath()
{
    SavePathPhoto = engine::App::PersistentDataPath() / "banners";
}

void AdController::ShowAdsOncePerDay()
{
    const std::string today = engine::WallClock::Now().Date().ToIso().substr(0, 10);
    if (IsShown() || engine::Preferences::GetString(kShownDayKey) == today) return;
    // Stored before the request starts, so an attempt that fails or finds no network also uses up
    // the day. Calling ShowAds directly bypasses this limit.
    engine::Preferences::SetString(kShownDayKey, today);
    ShowAds();
}

void AdController::ShowAds()
{
    if (!engine::App::IsNetworkReachable()) {
        Log::Info("No Intenet");
        return;
    }
    StartRoutine(Fetch());
}

engine::Routine AdController::Fetch()
{
    auto request = GameCenterManager::Post(GameCenterManager::url_GetAds, {{"Category", CategoryName(category)}},
                                           GameCenterManager::GameHeaders());
    co_await UntilDone(*request);
    if (!request->Succeeded()) {
        Log::Error("house adverts: " + request->Error());
        co_return;
    }
    const auto reply = ReadResponse(request->Text());
    if (!reply || reply->state != 1) {
        Log::Error("house adverts: " + (reply ? reply->value : std::string("the reply is not readable")));
        co_return;
    }
    Log::Info(LoggedBody(reply->value));
    auto list = engine::ReadJson<std::vector<Ad>>(reply->value);
    if (!list) {
        Log::Error("house adverts: the list is not readable");
        co_return;
    }
    // Replaced only after the whole reply has been read; a failed request leaves the previous list
    // in place.
    nowAds = std::move(*list);
    ChooseAd();
}

// Draws at random until it meets an advert whose app is not installed. Each pass either removes an
// entry or returns, so the loop ends: from three entries, an installed one at index 1 is erased
// and the next draw is among two.
void AdController::ChooseAd()
{
    while (!nowAds.empty()) {
        const int index = engine::Random::Range(0, static_cast<int>(nowAds.size()));
        if (CheckAppExistInAndroid(nowAds[static_cast<std::size_t>(index)].Package)) {
            nowAds.erase(nowAds.begin() + index);
            continue;
        }
        // An index into nowAds, valid as long as the list is not changed without choosing again.
        _chosen = index;
        const Ad& ad = nowAds[static_cast<std::size_t>(index)];
        nameAds = ad.Name;
        DownloadSprite(type == TypeDevice::Portrait ? ad.LinkPhotoPortrait : ad.LinkPhoto, [this] { OpenPanel(); });
        return;
    }
    // No advert is left; ClickAds checks for this value before it indexes the list.
    _chosen = -1;
}

// Calls done once a banner has been obtained, at once for a cached one and later for a download.
// If there is no network or the download fails, done is not called and so the panel stays closed.
void AdController::DownloadSprite(const std::string& address, std::function<void()> done)
{
    if (SavePathPhoto.empty()) InitPath();
    if (!engine::App::IsNetworkReachable()) {
        Log::Info("No Intenet");
        return;
    }
    BannerCache cache(SavePathPhoto);
    if (auto cached = cache.Cached(address)) {
        Show(std::move(cached));
        if (done) done();
        return;
    }
    StartRoutine(Download(address, std::move(done)));
}

// Both parameters are taken by value because the routine outlives the call that started it; a
// reference into nowAds could dangle while it waits.
engine::Routine AdController::Download(std::string address, std::function<void()> done)
{
    auto request = engine::HttpClient::Current().Get(address, kBannerTimeout);
    co_await UntilDone(*request);
    if (!request->Succeeded()) {
        Log::Warning("banner download failed: " + request->Error());
        co_return;
    }
    auto banner = BannerCache(SavePathPhoto).Store(address, request->Bytes());
    if (!banner) co_return;
    Show(std::move(banner));
    if (done) done();
}

void AdController::Show(engine::SurfacePtr banner)
{
    auto* renderer = engine::Graphics::Current().renderer;
    if (!baner_img || !renderer) return; // headless without drawing: nothing to show it on
    _bannerSprite = engine::Sprite{std::make_shared<engine::Texture>(engine::Texture::FromSurface(*renderer, *banner)),
                                   {0, 0, banner->w, banner->h}};
    // The image holds a bare pointer to this member, so the controller must outlive the image's
    // use of it. A later banner is assigned into the same member.
    baner_img->sprite = &_bannerSprite;
}

void AdController::OpenPanel()
{
    if (!panel_pnl) return;
    panel_pnl->SetActive(true);
    // Each showing starts with its report unsent and its quit button locked.
    _reported = false;
    _closeUnlocked = false;
    if (quit_btn) {
        quit_btn->interactable = false;
        quit_btn->RemoveAllListeners();
        quit_btn->AddListener([this] { QuitAds(); });
    }
    // Locks the game's other buttons while the panel is open; ClosePanel must run to release them.
    if (setCanClickButtons) setCanClickButtons(false);
    StartRoutine(Countdown());
}

// Measures elapsed time from a fixed start, so uneven frames add no error. With a delay of 5
// seconds, the bar stands at 0.4 after 2. A delay of zero or less skips the loop, and with it the
// division, and unlocks at once.
engine::Routine AdController::Countdown()
{
    const double start = GetWorld().GetClock().RealTimeSeconds();
    for (double t = 0; t < delayClose; t = GetWorld().GetClock().RealTimeSeconds() - start) {
        if (loading_img) loading_img->fillAmount = static_cast<float>(t / delayClose);
        co_await engine::NextFrame();
    }
    // The loop ends before it draws a full bar, so the last step is set here.
    if (loading_img) loading_img->fillAmount = 1;
    _closeUnlocked = true;
    if (quit_btn) quit_btn->interactable = true;
}

void AdController::ClickAds()
{
    // Unlike quitting, a click does not wait for the countdown.
    if (!IsShown() || _chosen < 0) return;
    click = true;
    // A copy, so the values used below do not depend on nowAds staying unchanged.
    const Ad ad = nowAds[static_cast<std::size_t>(_chosen)];
    ClosePanel();
    StartRoutine(Report(1, 1, 0));
    if (const auto link = OpenableLink(ad.LinkDownload))
        engine::App::OpenUrl(*link);
    else
        Log::Warning("house advert link refused: only http, https and store links open");
    Data::DataManager::SetString("AddClick", ad.Package);
    Data::DataManager::SetString("AddClick_Name", ad.Name);
}

void AdController::QuitAds()
{
    if (!IsShown() || !_closeUnlocked) return;
    click = false;
    ClosePanel();
    StartRoutine(Report(1, 0, 0));
}

void AdController::ClosePanel()
{
    if (panel_pnl) panel_pnl->SetActive(false);
    if (setCanClickButtons) setCanClickButtons(true);
}

// Sends the counts for one showing: a click posts View 1 and Click 1, quitting posts View 1 and
// Click 0.
engine::Routine AdController::Report(int view, int clickCount, int install)
{
    if (_reported) co_return; // one report for each showing
    // Set before the wait, so a second call ends at once even while the first is still pending. It
    // stays set if the request fails, so there is no retry until OpenPanel resets it.
    _reported = true;
    Log::Info(nameAds);
    auto request = GameCenterManager::Post(GameCenterManager::url_SetDataAds,
                                           {{"Name", nameAds},
                                            {"View", std::to_string(view)},
                                            {"Click", std::to_string(clickCount)},
                                            {"Install", std::to_string(install)}},
                                           GameCenterManager::GameHeaders());
    co_await UntilDone(*request);
    const auto reply = request->Succeeded() ? ReadResponse(request->Text()) : std::nullopt;
    if (reply && reply->state == 1)
        Log::Info(reply->value);
    else
        Log::Error("house advert report: " + (reply ? reply->value : request->Error()));
}

} // namespace ZelvoTool::Server
