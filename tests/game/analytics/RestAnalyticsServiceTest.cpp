/*
 * Tests the REST analytics service against a LocalCollector on the same machine, and the
 * signature, event and queue helpers by themselves. A service test starts the service, records
 * events and runs Update until a condition holds, then compares what the collector took or
 * refused. Unsent events and the session count live in the data folder, so a second Start within a
 * test acts as the next launch of the game. Starting a session queues a "user" event by itself,
 * which is why that entry turns up in the expected lists.
 */
#include "tests/game/analytics/LocalCollector.hpp"
#include "tests/support/PersistenceFixture.hpp"

#include "game/analytics/AnalyticsQueue.hpp"
#include "game/analytics/CollectorEvents.hpp"
#include "game/analytics/CollectorSignature.hpp"
#include "game/analytics/RestAnalyticsService.hpp"

#include "engine/core/Log.hpp"
#include "engine/settings/Settings.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

// The service and the fixture's collector get the same pair of keys, so signatures match unless a
// test builds a collector with another secret.
constexpr const char* GameKey = "5c6bcb5402204249437fb5a7a80a4959";
constexpr const char* SecretKey = "16cc472e91296c839529e85491535e7e48899a1d";

class RestAnalytics : public PersistenceFixture {
protected:
    std::unique_ptr<RestAnalyticsService> Start(const std::string& address)
    {
        CollectorSettings settings;
        settings.address = address;
        settings.gameKey = GameKey;
        settings.secretKey = SecretKey;
        // Retries are kept short so that several refusals fit into the ten seconds of RunUntil.
        // The time-out of 0.5 seconds must stay below the 1.5 seconds for which Answer::Nothing
        // holds a reply, or that answer would not lead to a time-out.
        settings.firstRetrySeconds = 0.05;
        settings.lastRetrySeconds = 0.2;
        settings.timeoutSeconds = 0.5;
        auto service = std::make_unique<RestAnalyticsService>(settings, dataFolder);
        service->Initialize();
        return service;
    }

    // Frames on real time until the condition holds; false after ten seconds.
    bool RunUntil(RestAnalyticsService& service, const std::function<bool()>& done)
    {
        const auto begin = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - begin < std::chrono::seconds(10)) {
            // The service's clock goes on from one call to the next and is shared by services
            // started one after another, so it does not jump back. The step equals the sleep
            // below, which keeps it near real time while the requests run.
            _seconds += 0.01;
            service.Update(_seconds);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    bool Delivered(RestAnalyticsService& service)
    {
        // An empty queue says that events are gone, not that they were accepted: a batch dropped
        // as malformed satisfies this too. Tests therefore look at Accepted() as well.
        return RunUntil(service, [&] { return service.QueuedCount() == 0 && !service.IsSending(); });
    }

    static std::vector<std::string> Ids(const std::vector<engine::Json>& events)
    {
        std::vector<std::string> ids;
        // An event without an id leaves a trailing space, hence "user ", "error " and "session_end
        // " in the expected lists.
        for (const auto& event : events) ids.push_back(event["category"].get<std::string>() + " " + event.value("event_id", ""));
        return ids;
    }

    // As a member it outlives the services that the test bodies hold as locals, so a service is
    // gone before its collector stops.
    LocalCollector collector{GameKey, SecretKey};

private:
    double _seconds = 0;
};

} // namespace

