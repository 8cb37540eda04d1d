#pragma once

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

// Everything the backend keeps. The server speaks only to this interface, so a server
// database can take SQLite's place without touching the endpoints. Calls may come from
// several request threads at once; an implementation serialises them itself.
class Storage {
public:
    virtual ~Storage() = default;

    // A new key for the user with this email (device id or store id); the user is made
    // when new. Every registration gets a key of its own.
    virtual std::string Register(const std::string& email, const std::string& device, const std::string& model) = 0;
    // A new key for a user who proved who they are another way (a transfer code).
    virtual std::string KeyForUser(long long user) = 0;
    // The user a key belongs to.
    virtual std::optional<long long> UserOfKey(const std::string& key) = 0;

    virtual std::vector<DesignRow> DesignRows() = 0;
    virtual void SetDesignRow(const std::string& category, const DesignRow& row) = 0;

    virtual std::optional<std::string> UserBundle(long long user) = 0;
    virtual void SetUserBundle(long long user, const std::string& bundle) = 0;
    // The transfer code of a user, made on first ask; the user of a code.
    virtual std::string TransferCode(long long user, const std::string& freshCode) = 0;
    virtual std::optional<long long> UserOfTransferCode(const std::string& code) = 0;

    // kind: "activity" or "multi"; record: the batch as JSON text.
    virtual void AddAnalytics(long long user, const std::string& kind, const std::string& record) = 0;
    virtual int AnalyticsCount(const std::string& kind) = 0;

    virtual std::vector<Advert> Adverts(const std::string& category) = 0;
    virtual void AddAdvert(const Advert& advert) = 0;
    // False when no advert has the name.
    virtual bool CountAdvert(const std::string& name, int view, int click, int install) = 0;
};

} // namespace backend
