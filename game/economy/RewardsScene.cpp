/*
 * Adds the reward features to a world that already holds the main scene. Install registers the
 * drawn sprites, loads the panel values and creates a canvas, then takes the features one by one:
 * it reads a content file and builds only if the file has no problems. A feature that fails this
 * check is left out and the others still follow. Features with a button in the story half also
 * need the StoryCanvas object, which must exist before Install runs.
 */
#include "game/economy/RewardsScene.hpp"

#include "game/economy/DailyRewardManager.hpp"
#include "game/economy/RewardArt.hpp"
#include "game/economy/RewardButtonsColumn.hpp"
#include "game/economy/RewardContent.hpp"
#include "game/economy/RewardViews.hpp"
#include "game/scenes/PlatformServices.hpp"
#include "game/scenes/SceneValues.hpp"
#include "game/scenes/UiKit.hpp"
#include "game/services/NotificationManager.hpp"
#include "game/shell/GameManager.hpp"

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
    // Done before the panels are built, so that the sprites are already registered by then.
    RewardArt::Generate(graphics.renderer, graphics.sprites);
    const SceneValues v = SceneValues::Load(App::StreamingAssetsPath() / "scenes" / "rewards.json");
    auto& canvas = UiCanvas::Create(world, "RewardsCanvas", nullptr, kRewardsCanvas);
    SceneObject* buttonColumn = nullptr;
    // Without this canvas buttonColumn stays null, and the spinner, hint generator and New Year
    // features are skipped below without their files being read.
    if (SceneObject* story = world.FindObject("StoryCanvas")) {
        buttonColumn = &UiKit::Stretched(world, "RewardButtons", *story);
        story->AddComponent<RewardButtonsColumn>().column = buttonColumn;
    }

    world.CreateObject("NotificationManager").AddComponent<NotificationManager>(PlatformServices::Notifications());

    if (RewardContent::Daily daily; LoadContent("daily.json", daily)) {
        DailyRewardManager& manager = BuildDailyPanel(canvas, daily, v, animations);
        // The lambda holds the manager by reference, so the manager must live as long as game can
        // call it. When the daily data is faulty, manageDailyReward is left as it was.
        game.manageDailyReward = [&manager](int levelNumber, std::function<void()> endAction) {
            manager.ManageDailyReward(levelNumber, true, std::move(endAction));
        };
    }
    // The content lives only for this statement, so the builders must copy whatever they keep. The
    // panel is an argument of the button call and therefore exists before the button.
    if (RewardContent::Spinner spinner; buttonColumn && LoadContent("spinner.json", spinner))
        BuildSpinerButton(*buttonColumn, mainValues, BuildSpinerPanel(canvas, spinner, v, animations), game);
    if (RewardContent::Rating rating; LoadContent("rating.json", rating)) BuildRatePanel(canvas, rating, v, animations, game);
    if (RewardContent::HintGenerator generator; buttonColumn && LoadContent("hint-generator.json", generator))
        BuildHintGenerator(canvas, *buttonColumn, generator, mainValues, v, animations);
    if (RewardContent::NewYear newYear; buttonColumn && LoadContent("new-year.json", newYear))
        BuildNewYear(canvas, *buttonColumn, newYear, mainValues, v, animations);
    if (RewardContent::Shop shop; LoadContent("shop.json", shop)) BuildShop(world, shop, mainValues);
}

} // namespace RewardsScene
