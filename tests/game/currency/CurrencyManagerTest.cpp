/*
 * Checks the currency store: reading, adding, spending and setting counts, what it keeps in the
 * preferences, and how it takes in a design document. A count comes from the stored key if there
 * is one, otherwise from the design document, otherwise from the configuration handed to AddStore.
 * The store reads these when it is set up, so tests write preferences or a design document before
 * they call AddStore. A relaunch is played by dropping the world, calling Relaunch and building a
 * new world with a new store.
 */
#include "tests/support/EconomyFixture.hpp"

#include "game/currency/CurrencyDocument.hpp"
#include "game/persistence/DesignData.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Preferences.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

using engine::Preferences;
using Name = SpecialData::CurrencyName;

namespace {

using CurrencyTest = EconomyFixture;
using Needed = ZelvoTool::Currency::CurrencyManager::CurrencyNeeded;

TEST_F(CurrencyTest, NewPlayerReadsFirstCountAndKeyIsWrittenAtFirstChange)
{
    auto& store = AddStore();
    EXPECT_EQ(store.length, 6u);
    EXPECT_EQ(store.CountCurrency("Coin"), 150u);
    EXPECT_EQ(store.CountCurrency(Name::Hint01), 3u);
    // Reading a count stores nothing, so a player who has changed nothing still follows the
    // configured first count.
    EXPECT_FALSE(Preferences::HasKey("currencyCount_Coin"));

    store.AddCurrency(Needed{Name::Coin, 6});
    EXPECT_EQ(Preferences::GetInt("currencyCount_Coin", -1), 156);
    // A change writes the key of its own currency and leaves the others without one.
    EXPECT_FALSE(Preferences::HasKey("currencyCount_Hint01"));
}

TEST_F(CurrencyTest, SavedCountsSurviveARelaunch)
{
    AddStore().SetCurrency("Money", 70);
    // The old world goes before the relaunch, so the 70 can reach the new store through the saved
    // key alone.
    world.reset();
    Relaunch();
    world = std::make_unique<engine::World>();
    EXPECT_EQ(AddStore().CountCurrency(Name::Money), 70u);
}

TEST_F(CurrencyTest, AddingZeroStillTellsListenersBeforeTheSave)
{
    auto& store = AddStore();
    std::vector<std::uint32_t> heard;
    bool savedWhenHeard = true;
    // The 0 given here plays no part in what is heard: the listener gets the held count, 150. It
    // also looks for the saved key, which shows whether listeners run before or after the write.
    store.SetEvent(Needed{Name::Coin, 0}, [&](std::uint32_t count) {
        heard.push_back(count);
        savedWhenHeard = Preferences::HasKey("currencyCount_Coin");
    });

    store.AddCurrency("Coin", 0);
    EXPECT_EQ(heard, std::vector<std::uint32_t>{150});
    EXPECT_FALSE(savedWhenHeard);
    EXPECT_EQ(Preferences::GetInt("currencyCount_Coin", -1), 150);
}

TEST_F(CurrencyTest, EveryFamilyReachesTheSameCurrency)
{
    auto& store = AddStore();
    store.AddCurrency(1, 10);
    store.AddCurrency(Name::Coin, 10, SpecialData::Reason::Ads);
    store.AddCurrency("Coin", 10, SpecialData::Reason::Ads);
    store.UseCurrency(Needed{Name::Coin, 5}, "hint");
    store.UseCurrency(1, 5, SpecialData::Reason::Ads);
    store.UseCurrency("Coin", 20);
    // Index, enumerator and name must all act on one count: 150 + 10 + 10 + 10 - 5 - 5 - 20 is 150
    // again. A call that went astray would leave another total.
    EXPECT_EQ(store.CountCurrency(Needed{Name::Coin, 0}), 150u);
    store.SetCurrency(Needed{Name::Coin, 9});
    EXPECT_EQ(store.CountCurrency(1), 9u);
    EXPECT_EQ(store.GetCurrency("Coin"), store.GetCurrency(Name::Coin));
    EXPECT_EQ(store.GetCurrency(1)->name, "Coin");
}

TEST_F(CurrencyTest, ChekCountPassesAtTheHeldCount)
{
    auto& store = AddStore();
    EXPECT_TRUE(store.ChekCount("Coin", 150));
    EXPECT_FALSE(store.ChekCount("Coin", 151));
    // Index 2 is Hint01, which holds exactly 3, so the limit is inclusive here as well.
    EXPECT_TRUE(store.ChekCount(2, 3, true));
    // An empty price list asks for nothing and passes. A longer list passes only if each entry
    // does: 150 Coin with 2 Hint02 is held, but one Hint02 more fails the whole list.
    EXPECT_TRUE(store.ChekCount(std::vector<Needed>{}));
    EXPECT_TRUE(store.ChekCount(std::vector<Needed>{{Name::Coin, 150}, {Name::Hint02, 2}}));
    EXPECT_FALSE(store.ChekCount(std::vector<Needed>{{Name::Coin, 150}, {Name::Hint02, 3}}));
}

// One call that names no known currency. The flag tells whether it must log "not Found"; in the
// table below only adding and setting by name do so.
struct UnknownCase {
    const char* label;
    std::function<void(ZelvoTool::Currency::CurrencyManager&)> change;
    bool logsNotFound;
};

TEST_F(CurrencyTest, UnknownNamesAndIndicesChangeNothing)
{
    auto& store = AddStore();
    // The whole of the preferences is compared, not one key, so a count written under an unknown
    // name would be noticed too.
    const auto stored = Preferences::All();
    // Names must match exactly, including case, and valid indices run from 0 to 5. That makes 6
    // the first one past the end, while -1 and 9 lie further outside.
    const std::vector<UnknownCase> cases = {
        {"use by name", [](auto& s) { s.UseCurrency("coin", 1); }, false},
        {"add by name", [](auto& s) { s.AddCurrency("Gem", 1); }, true},
        {"set by name", [](auto& s) { s.SetCurrency("", 1); }, true},
        {"use by index", [](auto& s) { s.UseCurrency(6, 1, SpecialData::Reason::Ads); }, false},
        {"add by index", [](auto& s) { s.AddCurrency(-1, 1); }, false},
        {"set by index", [](auto& s) { s.SetCurrency(6, 1); }, false},
        {"add by enumerator", [](auto& s) { s.AddCurrency(static_cast<Name>(9), 1); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        engine::Log::Capture log;
        c.change(store);
        EXPECT_EQ(log.Contains("not Found"), c.logsNotFound);
        EXPECT_EQ(Preferences::All(), stored);
    }
    // Even a price of 0 is refused for an unknown currency, although its count reads as 0. Callers
    // can't take "holds nothing" and "does not exist" as the same answer.
    EXPECT_FALSE(store.ChekCount("coin", 0));
    EXPECT_FALSE(store.ChekCount(6, 0));
    EXPECT_FALSE(store.ChekCount(Needed{static_cast<Name>(6), 0}, false));
    EXPECT_EQ(store.CountCurrency("Money "), 0u);
    EXPECT_EQ(store.CountCurrency(-1), 0u);
    EXPECT_EQ(store.GetCurrency("Star2"), nullptr);
    EXPECT_EQ(store.GetCurrency(6), nullptr);
}

TEST_F(CurrencyTest, ACurrencyMissingFromTheConfigurationIsUnknownByIndex)
{
    auto data = Currencies();
    // Two entries leave indices 0 and 1, Star and Coin. Money and Hint01 still have enumerators,
    // but these now point past the end of the list and must be treated as unknown.
    data.Currencyies.resize(2);
    auto& store = AddStore(data);
    EXPECT_EQ(store.CountCurrency(Name::Money), 0u);
    EXPECT_EQ(store.GetCurrency(Name::Hint01), nullptr);
    EXPECT_EQ(store.CountCurrency(Name::Coin), 150u);
}

TEST_F(CurrencyTest, SpendingMoreThanIsHeldIsRefused)
{
    auto& store = AddStore();
    int heard = 0;
    store.SetEvent(Needed{Name::Hint03, 0}, [&](std::uint32_t) { ++heard; });
    engine::Log::Capture log;
    store.UseCurrency(Needed{Name::Hint03, 2});
    EXPECT_EQ(store.CountCurrency(Name::Hint03), 1u);
    EXPECT_EQ(heard, 0);
    // A refused spend is no change at all: the count stays at 1, no listener runs and no key is
    // written.
    EXPECT_FALSE(Preferences::HasKey("currencyCount_Hint03"));
    EXPECT_TRUE(log.Contains("not enough Hint03"));

    // Spending exactly what is held is allowed and ends at 0.
    store.UseCurrency(Needed{Name::Hint03, 1});
    EXPECT_EQ(store.CountCurrency(Name::Hint03), 0u);
}

// The largest count is what the store keeps as a signed integer, so it never reads back wrapped.
TEST_F(CurrencyTest, AddingPastTheLargestCountStopsThere)
{
    auto& store = AddStore();
    const auto most = ZelvoTool::Currency::MostCurrencyCount;
    EXPECT_EQ(most, static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()));
    // One below the limit plus 5 would pass it by 4. The store must stop at 2,147,483,647, which
    // still fits the signed integer in the preferences.
    store.SetCurrency("Money", most - 1);
    store.AddCurrency("Money", 5);
    EXPECT_EQ(store.CountCurrency("Money"), most);
    world.reset();
    Relaunch();
    world = std::make_unique<engine::World>();
    EXPECT_EQ(AddStore().CountCurrency("Money"), most);
}

TEST_F(CurrencyTest, CurrencyNeededSpendsOnlyWhatIsHeld)
{
    AddStore();
    // A price finds the store through Instance(), so one must exist in the world. Use reports
    // whether it paid: 3 of the 2 held Hint02 fails and takes nothing, then 2 of 2 succeeds.
    EXPECT_FALSE((Needed{Name::Hint02, 3}.Use()));
    EXPECT_EQ(CurrencyManager::Instance()->CountCurrency(Name::Hint02), 2u);
    EXPECT_TRUE((Needed{Name::Hint02, 2}.Use(SpecialData::Reason::Ads)));
    EXPECT_EQ(CurrencyManager::Instance()->CountCurrency(Name::Hint02), 0u);
    Needed{Name::Star, 4}.Add();
    EXPECT_TRUE((Needed{Name::Star, 4}.Chek()));
    EXPECT_EQ((Needed{Name::Star, 1}.GetSprite()), "StarIcon");
}

TEST_F(CurrencyTest, TheDesignConfigurationDecidesTheStartingCounts)
{
    auto design = Currencies({0, 40, 1, 1, 1, 0});
    design.Save();
    auto authored = Currencies();
    int noCoin = 0;
    // Listeners are not part of the saved design, so this one must survive while the counts around
    // it are replaced: Coin starts at 40, yet the authored callback still runs.
    authored.Currencyies[1].noCurrency.push_back([&] { ++noCoin; });

    auto& store = AddStore(authored);
    EXPECT_EQ(store.CountCurrency(Name::Coin), 40u);
    store.ShowNoCurrencyEvent(Name::Coin);
    EXPECT_EQ(noCoin, 1);
}

TEST_F(CurrencyTest, SaveDataWritesTheDocumentWithoutListeners)
{
    auto& store = AddStore();
    store.SaveData();
    const std::string json = ZelvoTool::Data::DesignData::GetConfig("CurrencyManager", "");
    // The exact text pins the field names and their order, which matters to whatever reads the
    // document by name later.
    EXPECT_NE(json.find(R"({"name":"Coin","icon":"CoinIcon","firstCount":150,"nowCount":150,"msg":""})"), std::string::npos)
        << json;
    EXPECT_EQ(json.find("changeValueEvents"), std::string::npos);
}

TEST_F(CurrencyTest, InstanceFindsAStoreThatHasNotWokenYet)
{
    auto& holder = world->CreateObject("Holder");
    // The parent is switched off before the store is added beneath it; otherwise the store would
    // wake at once and the test would not cover an early Instance() call.
    holder.SetActive(false);
    auto& store = world->CreateObject("CurrencyManager", &holder).AddComponent<CurrencyManager>(Currencies());
    ASSERT_EQ(CurrencyManager::Instance(), &store);
    EXPECT_EQ(store.CountCurrency(Name::Coin), 150u);
    store.AddCurrency(Name::Coin, 1);
    holder.SetActive(true); // waking must not read the counts again over the change
    EXPECT_EQ(store.CountCurrency(Name::Coin), 151u);
}

// The design document is read by name: another order, or fewer entries, moves nothing.
TEST_F(CurrencyTest, TheDesignDocumentIsReadByName)
{
    auto design = Currencies({9, 40, 7, 1, 1, 5});
    std::reverse(design.Currencyies.begin(), design.Currencyies.end());
    // Reversed, the list runs Money, Hint03, Hint02, Hint01, Coin, Star, so the second entry is
    // the one removed.
    design.Currencyies.erase(design.Currencyies.begin() + 1); // Hint03 left out
    design.Save();

    auto& store = AddStore();
    EXPECT_EQ(store.CountCurrency(Name::Star), 9u);
    EXPECT_EQ(store.CountCurrency(Name::Coin), 40u);
    EXPECT_EQ(store.CountCurrency(Name::Hint01), 7u);
    EXPECT_EQ(store.CountCurrency(Name::Hint03), 1u) << "the packaged count";
    EXPECT_EQ(store.CountCurrency(Name::Money), 5u);
    EXPECT_EQ(store.GetCurrency(Name::Money)->name, "Money");
    EXPECT_EQ(store.length, 6u);
}

TEST_F(CurrencyTest, ADesignDocumentThatDoesNotCheckOutIsRefused)
{
    // Each document has a single fault, and the log must name it. 3000000000 would fit an unsigned
    // 32-bit count but is above the largest count the store keeps. After a refusal the packaged
    // count and icon both stand.
    const struct {
        const char* json;
        const char* fault;
    } refused[] = {
        {R"({"name":"CurrencyManager","Currencyies":[{"name":"Coin","firstCount":-1}]})", "\"Coin\".firstCount is not a count"},
        {R"({"name":"CurrencyManager","Currencyies":[{"name":"Coin","firstCount":"999"}]})",
         "\"Coin\".firstCount is not a count"},
        {R"({"name":"CurrencyManager","Currencyies":[{"name":"Coin","firstCount":3000000000}]})", "is not a count"},
        {R"({"name":"CurrencyManager","Currencyies":[{"name":"Gem","firstCount":5}]})", "\"Gem\" is no currency"},
        {R"({"name":"CurrencyManager","Currencyies":[{"name":"Coin"},{"name":"Coin","firstCount":9}]})", "listed twice"},
        {R"({"name":"CurrencyManager","Currencyies":[]})", "no list of currencies"},
        {R"({"name":"CurrencyManager","Currencyies":[{"name":"Coin","icon":7}]})", "icon is not a text"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.json);
        ZelvoTool::Data::DesignData::SetConfig("CurrencyManager", c.json);
        // A new world drops the store of the previous case, so the next one reads the document
        // just set.
        world = std::make_unique<engine::World>();
        engine::Log::Capture log;
        auto& store = AddStore();
        EXPECT_EQ(store.CountCurrency(Name::Coin), 150u);
        EXPECT_EQ(store.GetCurrency(Name::Coin)->icon, "CoinIcon");
        EXPECT_TRUE(log.Contains("the design document is refused"));
        EXPECT_TRUE(log.Contains(c.fault));
    }
}

// A count stored as -1 once read as 4,294,967,295 coins.
TEST_F(CurrencyTest, ANegativeStoredCountIsMendedToTheFirstCount)
{
    Preferences::SetInt("currencyCount_Coin", -1);
    engine::Log::Capture log;
    auto& store = AddStore();
    EXPECT_EQ(store.CountCurrency(Name::Coin), 150u);
    EXPECT_TRUE(log.Contains("currency Coin: the stored count -1 is no count"));
    // The mended count is written back as well, so the bad value is gone from the preferences and
    // not only hidden in memory.
    EXPECT_EQ(Preferences::GetInt("currencyCount_Coin"), 150);
}

} // namespace
