#include "game/rewards/kit/RewardContent.hpp"

#include "game/common/ContentReader.hpp"

#include "engine/anim/Easing.hpp"
#include "engine/core/Log.hpp"
#include "engine/json/JsonRecord.hpp"
#include "engine/platform/App.hpp"

#include <limits>
#include <optional>
#include <set>

namespace RewardContent {
namespace {

using engine::Json;

constexpr int kMaxInt = std::numeric_limits<int>::max();

// The reward files' fields over the shared content reader: required fields, ranges and
// the shapes these files use. Faults read "rewards/<file>: item: field: what is wrong".
class Reader {
public:
    // The content reader is given problems.faults, so its own findings and those added through
    // Fault end up in the one list the loader returns.
    Reader(const engine::Path& file, Problems& problems) : _read("rewards/" + file.filename().string(), problems.faults)
    {
        if (auto json = _read.ReadFile(file)) {
            // Any other kind of root leaves _root null, so Opened() stays false and the loader
            // stops after this one fault instead of reporting each field as missing.
            if (json->is_object())
                _root = std::move(*json);
            else
                _read.Fault("", "", "not a JSON object");
        }
    }

    bool Opened() const { return _root.is_object(); }
    const Json& Root() const { return _root; }

    void Fault(const std::string& item, const std::string& field, const std::string& what) { _read.Fault(item, field, what); }

    // A whole number in [min, max]; a missing field keeps fallback when it is optional.
    int Int(const Json& record, const std::string& item, const char* field, int min, int max, std::optional<int> fallback = {})
    {
        // A missing required field still yields min, so the loader can go on with a number inside
        // the range.
        if (!record.contains(field)) {
            if (!fallback) Fault(item, field, "missing");
            return fallback.value_or(min);
        }
        const auto& value = record.at(field);
        // The comparison is made as long long, before narrowing to int: 3000000000 is reported as
        // out of range rather than wrapping to a negative number. Values that are not integers
        // pass by this test and are left to the content reader.
        if (value.is_number_integer() && (value.get<long long>() < min || value.get<long long>() > max)) {
            Fault(item, field, "must be between " + std::to_string(min) + " and " + std::to_string(max));
            return min;
        }
        return _read.Integer(record, item, field, min);
    }

    float Number(const Json& record, const std::string& item, const char* field, float min, float fallback)
    {
        const float value = _read.Number(record, item, field, fallback);
        // The test for presence matters because a fallback may itself lie below min, as the shop's
        // -1 does with a minimum of 0. An absent field must not be reported as too small.
        if (record.contains(field) && value < min) {
            Fault(item, field, "must be at least " + std::to_string(min));
            return fallback;
        }
        return value;
    }

    std::string Text(const Json& record, const std::string& item, const char* field, std::optional<std::string> fallback = {})
    {
        if (!record.contains(field) && !fallback) {
            Fault(item, field, "must be a text");
            return {};
        }
        return _read.Text(record, item, field, fallback.value_or(std::string()));
    }

    SpecialData::CurrencyName Currency(const Json& record, const std::string& item, const char* field)
    {
        // Reading goes on after the fault, with Coin as the default handed to the content reader.
        if (!record.contains(field)) Fault(item, field, "missing");
        return _read.Name(record, item, field, SpecialData::CurrencyName::Coin);
    }

    // A non-empty list of objects.
    const Json* List(const Json& record, const std::string& item, const char* field)
    {
        // The result points into the record's own JSON, so it is valid only while the Reader that
        // holds the root is alive.
        const auto found = record.find(field);
        if (found == record.end() || !found->is_array() || found->empty()) {
            Fault(item, field, "must be a non-empty list");
            return nullptr;
        }
        // One entry of another kind rejects the whole list, which lets callers look up fields in
        // each entry without checking its type.
        for (std::size_t i = 0; i < found->size(); ++i)
            if (!(*found)[i].is_object()) {
                Fault(item, std::string(field) + "[" + std::to_string(i) + "]", "must be an object");
                return nullptr;
            }
        return &*found;
    }

