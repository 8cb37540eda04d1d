#pragma once

#include "game/adverts/AdNetwork.hpp"

#include <string>
#include <vector>

namespace ZelvoTool::Money::ADS {

// An ad network driven by hand, for tests and scripted sessions: ads load at once (or
// fail with "No Fill"), stay on screen until Close, and every showing is recorded.
class ScriptedAdNetwork : public AdNetwork {
public:
    bool fill = true;
    std::vector<std::string> shown;

    // The ad on screen goes away, watched to the end or not.
    void Close(bool watchedToEnd) { Closed(watchedToEnd); }

protected:
    void Load(const std::string& placementId, AdKind kind) override;
    void Present(const std::string& placementId, AdKind kind) override;
};

} // namespace ZelvoTool::Money::ADS
