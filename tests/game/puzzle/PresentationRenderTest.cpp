/*
 * Renders the puzzle's hint states offscreen to PNG files for a person to look at. Each test
 * brings the scene to a chosen moment, asserts that it really is in that state, and then saves a
 * picture. No picture is compared with a reference; a test fails only on its state checks or when
 * a file cannot be written.
 */
#include "HintSceneFixture.hpp"

#include "engine/draw/Graphics.hpp"
#include "engine/draw/WorldText.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/text/FontLibrary.hpp"
#include "engine/text/TextRenderer.hpp"
#include "engine/ui/DrawList.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/puzzle/HintArt.hpp"
#include "game/puzzle/PuzzleArt.hpp"
#include "game/ui/ShowMessagesManager.hpp"

#include <cstdlib>
#include <filesystem>

namespace {

// The puzzle half drawn offscreen with its hints and character, for looking at: the PNGs
// go to ZOLAN_HINT_SHOT_DIR when set, else to the test's temporary folder.
class PresentationRender : public HintSceneFixture {
protected:
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateOffscreen(1080, 1920);
    engine::FontLibrary fonts;
    // Built on the renderer and fonts, and declared after them so that it is destroyed before
    // them.
    std::unique_ptr<engine::TextRenderer> text;
    engine::SpriteLibrary sprites;
    engine::DrawList drawList;

    void SetUp() override
    {
        HintSceneFixture::SetUp();
        // A fatal failure here skips the test body, while TearDown still runs.
        ASSERT_NE(renderer, nullptr);
        text = std::make_unique<engine::TextRenderer>(*renderer, fonts);
        PuzzleArt::Generate(*renderer, *text, sprites);
        // Drawing code reaches these four objects through a global set of pointers, so they must
        // all exist by now.
        engine::Graphics::SetCurrent({renderer.get(), &sprites, &fonts, text.get()});
    }
    void TearDown() override
    {
        // Cleared while the objects are still alive; otherwise the global pointers would outlast
        // the fixture.
        engine::Graphics::SetCurrent({});
        HintSceneFixture::TearDown();
    }
    // Needs the world, so call it after Install and before the action whose message should be in
    // the picture.
    void AddToasts()
    {
        engine::SceneObject& canvas = world->CreateObject("MessagesCanvas");
        canvas.AddComponent<engine::UiCanvas>().sortingOrder = 30;
        ShowMessagesManager::Build(canvas, &controllers);
    }
    std::filesystem::path Shot(const char* name) const
    {
        const char* folder = std::getenv("ZOLAN_HINT_SHOT_DIR");
        return std::filesystem::path(folder ? folder : testing::TempDir()) / name;
    }
    void Save(const char* name)
    {
        // Clearing comes first, so each picture starts from the same plain background.
        renderer->Clear({40, 24, 16, 255});
        drawList.Draw(*world);
        EXPECT_TRUE(renderer->SavePng(Shot(name)));
    }
};

TEST_F(PresentationRender, HintButtonsWithCountsAndPrices)
{
    Install({0, 150, 3, 0, 1, 0});
    ASSERT_TRUE(sprites.Has(HintArt::kCountBadge));
    Seconds(0.5);
    EXPECT_TRUE(hints->_hint01SRButton->_countOfcurrencyText->Object().ActiveSelf());
    EXPECT_TRUE(hints->_hint02SRButton->_priceText->Object().ActiveSelf());
    Save("hint-buttons.png");
}

TEST_F(PresentationRender, PickATileWaiting)
{
    Install({0, 150, 3, 1, 1, 0});
    AddToasts();
    hints->UseHint01();
    Seconds(0.6);
    // Taps the second hint's button while the first hint is waiting for a tile; hintSelect must
    // still be set 0.4 s later.
    Tap(ScreenOf(hints->_hint02SRButton->Object()));
    Seconds(0.4);
    ASSERT_TRUE(hints->hintSelect);
    Save("hint-pick-waiting.png");
}

TEST_F(PresentationRender, RocketInFlight)
{
    Install({0, 150, 0, 0, 1, 0});
    hints->UseHint03();
    Seconds(0.5);
    // Half a second in, the rocket must still be active, or the picture would miss it.
    ASSERT_TRUE(hints->_rocketParticle->ActiveSelf());
    Save("hint-rocket.png");
}

} // namespace
