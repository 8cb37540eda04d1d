/*
 * Runs the lucky wheel: it draws a prize by chance, animates the wheel to it, pays it and moves on
 * to the next kind of spin. CallSpin starts a spin according to the state, Spin settles the prize
 * before anything moves, LateUpdate plays the wind-up and then the roll, and GiveReward pays and
 * calls Nextstate. Hide can cut the animation short and pay at once. The countdown is shared with
 * SpinerBtn, and the show flag decides which of the two advances it. Init must run before the
 * panel is used; SpinerBtn::Start calls it.
 */
#include "game/rewards/spinner/Spiner.hpp"

#include "game/rewards/kit/RewardFlow.hpp"

#include "game/adverts/AdvertiseManager.hpp"
#include "game/analytics/GameAnalyticsManager.hpp"
#include "game/services/AudioManager.hpp"
#include "game/services/NotificationManager.hpp"
#include "game/shell/GameManager.hpp"
#include "game/ui/MessageBoxManager.hpp"
#include "game/ui/MessageViewKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiRect.hpp"

#include <cmath>

using RewardFlow::PlayClick;
using RewardFlow::SetCanClickButtons;

using ZelvoTool::Client::Sound::AudioManager;
using ZelvoTool::Currency::CurrencyManager;

namespace Borit::system::Spiner {
namespace {

constexpr const char* kAdvertisePlace = "Spiner";

} // namespace

// --- The prizes on the rim ---------------------------------------------------------------

void ItemSpiner::Show(const package& prize)
{
    // With no currency manager, or a currency it does not know, the sprite name is emptied, so no
    // earlier icon name is left behind.
    if (icon_img) {
        auto* store = CurrencyManager::Instance();
        const auto* currency = store ? store->GetCurrency(prize.reward) : nullptr;
        icon_img->spriteName = currency ? currency->icon : std::string();
    }
    if (txt_shower) txt_shower->text = std::to_string(prize.reward.count);
}

// --- The draw ----------------------------------------------------------------------------

int Spiner::PackageAt(std::span<const package> prizes, int r)
{
    // Takes each chance off r until it drops below zero. With chances 10, 30 and 60, r = 25
    // becomes 15 and then -15, so prize 1 wins. A prize with chance 0 cannot win, because it
    // leaves r unchanged.
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        r -= prizes[i].Chance;
        if (r < 0) return static_cast<int>(i);
    }
    return -1;
}

int Spiner::Draw(std::span<const package> prizes)
{
    // Summed in 64 bits so that large chances cannot overflow on the way; the total must still fit
    // an int for the draw below.
    long long total = 0;
    for (const package& prize : prizes) total += std::max(prize.Chance, 0);
    if (total <= 0) return -1;
    return PackageAt(prizes, engine::Random::Range(0, static_cast<int>(total)));
}

// --- Set-up and the panel ----------------------------------------------------------------

void Spiner::Init()
{
    // A second call would read the stored state again and start the timer anew, so only the first
    // one counts.
    if (_initialised) return;
    _initialised = true;
    length = static_cast<int>(packages.size());
    // Prizes and rim items are paired by index, up to the end of the shorter list.
    for (std::size_t i = 0; i < packages.size() && i < showers.size(); ++i) {
        showers[i]->Show(packages[i]);
        // The items sit in slots turned about the wheel's centre.
        const engine::SceneObject* slot = showers[i]->Object().Parent();
        // Turning the wheel by the opposite of the slot's own angle brings that slot to the top: a
        // slot at -90 needs the wheel at 90. The slots must have their final angles before Init
        // runs.
        packages[i].degree = slot ? -slot->GetTransform().localEulerAngles.z : 0;
    }
    const int stored = engine::Preferences::GetInt(StateKey(), 0);
    // A stored number outside 0 to 2 counts as Ready, so the cast cannot produce a state that the
    // switches do not handle.
    state = stored >= 0 && stored <= 2 ? static_cast<State>(stored) : State::Ready;
    if (spin_btn) {
        spin_btn->RemoveAllListeners();
        spin_btn->AddListener([this] { CallSpin(); });
    }
    if (hide_btn) {
        hide_btn->RemoveAllListeners();
        hide_btn->AddListener([this] {
            Hide();
            PlayClick();
        });
    }
    SetInformation();
    timer.Init([this](int periods) { Ready(periods); });
}

void Spiner::Show()
{
    SetCanClickButtons(false);
    MessageViewKit::ShowPanel(*Object().GetComponent<engine::Animator>(), true);
    if (aniLigth) aniLigth->SetBool("Show", false);
    // From here on FixedUpdate advances the countdown and SpinerBtn::UpdateTimer stands back, so
    // that no step is counted twice.
    show = true;
}

