#pragma once

#include "tools/backend/Sql.hpp"
#include "tools/backend/Storage.hpp"

#include <functional>
#include <memory>

namespace backend {

// The storage rules, written once over SQL that SQLite and PostgreSQL both speak.
class SqlStorage : public Storage {
public:
    using Migration = std::function<void(SqlConnection&)>;

    // Makes or brings up to date the schema through the first connection. readers: a pool
    // of its own for calls that only read (0: they share the writers').
    SqlStorage(ConnectionPool::Opener open, int poolSize, const Migration& migrate, int readers = 0);

    bool Healthy() override;
    long long Register(const NewUser& user, const std::string& keyHash, long long now) override;
    std::optional<long long> UserOfKey(const std::string& keyHash) override;
    void SetTransferCode(long long user, const std::string& codeHash, long long expires) override;
    std::optional<long long> RedeemTransferCode(const std::string& codeHash, const std::string& keyHash, long long now) override;
    int CountTry(const std::string& scope, long long slot) override;
    std::vector<DesignRow> DesignRows() override;
    void SetDesignRow(const std::string& category, const DesignRow& row) override;
    std::optional<StoredBundle> UserBundle(long long user) override;
    BundleWrite SetUserBundle(long long user, const std::string& data, std::optional<long long> base, long long now) override;
    std::vector<KeptBundle> KeptBundles(long long user) override;
    void AddAnalytics(long long user, const std::string& kind, const std::string& record) override;
    int AnalyticsCount(const std::string& kind) override;
    std::vector<Advert> Adverts(const std::string& category) override;
    void AddAdvert(const Advert& advert) override;
    bool CountAdvert(const std::string& name, long long user, long long day, bool view, bool click, bool install) override;

private:
    // One transaction that may write, tried again (a few times) after a conflict.
    template <class Work>
    auto Write(Work&& work);

    ConnectionPool::Lease Reader();

    ConnectionPool _pool;
    std::unique_ptr<ConnectionPool> _readers;
};

} // namespace backend
