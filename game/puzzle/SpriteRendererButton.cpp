/*
 * Runs a world button from press to release. Press decides whether the button can be paid for and
 * remembers the answer, and Release acts on it after a short wait, running eventCall or onRefused.
 * Both depend on the GameManager's status, and without one the button does nothing on a press.
 * ManageIU separately chooses which badge shows, and Attention plays a reminder when the screen is
 * left alone.
 */
#include "game/puzzle/SpriteRendererButton.hpp"

#include "game/services/AudioManager.hpp"
#include "game/shell/GameManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/draw/WorldText.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/touch/BoxArea.hpp"

#include <string>

using ZelvoTool::Client::Sound::AudioManager;
using ZelvoTool::Currency::CurrencyManager;

void SpriteRendererButton::OnEnable()
{
    StartRoutine(ManageIU());
}

void SpriteRendererButton::Start()
{
    if (!mainCamera) mainCamera = engine::Camera::Main();
}

engine::Routine SpriteRendererButton::ManageIU()
{
    // A free button, or one without a price text, leaves both badges as they are.
    if (free || !_priceText) co_return;
    CurrencyManager* store = CurrencyManager::Instance();
    // Fixed before the wait, so the text written afterwards belongs to the badge shown here; only
    // the count is read again. Without a store the price is shown.
    const bool owned = store && store->CountCurrency(CurrencyManager::CurrencyName(typeCurrency)) > 0;
    if (_countOfcurrencyText) _countOfcurrencyText->Object().SetActive(owned);
    _priceText->Object().SetActive(!owned);
    // The texts are written a moment later, after the store has saved the spend.
    co_await engine::WaitSeconds(0.001);
    store = CurrencyManager::Instance();
    if (owned && _countOfcurrencyText)
        _countOfcurrencyText->text =
            std::to_string(store ? store->CountCurrency(CurrencyManager::CurrencyName(typeCurrency)) : 0);
    else if (!owned)
        _priceText->text = std::to_string(needToBuy.count);
}

void SpriteRendererButton::OffSelect()
{
    if (ani) ani->SetBool("Select", false);
}

int SpriteRendererButton::PaymentNow() const
{
    if (free) return 0;
    CurrencyManager* store = CurrencyManager::Instance();
    if (!store) return -1;
    // Owned currency comes before the price, so a player holding one unit gets 1 even when the
    // price could also be met.
    if (store->CountCurrency(CurrencyManager::CurrencyName(typeCurrency)) > 0) return 1;
    if (store->ChekCount(needToBuy, false)) return 2;
    return -1;
}

void SpriteRendererButton::Update()
{
    if (engine::Input::GetMouseButtonDown()) Press();
    if (engine::Input::GetMouseButtonUp() && _pressed) {
        // Cleared before the CanWork test, so a release that comes while buttons are blocked is
        // dropped and not kept for later.
        _pressed = false;
        if (CanWork()) StartRoutine(Release());
    }
    if (showHintInteraction) Attention();
}

bool SpriteRendererButton::InStatus() const
{
    const GameManager* game = GameManager::Instance();
    return game && game->gameStatus == activeGameStatus;
}

bool SpriteRendererButton::CanWork() const
{
    const GameManager* game = GameManager::Instance();
    return game && game->canClickButtons && !game->isInTutorial;
}

bool SpriteRendererButton::PointerInArea() const
{
    const engine::Camera* camera = mainCamera ? mainCamera : engine::Camera::Main();
    return _collider && camera && _collider->OverlapPoint(camera->ScreenToWorld(engine::Input::MousePosition()));
}

void SpriteRendererButton::Press()
{
    if (!InStatus() || !CanWork()) return;
    if (!PointerInArea()) {
        counter = kAttentionSeconds;
        return;
    }
    // Set even when payment fails, because Release must still run to show the refusal.
    _pressed = true;
    typeBuy = PaymentNow();
    allowClick = typeBuy >= 0;
    if (!allowClick) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(audioClipName);
    if (ani) ani->SetBool("Select", true);
    counter = kAttentionSeconds;
}

engine::Routine SpriteRendererButton::Release()
{
    co_await engine::WaitSeconds(0.0001);
    // Tested after the wait, so a status change made in the meantime cancels the press.
    if (!InStatus()) {
        OffSelect();
        co_return;
    }
    if (!allowClick) {
        // The refusal animation plays wherever the pointer ends up, but onRefused needs it still
        // on the button.
        if (ani) ani->Play("UseHint");
        if (onRefused && PointerInArea()) onRefused();
    } else if (PointerInArea()) {
        // This path leaves "Select" set; sliding off the button before release clears it.
        for (const auto& call : eventCall)
            if (call) call();
    } else {
        OffSelect();
    }
}

void SpriteRendererButton::Attention()
{
    if (engine::Input::GetMouseButtonDown()) counter = kAttentionSeconds;
    screenTouched = engine::Input::GetMouseButton();
    if (screenTouched) return;
    // Time counts only while nothing is held down, so the reminder comes after 15 untouched
    // seconds and then every 15 more.
    counter -= GetWorld().GetClock().DeltaTime();
    if (counter > 0) return;
    if (ani) ani->Play("UseHint");
    counter = kAttentionSeconds;
}
