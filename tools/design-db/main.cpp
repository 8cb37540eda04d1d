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

// Adds one document as a row keyed by its "name"; false stops the build. A file that cannot be
// opened reads as empty text, so it is judged by the same check as bad content.
bool AddDocument(DesignDatabase& database, const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto json = engine::ParseJson(text);
    // The order matters: each test makes the next one valid to ask.
    if (!json || !json->is_object() || !json->contains("name") || !json->at("name").is_string()) {
        std::cerr << "design-db: " << file << " is not a JSON object with a text \"name\"\n";
        return false;
    }
    const std::string name = json->at("name").get<std::string>();
    // Looked up first so that a second document with the same name is an error and does not reach
    // the upsert.
    if (database.Find(Table::DataGame, name)) {
        std::cerr << "design-db: " << file << " repeats the name \"" << name << "\"\n";
        return false;
    }
    return database.Upsert(Table::DataGame, name, engine::DumpJson(*json));
}

} // namespace

// Builds the database in a ".part" file beside the output and renames it at the end, so a failed
// build leaves an earlier output as it was.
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
    // Errors are ignored because a bare file name has no parent to create.
    std::filesystem::create_directories(output.parent_path(), ignored);
    // A part file left by an interrupted run would bring its old rows into this build.
    std::filesystem::remove(building, ignored);

    bool built = false;
    {
        // The scope destroys the database object before its file is renamed or removed.
        DesignDatabase database;
        built = database.Open(building) && database.Execute(DataManager::SchemaStatement);
        // The first document that fails ends the loop; with no documents the tables stay empty.
        for (int i = 2; built && i < argc; ++i) built = AddDocument(database, argv[i]);
    }
    if (!built) {
        std::filesystem::remove(building, ignored);
        return 1;
    }
    std::error_code error;
    std::filesystem::rename(building, output, error);
    if (error) std::cerr << "design-db: cannot write " << output << ": " << error.message() << "\n";
    return error ? 1 : 0;
}
