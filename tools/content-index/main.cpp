// content-index FOLDER: writes FOLDER/content-index.txt naming every file under FOLDER.
#include "engine/platform/Assets.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: content-index FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::vector<std::string> names;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file() && it->path().filename() != engine::Assets::IndexName)
            names.push_back(it->path().lexically_relative(folder).generic_string());
    if (error) {
        std::cerr << "content-index: cannot walk " << folder << ": " << error.message() << "\n";
        return 1;
    }
    const auto file = folder / engine::Assets::IndexName;
    const auto partial = std::filesystem::path(file).concat(".partial");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << engine::Assets::Index(names);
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
