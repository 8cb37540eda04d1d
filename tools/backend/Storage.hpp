#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace backend {

// One house advert as the game reads it.
struct Advert {
    std::string Name, Package, LinkDownload, LinkPhoto, LinkPhotoPortrait, Category;
    int View = 0, Click = 0, Install = 0;
};

struct DesignRow {
    std::string Key, Value;
};

struct NewUser {
    std::string email, device, model;
    // Hash of the id the device sends with its registration and keeps until a key came
    // back; empty when it sent none.
    std::string requestHash;
};

struct StoredBundle {
    std::string data;
    long long revision = 0;
};

struct BundleWrite {
    bool accepted = false;
    StoredBundle held; // what the server holds after the call
};

struct KeptBundle {
    long long revision = 0;
    long long saved = 0; // seconds since 1970
    std::size_t bytes = 0;
};

// Everything the backend keeps. The server speaks only to this interface; each call is one
// transaction, and calls may come from many request threads and from several backend
// processes on one database at once. Secrets arrive hashed. Times are seconds since 1970,
// from the caller, so tests can move them.
class Storage {
public:
    static constexpr int kKeptBundles = 5;
    // A registration retried with the same request id reaches the same user while its key
    // has never been used, and for this long.
    static constexpr long long kRequestSeconds = 24 * 3600;

    virtual ~Storage() = default;

    // Can the database be reached?
    virtual bool Healthy() = 0;

    // A new user with keyHash as its key; or, for a retried registration, the user the
    // earlier try made, whose unused key keyHash replaces. Never any other existing user.
    virtual long long Register(const NewUser& user, const std::string& keyHash, long long now) = 0;
    // The user a key belongs to. A key used once ends the retries of its registration.
    virtual std::optional<long long> UserOfKey(const std::string& keyHash) = 0;

    // The user's one transfer code from now on (an earlier one no longer works).
    virtual void SetTransferCode(long long user, const std::string& codeHash, long long expires) = 0;
    // The user of a live code. The code is used up, and keyHash becomes the user's only
    // key: the device the code came from is signed out.
    virtual std::optional<long long> RedeemTransferCode(const std::string& codeHash, const std::string& keyHash,
                                                        long long now) = 0;
    // Counts one try under `scope` in the time slot `slot`; the tries there so far, this
    // one included. Slots older than `slot` are forgotten.
    virtual int CountTry(const std::string& scope, long long slot) = 0;

    virtual std::vector<DesignRow> DesignRows() = 0;
    virtual void SetDesignRow(const std::string& category, const DesignRow& row) = 0;

    // The newest bundle of the user.
    virtual std::optional<StoredBundle> UserBundle(long long user) = 0;
    // Saves a bundle made from revision `base` (none: an old client that sends none, saved
    // as it is). Refused when the server holds a newer revision than `base`; the new
    // revision is one more than the highest of the two. The newest kKeptBundles are kept.
    virtual BundleWrite SetUserBundle(long long user, const std::string& data, std::optional<long long> base, long long now) = 0;
    // The bundles kept for support, newest first.
    virtual std::vector<KeptBundle> KeptBundles(long long user) = 0;

    // kind: "activity" or "multi"; record: the batch as JSON text.
    virtual void AddAnalytics(long long user, const std::string& kind, const std::string& record) = 0;
    virtual int AnalyticsCount(const std::string& kind) = 0;

    virtual std::vector<Advert> Adverts(const std::string& category) = 0;
    virtual void AddAdvert(const Advert& advert) = 0;
    // Counts what the user reported of the advert, each of view, click and install at most
    // once a user and day. False when no advert has the name.
    virtual bool CountAdvert(const std::string& name, long long user, long long day, bool view, bool click, bool install) = 0;
};

// SQLite for a file path, PostgreSQL for a "postgresql://" or "postgres://" address.
// Makes or brings up to date the schema. Throws std::runtime_error when it cannot.
std::unique_ptr<Storage> OpenStorage(const std::string& db, int poolSize = 8);

} // namespace backend
