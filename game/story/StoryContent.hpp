#pragma once

#include "game/common/ContentFault.hpp"
#include "game/house/HouseModel.hpp"
#include "game/story/NarrativeLoader.hpp"
#include "game/story/StoryEvents.hpp"

#include "engine/platform/Files.hpp"

#include <vector>

// The story and the house as the game plays them, read and checked together: the story
// only plays when the check found no fault.
struct StoryContent {
    std::vector<NarrativeEvent> narratives;
    std::vector<StoryChapter> chapters;
    HouseModel house;
    ContentFaults faults;

    bool IsSound() const { return faults.empty(); }
    // The chapter (0 first) that the narrative at this index belongs to; 0 when the story
    // names no chapters.
    static int ChapterOf(const std::vector<StoryChapter>& chapters, const std::vector<NarrativeEvent>& narratives,
                         int narrativeIndex);
    // The index of the narrative that opens each chapter, first chapter first.
    static std::vector<int> ChapterStarts(const std::vector<StoryChapter>& chapters,
                                          const std::vector<NarrativeEvent>& narratives);
    // The smallest orthographic size the story camera reaches: the closest a player may zoom,
    // or closer where a camera event or a job's flight takes it.
    float ClosestZoom(float playerClosest) const;

    static StoryContent Load(const engine::Path& contentFolder);
    // What the sequencer could not play to its end, or what names something the house lacks.
    static void Check(const std::vector<NarrativeEvent>& narratives, const HouseModel& house, const std::string& fileName,
                      ContentFaults& faults, const std::vector<StoryChapter>& chapters = {});
};
