// content-index FOLDER: writes FOLDER/content-index.txt naming every file under FOLDER with
// its size and checksum, which the game checks before it starts.
#include "engine/platform/Assets.hpp"
#include "engine/platform/Files.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>

// Exit code 2 means wrong usage and 1 a failed read, walk or write. A failure ends the run before
// the rename, so an index from an earlier run stays in place.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: content-index FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    const std::string partialName = std::string(engine::Assets::IndexName) + ".partial";
    std::vector<engine::Assets::Entry> files;
    // Both the constructor and increment report through error instead of throwing. A failed step
    // also ends the loop, so error has to be looked at afterwards to tell a finished walk from a
    // broken one.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const auto name = it->path().filename();
        // The index cannot hold its own checksum, and a partial left by an interrupted run is no
        // content, so both names are passed over in every subfolder too.
        if (!it->is_regular_file() || name == engine::Assets::IndexName || name == partialName) continue;
        auto bytes = engine::Files::ReadData(it->path(), std::uintmax_t{1} << 32);
        if (!bytes) {
            std::cerr << "content-index: cannot read " << it->path() << "\n";
            return 1;
        }
        // Names are relative to the folder and use forward slashes on every platform. The bytes of
        // all files stay in memory until the index is written.
        files.emplace_back(it->path().lexically_relative(folder).generic_string(), std::move(*bytes));
    }
    if (error) {
        std::cerr << "content-index: cannot walk " << folder << ": " << error.message() << "\n";
        return 1;
    }
    const auto file = folder / engine::Assets::IndexName;
    const auto partial = folder / partialName;
    {
        // The inner block closes the stream before the rename, which Windows may refuse for an
        // open file. Flushing first brings out write errors that buffering would hide.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << engine::Assets::Index(files);
        if (!out.flush()) {
            std::cerr << "content-index: cannot write " << partial << "\n";
            return 1;
        }
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
        std::cerr << "content-index: cannot write " << file << ": " << error.message() << "\n";
        return 1;
    }
    return 0;
}
