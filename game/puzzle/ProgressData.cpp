#include "game/puzzle/ProgressData.hpp"

#include "engine/json/JsonRecord.hpp"
#include "engine/text/Utf8.hpp"

#include <algorithm>

ZOLAN_JSON_RECORD(Data, answers, extraWords, extraWordsFounded, findedAnswers, hints, Stars)

namespace {

constexpr int kFewestWheelLettersInAnswer = 3;

std::vector<std::string> SplitAtBars(const std::string& text)
{
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', from)) {
        pieces.push_back(text.substr(from, bar - from));
        from = bar + 1;
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

// How many of the wheel's letters the candidate uses, each candidate letter used once.
int MatchedWheelLetters(const std::u32string& wheel, const std::string& candidate)
{
    std::u32string left = engine::DecodeUtf8(candidate);
    int matched = 0;
    for (const char32_t letter : wheel) {
        const auto at = left.find(letter);
        if (at == std::u32string::npos) continue;
        left.erase(at, 1);
        ++matched;
    }
    return matched;
}

} // namespace

Data Data::FromLevel(const GameLevel& level)
{
    Data data;
    const std::u32string wheel = engine::DecodeUtf8(level.Word);
    for (std::string& candidate : SplitAtBars(level.ValidWords))
        if (MatchedWheelLetters(wheel, candidate) >= kFewestWheelLettersInAnswer) data.answers.push_back(std::move(candidate));
    for (const std::string& word : level.ExtraWords)
        if (std::find(data.answers.begin(), data.answers.end(), word) == data.answers.end()) data.extraWords.push_back(word);
    data.Stars = level.Stars;
    return data;
}

std::string Data::ToJson() const
{
    return engine::WriteJson(*this);
}

std::optional<Data> Data::FromJson(std::string_view text)
{
    return engine::ReadJson<Data>(text);
}
