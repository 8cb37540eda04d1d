#pragma once

#include "tests/support/PersistenceFixture.hpp"

#include "game/currency/CurrencyManager.hpp"

#include "engine/scene/World.hpp"

#include <array>
#include <cstdint>
#include <memory>

// A fresh install with a world to put the economy's components in, stepped by hand at
// 60 frames a second.
class EconomyFixture : public PersistenceFixture {
protected:
    using CurrencyManager = ZelvoTool::Currency::CurrencyManager;

    void SetUp() override;
    void TearDown() override;

    // The six currencies in enumerator order, starting with these counts.
    static CurrencyManager::Data Currencies(std::array<std::uint32_t, 6> firstCounts = {0, 150, 3, 2, 1, 0});
    // A store on an object of its own, set up as a scene would.
    CurrencyManager& AddStore(CurrencyManager::Data data = Currencies());
    void Frame(int count = 1);

    std::unique_ptr<engine::World> world;
};
