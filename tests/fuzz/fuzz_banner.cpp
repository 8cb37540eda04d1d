// A cached house-advert banner as the game reads it back from the data folder: a picture
// within the caps, or nothing and the file removed; never a crash.

#include "tests/fuzz/FuzzInput.hpp"

#include "game/adverts/BannerCache.hpp"

#include "engine/platform/Files.hpp"
#include "engine/render/ImageCodec.hpp"

#include <SDL_surface.h>

#include <cstdint>
#include <string>

namespace {

// SDL keeps its error text in a buffer it makes on the first error and keeps: made here,
// before the first input, so it is not taken for a leak of one.
const bool kWarmed = [] {
    const unsigned char bytes[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    return !engine::DecodeImage(bytes).surface;
}();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const engine::Path folder = fuzz::ScratchFolder("banners");
    ZelvoTool::Server::BannerCache cache(folder);
    const std::string address = "https://example.org/banner.png";
    engine::Files::WriteData(cache.PathFor(address), std::string(reinterpret_cast<const char*>(data), size));
    const auto picture = cache.Cached(address);
    if (!picture) {
        fuzz::Require(!engine::Files::Exists(cache.PathFor(address)), "an unreadable banner stays cached");
        return 0;
    }
    fuzz::Require(picture->w > 0 && picture->h > 0 && picture->w <= ZelvoTool::Server::BannerCache::kMaxSide &&
                      picture->h <= ZelvoTool::Server::BannerCache::kMaxSide,
                  "a banner beyond the caps was taken");
    return 0;
}
