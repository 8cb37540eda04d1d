// The reward features' files (the first byte picks which): read, or faults named, never a
// crash. The file is served from a mounted pack, as a phone serves it from its package.

#include "tests/fuzz/FuzzInput.hpp"

#include "game/rewards/kit/RewardContent.hpp"

#include "engine/platform/Assets.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks the file, so an empty input has none to read, and size - 1 would wrap
    // round to a huge length.
    if (size == 0) return 0;
    static const char* const kFiles[] = {"daily.json",          "spinner.json", "rating.json",
                                         "hint-generator.json", "shop.json",    "new-year.json"};
    // The remainder keeps the index inside the six names: a first byte of 7 gives 7 % 6 = 1,
    // spinner.json.
    const std::string name = kFiles[data[0] % std::size(kFiles)];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const engine::Path root = "/fuzz/content";
    const std::string pack = engine::Assets::Pack({{"rewards/" + name, text}});
    // Nothing is loaded unless the pack was mounted, so the branches below read only the bytes of
    // this input.
    if (engine::Assets::Mount(root, pack)) return 0;
    const auto file = root / "rewards" / name;
    RewardContent::Problems problems;
    if (name == "daily.json") {
        RewardContent::Daily out;
        problems = RewardContent::Load(file, out);
    } else if (name == "spinner.json") {
        RewardContent::Spinner out;
        problems = RewardContent::Load(file, out);
        if (problems.Ok()) {
            // Checked apart from the chances, because all_of holds for an empty list. Both rules
            // bind only a load without problems; a refused file may leave anything in out.
            fuzz::Require(!out.packages.empty(), "a spinner without packages was taken");
            fuzz::Require(std::all_of(out.packages.begin(), out.packages.end(), [](const auto& p) { return p.chance >= 0; }),
                          "a spinner package with a negative chance was taken");
        }
    } else if (name == "rating.json") {
        RewardContent::Rating out;
        problems = RewardContent::Load(file, out);
    } else if (name == "hint-generator.json") {
        RewardContent::HintGenerator out;
        problems = RewardContent::Load(file, out);
        if (problems.Ok()) fuzz::Require(out.requiredTimeToGenerate > 0, "a generator that never waits was taken");
    } else if (name == "shop.json") {
        RewardContent::Shop out;
        problems = RewardContent::Load(file, out);
    } else {
        RewardContent::NewYear out;
        problems = RewardContent::Load(file, out);
    }
    // The mount outlives this call and the fuzzer calls again in the same process, so it is undone
    // before the next input mounts its own pack at the same root.
    engine::Assets::Unmount();
    return 0;
}
