/*
 * Keeps users, keys, transfer codes, bundles, analytics and adverts in SQL, with the same
 * statements for SQLite and PostgreSQL. Write runs a change in one transaction on the main pool
 * and starts it again after a conflict; plain reads take a connection from Reader. Keys and codes
 * arrive here already hashed and are found by that hash. OpenStorage picks the database, and the
 * constructor migrates it before other methods can use it.
 */
#include "tools/backend/SqlStorage.hpp"

#include "tools/backend/PostgresConnection.hpp"
#include "tools/backend/Secrets.hpp"
#include "tools/backend/SqliteConnection.hpp"

#include <algorithm>
#include <thread>

namespace backend {
namespace {

constexpr int kTries = 4;

SqlValue OrNull(const std::string& text)
{
    // Empty becomes NULL because request_hash is unique: a second empty text would collide, while
    // NULLs do not.
    if (text.empty()) return nullptr;
    return text;
}

} // namespace

// The migration runs before the readers' pool exists, because a pool opens its first connection at
// once and that one must find the finished schema. The inner block gives the lease back first.
SqlStorage::SqlStorage(ConnectionPool::Opener open, int poolSize, const Migration& migrate, int readers) : _pool(open, poolSize)
{
    {
        auto db = _pool.Acquire();
        migrate(*db);
    }
    if (readers > 0) _readers = std::make_unique<ConnectionPool>(std::move(open), readers);
}

ConnectionPool::Lease SqlStorage::Reader()
{
    return _readers ? _readers->Acquire() : _pool.Acquire();
}

// Runs `work` between Begin and Commit and returns its result, which is why callers with nothing
// to say return 0. After a conflict the whole of `work` runs again, so it must leave nothing
// behind outside the database. The pauses are 1, 4 and 9 milliseconds, and the fourth conflict
// goes to the caller.
template <class Work>
auto SqlStorage::Write(Work&& work)
{
    for (int attempt = 1;; ++attempt) {
        auto db = _pool.Acquire();
        db->Begin();
        try {
            auto result = work(*db);
            db->Commit();
            return result;
        } catch (const SqlConflict&) {
            db->Rollback();
            if (attempt == kTries) throw;
        } catch (...) {
            db->Rollback();
            throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(attempt * attempt));
    }
}

bool SqlStorage::Healthy()
{
    try {
        auto db = Reader();
        return db->Run("SELECT 1").Number(0, 0) == 1;
    } catch (const std::exception&) {
        return false;
    }
}

long long SqlStorage::Register(const NewUser& user, const std::string& keyHash, long long now)
{
    return Write([&](SqlConnection& db) {
        // A copy, so that a retry after a conflict starts from the caller's value again.
        std::string requestHash = user.requestHash;
        if (!requestHash.empty()) {
            const auto earlier = db.Run(
                std::string("SELECT id, email, created FROM users WHERE request_hash = $1") + db.ForUpdate(), {requestHash});
            if (!earlier.Empty()) {
                // The same device trying again (its first answer was lost on the way): the
                // same user, with a fresh key in place of the one that never arrived.
                if (earlier.Text(0, 1) == user.email && now - earlier.Number(0, 2) < kRequestSeconds) {
                    const long long id = earlier.Number(0, 0);
                    // Takes out the key of the first answer, so that one stops working even if it
                    // does arrive.
                    db.Run("DELETE FROM keys WHERE user_id = $1", {id});
                    db.Run("INSERT INTO keys (hash, user_id) VALUES ($1, $2)", {keyHash, id});
                    return id;
                }
                requestHash.clear(); // not that device, or too late: an account of its own
            }
        }
        // When two of the same request both found no row, the unique request_hash makes one insert
        // fail as a conflict; Write runs it again and it then finds the other's user.
        const long long id = db.Run("INSERT INTO users (email, device, model, created, request_hash) VALUES ($1, $2, $3, $4, $5) "
                                    "RETURNING id",
                                    {user.email, user.device, user.model, now, OrNull(requestHash)})
                                 .Number(0, 0);
        db.Run("INSERT INTO keys (hash, user_id) VALUES ($1, $2)", {keyHash, id});
        return id;
    });
}

std::optional<long long> SqlStorage::UserOfKey(const std::string& keyHash)
{
    // Looked up by the hash of what was sent, so how long the search takes tells nothing
    // about any stored key.
    const auto found = Reader()->Run("SELECT k.user_id, u.request_hash, k.hash FROM keys k JOIN users u ON u.id = k.user_id "
                                     "WHERE k.hash = $1",
                                     {keyHash});
    if (found.Empty() || !Secrets::Same(found.Text(0, 2), keyHash)) return std::nullopt;
    const long long user = found.Number(0, 0);
    // A key in use shows that the registration's answer arrived, so the request can no longer be
    // repeated to replace it; the null check saves this write on later calls. The reader's lease
    // ended with its statement, so a pool of one is not waited on by its own holder.
    if (!found.IsNull(0, 1)) _pool.Acquire()->Run("UPDATE users SET request_hash = NULL WHERE id = $1", {user});
    return user;
}

void SqlStorage::SetTransferCode(long long user, const std::string& codeHash, long long expires)
{
    Write([&](SqlConnection& db) {
        db.Run("INSERT INTO codes (user_id, hash, expires) VALUES ($1, $2, $3) "
               "ON CONFLICT (user_id) DO UPDATE SET hash = excluded.hash, expires = excluded.expires",
               {user, codeHash, expires});
        return 0;
    });
}

std::optional<long long> SqlStorage::RedeemTransferCode(const std::string& codeHash, const std::string& keyHash, long long now)
{
    return Write([&](SqlConnection& db) -> std::optional<long long> {
        // Expired codes go first, so the search below meets live ones only: with expires 100 a
        // code works at 99 and is gone at 100.
        db.Run("DELETE FROM codes WHERE expires <= $1", {now});
        // With the row locked, a second redeemer of the same code waits and then finds it deleted.
        const auto found = db.Run(std::string("SELECT user_id, hash FROM codes WHERE hash = $1") + db.ForUpdate(), {codeHash});
        if (found.Empty() || !Secrets::Same(found.Text(0, 1), codeHash)) return std::nullopt;
        const long long user = found.Number(0, 0);
        db.Run("DELETE FROM codes WHERE user_id = $1", {user});
        // The account moves: old keys stop working, and clearing request_hash keeps a repeated
        // registration from taking it back.
        db.Run("DELETE FROM keys WHERE user_id = $1", {user});
        db.Run("INSERT INTO keys (hash, user_id) VALUES ($1, $2)", {keyHash, user});
        db.Run("UPDATE users SET request_hash = NULL WHERE id = $1", {user});
        return user;
    });
}

// Returns the count with this try included. Two calls for slot 7 give 1 and 2, and the first for
// slot 8 gives 1 again. Scopes must share one rising slot number, as older slots are deleted
// whatever their scope.
int SqlStorage::CountTry(const std::string& scope, long long slot)
{
    return Write([&](SqlConnection& db) {
        db.Run("DELETE FROM tries WHERE slot < $1", {slot});
        return static_cast<int>(db.Run("INSERT INTO tries (scope, slot, tried) VALUES ($1, $2, 1) "
                                       "ON CONFLICT (scope, slot) DO UPDATE SET tried = tries.tried + 1 RETURNING tried",
                                       {scope, slot})
                                    .Number(0, 0));
    });
}

std::vector<DesignRow> SqlStorage::DesignRows()
{
    auto db = Reader();
    std::vector<DesignRow> rows;
    const auto all = db->Run("SELECT key, value FROM design ORDER BY seq");
    for (std::size_t i = 0; i < all.rows.size(); ++i) rows.push_back({all.Text(i, 0), all.Text(i, 1)});
    return rows;
}

// An update keeps the row's seq, so a changed key stays at its place in DesignRows.
void SqlStorage::SetDesignRow(const std::string& category, const DesignRow& row)
{
    Write([&](SqlConnection& db) {
        db.Run("INSERT INTO design (key, value, category) VALUES ($1, $2, $3) "
               "ON CONFLICT (key) DO UPDATE SET value = excluded.value, category = excluded.category",
               {row.Key, row.Value, category});
        return 0;
    });
}

std::optional<StoredBundle> SqlStorage::UserBundle(long long user)
{
    auto db = Reader();
    const auto newest = db->Run("SELECT data, revision FROM bundles WHERE user_id = $1 ORDER BY revision DESC LIMIT 1", {user});
    if (newest.Empty()) return std::nullopt;
    return StoredBundle{newest.Text(0, 0), newest.Number(0, 1)};
}

// Refuses an upload based on an older revision than the stored one and returns the stored bundle
// instead; no base means no such check. With revision 5 stored, base 3 is refused, base 5 or none
// makes 6, and base 9 makes 10.
BundleWrite SqlStorage::SetUserBundle(long long user, const std::string& data, std::optional<long long> base, long long now)
{
    return Write([&](SqlConnection& db) {
        // The user's row is the lock two uploads of one user take turns on.
        const auto newest = db.Run(std::string("SELECT (SELECT revision FROM bundles WHERE user_id = $1 ORDER BY revision DESC "
                                               "LIMIT 1) FROM users WHERE id = $1") +
                                       db.ForUpdate(),
                                   {user});
        const long long held = newest.Empty() || newest.IsNull(0, 0) ? 0 : newest.Number(0, 0);
        BundleWrite write;
        if (base && *base < held) {
            const auto current = db.Run("SELECT data, revision FROM bundles WHERE user_id = $1 AND revision = $2", {user, held});
            write.held = {current.Text(0, 0), held};
            return write;
        }
        const long long revision = std::max(held, base.value_or(held)) + 1;
        // Two uploads that reached the same number collide on the primary key, which sends the
        // later one round Write again to compare with the new revision.
        db.Run("INSERT INTO bundles (user_id, revision, data, saved) VALUES ($1, $2, $3, $4)", {user, revision, data, now});
        db.Run("DELETE FROM bundles WHERE user_id = $1 AND revision NOT IN "
               "(SELECT revision FROM bundles WHERE user_id = $1 ORDER BY revision DESC LIMIT $2)",
               {user, static_cast<long long>(kKeptBundles)});
        write.accepted = true;
        write.held.revision = revision;
        return write;
    });
}

// LENGTH counts characters, which equals bytes for Base64 text, and spares sending the bundles
// themselves.
std::vector<KeptBundle> SqlStorage::KeptBundles(long long user)
{
    auto db = Reader();
    const auto all =
        db->Run("SELECT revision, saved, LENGTH(data) FROM bundles WHERE user_id = $1 ORDER BY revision DESC", {user});
    std::vector<KeptBundle> kept;
    for (std::size_t i = 0; i < all.rows.size(); ++i)
        kept.push_back({all.Number(i, 0), all.Number(i, 1), static_cast<std::size_t>(all.Number(i, 2))});
    return kept;
}

void SqlStorage::AddAnalytics(long long user, const std::string& kind, const std::string& record)
{
    // A single insert is its own transaction, so it goes without Write and without its retries.
    auto db = _pool.Acquire();
    db->Run("INSERT INTO analytics (user_id, kind, record) VALUES ($1, $2, $3)", {user, kind, record});
}

int SqlStorage::AnalyticsCount(const std::string& kind)
{
    auto db = Reader();
    return static_cast<int>(db->Run("SELECT COUNT(*) FROM analytics WHERE kind = $1", {kind}).Number(0, 0));
}

std::vector<Advert> SqlStorage::Adverts(const std::string& category)
{
    auto db = Reader();
    const auto all = db->Run("SELECT name, package, link_download, link_photo, link_photo_portrait, category, views, clicks, "
                             "installs FROM adverts WHERE category = $1 ORDER BY seq",
                             {category});
    std::vector<Advert> adverts;
    for (std::size_t i = 0; i < all.rows.size(); ++i) {
        adverts.push_back({all.Text(i, 0), all.Text(i, 1), all.Text(i, 2), all.Text(i, 3), all.Text(i, 4), all.Text(i, 5),
                           static_cast<int>(all.Number(i, 6)), static_cast<int>(all.Number(i, 7)),
                           static_cast<int>(all.Number(i, 8))});
    }
    return adverts;
}

void SqlStorage::AddAdvert(const Advert& a)
{
    // Seeding again at the next start keeps the counts.
    Write([&](SqlConnection& db) {
        db.Run("INSERT INTO adverts (name, package, link_download, link_photo, link_photo_portrait, category) "
               "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (name) DO UPDATE SET package = excluded.package, "
               "link_download = excluded.link_download, link_photo = excluded.link_photo, "
               "link_photo_portrait = excluded.link_photo_portrait, category = excluded.category",
               {a.Name, a.Package, a.LinkDownload, a.LinkPhoto, a.LinkPhotoPortrait, a.Category});
        return 0;
    });
}

bool SqlStorage::CountAdvert(const std::string& name, long long user, long long day, bool view, bool click, bool install)
{
    return Write([&](SqlConnection& db) {
        if (db.Run("SELECT seq FROM adverts WHERE name = $1", {name}).Empty()) return false;
        // Keeps yesterday's and today's reports: for day 100, those up to 98 go.
        db.Run("DELETE FROM advert_reports WHERE day < $1", {day - 1});
        // The primary key of advert_reports allows one row per user, advert, day and kind. A
        // repeat inserts nothing, so `changed` is 0 and the advert's total stays; a first report
        // gives 1.
        auto firstToday = [&](bool reported, const char* kind) -> long long {
            if (!reported) return 0;
            return db
                .Run("INSERT INTO advert_reports (user_id, advert, day, kind) VALUES ($1, $2, $3, $4) ON CONFLICT DO NOTHING",
                     {user, name, day, std::string(kind)})
                .changed;
        };
        const long long views = firstToday(view, "view");
        const long long clicks = firstToday(click, "click");
        const long long installs = firstToday(install, "install");
        if (views + clicks + installs > 0)
            db.Run("UPDATE adverts SET views = views + $2, clicks = clicks + $3, installs = installs + $4 WHERE name = $1",
                   {name, views, clicks, installs});
        return true;
    });
}

namespace {

// One connection writes, behind the pool's lock (SQLite takes one writer at a time, and the
// lock waits more fairly than its busy handler); a few more read beside it, which the log
// lets them do while a write goes on.
class SqliteStorage : public SqlStorage {
public:
    static constexpr int kReaders = 16;

    // The main pool has size 1, so writers queue for one connection. The base class has migrated
    // the file before _checkpoints is built, and _checkpoints is destroyed before the pools.
    explicit SqliteStorage(const std::string& file)
        : SqlStorage([file] { return std::make_unique<SqliteConnection>(file, false); }, 1, MigrateSqlite, kReaders),
          _checkpoints(file)
    {
    }

private:
    SqliteCheckpointer _checkpoints;
};

} // namespace

// Only the two address prefixes choose PostgreSQL; other text is taken as a SQLite file, a libpq
// string such as "host=..." included. poolSize does not apply to SQLite.
std::unique_ptr<Storage> OpenStorage(const std::string& db, int poolSize)
{
    if (db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0) {
        return std::make_unique<SqlStorage>([db] { return std::make_unique<PostgresConnection>(db); }, poolSize, MigratePostgres);
    }
    return std::make_unique<SqliteStorage>(db);
}

} // namespace backend
