/*
 * Builds the reward features and hooks them to the GameManager. Install reads each feature's
 * content file and builds its views only if the check passes, so one faulty file leaves the others
 * working. Control comes back later through the hooks set here: the daily-reward callback, the
 * scene-start and story-shown lists, and the reminder toast. StoryCanvas must already be in the
 * world, or the features with a story button are skipped.
 */
#include "game/scenes/RewardsScene.hpp"

#include "game/rewards/daily/DailyRewardManager.hpp"
#include "game/rewards/hint-generator/HintGeneratorView.hpp"
#include "game/rewards/kit/RewardArt.hpp"
#include "game/rewards/kit/RewardButtonsColumn.hpp"
#include "game/rewards/kit/RewardContent.hpp"
#include "game/rewards/new-year/NewYearEventManager.hpp"
#include "game/rewards/rating/RatePanelView.hpp"
#include "game/rewards/shop/ShopView.hpp"
#include "game/rewards/shop/StoreManager.hpp"
#include "game/rewards/spinner/SpinnerView.hpp"
#include "game/scenes/CalendarViews.hpp"
#include "game/scenes/PlatformServices.hpp"
#include "game/services/NotificationManager.hpp"
#include "game/shell/GameManager.hpp"
#include "game/ui/SceneValues.hpp"
#include "game/ui/ShowMessagesManager.hpp"
#include "game/ui/UiKit.hpp"

#include "engine/draw/Graphics.hpp"
#include "engine/platform/App.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UiCanvas.hpp"

#include <memory>

using namespace engine;
using namespace RewardViews;

namespace {

// Above the story's buttons, below the header: the counters stay in sight for the flights.
constexpr int kRewardsCanvas = 5;
// A reminder that falls due while the game is open shows as a toast this long.
constexpr float kReminderToastSeconds = 3;

// Logs the problems found in either case; the result only decides whether the caller builds the
// feature.
template <typename Content>
bool LoadContent(const char* file, Content& content)
{
    const RewardContent::Problems problems = RewardContent::Load(RewardContent::Folder() / file, content);
    problems.Log();
    return problems.Ok();
}

} // namespace

namespace RewardsScene {

void Install(World& world, const SceneValues& mainValues, const AnimatorControllerLibrary* animations, GameManager& game)
{
    const Graphics& graphics = Graphics::Current();
    RewardArt::Generate(graphics.renderer, graphics.sprites);
    const SceneValues v = SceneValues::Load(App::StreamingAssetsPath() / "scenes" / "rewards.json");
    auto& canvas = UiCanvas::Create(world, "RewardsCanvas", nullptr, kRewardsCanvas);
    // Stays null without a StoryCanvas; the spinner, hint generator and new-year conditions test
    // it first, so their files are not even read then.
    SceneObject* buttonColumn = nullptr;
    if (SceneObject* story = world.FindObject("StoryCanvas")) {
        buttonColumn = &UiKit::Stretched(world, "RewardButtons", *story);
        story->AddComponent<RewardButtonsColumn>().column = buttonColumn;
    }

    auto& reminders =
        world.CreateObject("NotificationManager").AddComponent<NotificationManager>(PlatformServices::Notifications());
    // The message manager is looked up when a reminder fires, not here, so it may be created after
    // Install; with none, no toast shows.
    reminders.showInGame = [](const std::string& text) {
        if (auto* toasts = ShowMessagesManager::Instance())
            toasts->ShowMessage(text, -1, true, kReminderToastSeconds, false, false);
    };

    // The content object lives only until this if statement ends, so a builder must copy what it
    // keeps. The manager is captured by reference and has to outlive the hook in game.
    if (RewardContent::Daily daily; LoadContent("daily.json", daily)) {
        DailyRewardManager& manager = BuildDailyPanel(canvas, daily, v, animations);
        game.manageDailyReward = [&manager](int levelNumber, std::function<void()> endAction) {
            manager.ManageDailyReward(levelNumber, true, std::move(endAction));
        };
    }
    // The panel is built first, as an argument, because the button's builder takes the result.
    if (RewardContent::Spinner spinner; buttonColumn && LoadContent("spinner.json", spinner))
        BuildSpinerButton(*buttonColumn, mainValues, BuildSpinerPanel(canvas, spinner, v, animations), game);
    if (RewardContent::Rating rating; LoadContent("rating.json", rating)) BuildRatePanel(canvas, rating, v, animations, game);
    if (RewardContent::HintGenerator generator; buttonColumn && LoadContent("hint-generator.json", generator))
        BuildHintGenerator(canvas, *buttonColumn, generator, mainValues, v, animations);
    if (RewardContent::NewYear newYear; buttonColumn && LoadContent("new-year.json", newYear))
        BuildNewYear(canvas, *buttonColumn, newYear, mainValues, v, animations);
    if (RewardContent::Shop shop; LoadContent("shop.json", shop)) BuildShop(world, shop, mainValues);
    // The shop's building earns on the scene start and shows on the way back from the puzzle;
    // the new-year button checks the date on both.
    game.onSceneStart.push_back([] {
        // Instances are fetched on each call and tested, as a feature that was not built may have
        // none. True marks the scene start, false in the list below the return to the story.
        if (auto* store = StoreManager::Instance()) store->ManageSceneUI(true);
        if (auto* newYear = NewYearEventManager::Instance()) newYear->ManageScreenButton(true);
    });
    game.onStoryShown.push_back([] {
        if (auto* store = StoreManager::Instance()) store->ManageSceneUI(false);
        if (auto* newYear = NewYearEventManager::Instance()) newYear->ManageScreenButton(true);
    });
}

} // namespace RewardsScene