void Spiner::Hide()
{
    if (IsSpinning()) {
        // The prize is the player's once the wheel turns.
        SetWheel(targetDegree);
        // Cleared before paying, for two reasons: SetInformation keeps the spin button disabled
        // while IsSpinning holds, and LateUpdate would otherwise finish the roll and pay the prize
        // again.
        rolling = backRolling = false;
        GiveReward();
    }
    show = false;
    SetCanClickButtons(true);
    MessageViewKit::ShowPanel(*Object().GetComponent<engine::Animator>(), false);
}

void Spiner::CallSpin()
{
    if (IsSpinning()) return;
    auto* analytics = GameAnalyticsManager::Instance();
    // The state does not advance here but in GiveReward, once the wheel has landed or the panel is
    // closed.
    switch (state) {
    case State::Ready:
        Spin();
        if (auto* notifications = NotificationManager::Instance()) notifications->SetNotification(timer.period);
        if (analytics) analytics->Spiner("Normal");
        break;
    case State::SeeFree: {
        auto* adverts = AdvertiseManager::Instance();
        if (!adverts || !adverts->CanSeenAdvertise()) {
            if (auto* box = MessageBoxManager::Instance())
                box->ShowMessageBox("", "حداکثر تعداد تبلیغ برای امروز دیده شده.", false, "بازگشت",
                                    [box] { box->HideMessageBox(); });
            break;
        }
        // With no video to show the player is told so, and nothing is reported.
        if (!adverts->ShowRewardedAdvertise([this] {
                Spin();
                if (auto* a = GameAnalyticsManager::Instance()) a->Advertise(kAdvertisePlace, "Complete");
            }))
            break;
        if (analytics) {
            analytics->Spiner("Advertise");
            analytics->Advertise(kAdvertisePlace, "Start");
        }
        break;
    }
    case State::SeeAds: break; // the button is disabled
    }
    PlayClick();
}

// The number of elapsed periods is ignored: however many have passed, one free spin waits.
void Spiner::Ready(int /*periods*/)
{
    state = State::Ready;
    // Stored at once: a quit now must not lose the free spin.
    engine::Preferences::SetInt(StateKey(), static_cast<int>(state));
    SetInformation();
}

void Spiner::Resume()
{
    // Does nothing before Init has run or while the wheel is turning.
    if (_initialised && !IsSpinning()) timer.Init([this](int periods) { Ready(periods); });
}

// --- The spin ----------------------------------------------------------------------------

void Spiner::Spin()
{
    const int drawn = Draw(packages);
    // Leaves before the button, the wheel or the state has been touched, so the same spin is still
    // available.
    if (drawn < 0) {
        engine::Log::Error("[Spiner] every prize has chance 0; no spin");
        return;
    }
    // The prize is fixed from this point and the animation only shows it, which is what lets Hide
    // pay it early.
    index = drawn;
    if (spin_btn) spin_btn->interactable = false;
    if (title_txt && state == State::Ready) title_txt->text.clear(); // "ready to spin" no longer holds
    engine::Log::Debug("Spin");
    rolling = false;
    backRolling = true;
    // Start from where the last spin stopped, within one turn.
    nowDegree = std::fmod(nowDegree, 360.0f);
    SetWheel(nowDegree);
    const int offset = engine::Random::Range(0, 10) <= 5 ? engine::Random::Range(10, 23) : engine::Random::Range(-23, -10);
    const int turns = engine::Random::Range(7, 10);
    // The target is an absolute angle, not one added to the present angle. A prize at 90 degrees
    // with offset 12 and 8 turns gives 90 + 12 + 2880 = 2982. Bringing nowDegree back within one
    // turn above keeps every roll several turns long; otherwise a later spin would start near the
    // previous target. The offset stops the wheel at least 10 degrees off the slot's centre.
    targetDegree =
        packages[static_cast<std::size_t>(index)].degree + static_cast<float>(offset) + 360.0f * static_cast<float>(turns);
    cashTime = 0;
    _multiplier = 0.5f;
    if (aniLigth) aniLigth->SetBool("Show", true);
}

void Spiner::LateUpdate()
{
    // Stands before the wind-up block, so the roll begins on the frame after the wind-up ends.
    if (rolling) {
        cashTime += GetWorld().GetClock().DeltaTime();
        // Clamped so that a long last frame cannot carry the wheel past the end of the curve.
        const float progress = std::clamp(cashTime / time, 0.0f, 1.0f);
        SetWheel(startDegree + (targetDegree - startDegree) * engine::Tween::Apply(curveSpeed, progress));
        // At most one tick sounds per frame, however far the wheel moved, and the next 45 degrees
        // are measured from where it is now.
        if (nowDegree - cashDegree > kTickDegrees) {
            cashDegree = nowDegree;
            if (aniArrow) {
                aniArrow->ResetTrigger("Show");
                aniArrow->SetTrigger("Show");
            }
            if (auto* audio = AudioManager::Instance()) audio->Play(SpecialData::ClipName::LetterSelect);
        }
        if (cashTime >= time) {
            // Cleared before paying, because SetInformation enables the button only when nothing
            // is turning.
            rolling = false;
            GiveReward();
        }
    }
    if (backRolling) {
        // The wind-up counts frames, not seconds: 100 frames, about 50 degrees.
        SetWheel(nowDegree - _multiplier * 2);
        _multiplier -= 0.005f;
        if (_multiplier <= 0) {
            backRolling = false;
            rolling = true;
            startDegree = nowDegree;
            // Half a step of head start makes the first tick come after 22.5 degrees of the roll,
            // and later ones after 45.
            cashDegree = nowDegree - kTickDegrees / 2;
        }
    }
    if (state != State::Ready && title_txt) title_txt->text = timer.TimeRemindStr();
}

