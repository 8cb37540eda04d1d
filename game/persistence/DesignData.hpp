#pragma once

#include "game/persistence/DataRow.hpp"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ZelvoTool::Data {

// The design configuration: one JSON document per configuration object in the "DataGame"
// table, keyed by the object's name. Static, set up on first use, main thread only.
class DesignData {
public:
    using Data = Row;
    // Takes the rows of "DataGame" as a JSON array, for the game-data upload.
    using GameDataUpload = std::function<void(const std::string& rowsJson)>;

    static constexpr const char* SchemaStatement =
        "CREATE TABLE IF NOT EXISTS 'DataGame' (   'Key' TEXT NOT NULL ,   'Value' Text);";

    // The row's value, else defaultValue.
    static std::string GetConfig(std::string_view key, std::string_view defaultValue);
    static void SetConfig(std::string_view key, std::string_view value);
    static void MakeDataBase();
    static void SaveDataGameOnServer(const GameDataUpload& upload);
    // Applies downloaded rows: existing keys are overwritten, unknown keys ignored.
    // False, with no row changed, when the text is not a JSON array of rows.
    static bool UpdateData(std::string_view rowsJson);
    static bool UpdateData(const std::vector<Row>& rows);
    // Drops the connection; the next call sets the store up again.
    static void Close();

    // Base of every configuration object. Its JSON holds the subclass's record fields
    // (declared with ZOLAN_JSON_RECORD, `name` included); `result` is never written.
    class Config {
    public:
        std::string name;

        virtual ~Config() = default;

        // Writes this object's JSON under `name` and returns it.
        std::string Save() const;
        // The stored object, or defaultObject itself when there is no row (or it is unreadable).
        template <typename T>
        std::shared_ptr<T> Load(std::shared_ptr<T> defaultObject)
        {
            _result = GetConfig(name, "");
            if (_result.empty()) return defaultObject;
            auto loaded = std::make_shared<T>();
            loaded->name = name;
            if (!static_cast<Config&>(*loaded).Read(_result)) return defaultObject;
            return loaded;
        }
        // The text the last Load read.
        const std::string& result() const { return _result; }

    protected:
        virtual void ToJson(nlohmann::ordered_json& json) const = 0;
        virtual void FromJson(const nlohmann::ordered_json& json) = 0;

    private:
        bool Read(const std::string& text);

        std::string _result;
    };

    // Config whose JSON is the ZOLAN_JSON_RECORD of Self; include engine/json/JsonRecord.hpp
    // where Self is defined.
    template <typename Self>
    class ConfigOf : public Config {
    protected:
        void ToJson(nlohmann::ordered_json& json) const override { to_json(json, static_cast<const Self&>(*this)); }
        void FromJson(const nlohmann::ordered_json& json) override { from_json(json, static_cast<Self&>(*this)); }
    };
};

} // namespace ZelvoTool::Data
