// Writes the pristine user and design database: the five tables, and one "DataGame" row
// per configuration document given on the command line.
//   design-db OUTPUT.s3db [DOCUMENT.json ...]

#include "game/persistence/DataManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JsonRecord.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

using ZelvoTool::Data::DataManager;
using ZelvoTool::Data::DesignDatabase;
using ZelvoTool::Data::Table;

namespace {

bool AddDocument(DesignDatabase& database, const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto json = engine::ParseJson(text);
    if (!json || !json->is_object() || !json->contains("name") || !json->at("name").is_string()) {
        std::cerr << "design-db: " << file << " is not a JSON object with a text \"name\"\n";
        return false;
    }
    return database.Upsert(Table::DataGame, json->at("name").get<std::string>(), engine::DumpJson(*json));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: design-db OUTPUT.s3db [DOCUMENT.json ...]\n";
        return 2;
    }
    const std::filesystem::path output = argv[1];
    auto building = output;
    building += ".part";
    std::error_code ignored;
    std::filesystem::create_directories(output.parent_path(), ignored);
    std::filesystem::remove(building, ignored);

    {
        DesignDatabase database;
        if (!database.Open(building) || !database.Execute(DataManager::SchemaStatement)) return 1;
        for (int i = 2; i < argc; ++i)
            if (!AddDocument(database, argv[i])) return 1;
    }
    std::filesystem::rename(building, output);
    return 0;
}
