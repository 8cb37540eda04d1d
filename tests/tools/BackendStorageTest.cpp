/*
 * Holds the backend's storage to one set of rules, run once on SQLite and once on PostgreSQL. The
 * tests register users under hashed keys, then check transfer codes, try counts, revisioned game
 * bundles, adverts, design rows and analytics through the Storage interface. Times are passed in
 * as arguments, so expiry is tested without waiting. Two further groups open a database file of an
 * older layout and check how transfer codes catch typing errors.
 */
#include "tests/tools/PostgresServer.hpp"

#include "tools/backend/Secrets.hpp"
#include "tools/backend/Storage.hpp"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <set>
#include <thread>

using backend::Storage;
namespace Secrets = backend::Secrets;

// The same rules on both engines: SQLite in a temporary file, PostgreSQL on a server the
// test program starts itself.
class StorageRules : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        std::random_device random;
        // A random name keeps runs at the same time out of each other's files.
        folder = std::filesystem::temp_directory_path() / ("zolan-storage-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
        if (GetParam() == "postgresql") {
            auto& server = SharedPostgres();
            // A machine without PostgreSQL skips these cases, but a server that is installed and
            // does not start is a failure.
            if (!server.Installed()) GTEST_SKIP() << server.Problem();
            ASSERT_TRUE(server.Started()) << server.Problem();
            db = server.NewDatabase();
            ASSERT_FALSE(db.empty());
        } else {
            db = (folder / "backend.s3db").string();
        }
        storage = backend::OpenStorage(db, 8);
    }
    void TearDown() override
    {
        // Closes the database before its folder is removed. After a skip storage is still null,
        // which reset allows, and the error code keeps a failed removal from throwing.
        storage.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // An empty request is passed on as it is. Hashing it would give all such registrations one
    // shared request id, and they would look like retries of each other.
    long long NewUser(const std::string& email, const std::string& key, const std::string& request = "")
    {
        return storage->Register({email, "phone", "model", request.empty() ? "" : Secrets::Hash(request)}, Secrets::Hash(key),
                                 kNow);
    }
    std::optional<long long> UserOf(const std::string& key) { return storage->UserOfKey(Secrets::Hash(key)); }

    // A fixed present moment in seconds; tests add to it to reach a deadline.
    static constexpr long long kNow = 1'700'000'000;
    std::filesystem::path folder;
    std::string db;
    std::unique_ptr<Storage> storage;
};

// The parameter serves both as the engine chosen in SetUp and as the end of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, StorageRules, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST_P(StorageRules, RegisteringAnEmailAgainMakesAUserOfItsOwn)
{
    const long long first = NewUser("device-1", "key-1");
    const long long second = NewUser("device-1", "key-2");
    EXPECT_NE(first, second);
    EXPECT_EQ(UserOf("key-1"), first);
    EXPECT_EQ(UserOf("key-2"), second);
    EXPECT_EQ(UserOf("key-3"), std::nullopt);
    // Only hashes are kept: the key itself finds nothing.
    EXPECT_EQ(storage->UserOfKey("key-1"), std::nullopt);
}

TEST_P(StorageRules, ARetriedRegistrationReachesItsUserUntilTheKeyIsUsed)
{
    const long long user = NewUser("device-1", "lost-key", "request-1");
    // The same email and request id count as a retry: the user stays and the new key takes the
    // place of the first.
    EXPECT_EQ(NewUser("device-1", "second-key", "request-1"), user);
    EXPECT_EQ(UserOf("lost-key"), std::nullopt) << "the key that never arrived is replaced";
    // This lookup does more than check. Using the key spends the request id, so the registration
    // after it makes a new user; swapping the two lines would change the outcome.
    EXPECT_EQ(UserOf("second-key"), user); // used: the request id is spent
    EXPECT_NE(NewUser("device-1", "third-key", "request-1"), user);

    // Key "k" is never looked up, so its request id is still open. The two refusals below can then
    // come only from the different email and from the time.
    const long long other = NewUser("device-2", "k", "request-2");
    EXPECT_NE(NewUser("device-3", "k2", "request-2"), other) << "another email with the same request id";
    // Exactly kRequestSeconds later is already too late: the window leaves out its end.
    EXPECT_NE(
        storage->Register({"device-2", "", "", Secrets::Hash("request-2")}, Secrets::Hash("k3"), kNow + Storage::kRequestSeconds),
        other)
        << "too late";
}

