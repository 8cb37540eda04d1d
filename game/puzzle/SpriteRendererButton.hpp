#pragma once

#include "game/common/SpecialData.hpp"
#include "game/currency/CurrencyManager.hpp"
#include "game/shell/GameStatus.hpp"

#include "engine/scene/Component.hpp"

#include <functional>
#include <vector>

namespace engine {
class Animator;
class BoxArea;
class Camera;
class WorldText;
} // namespace engine

enum class TypeClick { Bool = 0, Trigger = 1 };

// A button drawn in the puzzle's world (the hints, the jar): it tests whether the player
// can pay before it takes a press, and shows either the count owned or the price.
class SpriteRendererButton : public engine::Component {
public:
    static constexpr float kAttentionSeconds = 15;

    GameStatus activeGameStatus = GameStatus::GamePlay;
    TypeClick typeClick = TypeClick::Bool;
    bool free = false;
    int typeBuy = -1; // -1 none yet, 0 free, 1 own currency, 2 the price
    bool allowClick = false;
    SpecialData::CurrencyName typeCurrency = SpecialData::CurrencyName::Hint01;
    ZelvoTool::Currency::CurrencyManager::CurrencyNeeded needToBuy;
    // Each text stands on its badge: the badge is the text's object, shown with it.
    engine::WorldText* _countOfcurrencyText = nullptr;
    engine::WorldText* _priceText = nullptr;
    engine::BoxArea* _collider = nullptr;
    engine::Animator* ani = nullptr; // boolean "Select", state "UseHint"
    SpecialData::ClipName audioClipName = SpecialData::ClipName::ClickHint;
    std::vector<std::function<void()>> eventCall;
    // Runs when a press is refused for want of the currency it costs.
    std::function<void()> onRefused;
    bool showHintInteraction = false;
    engine::Camera* mainCamera = nullptr;
    bool screenTouched = false;
    float counter = kAttentionSeconds;

    // Shows the count badge when the player owns the button's currency, else the price.
    engine::Routine ManageIU();
    void OffSelect();
    // What the press would be paid with now; -1 when it cannot be paid.
    int PaymentNow() const;

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    bool CanWork() const;
    bool InStatus() const;
    bool PointerInArea() const;
    void Press();
    engine::Routine Release();
    void Attention();

    bool _pressed = false; // the press landed on this button, so its release is ours
};
