#pragma once

#include "engine/core/Log.hpp"

#include <set>
#include <string>

namespace engine {

// Logs a warning the first time a key comes up: a wrong name called every frame
// must not flood the log.
class WarnOnce {
public:
    void Warn(const std::string& key, const std::string& text)
    {
        if (_seen.insert(key).second) Log::Warning(text);
    }

private:
    std::set<std::string> _seen;
};

} // namespace engine
