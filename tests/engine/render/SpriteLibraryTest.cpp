/*
 * Exercises a sprite library that hands out sprites by name from four sources: ready-made
 * textures, a folder of PNG files, makers that paint on demand, and decoders that can run together
 * ahead of use. The tests register an entry, ask for it by name, and check the resulting size,
 * scale and pivot. Counters captured by the makers and decoders show when the work really happens,
 * and captured logs show what is reported when a name or picture is missing. The cases that touch
 * disk write their own folder under the test temp directory and remove it at the end.
 */
#include "engine/render/SpriteLibrary.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Surface.hpp"
#include "engine/render/Texture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace {

// The fixture gives each test a fresh library and an offscreen renderer. The order of the members
// matters: they are destroyed in reverse, so the library lets go of its textures while the
// renderer they were made with still exists.
class SpriteLibrary : public testing::Test {
protected:
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateOffscreen(8, 8);
    engine::SpriteLibrary sprites;

    std::shared_ptr<engine::Texture> MakeTexture(int w, int h)
    {
        engine::SurfacePtr surface = engine::CreateRgbaSurface(w, h);
        return std::make_shared<engine::Texture>(engine::Texture::FromSurface(*renderer, *surface));
    }
};

TEST_F(SpriteLibrary, MissingNameIsNullAndLoggedOnce)
{
    engine::Log::Capture log;
    EXPECT_EQ(sprites.Find("Coin"), nullptr);
    EXPECT_EQ(sprites.Find("Coin"), nullptr);
    EXPECT_FALSE(sprites.Has("Coin"));
    // Two failed lookups and one Has leave a single line, so a name missing on every frame does
    // not flood the log.
    EXPECT_EQ(log.Count("Sprite not found: Coin"), 1u);
}

TEST_F(SpriteLibrary, FindsByNameAndPrefix)
{
    sprites.Add("Tile_A", MakeTexture(4, 4));
    sprites.Add("Tile_B", MakeTexture(4, 4), 50.0f);
    sprites.Add("Wheel", MakeTexture(4, 4));
    const engine::Sprite* b = sprites.Find("Tile_B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->pixelsPerUnit, 50.0f);
    EXPECT_EQ(b->src.w, 4);
    // Matching names come back as one list; a prefix that fits nothing gives an empty list, not an
    // error.
    EXPECT_EQ(sprites.NamesWithPrefix("Tile_"), (std::vector<std::string>{"Tile_A", "Tile_B"}));
    EXPECT_TRUE(sprites.NamesWithPrefix("Zzz").empty());
}

TEST_F(SpriteLibrary, PngFolderReplacesAndKeepsWorldSize)
{
    const auto folder = std::filesystem::path(testing::TempDir()) / "zolan-sprite-folder";
    std::filesystem::create_directories(folder);
    engine::SurfacePtr big = engine::CreateRgbaSurface(40, 20);
    ASSERT_EQ(IMG_SavePNG(big.get(), (folder / "Sofa.png").string().c_str()), 0);
    ASSERT_EQ(IMG_SavePNG(big.get(), (folder / "Lamp.png").string().c_str()), 0);
    // The folder is known by its index: a picture it does not name is not loaded.
    ASSERT_EQ(IMG_SavePNG(big.get(), (folder / "Stray.png").string().c_str()), 0);
    // The stream is a temporary, so it is closed at the end of this statement and the index is
    // fully on disk before LoadFolder reads it. The index names notes.txt, which is not a picture
    // and does not exist in the folder.
    std::ofstream(folder / engine::Assets::IndexName)
        << engine::Assets::Index({{"Sofa.png", ""}, {"notes.txt", ""}, {"Lamp.png", ""}});

    engine::Sprite generated;
    generated.texture = MakeTexture(20, 10);
    generated.src = {0, 0, 20, 10};
    // 20 pixels at 100 per unit make 0.2 units. The 40 pixel file must keep that width, so it
    // needs 40 / 0.2 = 200 pixels per unit, while the pivot is carried over unchanged.
    generated.pixelsPerUnit = 100.0f;
    generated.pivot = {0.5f, 1.0f};
    // A sprite not painted yet is replaced the same way.
    sprites.AddMaker("Sofa", [generated] { return generated; });

    // Two are counted, Sofa and Lamp. The text entry and the unlisted Stray add nothing.
    EXPECT_EQ(sprites.LoadFolder(*renderer, folder), 2);
    const engine::Sprite* sofa = sprites.Find("Sofa");
    ASSERT_NE(sofa, nullptr);
    EXPECT_EQ(sofa->src.w, 40);
    EXPECT_FLOAT_EQ(sofa->pixelsPerUnit, 200.0f); // twice the pixels, same world width
    EXPECT_FLOAT_EQ(sofa->pivot.y, 1.0f);
    EXPECT_TRUE(sprites.Has("Lamp"));
    EXPECT_FALSE(sprites.Has("Stray"));
    std::filesystem::remove_all(folder);
}

// The size comes from the header alone; anything that is not a PNG has none.
TEST_F(SpriteLibrary, APngsSizeIsReadWithoutDecodingIt)
{
    const auto folder = std::filesystem::path(testing::TempDir()) / "zolan-png-size";
    std::filesystem::create_directories(folder);
    engine::SurfacePtr picture = engine::CreateRgbaSurface(37, 21);
    ASSERT_EQ(IMG_SavePNG(picture.get(), (folder / "Rug.png").string().c_str()), 0);
    std::ofstream(folder / "notes.png") << "not a picture at all, only words";
    // Only the first four bytes of the eight-byte PNG signature, so the file ends long before the
    // width and height.
    std::ofstream(folder / "short.png") << "\x89PNG";

    const auto size = engine::PngSize(folder / "Rug.png");
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->x, 37);
    EXPECT_EQ(size->y, 21);
    // Wrong content, a file cut short and a file that does not exist all end the same way, with no
    // size.
    for (const char* name : {"notes.png", "short.png", "missing.png"})
        EXPECT_FALSE(engine::PngSize(folder / name).has_value()) << name;
    std::filesystem::remove_all(folder);
}

