/*
 * Lets a script trace a word on the letter wheel as a player would. PlanTrace picks a wheel letter
 * for each character and gives its world position, and the action made by Register maps those
 * points to the screen and queues them as one press, drag and release. A returned text is the
 * step's error; std::nullopt means success.
 */
#include "game/puzzle/TraceAction.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/script/ScriptRunner.hpp"
#include "engine/text/Utf8.hpp"
#include "game/puzzle/LetterManager.hpp"
#include "game/puzzle/WheelController.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

std::optional<std::string> TraceAction::PlanTrace(const WheelController& wheel, const std::string& word,
                                                  std::vector<engine::Vec2>& points)
{
    // Cleared first, so the result never mixes with old points; after an error it may hold part of
    // the word and must not be used.
    points.clear();
    if (word.empty()) return "expects a word";
    // Positions are read now and played back later, so a letter still on its way would be missed.
    if (!wheel.AtRest()) return "the wheel letters are still moving";
    const auto& letters = wheel.Letters();
    std::vector<bool> used(letters.size(), false);
    for (const char32_t c : engine::DecodeUtf8(word)) {
        const std::string character = engine::EncodeUtf8(std::u32string(1, c));
        bool found = false;
        for (int i = 0; i < wheel.LetterCount() && !found; ++i) {
            const auto at = static_cast<std::size_t>(i);
            // A letter serves once per word: with A, B and C on the wheel, "ABA" fails at its
            // third character because the only A is taken.
            if (used[at] || letters[at]->letter != character) continue;
            used[at] = true;
            points.push_back(letters[at]->GetTransform().Position().XY());
            found = true;
        }
        if (!found) return "no free wheel letter shows \"" + character + "\"";
    }
    return std::nullopt;
}

void TraceAction::Register(engine::ScriptRunner& runner, std::function<WheelController*()> findWheel)
{
    runner.AddAction("trace",
                     [findWheel = std::move(findWheel)](const nlohmann::ordered_json& argument,
                                                        engine::ScriptRunner& r) -> std::optional<std::string> {
                         if (!argument.is_string()) return "expects a word";
                         WheelController* found = findWheel ? findWheel() : nullptr;
                         if (!found) return "no letter wheel on screen";
                         const WheelController& wheel = *found;
                         std::vector<engine::Vec2> points;
                         if (auto error = PlanTrace(wheel, argument.get<std::string>(), points)) return error;
                         const engine::Camera* camera = wheel.camera ? wheel.camera : engine::Camera::Main();
                         if (!camera) return "no camera to map the wheel";
                         using Kind = engine::ScriptRunner::PointerAction::Kind;
                         std::vector<engine::ScriptRunner::PointerAction> actions;
                         // PlanTrace refuses an empty word, which front and back rely on.
                         const engine::Vec2 first = camera->WorldToScreen(points.front());
                         actions.push_back({Kind::Move, first});
                         actions.push_back({Kind::Down, first});
                         // Each letter gets its own move because the wheel tests only where the
                         // pointer is, not the path between. "CAT" becomes move and down on C,
                         // move to A, move to T, and up on T.
                         for (std::size_t i = 1; i < points.size(); ++i)
                             actions.push_back({Kind::Move, camera->WorldToScreen(points[i])});
                         actions.push_back({Kind::Up, camera->WorldToScreen(points.back())});
                         r.QueuePointer(std::move(actions));
                         return std::nullopt;
                     });
}