TEST_P(StorageRules, ATransferCodeWorksOnceBeforeItExpiresAndSignsTheOldDeviceOut)
{
    const long long user = NewUser("old-phone", "old-key");
    storage->SetTransferCode(user, Secrets::Hash("CODE1"), kNow + 100);
    storage->SetTransferCode(user, Secrets::Hash("CODE2"), kNow + 100);
    EXPECT_EQ(storage->RedeemTransferCode(Secrets::Hash("CODE1"), Secrets::Hash("k"), kNow), std::nullopt)
        << "a newer code replaced it";
    // Redeeming hands the user to the new key and drops the old one in the same call, so two
    // devices do not both stay signed in.
    EXPECT_EQ(storage->RedeemTransferCode(Secrets::Hash("CODE2"), Secrets::Hash("new-key"), kNow), user);
    EXPECT_EQ(UserOf("old-key"), std::nullopt);
    EXPECT_EQ(UserOf("new-key"), user);
    EXPECT_EQ(storage->RedeemTransferCode(Secrets::Hash("CODE2"), Secrets::Hash("k"), kNow), std::nullopt) << "used up";

    storage->SetTransferCode(user, Secrets::Hash("CODE3"), kNow + 100);
    // The code runs out at kNow + 100 and is refused at that very second. The failed attempt must
    // leave the present key working, as the next check shows.
    EXPECT_EQ(storage->RedeemTransferCode(Secrets::Hash("CODE3"), Secrets::Hash("k"), kNow + 100), std::nullopt) << "expired";
    EXPECT_EQ(UserOf("new-key"), user);
}

TEST_P(StorageRules, TriesAreCountedPerScopeAndMinute)
{
    // The result includes the present try. The same address in the same minute gives 1 and then 2;
    // another address or the next minute starts again at 1.
    EXPECT_EQ(storage->CountTry("address 1.2.3.4", 100), 1);
    EXPECT_EQ(storage->CountTry("address 1.2.3.4", 100), 2);
    EXPECT_EQ(storage->CountTry("address 5.6.7.8", 100), 1);
    EXPECT_EQ(storage->CountTry("address 1.2.3.4", 101), 1);
}

TEST_P(StorageRules, AnUploadFromAnOlderRevisionIsRefusedWithWhatTheServerHolds)
{
    const long long user = NewUser("device", "key");
    EXPECT_EQ(storage->UserBundle(user), std::nullopt);
    // The third argument is the revision the device last knew. A user with nothing stored is at 0,
    // and an accepted write moves to the next number.
    auto write = storage->SetUserBundle(user, "first", 0, kNow);
    ASSERT_TRUE(write.accepted);
    EXPECT_EQ(write.held.revision, 1);
    EXPECT_TRUE(storage->SetUserBundle(user, "second", 1, kNow).accepted);

    // The server is at 2 by now. The refusal carries the held revision and data, so the device can
    // catch up without asking again.
    write = storage->SetUserBundle(user, "stale", 1, kNow); // another device, still at 1
    EXPECT_FALSE(write.accepted);
    EXPECT_EQ(write.held.revision, 2);
    EXPECT_EQ(write.held.data, "second");

    // Without a known revision the comparison is skipped, and the upload is taken as revision 3.
    EXPECT_EQ(storage->SetUserBundle(user, "old client", std::nullopt, kNow).held.revision, 3);
    // A device that knows a later revision than the server (a database restored from a
    // backup) is ahead, not behind.
    EXPECT_EQ(storage->SetUserBundle(user, "ahead", 10, kNow).held.revision, 11);
    const auto newest = storage->UserBundle(user);
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->data, "ahead");
    EXPECT_EQ(newest->revision, 11);
}

TEST_P(StorageRules, TheLastFewBundlesOfAUserAreKept)
{
    const long long user = NewUser("device", "key");
    const long long other = NewUser("other", "key2");
    storage->SetUserBundle(other, "theirs", 0, kNow);
    // Upload i starts from revision i, which is what the server holds, so each is accepted as i +
    // 1. The length 10 + i marks which upload a kept entry came from.
    for (long long i = 0; i < Storage::kKeptBundles + 3; ++i) storage->SetUserBundle(user, std::string(10 + i, 'x'), i, kNow + i);
    const auto kept = storage->KeptBundles(user);
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(Storage::kKeptBundles));
    // The list runs from newest to oldest. Were the limit 5, eight uploads would make revisions 1
    // to 8 and leave 4 to 8; the oldest kept is 4 for other limits too, as three more than the
    // limit are sent.
    EXPECT_EQ(kept.front().revision, Storage::kKeptBundles + 3);
    EXPECT_EQ(kept.front().bytes, static_cast<std::size_t>(10 + Storage::kKeptBundles + 2));
    EXPECT_EQ(kept.back().revision, 4);
    // Trimming goes by user, so the single bundle of the other one must survive.
    EXPECT_EQ(storage->KeptBundles(other).size(), 1u);
}

