#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ZelvoTool::Currency {

// Listeners of one currency's count. A listener may add or remove listeners while it
// runs; the change reaches the next Invoke.
class ChangeValueEvents {
public:
    using Listener = std::function<void(std::uint32_t)>;

    // The id to remove the listener with.
    int AddListener(Listener listener)
    {
        _listeners.emplace_back(++_lastId, std::move(listener));
        return _lastId;
    }
    void RemoveListener(int id)
    {
        std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void Invoke(std::uint32_t count) const
    {
        const auto listeners = _listeners;
        for (const auto& entry : listeners) entry.second(count);
    }
    bool Empty() const { return _listeners.empty(); }
    std::size_t Count() const { return _listeners.size(); }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _lastId = 0;
};

} // namespace ZelvoTool::Currency
