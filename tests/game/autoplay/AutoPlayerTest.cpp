#include "tests/support/PersistenceFixture.hpp"

#include "game/autoplay/AutoPlayer.hpp"
#include "game/currency/CurrencyManager.hpp"
#include "game/house/EnvironmentManager.hpp"
#include "game/persistence/DesignDatabase.hpp"
#include "game/puzzle/DataHandler.hpp"
#include "game/puzzle/JudgementScene.hpp"
#include "game/scenes/MainScene.hpp"
#include "game/shell/GameManager.hpp"
#include "game/story/EventsManager.hpp"
#include "game/story/QuestsManager.hpp"
#include "game/ui/Message.hpp"
#include "game/ui/MessageBoxManager.hpp"
#include "game/ui/SceneValues.hpp"
#include "game/ui/ShowMessagesManager.hpp"

#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/TextBox.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The main scene on the shipped levels, played by the bot frame by frame at 60 fps.
class AutoPlay : public PersistenceFixture {
protected:
    void SetUp() override
    {
        PersistenceFixture::SetUp();
        engine::Random::Seed(5);
        engine::Input::Reset();
        engine::Camera::SetScreenSize(1080, 1920);
        ProvideContent();
        animations.LoadFolder(contentFolder / "animations");
        animations.LoadFolder(contentFolder / "animations" / "puzzle");
        animations.LoadFolder(contentFolder / "animations" / "rewards");
        world = std::make_unique<engine::World>();
        MainScene::Build(*world, SceneValues::Load(contentFolder / "scenes" / "main.json"), &animations);
        JudgementScene::Install(*world, &animations);
    }
    // The shipped content, installed in the content folder.
    virtual void ProvideContent()
    {
        std::filesystem::copy(ZOLAN_TEST_CONTENT_DIR, contentFolder,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    void TearDown() override
    {
        world.reset();
        DataHandler::UseFolderInPlace({});
        engine::Input::Reset();
        PersistenceFixture::TearDown();
    }

    // Runs the bot to its end; the bot gives up by itself when the game stops moving, so the
    // frame budget only guards against a bot that never says it is done.
    AutoPlayer::Summary Play(int levels)
    {
        AutoPlayer bot(*world, levels);
        for (long frame = 0; frame < 60L * 200 * (levels + 2) && !bot.Done(); ++frame) {
            bot.Tick();
            engine::Input::BeginFrame();
            world->Step(engine::Clock::FromSeconds(1.0 / 60.0));
        }
        EXPECT_TRUE(bot.Done());
        RecordProperty("summary", bot.SummaryJson());
        return bot.Result();
    }

    engine::AnimatorControllerLibrary animations;
    std::unique_ptr<engine::World> world;
};

TEST_F(AutoPlay, PlaysTwelveLevelsAndIsPaidForEach)
{
    engine::Log::Capture capture;
    auto* store = ZelvoTool::Currency::CurrencyManager::Instance();
    ASSERT_NE(store, nullptr);
    const std::uint32_t startMoney = store->CountCurrency(SpecialData::CurrencyName::Money);

    const AutoPlayer::Summary summary = Play(12);
    EXPECT_FALSE(summary.stalled);
    EXPECT_EQ(summary.levelsPlayed, 12);
    EXPECT_EQ(summary.levelNumber, 13);
    // What the jobs took is what the levels paid less what is left.
    std::uint32_t spentOnJobs = 0;
    for (const NarrativeEvent& narrative : EventsManager::Instance()->narrativeEvents)
        for (const auto& event : narrative.events)
            if (const auto* quests = dynamic_cast<const QuestEvent*>(event.get()))
                for (const Quest& quest : quests->quests)
                    if (QuestsManager::IsDone(quest)) spentOnJobs += static_cast<std::uint32_t>(quest.countOfRequiredMoney);
    EXPECT_GT(spentOnJobs, 0u) << "the bot pays the first job in the tutorial";
    EXPECT_GE(summary.jobsDone, 1);
    EXPECT_EQ(summary.narrativeIndex, EventsManager::NarrativeIndex());
    EXPECT_GE(summary.narrativeIndex, 1) << "past the first narrative, whose job is the first one";
    EXPECT_EQ(summary.money + spentOnJobs, startMoney + 12 * 70);
    EXPECT_GT(summary.extraWords, 0);
    for (const auto& line : capture.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// The story as shipped, whatever its length: the bot is given what its jobs cost beyond what
// a few levels pay, so the whole story plays in a few levels, the last jobs paid only after
// the last level.
TEST_F(AutoPlay, PaysEveryJobOfTheShippedStoryToItsEnd)
{
    engine::Log::Capture capture;
    std::vector<const Quest*> jobs;
    std::int64_t price = 0;
    for (const NarrativeEvent& narrative : EventsManager::Instance()->narrativeEvents)
        for (const auto& event : narrative.events)
            if (const auto* quests = dynamic_cast<const QuestEvent*>(event.get()))
                for (const Quest& quest : quests->quests) {
                    jobs.push_back(&quest);
                    price += std::max(0, quest.countOfRequiredMoney);
                }
    ASSERT_FALSE(jobs.empty());
    constexpr int kLevels = 4;
    constexpr std::int64_t kMoneyOfALevel = 70;
    auto* store = ZelvoTool::Currency::CurrencyManager::Instance();
    const std::int64_t start = store->CountCurrency(SpecialData::CurrencyName::Money);
    const std::int64_t given = price - start - (kLevels - 1) * kMoneyOfALevel;
    if (given > 0) store->GetCurrency(SpecialData::CurrencyName::Money)->AddCurrency(static_cast<std::uint32_t>(given));

    const AutoPlayer::Summary summary = Play(kLevels);
    EXPECT_FALSE(summary.stalled);
    EXPECT_EQ(summary.levelsPlayed, kLevels);
    EXPECT_EQ(summary.jobsDone, static_cast<int>(jobs.size()));
    // With the money there from the start, both chapters' last jobs fall within the few levels.
    ASSERT_EQ(summary.chapterLastJobLevels.size(), 2u);
    EXPECT_GE(summary.chapterLastJobLevels[0], 1);
    EXPECT_GE(summary.chapterLastJobLevels[1], summary.chapterLastJobLevels[0]);
    EXPECT_LE(summary.chapterLastJobLevels[1], kLevels);
    EXPECT_LE(summary.longestWait, kLevels);
    for (const Quest* quest : jobs)
        EXPECT_EQ(engine::Preferences::GetInt("IsQuestDone_" + quest->questName), 1) << quest->questName;
    EXPECT_TRUE(EventsManager::Instance()->IsNarrativeEventsEnded());
    EXPECT_EQ(GameManager::Instance()->gameStatus, GameStatus::Idle) << "the house is the player's after the last event";
    EXPECT_EQ(summary.narrativeIndex, static_cast<int>(EventsManager::Instance()->narrativeEvents.size()));
    // Every covered room was opened, and only once.
    const std::string rooms = engine::Preferences::GetString("ActiveRooms", "");
    for (const auto& cover : EnvironmentManager::Instance()->covers) {
        const std::string entry = "|" + std::to_string(static_cast<int>(cover.roomName)) + "|";
        const std::string stored = "|" + rooms;
        const auto first = stored.find(entry);
        EXPECT_NE(first, std::string::npos) << cover.name << " in " << rooms;
        EXPECT_EQ(stored.find(entry, first + 1), std::string::npos) << cover.name << " twice in " << rooms;
    }
    // The quests button now says the story is over.
    QuestsManager::Instance()->ShowUI();
    ASSERT_TRUE(MessageBoxManager::Instance()->IsShown());
    std::vector<engine::TextBox*> texts;
    MessageBoxManager::Instance()->Object().GetComponentsInChildren(texts);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const engine::TextBox* text) {
        return text->text == "وظایفمون تموم شد";
    }));
    for (const auto& line : capture.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(AutoPlay, PlaysEveryShippedLevel)
{
    int shipped = 0;
    for (int section = 0; section < 7; ++section) shipped += static_cast<int>(DataHandler::GetLevels(section).size());
    ASSERT_GT(shipped, 0);
    const AutoPlayer::Summary summary = Play(shipped);
    EXPECT_FALSE(summary.stalled);
    EXPECT_EQ(summary.levelsPlayed, shipped);
}

// The disk fills up mid-session: no file may grow. The bot plays on from memory, the
// player is told once, and once there is room again everything lands in the store.
TEST_F(AutoPlay, AFullDiskMidSessionNeverEndsTheGame)
{
    const auto texts = SceneValues::Load(contentFolder / "scenes" / "main.json");
    const std::string cannotSave = texts.Text("/saveNotices/cannotSave");
    ASSERT_FALSE(cannotSave.empty());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        AutoPlayer bot(*world, 3);
        rlimit limit{0, RLIM_INFINITY};
        int told = 0;
        for (int frame = 0; frame < 60 * 60 * 10 && !bot.Done(); ++frame) {
            // Once the opening story has played and the first level is under way.
            if (frame == 900) setrlimit(RLIMIT_FSIZE, &limit);
            bot.Tick();
            engine::Input::BeginFrame();
            world->Step(engine::Clock::FromSeconds(1.0 / 60.0));
            for (const auto* toast : ShowMessagesManager::Instance()->Messages())
                if (toast->isShowAnimation && toast->Text() == cannotSave) told = std::max(told, 1);
        }
        if (!bot.Done() || bot.Result().levelsPlayed != 3) _exit(1);
        if (told != 1 || !engine::Preferences::HasUnsavedChanges()) _exit(2);
        limit.rlim_cur = RLIM_INFINITY;
        setrlimit(RLIMIT_FSIZE, &limit);
        if (!engine::Preferences::Flush()) _exit(3);
        _exit(engine::Preferences::GetInt("LevelNumber") == 4 ? 0 : 4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the session died";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the bot stalled, 2: the player was not told, 3: nothing landed, 4: wrong level";
    Relaunch();
    EXPECT_EQ(engine::Preferences::GetInt("LevelNumber"), 4);
}

// As on a phone: the content folder on disk is empty and every content file comes out of
// one packed file in memory, the level and design databases copied out of it.
class PackedAutoPlay : public AutoPlay {
protected:
    void ProvideContent() override
    {
        std::vector<engine::Assets::Entry> entries;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(ZOLAN_TEST_CONTENT_DIR)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            entries.emplace_back(entry.path().lexically_relative(ZOLAN_TEST_CONTENT_DIR).generic_string(), bytes.str());
        }
        pack = engine::Assets::Pack(entries);
        ASSERT_EQ(engine::Assets::Mount(contentFolder, pack), std::nullopt);
    }
    void TearDown() override
    {
        AutoPlay::TearDown();
        engine::Assets::Unmount();
    }
    std::string pack;
};

TEST_F(PackedAutoPlay, PlaysALevelFromContentInOnePackedFile)
{
    ASSERT_TRUE(std::filesystem::is_empty(contentFolder));
    // Each animation folder is known from the pack's own table, as from the index on disk.
    for (const char* controller : {"Panel", "ExtraWordJar", "Shine"})
        EXPECT_NE(animations.Find(controller), nullptr) << controller;
    engine::Log::Capture capture;
    const AutoPlayer::Summary summary = Play(2);
    EXPECT_FALSE(summary.stalled);
    EXPECT_EQ(summary.levelsPlayed, 2);
    EXPECT_TRUE(std::filesystem::is_empty(contentFolder));
    EXPECT_TRUE(std::filesystem::exists(dataFolder / DataHandler::NameDataBase())) << "the levels are copied out of the pack";
    EXPECT_GT(std::filesystem::file_size(dataFolder / ZelvoTool::Data::DesignDatabase::FileName), 0u);
    // A file the pack could not give is a logged error (scene values, databases, content).
    for (const auto& line : capture.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}
