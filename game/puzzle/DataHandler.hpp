#pragma once

#include "game/puzzle/GameLevel.hpp"

#include "engine/platform/Files.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The level store: every puzzle level as one row of an SQLite file named by the version.
// The file ships in the installed content folder and is copied to the per-user data folder
// the first time this version runs. Static service, set up on first use, main thread only.
class DataHandler {
public:
    // The section's levels, decoded on the first call and kept: the list stays valid until
    // the store changes or closes. Rows that are not Base64 or not a level are skipped
    // with a log line.
    static const std::vector<GameLevel>& GetLevels(int _indexSection);
    // How many rows the section has, without decoding them (the decoded count once kept).
    static int CountLevels(int _indexSection);
    static std::optional<GameLevel> GetLevel(int _indexSection, int _indexLevel);
    // Distinct sectionIndex values of all rows, in order of first appearance.
    static std::vector<int> GetSections();
    // Inserts the row, or replaces the value of an existing one. _value is the level's JSON.
    static void SetLevel(int _indexSection, int _indexLevel, std::string_view _value);
    static void DeleteData(int _indexSection, int _indexLevel);

    static void CloseDataBase();
    // Sets the store up again; the rows stay.
    static void DeleteAll();
    static void MakeDataBase();

    static std::string Base64Encode(std::string_view plainText);
    static std::optional<std::string> Base64Decode(std::string_view base64EncodedData);

    // "MainDatabase_" + version with "." -> "_" + ".s3db".
    static std::string NameDataBase();
    // Authoring tools work on the file in this folder directly, with no copy;
    // an empty path restores the game's way (copy from the content folder once).
    static void UseFolderInPlace(const engine::Path& folder);
    // Where the open (or next) connection points.
    static engine::Path DataBasePath();
};