TEST(CollectorSignature, IsBase64OfHmacSha256)
{
    // RFC 4231, test case 2.
    EXPECT_EQ(CollectorSignature::Sign("Jefe", "what do ya want for nothing?"), "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
}

TEST(CollectorEvents, EventIdsFollowTheCollectorsRules)
{
    struct Case {
        std::string id;
        int maxParts;
        bool valid;
    };
    // The cases sit on both sides of the limits: five parts pass and six fail, 64 characters pass
    // and 65 fail. An empty part is refused in the middle as well as at the end.
    const std::vector<Case> cases = {
        {"Gamepaly:End:Play_Time(m)", 5, true},
        {"Enter_Game:Enter_12", 5, true},
        {"a:b:c:d:e", 5, true},
        {"a:b:c:d:e:f", 5, false},
        {std::string(64, 'x'), 1, true},
        {std::string(65, 'x'), 1, false},
        {"", 5, false},
        {"a::b", 5, false},
        {"a:", 5, false},
        {"Tutorial:\xD8\xB4\xD8\xB1\xD9\x88\xD8\xB9", 5, false}, // Persian letters
        {"what/ever", 5, false},
        {"Level_01:Part two!", 3, true},
    };
    for (const auto& c : cases) EXPECT_EQ(CollectorEvents::IsValidEventId(c.id, c.maxParts), c.valid) << c.id;
}

TEST(CollectorEvents, ResourceEventsCountSpendingAsNegative)
{
    const auto sink = CollectorEvents::Resource(GAResourceFlowType::Sink, "Coin", 30, "Hint", "1");
    ASSERT_TRUE(sink);
    EXPECT_EQ((*sink)["event_id"], "Sink:Coin:Hint:1");
    // Spending 30 is sent as -30, although the caller passes a positive amount and the id already
    // says Sink.
    EXPECT_EQ((*sink)["amount"].get<double>(), -30);
    // A colon inside the currency would split it into two parts, and the empty item type on the
    // next line would leave an empty part. Both give no event at all.
    EXPECT_FALSE(CollectorEvents::Resource(GAResourceFlowType::Source, "Co:in", 1, "Increase", "1"));
    EXPECT_FALSE(CollectorEvents::Resource(GAResourceFlowType::Source, "Coin", 1, "", "1"));
}

TEST_F(RestAnalytics, SessionArrivesOnceInOrderSignedAndComplete)
{
    engine::Log::Capture log;
    auto service = Start(collector.Address());
    for (int level = 1; level <= 10; ++level) {
        const std::string id = "Level_" + std::string(level < 10 ? "0" : "") + std::to_string(level);
        service->NewProgressionEvent(GAProgressionStatus::Start, id);
        service->NewDesignEvent("Gamepaly:Start:" + id);
        service->NewProgressionEvent(GAProgressionStatus::Complete, id);
        service->NewDesignEvent("Gamepaly:End:Hint_Usage_Count", level % 3);
        service->NewResourceEvent(GAResourceFlowType::Source, "Coin", 25, "Increase", "1");
        if (level == 4) service->Update(0); // a batch leaves mid-session
    }
    // The design event is dropped, and an error event takes its place as the last one in the list.
    service->NewDesignEvent("Tutorial:\xD8\xB4\xD8\xB1\xD9\x88\xD8\xB9"); // cannot be sent as it is
    ASSERT_TRUE(Delivered(*service)) << ::testing::PrintToString(collector.Refusals());

    const auto accepted = collector.Accepted();
    const auto ids = Ids(accepted);
    // One user event, ten levels with five events each, and one error event make 52.
    ASSERT_EQ(ids.size(), 1u + 10 * 5 + 1);
    EXPECT_EQ(ids.front(), "user ");
    EXPECT_EQ(ids[1], "progression Start:Level_01");
    EXPECT_EQ(ids[3], "progression Complete:Level_01");
    EXPECT_EQ(accepted[3]["attempt_num"], 1);
    EXPECT_EQ(ids[5], "resource Source:Coin:Increase:1");
    // The events of level n stand at 5(n-1)+1 to 5n: level 1 at 1 to 5, level 10 at 46 to 50.
    // Index 50 is thus the last resource event and 46 the start of level 10, although a batch left
    // after level 4.
    EXPECT_EQ(ids[50], "resource Source:Coin:Increase:1");
    EXPECT_EQ(ids[46], "progression Start:Level_10");
    EXPECT_EQ(ids.back(), "error ");
    EXPECT_TRUE(log.Contains("design event dropped, its id does not fit"));
    // One init serves the whole session, however many batches follow it.
    EXPECT_EQ(collector.InitCount(), 1);
    EXPECT_TRUE(collector.Refusals().empty());
    for (const auto& event : accepted) {
        EXPECT_EQ(event["session_id"], accepted.front()["session_id"]);
        EXPECT_EQ(event["session_num"], 1);
    }
    // The secret must not turn up in a log line, whatever the service reports.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(SecretKey), std::string::npos) << line.text;
}

TEST_F(RestAnalytics, CollectorThatRefusesForAWhileGetsEverythingAfterwards)
{
    collector.Script(LocalCollector::Answer::Status503, 2); // init, then a first batch
    collector.Script(LocalCollector::Answer::Nothing, 1);
    collector.Script(LocalCollector::Answer::Status503, 1);
    auto service = Start(collector.Address());
    for (int i = 0; i < 5; ++i) service->NewDesignEvent("Step:" + std::to_string(i));
    ASSERT_TRUE(Delivered(*service));

    EXPECT_EQ(Ids(collector.Accepted()), (std::vector<std::string>{"user ", "design Step:0", "design Step:1", "design Step:2",
                                                                   "design Step:3", "design Step:4"}));
    // Four requests meet scripted answers; after them it takes at least one honest init and one
    // honest batch, which makes six.
    EXPECT_GE(collector.RequestCount(), 6);
}

TEST_F(RestAnalytics, MalformedBatchIsDroppedWithALogLineAndTheNextOneGoes)
{
    engine::Log::Capture log;
    auto service = Start(collector.Address());
    // Init and the user event have to be through before the 400 is scripted, since the next
    // request to arrive uses it up, whatever it carries.
    ASSERT_TRUE(RunUntil(*service, [&] { return service->CurrentState() == RestAnalyticsService::State::Ready; }));
    ASSERT_TRUE(Delivered(*service));
    collector.Script(LocalCollector::Answer::Status400, 1);
    service->NewDesignEvent("Refused");
    ASSERT_TRUE(Delivered(*service));
    service->NewDesignEvent("Accepted");
    ASSERT_TRUE(Delivered(*service));

    EXPECT_EQ(Ids(collector.Accepted()), (std::vector<std::string>{"user ", "design Accepted"}));
    // The log line gives the number of events lost and the collector's own reply, so the reason
    // can be read on the client's side.
    EXPECT_TRUE(log.Contains("refused 1 event(s) as malformed, dropped: {\"error\":\"scripted 400\"}"));
}

TEST_F(RestAnalytics, BadSignatureStopsSendingAndKeepsTheEvents)
{
    // Same game key but another secret, so the request gets as far as the signature check and
    // fails there.
    LocalCollector strict{GameKey, "another secret"};
    auto service = Start(strict.Address());
    service->NewDesignEvent("Kept");
    ASSERT_TRUE(RunUntil(*service, [&] { return service->CurrentState() == RestAnalyticsService::State::Unauthorized; }));
    EXPECT_EQ(strict.Refusals(), std::vector<std::string>{"bad signature"});
    // The user event and "Kept" are both still queued.
    EXPECT_EQ(service->QueuedCount(), 2u);

    // Keys set right at the next start: the kept events go.
    service.reset();
    // The first service is destroyed beforehand because this one works on the same data folder.
    // The stored events leave ahead of the new session's own user event.
    auto fixed = Start(collector.Address());
    ASSERT_TRUE(Delivered(*fixed));
    EXPECT_EQ(Ids(collector.Accepted()), (std::vector<std::string>{"user ", "design Kept", "user "}));
}

TEST_F(RestAnalytics, SessionEndWrittenAtQuitIsSentAtTheNextStart)
{
    {
        auto offline = Start("http://127.0.0.1:1"); // nothing listens there
        offline->NewDesignEvent("Before_Quit");
        offline->Update(0);
        // Nothing can be delivered here, so session_end has to reach the stored queue before the
        // block ends and the service is destroyed.
        offline->EndSession();
    }
    auto service = Start(collector.Address());
    ASSERT_TRUE(Delivered(*service));
    const auto accepted = collector.Accepted();
    EXPECT_EQ(Ids(accepted), (std::vector<std::string>{"user ", "design Before_Quit", "session_end ", "user "}));
    EXPECT_TRUE(accepted[2]["length"].is_number_integer());
    // Stored events keep the session number and id they were written with, even though the next
    // session sends them.
    EXPECT_EQ(accepted[2]["session_num"], 1);
    EXPECT_EQ(accepted[3]["session_num"], 2);
    EXPECT_NE(accepted[2]["session_id"], accepted[3]["session_id"]);
}

TEST_F(RestAnalytics, QuitMidBatchLosesNothingAndDuplicatesNothing)
{
    // Init uses up this entry, so the withheld answer falls on the first batch and not on init.
    collector.Script(LocalCollector::Answer::Honest, 1); // init
    collector.Script(LocalCollector::Answer::Nothing, 1);
    {
        auto service = Start(collector.Address());
        service->NewDesignEvent("In_Flight");
        // The collector counts a request before holding its reply, so a count of two means the
        // batch has arrived and is still unanswered when the block ends.
        ASSERT_TRUE(RunUntil(*service, [&] { return collector.RequestCount() == 2; }));
    } // gone before the collector answered
    auto service = Start(collector.Address());
    ASSERT_TRUE(Delivered(*service));
    // A withheld request stores nothing at the collector, so sending the same batch again leaves
    // each event there once.
    EXPECT_EQ(Ids(collector.Accepted()), (std::vector<std::string>{"user ", "design In_Flight", "user "}));
}

TEST_F(RestAnalytics, DisabledGameSendsNothing)
{
    collector.SetEnabled(false);
    auto service = Start(collector.Address());
    service->NewDesignEvent("Waits");
    ASSERT_TRUE(RunUntil(*service, [&] { return service->CurrentState() == RestAnalyticsService::State::Disabled; }));
    // The time jumps to 100 seconds and beyond, far past the longest retry wait of 0.2, so a retry
    // still pending would fall due here. The one request counted below is the init that was
    // answered with "enabled" false.
    for (int i = 0; i < 5; ++i) service->Update(100.0 + i);
    EXPECT_EQ(collector.RequestCount(), 1);
    // Events stay queued while sending is disabled: the user event and "Waits".
    EXPECT_EQ(service->QueuedCount(), 2u);
}

TEST_F(RestAnalytics, FullQueueLetsTheOldestGo)
{
    // With room for three, the pushes of 4 and 5 drive out 1 and 2, which leaves 3, 4 and 5.
    AnalyticsQueue queue(dataFolder / "queue.db", 3);
    for (int i = 1; i <= 5; ++i) queue.Push(i, "{\"n\":" + std::to_string(i) + "}");
    // Asking for more than there is returns what is there. Reading takes nothing out: the entries
    // stay until Remove is given them, so one removal leaves two.
    const auto kept = queue.Oldest(10);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept.front().event, "{\"n\":3}");
    EXPECT_EQ(kept.back().localTimestamp, 5);
    queue.Remove({kept.front()});
    EXPECT_EQ(queue.Count(), 2u);
}

TEST_F(RestAnalytics, EmptyAddressKeepsTheLocalFileOnly)
{
    engine::Settings settings;
    settings.Set("analytics_game_key", GameKey);
    settings.Set("analytics_secret_key", SecretKey);
    // The cast gives null when Choose picks another kind of service, which it does here despite
    // both keys being set. The chosen service lives until the end of the statement, so the pointer
    // may be compared but not kept.
    EXPECT_EQ(dynamic_cast<RestAnalyticsService*>(RestAnalyticsService::Choose(settings).get()), nullptr);
    settings.Set("analytics_address", collector.Address());
    EXPECT_NE(dynamic_cast<RestAnalyticsService*>(RestAnalyticsService::Choose(settings).get()), nullptr);
}
