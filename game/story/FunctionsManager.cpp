#include "game/story/FunctionsManager.hpp"

#include "engine/core/Log.hpp"

void FunctionsManager::ApplyEvent(const BaseEvent& baseEvent, std::function<void()> startNextEvent)
{
    StartRoutine(RunFunctions(static_cast<const FunctionEvent&>(baseEvent), std::move(startNextEvent)));
}

engine::Routine FunctionsManager::RunFunctions(FunctionEvent functionEvent, std::function<void()> startNextEvent)
{
    for (_functionIndex = 0; _functionIndex < static_cast<int>(functionEvent.functionNames.size()); ++_functionIndex) {
        const SpecialData::FunctionName name = functionEvent.functionNames[static_cast<std::size_t>(_functionIndex)];
        const FunctionWithName* entry = Find(name);
        if (!entry || !entry->function) {
            engine::Log::Error("[FunctionsManager] no story function " + std::string(SpecialData::Name(name)) + "; skipped");
            continue;
        }
        // Reset before the start: a function may first run on the next frame, and a flag left
        // true by the one before would end this one at once.
        isFunctionEnded = false;
        StartRoutine(entry->function());
        co_await engine::WaitUntil([this] { return isFunctionEnded; });
    }
    if (startNextEvent) startNextEvent();
}

const FunctionWithName* FunctionsManager::Find(SpecialData::FunctionName name) const
{
    for (const FunctionWithName& entry : _functions)
        if (entry.functionName == SpecialData::Name(name)) return &entry;
    return nullptr;
}