void Spiner::FixedUpdate()
{
    // While the panel is open the countdown is counted here, else by the story button.
    if (show && timer.active) timer.Calculate(GetWorld().GetClock().FixedDeltaTime());
}

void Spiner::GiveReward()
{
    if (aniLigth) aniLigth->SetBool("Show", false);
    engine::Preferences::Batch step; // the prize and the spin's new state together
    const package& prize = packages[static_cast<std::size_t>(index)];
    if (auto* game = GameManager::Instance()) {
        engine::Vec2 from{};
        // The prize flies from the centre of the spin button, or from (0, 0) when there is no
        // button.
        if (spin_btn)
            if (const auto* rect = spin_btn->Object().GetComponent<engine::UiRect>()) from = rect->ScreenRect().Center();
        game->IncreaseCurrency(prize.reward.currencyName, static_cast<int>(prize.reward.count), true, from, nullptr, false);
    }
    // Called while the batch is still open, so the new state is stored together with the prize.
    Nextstate();
}

void Spiner::Nextstate()
{
    switch (state) {
    case State::Ready:
        state = State::SeeFree;
        // Only the free spin restarts the countdown; the advert spin leaves it running, so
        // watching a video does not delay the next free spin.
        timer.ResetTime();
        break;
    case State::SeeFree: state = State::SeeAds; break;
    case State::SeeAds: state = State::SeeFree; break;
    }
    engine::Preferences::SetInt(StateKey(), static_cast<int>(state));
    SetInformation();
}

void Spiner::SetInformation()
{
    const char* caption = "آماده";
    bool usable = true;
    switch (state) {
    case State::Ready: break;
    case State::SeeFree: caption = "ویدیو ببین"; break;
    case State::SeeAds:
        caption = "صبر کن";
        usable = false;
        break;
    }
    if (spinBtn_txt) spinBtn_txt->text = caption;
    if (spin_btn) spin_btn->interactable = usable && !IsSpinning();
    // Left empty outside Ready because LateUpdate writes the remaining time there every frame.
    if (title_txt) title_txt->text = state == State::Ready ? "آماده چرخوندن" : "";
}

void Spiner::SetWheel(float degree)
{
    // Keeps the full angle, several turns included, since the tick distance and the roll are
    // measured on it.
    nowDegree = degree;
    if (roter) roter->GetTransform().localEulerAngles.z = degree;
}

std::string Spiner::StateKey() const
{
    // The key contains the object's name, so an object named "A" stores under "SpinStateA".
    // Renaming the object loses the saved state.
    return "SpinState" + Object().Name();
}

// --- The story button --------------------------------------------------------------------

void SpinerBtn::Start()
{
    if (!spiner) return;
    if (spiner_btn) {
        spiner_btn->RemoveAllListeners();
        spiner_btn->AddListener([this] { ShowSpiner(); });
    }
    spiner->Init();
    // Set only after Init, so fixed steps that arrive earlier are ignored by UpdateTimer, which
    // also relies on this flag to know that spiner is not null.
    _started = true;
    UpdateTimer();
}

void SpinerBtn::ShowSpiner()
{
    if (!RewardFlow::CanClickButtons()) return;
    spiner->Show();
    // UpdateTimer shows the badge again after closing if the free spin is still unused.
    if (badge) badge->SetActive(false);
    PlayClick();
}

void SpinerBtn::UpdateTimer()
{
    if (!_started || spiner->show) return;
    // Counts one fixed step per call, so it must be called exactly once per fixed step.
    if (spiner->timer.active) spiner->timer.Calculate(GetWorld().GetClock().FixedDeltaTime());
    const bool ready = spiner->state == State::Ready;
    if (timer_txt) timer_txt->text = ready ? "آماده" : spiner->timer.TimeRemindStr();
    if (badge) badge->SetActive(ready);
}

void SpinerBtn::OnApplicationPause(bool paused)
{
    if (!paused && spiner) spiner->Resume();
}

void SpinerBtn::OnApplicationFocus(bool hasFocus)
{
    if (hasFocus && spiner) spiner->Resume();
}

} // namespace Borit::system::Spiner
