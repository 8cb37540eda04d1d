#include "game/persistence/DesignData.hpp"

#include "game/persistence/DataManager.hpp"

#include "tests/support/PersistenceFixture.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JsonRecord.hpp"

using ZelvoTool::Data::DataManager;
using ZelvoTool::Data::DesignData;
using ZelvoTool::Data::DesignDatabase;
using ZelvoTool::Data::Row;
using ZelvoTool::Data::RowsFromJson;
using ZelvoTool::Data::Table;

namespace {

struct PriceConfig : DesignData::ConfigOf<PriceConfig> {
    int coins = 6;
    std::string title = "جایزه";
};
ZOLAN_JSON_RECORD(PriceConfig, name, coins, title)

class DesignConfig : public PersistenceFixture {
protected:
    static std::shared_ptr<PriceConfig> Prices(int coins)
    {
        auto config = std::make_shared<PriceConfig>();
        config->name = "Prices";
        config->coins = coins;
        return config;
    }
    static std::vector<Row> Rows() { return RowsFromJson(DataManager::FindData(Table::DataGame)).value(); }
};

TEST_F(DesignConfig, LoadWithoutARowReturnsTheVeryDefaultObject)
{
    const auto fallback = Prices(6);
    EXPECT_EQ(fallback->Load(fallback), fallback);
    EXPECT_EQ(fallback->result(), "");
}

TEST_F(DesignConfig, SaveWritesThePublicFieldsUnderTheName)
{
    const std::string json = Prices(9)->Save();
    EXPECT_EQ(json, R"({"name":"Prices","coins":9,"title":"جایزه"})");
    EXPECT_EQ(DesignData::GetConfig("Prices", ""), json);
}

TEST_F(DesignConfig, SavingTwiceLeavesOneRowWithTheSecondDocument)
{
    Prices(9)->Save();
    const std::string second = Prices(12)->Save();
    EXPECT_EQ(Rows(), (std::vector<Row>{{"Prices", second}}));
}

TEST_F(DesignConfig, LoadReadsANewObjectAndRemembersTheText)
{
    Prices(12)->Save();
    const auto fallback = Prices(6);
    const auto loaded = fallback->Load(fallback);
    ASSERT_NE(loaded, fallback);
    EXPECT_EQ(loaded->coins, 12);
    EXPECT_EQ(loaded->name, "Prices");
    EXPECT_EQ(fallback->coins, 6);
    EXPECT_EQ(fallback->result(), DesignData::GetConfig("Prices", ""));
}

TEST_F(DesignConfig, MissingFieldsKeepTheirDefaultsAndBrokenDocumentsFallBack)
{
    DesignData::SetConfig("Prices", R"({"name":"Prices","coins":30,"unknown":true})");
    const auto fallback = Prices(6);
    const auto loaded = fallback->Load(fallback);
    EXPECT_EQ(loaded->coins, 30);
    EXPECT_EQ(loaded->title, "جایزه");

    DesignData::SetConfig("Prices", "{broken");
    EXPECT_EQ(fallback->Load(fallback), fallback);
}

TEST_F(DesignConfig, DownloadOverwritesKnownKeysOnly)
{
    Prices(9)->Save();
    DesignData::SetConfig("Spinner", "{}");
    EXPECT_TRUE(DesignData::UpdateData(
        R"([{"Key":"Prices","Value":"{\"name\":\"Prices\",\"coins\":40}"},{"Key":"ServerOnly","Value":"{}"}])"));
    EXPECT_EQ(Rows(), (std::vector<Row>{{"Prices", R"({"name":"Prices","coins":40})"}, {"Spinner", "{}"}}));
}

TEST_F(DesignConfig, DownloadWithOnlyAServerKeyChangesNothing)
{
    Prices(9)->Save();
    const auto before = Rows();
    EXPECT_TRUE(DesignData::UpdateData(R"([{"Key":"ServerOnly","Value":"{}"}])"));
    EXPECT_EQ(Rows(), before);
}

TEST_F(DesignConfig, DownloadThatIsNotRowsChangesNothing)
{
    Prices(9)->Save();
    const auto before = Rows();
    EXPECT_FALSE(DesignData::UpdateData(R"({"Key":"Prices","Value":"{}"})"));
    EXPECT_FALSE(DesignData::UpdateData("<html>502</html>"));
    EXPECT_EQ(Rows(), before);
}

TEST_F(DesignConfig, FreshInstallTakesThePackagedValuesThenTheDownload)
{
    {
        DesignDatabase packaged;
        ASSERT_TRUE(packaged.Open(contentFolder / DesignDatabase::FileName));
        ASSERT_TRUE(packaged.Execute(DataManager::SchemaStatement));
        ASSERT_TRUE(packaged.Apply(Table::DataGame, {{"Prices", R"({"coins":7})"}, {"Spinner", R"({"turns":3})"}}, true));
    }
    EXPECT_EQ(DesignData::GetConfig("Spinner", ""), R"({"turns":3})");
    EXPECT_TRUE(DesignData::UpdateData(R"([{"Key":"Prices","Value":"{\"coins\":8}"}])"));
    EXPECT_EQ(DesignData::GetConfig("Prices", ""), R"({"coins":8})");
    EXPECT_EQ(DesignData::GetConfig("Spinner", ""), R"({"turns":3})");
}

TEST_F(DesignConfig, UploadSendsEveryRow)
{
    Prices(9)->Save();
    std::string sent;
    DesignData::SaveDataGameOnServer([&](const std::string& rows) { sent = rows; });
    EXPECT_EQ(RowsFromJson(sent).value(), Rows());
    EXPECT_EQ(Rows().size(), 1u);
}

} // namespace
