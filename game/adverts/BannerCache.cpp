/*
 * Keeps downloaded banners on disk and gives them back as decoded surfaces. Store and Cached share
 * PathFor, so the same address leads both to the same file. Bytes from the network and bytes from
 * the disk pass through the same Checked step before a surface is handed out. A refusal comes back
 * as an empty surface with a logged warning, and a cached file that is refused is also deleted.
 */
#include "game/adverts/BannerCache.hpp"

#include "game/persistence/DataManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/ImageCodec.hpp"

#include <SDL_surface.h>

#include <cstdint>
#include <cstdio>

using engine::Log;

namespace ZelvoTool::Server {
namespace {

// FNV-1a, 64 bits: stable across runs and builds, unlike std::hash.
std::string HashText(std::string_view text)
{
    // Each byte is mixed in by xor and then multiplied, with the product wrapping at 64 bits. The
    // text "a" gives af63dc4c8601ec8c. Changing either constant would rename every banner and
    // orphan the files already cached.
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen zero-padded hex digits and the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

engine::SurfacePtr Checked(engine::DecodedImage image, std::string_view what)
{
    if (!image.surface) {
        Log::Warning("banner " + std::string(what) + " is not an image: " + image.error);
        return {};
    }
    // A side of exactly 2048 passes; 2049 is refused.
    if (image.surface->w > BannerCache::kMaxSide || image.surface->h > BannerCache::kMaxSide) {
        Log::Warning("banner " + std::string(what) + " is larger than " + std::to_string(BannerCache::kMaxSide) + " pixels");
        return {};
    }
    return std::move(image.surface);
}

} // namespace

engine::Path BannerCache::PathFor(std::string_view address) const
{
    return _folder / ("banner-" + HashText(address) + ".png");
}

engine::SurfacePtr BannerCache::Cached(std::string_view address)
{
    const auto path = PathFor(address);
    if (!engine::Files::Exists(path)) return {};
    const auto bytes = engine::Files::ReadData(path, kMaxBytes);
    const auto* data = bytes ? reinterpret_cast<const unsigned char*>(bytes->data()) : nullptr;
    auto surface = bytes ? Checked(engine::DecodeImage({data, bytes->size()}), path.filename().string()) : nullptr;
    if (!surface) {
        Log::Warning("cached banner " + path.filename().string() + " is unreadable; fetching it again");
        engine::Files::Remove(path);
    }
    return surface;
}

engine::SurfacePtr BannerCache::Store(std::string_view address, std::span<const unsigned char> bytes)
{
    if (bytes.size() > kMaxBytes) {
        Log::Warning("banner refused: " + std::to_string(bytes.size()) + " bytes is over the cap");
        return {};
    }
    auto surface = Checked(engine::DecodeImage(bytes), "download");
    if (!surface) return {};
    engine::Files::MakeFolders(_folder);
    const auto path = PathFor(address);
    // Written under a second name and renamed when complete, since Cached looks only for the final
    // name and so does not pick up a half-written picture.
    auto partial = path;
    partial += ".part";
    std::string saveError;
    if (!engine::SavePng(*surface, partial, saveError)) {
        Log::Warning("banner not cached: " + saveError);
        engine::Files::Remove(partial);
        // The picture itself is good, so the caller still gets it; only the cache goes without.
        return surface;
    }
    engine::Files::MakePrivate(partial);
    engine::Files::Rename(partial, path);
    Data::DataManager::SetInt(std::string(address) + "w", surface->w);
    Data::DataManager::SetInt(std::string(address) + "h", surface->h);
    return surface;
}

} // namespace ZelvoTool::Server
