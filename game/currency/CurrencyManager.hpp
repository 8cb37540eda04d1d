#pragma once

#include "game/common/SpecialData.hpp"
#include "game/currency/ChangeValueEvents.hpp"
#include "game/persistence/DesignData.hpp"

#include "engine/scene/Component.hpp"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ZelvoTool::Currency {

// The player's count of every currency. Each count is saved the moment it changes, after
// the change listeners (counter labels) have run. Prices are checked by the buying flows,
// not here; a spend larger than the count held is refused.
class CurrencyManager : public engine::Component {
public:
    // One currency. `name` is the SpecialData::CurrencyName member's spelling and the
    // suffix of its preference key.
    struct Currency {
        std::string name;
        std::string icon; // sprite name
        std::uint32_t firstCount = 0;
        std::uint32_t nowCount = 0;
        std::vector<std::function<void()>> noCurrency;
        ChangeValueEvents changeValueEvents;
        std::string msg;

        // Reads the saved count; a new player starts with firstCount.
        void Init();
        bool ChekCount(std::uint32_t count, bool callNoCurrency = false) const;
        // Refused, with a warning, when count is more than is held.
        void UseCurrency(std::uint32_t count);
        void UseCurrency(std::uint32_t count, SpecialData::Reason reason);
        // Stops at the largest count rather than wrapping.
        void AddCurrency(std::uint32_t count);
        void AddCurrency(std::uint32_t count, SpecialData::Reason reason);
        void SetCurrency(std::uint32_t count);
        std::uint32_t CountCurrency() const { return nowCount; }
        void Save() const;

    private:
        void Change(std::uint32_t count);
    };

    // The currencies, one per SpecialData::CurrencyName in enumerator order, as a design
    // configuration document.
    class Data : public ::ZelvoTool::Data::DesignData::Config {
    public:
        std::vector<Currency> Currencyies;

        Data() { name = "CurrencyManager"; }

    protected:
        void ToJson(nlohmann::ordered_json& json) const override;
        void FromJson(const nlohmann::ordered_json& json) override;
    };

    // An authored field naming one currency.
    struct CurrencyName {
        SpecialData::CurrencyName type = SpecialData::CurrencyName::Coin;

        CurrencyName() = default;
        CurrencyName(SpecialData::CurrencyName currency) : type(currency) {}
    };

    // A price or a reward. Its operations go through the store's instance.
    struct CurrencyNeeded {
        SpecialData::CurrencyName currencyName = SpecialData::CurrencyName::Coin;
        std::uint32_t count = 0;

        bool Chek(bool callNoEvent = false) const;
        // Spends count when it is held; returns whether it was.
        bool Use() const;
        bool Use(SpecialData::Reason reason) const;
        void Add() const;
        void Add(SpecialData::Reason reason) const;
        std::string GetSprite() const;
    };

    // The design configuration read at initialisation replaces `authored` where it has a row.
    explicit CurrencyManager(Data authored = {});
    ~CurrencyManager() override;

    // The registered store; else the first one in the world, registered and initialised.
    static CurrencyManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // true when at least count is held; false for an unknown currency. Flags have no effect.
    bool ChekCount(std::string_view name, std::uint32_t count);
    bool ChekCount(int index, std::uint32_t count);
    bool ChekCount(int index, std::uint32_t count, bool _showNoCurrency);
    bool ChekCount(const CurrencyNeeded& needed, bool _callNoCurrency);
    // Every entry passes; an empty list passes.
    bool ChekCount(std::span<const CurrencyNeeded> needed);

    void UseCurrency(std::string_view name, std::uint32_t count, SpecialData::Reason reason);
    void UseCurrency(std::string_view name, std::uint32_t count);
    void UseCurrency(const CurrencyNeeded& needed, SpecialData::Reason reason);
    void UseCurrency(const CurrencyNeeded& needed);
    void UseCurrency(const CurrencyNeeded& needed, std::string_view reason);
    void UseCurrency(int index, std::uint32_t count, SpecialData::Reason reason);
    void UseCurrency(int index, std::uint32_t count, std::string_view reason);

    // An unknown name logs "not Found"; an unknown index changes nothing.
    void AddCurrency(std::string_view name, std::uint32_t count, SpecialData::Reason reason);
    void AddCurrency(std::string_view name, std::uint32_t count);
    void AddCurrency(int index, std::uint32_t count);
    void AddCurrency(CurrencyName currency, std::uint32_t count);
    void AddCurrency(const CurrencyNeeded& needed);
    void AddCurrency(CurrencyName currency, std::uint32_t count, SpecialData::Reason reason);
    void AddCurrency(int index, std::uint32_t count, SpecialData::Reason reason);
    void AddCurrency(int index, std::uint32_t count, std::string_view reason);
    void AddCurrency(const CurrencyNeeded& needed, SpecialData::Reason reason);

    void SetCurrency(std::string_view name, std::uint32_t count);
    void SetCurrency(int index, std::uint32_t count);
    void SetCurrency(const CurrencyNeeded& needed);
    void SetCurrency(CurrencyName currency, std::uint32_t count);

    // 0 for an unknown currency.
    std::uint32_t CountCurrency(std::string_view name);
    std::uint32_t CountCurrency(const CurrencyNeeded& needed);
    std::uint32_t CountCurrency(CurrencyName currency);
    std::uint32_t CountCurrency(int index);

    // Null for an unknown currency.
    Currency* GetCurrency(std::string_view name);
    Currency* GetCurrency(const CurrencyNeeded& needed);
    Currency* GetCurrency(CurrencyName currency);
    Currency* GetCurrency(int index);

    void ShowNoCurrencyEvent(SpecialData::CurrencyName currencyName);
    // Adds a change listener to the entry's currency; the id removes it again (0: unknown currency).
    int SetEvent(const CurrencyNeeded& needed, ChangeValueEvents::Listener listener);
    // Writes the currencies into the design configuration (an authoring action).
    void SaveData();
    void Delete() {}

    Data dataDesing;
    std::size_t length = 0;

private:
    void Init();
    // By name: first exact match. Unknown names are logged only when logMissing.
    Currency* Find(std::string_view name, bool logMissing);

    bool _initialised = false;
    static inline CurrencyManager* instance = nullptr;
};

} // namespace ZelvoTool::Currency
