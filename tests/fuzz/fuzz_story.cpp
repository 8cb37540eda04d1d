// The narratives file: its faults named, never a crash; what reads is checked against the
// shipped house and cast as the game checks it before the story plays.

#include "tests/fuzz/FuzzInput.hpp"

#include "game/house/HouseLoader.hpp"
#include "game/story/NarrativeLoader.hpp"
#include "game/story/StoryContent.hpp"

#include "engine/platform/Files.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const HouseModel house =
        HouseLoader::Parse(engine::Files::ReadData(ZOLAN_FUZZ_ROOT "/content/house/house.json").value_or("")).house;
    const auto story = NarrativeLoader::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const ContentFault& fault : story.faults) fuzz::Require(fault.file == NarrativeLoader::kFile, "a fault names no file");
    ContentFaults faults;
    StoryContent::Check(story.narratives, house, NarrativeLoader::kFile, faults);
    return 0;
}
