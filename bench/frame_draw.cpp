// A drawn 1080 x 1920 frame of the running game on the software renderer, beside the
// least any full frame costs there: a clear and one opaque screen-sized picture.
#include "bench/support/GameHarness.hpp"

#include "engine/render/Texture.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_BareFrame(benchmark::State& state)
{
    auto renderer = engine::Renderer::CreateOffscreen(1080, 1920);
    const std::vector<uint8_t> pixels(1080 * 1920 * 4, 200);
    const engine::Texture picture = engine::Texture::FromPixels(*renderer, pixels.data(), 1080, 1920);
    for (auto _ : state) {
        renderer->Clear({74, 49, 40, 255});
        renderer->DrawTexture(picture, {});
        renderer->Present();
    }
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond);

// Times one drawn frame after 300 untimed ones: a figure paints each pose of its loop the
// first time round, in the first seconds it shows, which the frames after do not pay.
void TimeDrawnFrames(benchmark::State& state, bench::GameHarness& game)
{
    for (int i = 0; i < 300; ++i) {
        game.Run(1);
        game.DrawFrame();
    }
    for (auto _ : state) {
        game.Run(1);
        game.DrawFrame();
    }
}

// The opening dialogue: the house behind, two figures large in front, the text card.
void BM_DialogueFrame(benchmark::State& state)
{
    bench::GameHarness game;
    if (!game.RunUntilActive("DialogueSkipButton")) state.SkipWithError("the opening dialogue never showed");
    game.Run(300); // the figures have come in
    TimeDrawnFrames(state, game);
}
BENCHMARK(BM_DialogueFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

// The main scene past the opening dialogue, waiting for the player.
bool PastTheDialogue(bench::GameHarness& game)
{
    if (!game.RunUntilActive("DialogueSkipButton")) return false;
    game.Tap("DialogueSkipButton");
    return game.RunUntilActive("StartGamePlayButton");
}

// The story half at rest: the house, its characters, the header and the buttons.
void BM_StoryFrame(benchmark::State& state)
{
    bench::GameHarness game;
    if (!PastTheDialogue(game)) state.SkipWithError("the main scene never took input");
    game.Run(900); // the camera has come to rest
    TimeDrawnFrames(state, game);
}
BENCHMARK(BM_StoryFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

// The puzzle half with its board in place and the wheel waiting.
void BM_PuzzleFrame(benchmark::State& state)
{
    bench::GameHarness game;
    if (!PastTheDialogue(game)) state.SkipWithError("the main scene never took input");
    game.Tap("StartGamePlayButton");
    game.Run(300);
    TimeDrawnFrames(state, game);
}
BENCHMARK(BM_PuzzleFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

BENCHMARK_MAIN();