TEST_F(SpriteLibrary, AMakerPaintsOnFirstUseOnlyAndOnce)
{
    int painted = 0;
    sprites.AddMaker("Tile_B", [&] {
        ++painted;
        engine::Sprite made;
        made.texture = MakeTexture(6, 6);
        made.src = {0, 0, 6, 6};
        return made;
    });
    sprites.AddMaker("Tile_Empty", [] { return engine::Sprite{}; });
    sprites.Add("Tile_A", MakeTexture(4, 4));
    EXPECT_TRUE(sprites.Has("Tile_B"));
    // Tile_A was added last yet comes first, so the list is sorted by name and not by order of
    // adding. Names whose maker has not run are listed too, and listing them paints nothing.
    EXPECT_EQ(sprites.NamesWithPrefix("Tile_"), (std::vector<std::string>{"Tile_A", "Tile_B", "Tile_Empty"}));
    EXPECT_EQ(painted, 0);
    // Only Tile_A has a finished sprite here; the two waiting makers do not count.
    EXPECT_EQ(sprites.MadeCount(), 1u);

    const engine::Sprite* b = sprites.Find("Tile_B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->src.w, 6);
    // The second lookup returns the same pointer, so the painted sprite is kept and the maker is
    // not run again.
    EXPECT_EQ(sprites.Find("Tile_B"), b);
    EXPECT_EQ(painted, 1);
    // A maker that paints nothing leaves the name missing.
    EXPECT_EQ(sprites.Find("Tile_Empty"), nullptr);
    EXPECT_FALSE(sprites.Has("Tile_Empty"));

    int paintings = 0;
    // A painting returns a surface instead of a sprite. The library turns it into a texture, and
    // the source rectangle takes its size, 30 x 20.
    sprites.AddPainting(
        "Plate", *renderer,
        [&] {
            ++paintings;
            return engine::CreateRgbaSurface(30, 20);
        },
        60.0f);
    EXPECT_EQ(paintings, 0);
    const engine::Sprite* plate = sprites.Find("Plate");
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(paintings, 1);
    EXPECT_EQ(plate->src.w, 30);
    EXPECT_EQ(plate->texture->Height(), 20);
    EXPECT_FLOAT_EQ(plate->pixelsPerUnit, 60.0f);
}

// A frame about to show many pictures decodes them side by side; each is decoded once, a
// picture that cannot be read is said and stays missing, and one never asked for together
// is decoded when first found.
TEST_F(SpriteLibrary, PicturesAskedForTogetherAreDecodedSideBySideOnce)
{
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::map<std::string, int> decoded;
    const auto decoding = [&](const std::string& name, int width) {
        // The name and width are captured by value because they are parameters of this helper,
        // gone by the time the decoder runs. The mutex and both tallies belong to the test and are
        // shared by reference.
        sprites.AddDecoding(
            name, *renderer,
            [&, name, width] {
                {
                    // Decoders may run on several threads at once, so both tallies are changed
                    // under the lock. The inner block releases it before the sleep; holding it
                    // longer would make the decoders wait for one another.
                    std::lock_guard lock(mutex);
                    threads.insert(std::this_thread::get_id());
                    ++decoded[name];
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20)); // long enough to overlap
                if (width > 0) return engine::CreateRgbaSurface(width, 10);
                SDL_SetError("no such picture"); // as SDL_image says it, on the thread that decodes
                return engine::SurfacePtr();
            },
            50.0f, "cannot read " + name);
    };
    for (int i = 1; i <= 6; ++i) decoding("Room" + std::to_string(i), 10 * i);
    decoding("Broken", 0);
    decoding("Later", 7);

    engine::Log::Capture log;
    // The request mixes in a repeated name, a picture that fails and a name that was not
    // registered. Only the six rooms end up made, which is the count checked next.
    sprites.Prefetch({"Room1", "Room2", "Room3", "Room1", "Room4", "Room5", "Room6", "Broken", "Unknown"});
    EXPECT_EQ(sprites.MadeCount(), 6u);
    for (int i = 1; i <= 6; ++i) {
        const engine::Sprite* room = sprites.Find("Room" + std::to_string(i));
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->src.w, 10 * i);
        EXPECT_FLOAT_EQ(room->pixelsPerUnit, 50.0f);
        // The tally is read without the lock here, which relies on Prefetch finishing its decoding
        // before it returns.
        EXPECT_EQ(decoded["Room" + std::to_string(i)], 1);
    }
    // With a single core, or when the count is unknown and reported as 0, overlap cannot be
    // expected and the check is skipped.
    if (std::thread::hardware_concurrency() > 1) {
        EXPECT_GT(threads.size(), 1u);
    }
    // SDL keeps its error text per thread, so the reason in brackets has to be picked up on the
    // thread where the decoder failed.
    EXPECT_TRUE(log.Contains("cannot read Broken (no such picture)"));
    EXPECT_EQ(sprites.Find("Broken"), nullptr);
    // Still one after another Find: a failed picture is not tried again.
    EXPECT_EQ(decoded["Broken"], 1);

    EXPECT_EQ(decoded["Later"], 0);
    ASSERT_NE(sprites.Find("Later"), nullptr);
    EXPECT_EQ(decoded["Later"], 1);
}

} // namespace