    RewardList Rewards(const Json& record, const std::string& item)
    {
        RewardList rewards;
        const Json* list = List(record, item, "rewards");
        if (!list) return rewards;
        for (std::size_t i = 0; i < list->size(); ++i) {
            // Nested faults name both places, such as "days[2] rewards[0]".
            const std::string at = item + " rewards[" + std::to_string(i) + "]";
            Reward reward;
            reward.currencyName = Currency((*list)[i], at, "currency");
            // A flight needs at least one coin to carry.
            reward.rewardAmount = Int((*list)[i], at, "amount", 1, 100000);
            rewards.push_back(reward);
        }
        return rewards;
    }

private:
    ContentReader _read;
    Json _root;
};

std::string Item(const char* list, std::size_t index)
{
    return std::string(list) + "[" + std::to_string(index) + "]";
}

} // namespace

void Problems::Log() const
{
    for (const ContentFault& fault : faults) engine::Log::Error("[RewardContent] " + fault.Line());
}

engine::Path Folder()
{
    return engine::App::StreamingAssetsPath() / "rewards";
}

Problems CheckAll(const engine::Path& contentFolder)
{
    const auto folder = contentFolder / "rewards";
    Problems all;
    // Faults are appended in the order the files are loaded below, so those of one file stay
    // together.
    auto add = [&all](const Problems& more) { all.faults.insert(all.faults.end(), more.faults.begin(), more.faults.end()); };
    Daily daily;
    add(Load(folder / "daily.json", daily));
    Spinner spinner;
    add(Load(folder / "spinner.json", spinner));
    Rating rating;
    add(Load(folder / "rating.json", rating));
    HintGenerator generator;
    add(Load(folder / "hint-generator.json", generator));
    Shop shop;
    add(Load(folder / "shop.json", shop));
    NewYear newYear;
    add(Load(folder / "new-year.json", newYear));
    return all;
}

Problems Load(const engine::Path& file, Daily& out)
{
    Problems problems;
    Reader read(file, problems);
    if (!read.Opened()) return problems;
    const Json* days = read.List(read.Root(), "", "days");
    if (!days) return problems;
    // Cleared only once the list has proved usable: after an early return the caller's earlier
    // days are still there.
    out.days.clear();
    for (std::size_t i = 0; i < days->size(); ++i) {
        const std::string item = Item("days", i);
        DailyDay day;
        // The calendar moves one item per gift, so the ids are the items' places.
        day.id = read.Int((*days)[i], item, "id", 0, kMaxInt);
        // At place 2 an id of 3 is reported as "must be 2". The day is added all the same, so
        // later entries keep their places and are checked against the right index.
        if (day.id != static_cast<int>(i))
            read.Fault(item, "id", "must be " + std::to_string(i) + ", the day's place in the list");
        day.rewards = read.Rewards((*days)[i], item);
        out.days.push_back(std::move(day));
    }
    return problems;
}

Problems Load(const engine::Path& file, Spinner& out)
{
    Problems problems;
    Reader read(file, problems);
    if (!read.Opened()) return problems;
    const Json& root = read.Root();
    out.period = read.Int(root, "", "period", 1, kMaxInt);
    // Left out, the roll takes 4 seconds; a value under 0.5 is reported and replaced by 4 as well.
    out.rollSeconds = read.Number(root, "", "rollSeconds", 0.5f, 4);
    out.curve = read.Text(root, "", "curve", std::string("cubicOut"));
    // Looking the name up here brings a misspelt curve to light at load time. The text itself is
    // what gets stored.
    if (!engine::Tween::EaseFromName(out.curve)) read.Fault("", "curve", "\"" + out.curve + "\" is not a known curve");
    // Unlike the daily calendar, the old packages go before the list is read, so an unusable list
    // leaves the wheel with none.
    out.packages.clear();
    const Json* packages = read.List(root, "", "packages");
    if (!packages) return problems;
    if (packages->size() < 2) read.Fault("", "packages", "a wheel needs at least two prizes");
    for (std::size_t i = 0; i < packages->size(); ++i) {
        const std::string item = Item("packages", i);
        const Json& entry = (*packages)[i];
        SpinnerPackage package;
        package.name = read.Text(entry, item, "name", std::string());
        package.currency = read.Currency(entry, item, "currency");
        package.count = read.Int(entry, item, "count", 1, 100000);
        package.chance = read.Int(entry, item, "chance", 0, 1000000, 10);
        out.packages.push_back(std::move(package));
    }
    return problems;
}

Problems Load(const engine::Path& file, Rating& out)
{
    Problems problems;
    Reader read(file, problems);
    if (!read.Opened()) return problems;
    out.countShow = read.Int(read.Root(), "", "countShow", 1, 1000);
    return problems;
}

Problems Load(const engine::Path& file, HintGenerator& out)
{
    Problems problems;
    Reader read(file, problems);
    if (!read.Opened()) return problems;
    const Json& root = read.Root();
    out.maximumCount = read.Int(root, "", "maximumCount", 1, 1000);
    // A zero period would make hints without end.
    out.requiredTimeToGenerate = read.Int(root, "", "requiredTimeToGenerate", 1, kMaxInt);
    out.currencyName = read.Currency(root, "", "currencyName");
    return problems;
}

Problems Load(const engine::Path& file, Shop& out)
{
    Problems problems;
    Reader read(file, problems);
    if (!read.Opened()) return problems;
    // Read before the tiers because it is the lower bound for each tier's fromLevel.
    out.unlockLevel = read.Int(read.Root(), "", "unlockLevel", 1, kMaxInt);
    const Json* tiers = read.List(read.Root(), "", "tiers");
    if (!tiers) return problems;
    out.tiers.clear();
    for (std::size_t i = 0; i < tiers->size(); ++i) {
        const std::string item = Item("tiers", i);
        const Json& entry = (*tiers)[i];
        ShopTier tier;
        tier.tier = read.Int(entry, item, "tier", 1, 2);
        tier.fromLevel = read.Int(entry, item, "fromLevel", out.unlockLevel, kMaxInt);
        // With a minimum of 0 no accepted rate is negative, so the fallback of -1 can stand for
        // absence, which the next line reports. A rate of 0 is valid.
        tier.coinsPerMinute = read.Number(entry, item, "coinsPerMinute", 0, -1);
        if (tier.coinsPerMinute < 0) read.Fault(item, "coinsPerMinute", "missing");
        tier.cap = read.Int(entry, item, "cap", 0, kMaxInt);
        // Levels must rise strictly, so 5 followed by 5 is a fault. Every tier is added even when
        // faulty, so back() is the entry directly before this one.
        if (i > 0 && tier.fromLevel <= out.tiers.back().fromLevel) read.Fault(item, "fromLevel", "must rise from tier to tier");
        out.tiers.push_back(tier);
    }
    return problems;
}

Problems Load(const engine::Path& file, NewYear& out)
{
    Problems problems;
    Reader read(file, problems);
    if (!read.Opened()) return problems;
    const Json& root = read.Root();
    out.keyPrefix = read.Text(root, "", "keyPrefix");
    if (out.keyPrefix.empty()) read.Fault("", "keyPrefix", "must name the calendar's keys");
    out.starts.clear();
    const auto starts = root.find("starts");
    if (starts == root.end() || !starts->is_array() || starts->empty()) {
        read.Fault("", "starts", "must be a non-empty list of dates");
    } else {
        for (std::size_t i = 0; i < starts->size(); ++i) {
            const Json& entry = (*starts)[i];
            // The entry holds only a day, so midnight is appended to give ParseIso a full date and
            // time. Entries that are not strings become nullopt without being parsed.
            const auto date =
                entry.is_string() ? engine::DateTime::ParseIso(entry.get<std::string>() + "T00:00:00") : std::nullopt;
            // Only dates that parse and come later than the last accepted one are kept, so
            // out.starts is strictly rising, as the check at the end needs.
            if (!date)
                read.Fault(Item("starts", i), "", "must be a date \"YYYY-MM-DD\"");
            else if (!out.starts.empty() && *date <= out.starts.back())
                read.Fault(Item("starts", i), "", "must come after the one before");
            else
                out.starts.push_back(*date);
        }
    }
    out.days.clear();
    const Json* days = read.List(root, "", "days");
    if (!days) return problems;
    std::set<std::string> names;
    for (std::size_t i = 0; i < days->size(); ++i) {
        const std::string item = Item("days", i);
        NewYearDay day;
        day.name = read.Text((*days)[i], item, "name");
        // The insert fails when the name is already in the set, so the second use is the one
        // reported.
        if (!names.insert(day.name).second) read.Fault(item, "name", "\"" + day.name + "\" is used twice");
        day.rewards = read.Rewards((*days)[i], item);
        out.days.push_back(std::move(day));
    }
    // This waits until the days are read, because their number is the calendar's length. With 13
    // days, neighbouring starts must lie at least 13 * 86400 = 1123200 seconds apart, and a gap of
    // exactly that passes. With fewer than two starts the loop does nothing.
    for (std::size_t i = 1; i < out.starts.size(); ++i)
        if (out.starts[i].SecondsSince(out.starts[i - 1]) < 86400.0 * static_cast<double>(out.days.size()))
            read.Fault(Item("starts", i), "", "begins before the year before has ended");
    return problems;
}

} // namespace RewardContent