TEST_P(StorageRules, AnAdvertCountsOnceAUserAndDay)
{
    storage->AddAdvert({"Shop", "ir.shop", "", "{base}/files/a.png", "", "Category_3_6"});
    const long long a = NewUser("a", "ka"), b = NewUser("b", "kb");
    // The three flags are view, click and install. Views count for user a on day 10, b on day 10
    // and a on day 11, which makes 3. The second call for a on day 10 repeats the view but still
    // adds its click.
    EXPECT_TRUE(storage->CountAdvert("Shop", a, 10, true, false, false));
    EXPECT_TRUE(storage->CountAdvert("Shop", a, 10, true, true, false));
    EXPECT_TRUE(storage->CountAdvert("Shop", b, 10, true, false, false));
    EXPECT_TRUE(storage->CountAdvert("Shop", a, 11, true, false, true));
    // An unknown advert is reported as false.
    EXPECT_FALSE(storage->CountAdvert("Nothing", a, 10, true, false, false));
    // Adding a known name replaces its photo link and must leave the counts gathered so far alone.
    storage->AddAdvert({"Shop", "ir.shop", "", "{base}/files/b.png", "", "Category_3_6"}); // seeded again at a restart
    const auto adverts = storage->Adverts("Category_3_6");
    ASSERT_EQ(adverts.size(), 1u);
    EXPECT_EQ(adverts[0].LinkPhoto, "{base}/files/b.png");
    EXPECT_EQ(adverts[0].View, 3);
    EXPECT_EQ(adverts[0].Click, 1);
    EXPECT_EQ(adverts[0].Install, 1);
}

TEST_P(StorageRules, DesignRowsKeepTheirOrderAndAnalyticsAreCounted)
{
    storage->SetDesignRow("Default", {"Currency", "{}"});
    storage->SetDesignRow("Default", {"Spinner", "[1]"});
    // Writing a key again changes its value in place: Currency stays ahead of Spinner, and there
    // are still two rows.
    storage->SetDesignRow("Default", {"Currency", "{\"a\":1}"});
    const auto rows = storage->DesignRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Key, "Currency");
    EXPECT_EQ(rows[0].Value, "{\"a\":1}");
    EXPECT_EQ(rows[1].Key, "Spinner");
    const long long user = NewUser("a", "k");
    storage->AddAnalytics(user, "multi", "{}");
    storage->AddAnalytics(user, "multi", "{}");
    storage->AddAnalytics(user, "activity", "{}");
    // Counted by kind, so the "activity" record is left out.
    EXPECT_EQ(storage->AnalyticsCount("multi"), 2);
    EXPECT_TRUE(storage->Healthy());
}

TEST_P(StorageRules, RacingCallsKeepTheRules)
{
    const long long user = NewUser("device", "key");
    storage->SetUserBundle(user, "start", 0, kNow);
    constexpr int kThreads = 8;
    std::atomic<int> accepted{0};
    std::vector<std::thread> threads;
    // Sized beforehand so that each thread writes to a slot of its own and needs no lock.
    std::vector<long long> made(kThreads);
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            // All eight uploads claim revision 1. The first to land makes it 2, and the other
            // seven are then behind and must be refused.
            if (storage->SetUserBundle(user, "from " + std::to_string(i), 1, kNow).accepted) ++accepted;
            // Eight registrations share one email and request id. No key is looked up in between,
            // so the id stays open and all must reach the same user.
            made[static_cast<std::size_t>(i)] = NewUser("same-email", "key-" + std::to_string(i), "same-request");
        });
    }
    // The threads refer to locals of this test, and the results are complete only after the last
    // one has ended.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(accepted, 1) << "every upload was made from revision 1; only the first may land";
    EXPECT_EQ(storage->UserBundle(user)->revision, 2);
    EXPECT_EQ(std::set<long long>(made.begin(), made.end()).size(), 1u) << "retries of one registration reach one user";
}

TEST_P(StorageRules, TheSchemaIsKeptWhenOpenedAgain)
{
    const long long user = NewUser("device", "key");
    storage->SetUserBundle(user, "saved", 0, kNow);
    // The new storage is opened before the assignment lets go of the old one, so opening must cope
    // with tables that exist and are still in use.
    storage = backend::OpenStorage(db, 2);
    EXPECT_EQ(UserOf("key"), user);
    EXPECT_EQ(storage->UserBundle(user)->data, "saved");
}

