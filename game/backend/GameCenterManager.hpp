#pragma once

#include "engine/net/HttpClient.hpp"
#include "engine/scene/Component.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class ScrFillConvert;

namespace engine {
class Image;
class SceneObject;
class TextBox;
} // namespace engine

namespace ZelvoTool::Server {

class UserController;

// The loading scene's start-up pipeline (version check, design data, user key, main scene)
// and the client of the maker's backend: its paths, its two authorization headers, the
// user's key and the user- and game-data transfers. Lives for the whole run.
class GameCenterManager : public engine::Component {
public:
    static constexpr const char* url_ChekVersion = "/api/game/version/chek";
    static constexpr const char* url_LoadDataGame = "/api/data/game/get";
    static constexpr const char* url_SaveDataGame = "/api/data/game/set";
    static constexpr const char* url_LoadDataUser = "/api/data/user/get";
    static constexpr const char* url_SaveDataUser = "/api/data/user/set";
    static constexpr const char* url_Register = "/api/user/register";
    static constexpr const char* url_Activity = "/api/gameanalytic/activity";
    static constexpr const char* url_GameAnalytic = "/api/gameanalytic/multi";
    static constexpr const char* url_GetAds = "/api/game/ads/get";
    static constexpr const char* url_SetDataAds = "/api/game/ads/setData";
    // Our own, beside the ten: a guest's transfer code, and the key a code stands for.
    static constexpr const char* url_TransferCode = "/api/user/transfer";

    static constexpr double delaySend = 60;   // seconds between analytics batches
    static constexpr double kStepTimeout = 5; // version check and design data
    // The whole start-up waits on the network at most this long (wall time), so a hung
    // backend still lets the player in within 15 s.
    static constexpr double kStartupBudget = 14;

    static inline GameCenterManager* instance = nullptr;
    // The file in the data folder that keeps the user key beside its preference.
    static constexpr const char* kKeyFile = "backend-key";

    // The user's backend key (preference "ldknawoin_159"); never written to the log.
    static constexpr const char* kKeyPreference = "ldknawoin_159";
    static const std::string& key();
    static void key(std::string value);
    // The busy indicator shows while more requests asked for it than finished.
    static void loading(bool busy);
    static int count() { return _count; }

    // "authorizationgame" (the game token) and "authorizationuser" (the user key).
    static engine::HttpFields Headers();
    // The game token alone, for the house adverts.
    static engine::HttpFields GameHeaders();
    static std::shared_ptr<engine::HttpRequest> Post(std::string_view path, const engine::HttpFields& form,
                                                     const engine::HttpFields& headers, double timeoutSeconds = 0);

    // Scene wiring.
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* loadingObject = nullptr;
    engine::Image* progesbarLoading_img = nullptr;
    engine::TextBox* version_txt = nullptr;
    engine::TextBox* playerId_txt = nullptr;
    engine::TextBox* loading_txt = nullptr;
    ScrFillConvert* loadingTypewriter = nullptr; // types each step's text into loading_txt
    UserController* user = nullptr;
    std::string chekVersionText = "در حال بررسی نسخه .";
    std::string chekDataText = "در حال بررسی داده ..";
    std::string chekDataUser = "احراز هویت ..";
    std::string loadSceneText = "در بارگذاری صحنه...";
    // Shown by the plain start-up prompt, already shaped and in visual order.
    std::string updateRequiredText;
    std::string updateAvailableText;
    int promptWordsInRow = 4;
    float speed = 1;
    float nowCount = 0;
    float targetCount = 0;

    void Awake() override;
    // Starts the pipeline once the scene is wired.
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The pipeline's steps, awaited one after another by Pipeline().
    engine::Routine Step_01_ChekVersion();
    engine::Routine Step_02_UpdateData();
    engine::Routine Step_03_ChekDataUser();
    // Brings a saved game back if one waits, then loads the main scene.
    engine::Routine Step_04_UpdateData();
    bool SceneLoadStarted() const { return _sceneLoadStarted; }
    // What is left of kStartupBudget, in wall seconds.
    double StartupSecondsLeft() const;

    void ShowCafeBazarPage();
    void SaveDataGame(const std::string& data);
    void SaveDataGameOnServer();
    void LoadDataGame();
    void LoadDataGameOnServer() { LoadDataGame(); }
    // Uploads a user bundle; done(true) on state 1.
    void SaveDataUser(const std::string& data, std::function<void(bool)> done = {});
    // Downloads the user's bundle; done gets it on state 1, nothing otherwise.
    void LoadDataUser(std::function<void(std::optional<std::string>)> done = {});
    void SaveDataUserOnServer() {}
    void DeleteUser() { key(""); }
    // Takes the configured test user key as the user key.
    void Set();
    void SetLoading(const std::string& title);
    void SetProgesbar(float fill);

private:
    engine::Routine Pipeline();
    engine::Routine Transfer(std::string path, engine::HttpFields form, std::function<void(bool, std::string)> done);
    void ApplyDesignData(const std::string& rows);
    void ShowUpdate(bool required);
    void SetStep(const std::string& text, float fill, float now, float target);

    std::chrono::steady_clock::time_point _pipelineStart;
    bool _updateRequired = false; // the version check asks for an update: the start stops there
    bool _updateAnswered = false; // the offered update's prompt was answered
    bool _sceneLoadStarted = false;
    static inline std::string _key;
    static inline int _count = 0;
};

} // namespace ZelvoTool::Server
