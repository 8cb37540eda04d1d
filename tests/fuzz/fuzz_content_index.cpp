// The content index as the start-up check and the folder listing read it: refused with a
// reason or taken, never a crash; an index that passes the check lists only files that are
// there.

#include "tests/fuzz/FuzzInput.hpp"

#include "engine/platform/Assets.hpp"
#include "engine/platform/Files.hpp"

#include <cstdint>
#include <string>

namespace {

const engine::Path& Root()
{
    static const engine::Path root = [] {
        const engine::Path folder = fuzz::ScratchFolder("index");
        engine::Files::WriteData(folder / "art" / "a.png", "png");
        engine::Files::WriteData(folder / "scenes" / "main.json", "{}");
        return folder;
    }();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const engine::Path& root = Root();
    engine::Files::WriteData(root / engine::Assets::IndexName, std::string(reinterpret_cast<const char*>(data), size));
    const bool sound = !engine::Assets::CheckIndex(root);
    for (const engine::Path& folder : {root, root / "art", root / "scenes"})
        for (const engine::Path& file : engine::Assets::List(folder)) {
            fuzz::Require(file.lexically_relative(root).begin()->string() != "..", "a listed file lies outside the folder");
            if (sound) fuzz::Require(engine::Files::IsFile(file), "a checked index lists a file that is not there");
        }
    return 0;
}
