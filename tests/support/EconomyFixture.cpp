/*
 * Adds a bare world to the fresh install of the base fixture, for testing currencies without
 * building a scene. The base opens the stores before the world exists and closes them after it is
 * gone, so components find them open for their whole life.
 */
#include "tests/support/EconomyFixture.hpp"

#include "game/common/SpecialData.hpp"

#include "engine/core/Clock.hpp"

void EconomyFixture::SetUp()
{
    PersistenceFixture::SetUp();
    world = std::make_unique<engine::World>();
}

void EconomyFixture::TearDown()
{
    world.reset();
    PersistenceFixture::TearDown();
}

EconomyFixture::CurrencyManager::Data EconomyFixture::Currencies(std::array<std::uint32_t, 6> firstCounts)
{
    CurrencyManager::Data data;
    for (std::size_t i = 0; i < firstCounts.size(); ++i) {
        CurrencyManager::Currency currency;
        // The index is cast to the enumerator, so position decides the currency: with the default
        // counts, the one with value 1 starts at 150.
        currency.name = std::string(SpecialData::Name(static_cast<SpecialData::CurrencyName>(i)));
        currency.icon = currency.name + "Icon";
        currency.firstCount = firstCounts[i];
        data.Currencyies.push_back(std::move(currency));
    }
    return data;
}

EconomyFixture::CurrencyManager& EconomyFixture::AddStore(CurrencyManager::Data data)
{
    return world->CreateObject("CurrencyManager").AddComponent<CurrencyManager>(std::move(data));
}

void EconomyFixture::Frame(int count)
{
    for (int i = 0; i < count; ++i) world->Step(engine::Clock::FromSeconds(1.0 / 60.0));
}
