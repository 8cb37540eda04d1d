#pragma once

#include "game/common/ContentFault.hpp"
#include "game/story/StoryEvents.hpp"

#include "engine/platform/Files.hpp"

#include <string>
#include <string_view>
#include <vector>

// Reads the narratives file (content/story/narratives.json; format in content/story/README.md).
// Faults in the form of the file are recorded; what the story can play is checked by
// StoryContentCheck.
struct NarrativeContent {
    std::vector<NarrativeEvent> narratives;
    std::vector<StoryChapter> chapters; // empty: the story is one chapter without a title
    ContentFaults faults;
};

namespace NarrativeLoader {

inline constexpr const char* kFile = "story/narratives.json";

NarrativeContent Load(const engine::Path& contentFolder);
NarrativeContent Parse(std::string_view text, std::string fileName = kFile);

} // namespace NarrativeLoader
