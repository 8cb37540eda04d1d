#include "tests/support/DrawFixture.hpp"

#include "game/scenes/HouseArt.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Texture.hpp"

#include <filesystem>

namespace {

class HouseArtIndex : public DrawFixture {};

// Every rasterised house picture is known from the content index, none from walking folders.
TEST_F(HouseArtIndex, EveryStagedPictureIsOffered)
{
    const std::filesystem::path content = ZOLAN_TEST_CONTENT_DIR;
    int onDisk = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "art" / "house"))
        if (entry.path().extension() == ".png") ++onDisk;
    ASSERT_GT(onDisk, 0);
    engine::Log::Capture log;
    EXPECT_EQ(HouseArt::Load(renderer.get(), &sprites, content), onDisk);
    const engine::Sprite* bed = sprites.Find("Bed_look0");
    ASSERT_NE(bed, nullptr);
    EXPECT_GT(bed->texture->Width(), 0);
    EXPECT_FALSE(log.Contains("[HouseArt]"));
}

} // namespace
