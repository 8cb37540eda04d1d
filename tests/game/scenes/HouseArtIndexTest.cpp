#include "tests/support/DrawFixture.hpp"

#include "game/scenes/HouseArt.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/render/Texture.hpp"

#include <filesystem>
#include <fstream>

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

// A picture of the house rasterised finer than the screen ever shows it is kept at the shown
// size, its world size unchanged and known before it is decoded. One rasterised coarser, one
// a panel could show larger, and one not of the house stay as they are.
TEST_F(HouseArtIndex, PicturesFinerThanTheScreenShowsAreDecodedDownToIt)
{
    const std::filesystem::path content = ZOLAN_TEST_CONTENT_DIR;
    const auto whole = engine::PngSize(content / "art" / "house" / "rooms" / "Bed_look0.png");
    const auto shell = engine::PngSize(content / "art" / "house" / "backdrop" / "house_shell.png");
    ASSERT_TRUE(whole && shell);
    ASSERT_GT(HouseArt::Load(renderer.get(), &sprites, content, 48.0f), 0); // rooms are rasterised at 64, the backdrop at 40

    const engine::Sprite* outline = sprites.Outline("Bed_look0");
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->texture, nullptr);
    const SDL_Rect promised = outline->src;
    EXPECT_NEAR(promised.w, whole->x * 0.75, 1.0);
    const engine::Sprite* bed = sprites.Find("Bed_look0");
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->texture->Width(), promised.w);
    EXPECT_EQ(bed->texture->Height(), promised.h);
    EXPECT_NEAR(bed->src.w / bed->pixelsPerUnit, whole->x / 64.0f, 1e-4f);
    EXPECT_NEAR(bed->src.h / bed->pixelsPerUnit, whole->y / 64.0f, 1.0f / 48.0f);

    const engine::Sprite* backdrop = sprites.Find("house_shell");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->src.w, shell->x);
    EXPECT_FLOAT_EQ(backdrop->pixelsPerUnit, 40.0f);
    for (const auto& [name, file] :
         {std::pair{"OnTable_look0", "rooms/OnTable_look0.png"}, {"tutorial_hand", "story/tutorial_hand.png"}}) {
        const auto size = engine::PngSize(content / "art" / "house" / file);
        const engine::Sprite* kept = sprites.Find(name);
        ASSERT_TRUE(size && kept) << name;
        EXPECT_EQ(kept->src.w, size->x) << name;
        EXPECT_FLOAT_EQ(kept->pixelsPerUnit, 64.0f) << name;
    }
}

// A mark the game does not know is a typo to hear of, not a reason to shrink pictures.
TEST_F(HouseArtIndex, AnUnknownFolderMarkIsLoggedAndKeepsThePicturesWhole)
{
    const std::filesystem::path content = ZOLAN_TEST_CONTENT_DIR;
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "zolan-house-mark";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "art" / "house" / "rooms");
    std::filesystem::copy_file(content / "art" / "house" / "rooms" / "Bed_look0.png",
                               root / "art" / "house" / "rooms" / "Bed_look0.png");
    std::ofstream(root / "art" / "house" / "pixels-per-unit.txt") << "rooms 64 huose\n";
    std::ofstream(root / std::string(engine::Assets::IndexName))
        << engine::Assets::Index({{"art/house/rooms/Bed_look0.png", ""}, {"art/house/pixels-per-unit.txt", ""}});
    const auto whole = engine::PngSize(root / "art" / "house" / "rooms" / "Bed_look0.png");
    ASSERT_TRUE(whole);

    engine::Log::Capture log;
    EXPECT_EQ(HouseArt::Load(renderer.get(), &sprites, root, 32.0f), 1);
    EXPECT_TRUE(log.Contains("folder rooms has an unknown mark \"huose\""));
    const engine::Sprite* bed = sprites.Find("Bed_look0");
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->src.w, whole->x);
    EXPECT_FLOAT_EQ(bed->pixelsPerUnit, 64.0f);
    std::filesystem::remove_all(root);
}

TEST(HouseArt, TheLargestShownSizeIsTheClosestZoomOnTheTallestScreen)
{
    const auto renderer = engine::Renderer::CreateOffscreen(540, 960);
    // At least the renderer's own height (the display may be taller).
    EXPECT_GE(HouseArt::LargestPixelsPerUnit(*renderer, 8.0f), 60.0f);
    EXPECT_GE(HouseArt::LargestPixelsPerUnit(*renderer, 4.0f), 120.0f);
    EXPECT_EQ(HouseArt::LargestPixelsPerUnit(*renderer, 0), 0);
}

} // namespace