// A file of the first layout: one user per email, keys and codes in the clear.
TEST(StorageMigration, AFileOfTheFirstLayoutKeepsItsPlayersAndTheirGames)
{
    const auto file = std::filesystem::temp_directory_path() / ("zolan-old-" + std::to_string(std::random_device()()) + ".s3db");
    sqlite3* old = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &old), SQLITE_OK);
    // Written with plain SQL, since the current code cannot make this layout. Each table holds
    // just enough to see whether its rows are carried over.
    ASSERT_EQ(sqlite3_exec(old, R"(
CREATE TABLE users (id INTEGER PRIMARY KEY, email TEXT NOT NULL UNIQUE, device TEXT, model TEXT);
CREATE TABLE keys (key TEXT PRIMARY KEY, user INTEGER NOT NULL);
CREATE TABLE design (key TEXT PRIMARY KEY, value TEXT NOT NULL, category TEXT);
CREATE TABLE bundles (user INTEGER PRIMARY KEY, data TEXT NOT NULL);
CREATE TABLE codes (user INTEGER PRIMARY KEY, code TEXT NOT NULL UNIQUE);
CREATE TABLE analytics (id INTEGER PRIMARY KEY, user INTEGER, kind TEXT NOT NULL, record TEXT NOT NULL);
CREATE TABLE adverts (name TEXT PRIMARY KEY, package TEXT, link_download TEXT, link_photo TEXT,
  link_photo_portrait TEXT, category TEXT, views INTEGER DEFAULT 0, clicks INTEGER DEFAULT 0, installs INTEGER DEFAULT 0);
INSERT INTO users VALUES (7, 'device-7', 'pc', 'Linux');
INSERT INTO keys VALUES ('old-key', 7);
INSERT INTO bundles VALUES (7, 'saved game');
INSERT INTO codes VALUES (7, 'ACDEFHJ');
INSERT INTO design VALUES ('Currency', '{}', 'Default');
INSERT INTO adverts (name, category, views) VALUES ('Shop', 'C', 4);
)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Lets go of the file before the storage opens it and converts the tables.
    sqlite3_close(old);

    auto storage = backend::OpenStorage(file.string());
    // The key was stored in the clear. Finding it by its hash shows that opening the file replaced
    // it.
    EXPECT_EQ(storage->UserOfKey(Secrets::Hash("old-key")), 7);
    const auto bundle = storage->UserBundle(7);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->data, "saved game");
    // The old table had no revisions, so a carried-over bundle begins at 1.
    EXPECT_EQ(bundle->revision, 1);
    // Transfer codes of the old layout are not carried over; a player has to ask for a new one.
    EXPECT_EQ(storage->RedeemTransferCode(Secrets::Hash("ACDEFHJ"), Secrets::Hash("k"), 0), std::nullopt);
    // The email was unique in the old table. Registering it again must now give another user
    // instead of failing or reaching user 7.
    EXPECT_NE(storage->Register({"device-7", "", "", ""}, Secrets::Hash("k2"), 0), 7);
    EXPECT_EQ(storage->DesignRows().size(), 1u);
    EXPECT_EQ(storage->Adverts("C").at(0).View, 4);
    storage.reset();
    std::filesystem::remove(file);
}

TEST(TransferCodes, CatchOneWrongLetterAndSwappedNeighbours)
{
    const std::string shown = Secrets::NewTransferCode();
    // Fifteen letters and two hyphens make 17 characters, with the first hyphen at index 5.
    ASSERT_EQ(shown.size(), Secrets::kCodeLength + 2) << "three groups of five";
    EXPECT_EQ(shown[5], '-');
    const std::string code = Secrets::NormalisedCode(shown);
    ASSERT_TRUE(Secrets::IsTransferCode(code));
    // Spaces, and a hyphen in the wrong place, must not matter to someone typing the code by hand.
    EXPECT_TRUE(Secrets::IsTransferCode(Secrets::NormalisedCode(" " + code.substr(0, 4) + " - " + code.substr(4) + " ")));
    std::string lower = code;
    // Shifts each capital to its small letter. The normalised code holds letters alone, so no
    // other character is touched.
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    EXPECT_TRUE(Secrets::IsTransferCode(Secrets::NormalisedCode(lower)));
    const std::string alphabet = "ABCDEFHJKMNPRSTWXYZ";
    // Tries each wrong letter at each place: 15 places with 18 other letters each make 270 codes,
    // and every one must be refused.
    for (std::size_t i = 0; i < code.size(); ++i) {
        for (const char c : alphabet) {
            if (c == code[i]) continue;
            std::string wrong = code;
            wrong[i] = c;
            EXPECT_FALSE(Secrets::IsTransferCode(wrong)) << wrong;
        }
        // Swapping two equal neighbours gives the same valid code, so such pairs are passed over.
        if (i + 1 < code.size() && code[i] != code[i + 1]) {
            std::string swapped = code;
            std::swap(swapped[i], swapped[i + 1]);
            EXPECT_FALSE(Secrets::IsTransferCode(swapped)) << swapped;
        }
    }
    // A code that lacks one letter is refused as well.
    EXPECT_FALSE(Secrets::IsTransferCode(code.substr(1)));
    EXPECT_NE(Secrets::NewTransferCode(), shown);
}
