#pragma once

#include "game/currency/CurrencyManager.hpp"
#include "game/rewards/kit/Timer.hpp"

#include "engine/anim/Easing.hpp"
#include "engine/scene/Component.hpp"

#include <span>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Button;
class Image;
class SceneObject;
class TextBox;
} // namespace engine

namespace Borit::system::Spiner {

// Ready: the free spin waits. SeeFree: a spin for a watched advert waits while the
// countdown runs. SeeAds: both used; the countdown brings the free spin back.
enum class State { Ready = 0, SeeFree = 1, SeeAds = 2 };

struct package {
    std::string name;
    ZelvoTool::Currency::CurrencyManager::CurrencyNeeded reward;
    int Chance = 10;
    float degree = 0; // the wheel angle that brings this prize under the pointer
};

// A prize on the wheel's rim: its currency's icon and its count.
class ItemSpiner : public engine::Component {
public:
    engine::Image* icon_img = nullptr;
    engine::TextBox* txt_shower = nullptr;

    void Show(const package& prize);
};

// The lucky wheel's panel: one free spin, then one for a watched advert, then a countdown
// to the next free spin. A spin draws the prize by its chance, winds the wheel back a
// little, rolls it several turns along the authored curve with a tick every 45 degrees,
// stops inside the prize's slot and flies the prize into the header.
class Spiner : public engine::Component {
public:
    static constexpr float kTickDegrees = 45;

    bool show = false;
    State state = State::Ready;
    std::vector<ItemSpiner*> showers; // one per package, same order
    engine::Button* spin_btn = nullptr;
    engine::Button* hide_btn = nullptr;
    engine::TextBox* spinBtn_txt = nullptr;
    engine::TextBox* title_txt = nullptr;
    engine::Animator* aniArrow = nullptr; // trigger "Show"
    engine::Animator* aniLigth = nullptr; // boolean "Show"
    Borit::Tool::Timer::Timer timer;
    std::vector<package> packages;
    engine::SceneObject* roter = nullptr;
    float time = 4;
    engine::Ease curveSpeed = engine::Ease::CubicOut;

    // The index of the prize a uniform r in [0, total) lands on, each package winning
    // exactly its chance's share; -1 when every chance is 0.
    static int PackageAt(std::span<const package> prizes, int r);
    // A random draw over the packages' chances; -1 when every chance is 0.
    static int Draw(std::span<const package> prizes);

    // Reads the stored state, wires the buttons, places the prizes and starts the countdown.
    void Init();
    void Show();
    // Closing mid-spin lands the wheel and pays the prize at once.
    void Hide();
    // The spin button.
    void CallSpin();
    void Ready(int periods);
    // The countdown catches up on the wall clock, as after a restart.
    void Resume();
    bool IsSpinning() const { return rolling || backRolling; }
    int DrawnIndex() const { return index; }
    float WheelDegree() const { return nowDegree; }

    void LateUpdate() override;
    void FixedUpdate() override;

private:
    void Spin();
    void GiveReward();
    void Nextstate();
    void SetInformation();
    void SetWheel(float degree);
    std::string StateKey() const;

    bool rolling = false;
    bool backRolling = false;
    float targetDegree = 0;
    float nowDegree = 0;
    float startDegree = 0; // where the main roll begins: the wound-back angle
    float cashTime = 0;
    float cashDegree = 0;
    int length = 0;
    int index = 0;
    float _multiplier = 0;
    bool _initialised = false;
};

// The story-half button that opens the spinner, with its countdown and a badge while the
// free spin waits.
class SpinerBtn : public engine::Component {
public:
    engine::Button* spiner_btn = nullptr;
    engine::TextBox* timer_txt = nullptr;
    Spiner* spiner = nullptr;
    engine::SceneObject* badge = nullptr;

    void Start() override;
    void ShowSpiner();
    // Every fixed step (from the game flow): counts down while the panel is closed.
    void UpdateTimer();
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    bool _started = false;
};

} // namespace Borit::system::Spiner
