/*
 * Hands out database connections to threads and takes them back. Acquire gives an idle one or
 * opens another below the limit, and the Lease's destructor returns it through Give, which wakes
 * one waiter. _lock guards _idle and _made, and _made counts leased connections as well as idle
 * ones.
 */
#include "tools/backend/Sql.hpp"

#include <chrono>

namespace backend {

long long SqlResult::Number(std::size_t row, std::size_t column) const
{
    const auto& value = rows.at(row).at(column);
    return value ? std::stoll(*value) : 0;
}

ConnectionPool::ConnectionPool(Opener open, int size) : _open(std::move(open)), _size(size < 1 ? 1 : size)
{
    // The first one now, so a wrong address fails at start rather than at the first player.
    _idle.push_back(_open());
    _made = 1;
}

ConnectionPool::Lease::Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
    : _pool(pool), _connection(std::move(connection))
{
}

ConnectionPool::Lease::~Lease()
{
    _pool.Give(std::move(_connection));
}

ConnectionPool::Lease ConnectionPool::Acquire()
{
    std::unique_lock lock(_lock);
    const auto ready = [this] { return !_idle.empty() || _made < _size; };
    if (!_freed.wait_for(lock, std::chrono::seconds(10), ready)) throw std::runtime_error("no database connection came free");
    if (!_idle.empty()) {
        auto connection = std::move(_idle.back());
        _idle.pop_back();
        return Lease(*this, std::move(connection));
    }
    // Counted before unlocking, so other threads cannot exceed the size while this one opens its
    // connection without the lock.
    ++_made;
    lock.unlock();
    try {
        return Lease(*this, _open());
    } catch (...) {
        std::lock_guard again(_lock);
        --_made;
        _freed.notify_one();
        throw;
    }
}

void ConnectionPool::Give(std::unique_ptr<SqlConnection> connection)
{
    {
        std::lock_guard guard(_lock);
        // A broken connection is dropped and its place freed for a new one.
        if (connection && !connection->Broken())
            _idle.push_back(std::move(connection));
        else
            --_made;
    }
    _freed.notify_one();
}

} // namespace backend
