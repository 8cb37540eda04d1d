#pragma once

#include "engine/platform/Files.hpp"
#include "engine/render/Surface.hpp"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace ZelvoTool::Server {

// House-advert banners kept as PNG files in the data folder, each named by a hash of its
// whole address (two banners with the same file name on different hosts never collide).
// Only pictures that decode and fit the caps are kept; a cached file that no longer
// decodes is deleted, so the banner is fetched again.
class BannerCache {
public:
    static constexpr std::size_t kMaxBytes = 2 * 1024 * 1024;
    static constexpr int kMaxSide = 2048;

    explicit BannerCache(engine::Path folder) : _folder(std::move(folder)) {}

    engine::Path PathFor(std::string_view address) const;
    // The cached picture, or empty.
    engine::SurfacePtr Cached(std::string_view address);
    // Checks downloaded bytes and keeps them; empty (logged, nothing kept) when they are
    // not a picture or too large.
    engine::SurfacePtr Store(std::string_view address, std::span<const unsigned char> bytes);

private:
    engine::Path _folder;
};

} // namespace ZelvoTool::Server
