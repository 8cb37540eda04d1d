#pragma once

#include "game/common/Singleton.hpp"
#include "game/rewards/kit/RewardContent.hpp"

#include "engine/core/Math.hpp"
#include "engine/core/WallClock.hpp"

#include <vector>

namespace engine {
class BoxArea;
class SceneObject;
} // namespace engine

// The shop building beside the house, open from the unlock level on: it earns coins while
// the game is closed, at its tier's rate up to its tier's cap, and a tap on it pays what
// has been earned. The tier follows the level reached, as the design data sets it.
class StoreManager : public ZelvoTool::Helper::Singleton<StoreManager> {
public:
    static constexpr float kMaximumTapMove = 0.5f; // world units between press and release

    RewardContent::Shop design;
    bool isStoreUnlocked = false;
    engine::SceneObject* salesman = nullptr;
    engine::SceneObject* coinPile = nullptr;
    engine::BoxArea* _collider = nullptr;
    std::vector<engine::SceneObject*> buildingLooks; // look 0, 1 and 2, in tier order

    // At scene start (isFirstCall) and on every return from a puzzle.
    void ManageSceneUI(bool isFirstCall);
    // Pays the whole coins earned.
    void WithdrawButton();

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // The tier the design data gives this level number (0 before the shop opens).
    int TierFor(int levelNumber) const;
    // The earnings after being away from exitDate until now, starting from held.
    float EarningsAfter(float held, const engine::DateTime& exitDate, const engine::DateTime& now, int tier) const;

    static float RewardCount();
    static void SetRewardCount(float coins);
    static engine::DateTime ExitDate();
    static void SetExitDate(const engine::DateTime& date);

private:
    void CalculateRewardCount();
    void StampExit() const;
    const RewardContent::ShopTier* Tier(int tier) const;

    engine::Vec2 _perviousMousePosition{};
    bool _isClicking = false;
};
