#pragma once

#include "tests/support/EconomyFixture.hpp"

#include "game/shell/GameManager.hpp"
#include "game/shell/ItemMovementManager.hpp"

#include "engine/ui/UiRect.hpp"

// A game flow controller over a fresh install: a canvas with the two counters as flight
// targets, a flight parent and a flight template, a story and a puzzle object.
class ShellFixture : public EconomyFixture {
protected:
    void SetUp() override;

    // Adds the store and the controller; the controller's first frame is the scene start.
    GameManager& StartGame();
    // The point a flight aims at for a counter.
    engine::Vec2 TargetOf(const engine::UiRect& counter) const;
    std::uint32_t Count(SpecialData::CurrencyName currency) const;

    GameManager* game = nullptr;
    engine::SceneObject* story = nullptr;
    engine::SceneObject* puzzle = nullptr;
    engine::SceneObject* flights = nullptr;
    engine::UiRect* coinRect = nullptr;
    engine::UiRect* moneyRect = nullptr;
};
