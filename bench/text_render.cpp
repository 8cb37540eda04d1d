// World text is drawn every frame: a cached render must cost a look-up, and a
// fresh layout of a typical line should stay well under a frame.
#include "engine/render/ArtKit.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/text/TextRenderer.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The sample mixes right-to-left Persian, Persian digits and a Latin word, so layout meets both
// writing directions in one line.
const char* kLine = "سلام! امروز ۱۲۳ سکه و یک Coin داری.";

void BM_CachedWorldText(benchmark::State& state)
{
    auto renderer = engine::Renderer::CreateOffscreen(64, 64);
    engine::FontLibrary fonts;
    engine::TextRenderer text(*renderer, fonts);
    engine::TextStyle style;
    // Rendered once outside the timed loop, so the loop measures repeats of the same text and
    // style rather than the first layout.
    text.Render(kLine, style);
    for (auto _ : state) benchmark::DoNotOptimize(text.Render(kLine, style));
}
BENCHMARK(BM_CachedWorldText);

void BM_LayoutWrappedLine(benchmark::State& state)
{
    engine::FontLibrary fonts;
    engine::TextLayout layout(fonts);
    engine::TextStyle style;
    style.maxWidth = 300;
    for (auto _ : state) benchmark::DoNotOptimize(layout.Layout(kLine, style));
}
BENCHMARK(BM_LayoutWrappedLine);

void BM_RenderNewText(benchmark::State& state)
{
    auto renderer = engine::Renderer::CreateOffscreen(64, 64);
    engine::FontLibrary fonts;
    engine::TextRenderer text(*renderer, fonts, 4);
    engine::TextStyle style;
    int counter = 0;
    // The changing suffix makes each string differ from the one before it. The remainder keeps it
    // to three digits at most, so the line does not grow with the iteration count: after 999 comes
    // 0 again.
    for (auto _ : state) benchmark::DoNotOptimize(text.Render(std::string(kLine) + std::to_string(counter++ % 1000), style));
}
BENCHMARK(BM_RenderNewText);

void BM_ArtKitCoin(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(engine::ArtKit::Coin(static_cast<int>(state.range(0))));
}
// Each argument is timed separately and reaches the body as range(0).
BENCHMARK(BM_ArtKitCoin)->Arg(64)->Arg(128);

} // namespace

BENCHMARK_MAIN();
