#pragma once

#include "game/common/Singleton.hpp"
#include "game/common/SpecialData.hpp"
#include "game/story/StoryEvents.hpp"

#include "engine/scene/Routine.hpp"

#include <string>
#include <vector>

// A story function by name: a routine that sets isFunctionEnded when it is done.
struct FunctionWithName {
    std::string functionName;
    std::function<engine::Routine()> function;
};

// Runs a Function event's named story functions one after another.
class FunctionsManager : public ZelvoTool::Helper::Singleton<FunctionsManager>, public IEventManager {
public:
    std::vector<FunctionWithName> _functions;
    bool isFunctionEnded = true; // the running function sets it when it is done

    void ApplyEvent(const BaseEvent& baseEvent, std::function<void()> startNextEvent) override;

private:
    engine::Routine RunFunctions(FunctionEvent functionEvent, std::function<void()> startNextEvent);
    const FunctionWithName* Find(SpecialData::FunctionName name) const;

    int _functionIndex = -1;
};
