/*
 * Reports the outcome of a load before Load returns, and only records a showing, leaving its end
 * to Close.
 */
#include "game/adverts/ScriptedAdNetwork.hpp"

namespace ZelvoTool::Money::ADS {

void ScriptedAdNetwork::Load(const std::string& placementId, AdKind)
{
    if (fill)
        Loaded(placementId);
    else
        Failed(placementId, "No Fill");
}

void ScriptedAdNetwork::Present(const std::string& placementId, AdKind)
{
    shown.push_back(placementId);
}

} // namespace ZelvoTool::Money::ADS
