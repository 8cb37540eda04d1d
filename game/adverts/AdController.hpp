#pragma once

#include "game/common/Singleton.hpp"

#include "engine/platform/Files.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Surface.hpp"
#include "engine/scene/Routine.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class SceneObject;
class Texture;
} // namespace engine

namespace ZelvoTool::Server {

// The maker's own adverts for its other apps: a list from the backend, one advert whose
// app is not installed, its banner (cached), a panel whose close button unlocks after
// delayClose seconds, and a view or click report for each closing.
class AdController : public ZelvoTool::Helper::Singleton<AdController> {
public:
    enum class TypeDevice { LandScape = 0, Portrait = 1 };
    enum class Category { Category_3_6 = 0, Category_3_n = 1 };

    struct Ad {
        std::string Name;
        std::string Package;
        std::string LinkDownload;
        std::string LinkPhoto;
        std::string LinkPhotoPortrait;
        std::string Category;
        int View = 0;
        int Click = 0;
    };

    static constexpr double kBannerTimeout = 10;

    Category category = Category::Category_3_6;
    TypeDevice type = TypeDevice::Portrait;
    float delayClose = 2;
    engine::SceneObject* panel_pnl = nullptr;
    engine::Image* baner_img = nullptr;
    engine::Image* loading_img = nullptr;
    engine::Button* click_btn = nullptr;
    engine::Button* quit_btn = nullptr;
    // Opening and closing the panel tell the game whether the player may act.
    std::function<void(bool)> setCanClickButtons;

    std::vector<Ad> nowAds;
    std::string nameAds;
    bool click = false;
    engine::Path SavePathPhoto;

    void ShowAds();
    // The game's own moment: at most one advert a calendar day.
    void ShowAdsOncePerDay();
    void ClickAds();
    void QuitAds();
    void DownloadSprite(const std::string& address, std::function<void()> done);
    void InitPath();
    // The desktop has no package manager: the "installed_packages" setting lists them.
    static bool CheckAppExistInAndroid(const std::string& package);

    bool IsShown() const;
    bool CanClose() const { return _closeUnlocked; }

    // Binds the banner's button once the scene is wired.
    void Start() override;

private:
    engine::Routine Fetch();
    engine::Routine Download(std::string address, std::function<void()> done);
    engine::Routine Countdown();
    engine::Routine Report(int view, int clickCount, int install);
    void ChooseAd();
    void OpenPanel();
    void ClosePanel();
    void Show(engine::SurfacePtr banner);

    int _chosen = -1;
    bool _closeUnlocked = false;
    bool _reported = true;
    engine::Sprite _bannerSprite;
};

} // namespace ZelvoTool::Server
