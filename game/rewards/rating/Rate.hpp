#pragma once

#include "game/common/Singleton.hpp"

#include "engine/scene/Routine.hpp"

#include <functional>
#include <string>

namespace engine {
class Animator;
class Button;
} // namespace engine

namespace Borit::Controller::Rate {

// Asks the player, every few levels on the way back from a puzzle, to rate the game in
// the store, until the player has once opened the store page from it.
class Rate : public ZelvoTool::Helper::Singleton<Rate> {
public:
    static constexpr float kShowDelay = 1;

    engine::Button* accept_btn = nullptr;
    engine::Button* cancle_btn = nullptr;
    engine::Animator* panel = nullptr; // boolean "IsShow"
    int countShow = 5;
    std::string storePage; // the address of the game's page, without the game's identifier
    // Where opening and closing tell the game whether the player may act, and where the prompt
    // asks whether it may open now (not over another open panel); the scene wires both.
    std::function<void(bool)> setCanClickButtons;
    std::function<bool()> canClickButtons;

    // Offers the prompt at level numbers 1 + k * countShow (k >= 1) until rated; otherwise
    // runs endAction at once.
    void Show(int levelNumber, std::function<void()> endAction);
    void ShowUI();
    void HideUI();
    // Opens the store page; only a page that opened counts as rated.
    void RateUs();
    bool IsShown() const;

    static bool IsRated();
    static void SetIsRated(bool rated);

    // Wires the two buttons.
    void Start() override;

private:
    engine::Routine ShowWhenFree();

    std::function<void()> _endAction;
};

} // namespace Borit::Controller::Rate
