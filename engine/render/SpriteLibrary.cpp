/*
 * Holds sprites by name, each either ready or waiting as a function that makes it, and turns a
 * waiting one into a ready one when it is looked up. A picture to be decoded is also recorded in
 * _decodings, so its size can be known early and Prefetch can split the work: workers decode, the
 * calling thread uploads. Both paths remove the maker and store the sprite only if it got a
 * texture. The maps have no lock, so a library is used from one thread.
 */
#include "engine/render/SpriteLibrary.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/render/Texture.hpp"

#include <SDL_image.h>
#include <SDL_surface.h>
#include <SDL_thread.h>

#include <algorithm>
#include <future>
#include <thread>

namespace engine {

void SpriteLibrary::Add(const std::string& name, Sprite sprite)
{
    // A name sits in _sprites or in _makers, not in both, so Size() and NamesWithPrefix() count it
    // once.
    _makers.erase(name);
    _decodings.erase(name);
    _sprites.insert_or_assign(name, std::move(sprite));
}

void SpriteLibrary::AddMaker(const std::string& name, SpriteMaker make)
{
    _sprites.erase(name);
    _decodings.erase(name);
    _makers.insert_or_assign(name, std::move(make));
}

SpriteLibrary::Decoding::Result SpriteLibrary::Decoding::Decode() const
{
    Result result{decode(), {}};
    // The error text belongs to the thread that decoded, so it is copied before the result crosses
    // to the uploading thread.
    if (!result.surface) result.error = IMG_GetError();
    return result;
}

Sprite SpriteLibrary::Decoding::Upload(Result decoded) const
{
    Sprite sprite;
    if (!decoded.surface) {
        Log::Error(why + (decoded.error.empty() ? "" : " (" + decoded.error + ")"));
        return sprite;
    }
    sprite.texture = std::make_shared<Texture>(Texture::FromSurface(*renderer, *decoded.surface));
    sprite.src = {0, 0, decoded.surface->w, decoded.surface->h};
    sprite.pixelsPerUnit = pixelsPerUnit;
    // A null texture pointer is the sign of failure that Find and Prefetch look for.
    if (!sprite.texture->Valid()) sprite.texture.reset();
    return sprite;
}

void SpriteLibrary::AddDecoding(const std::string& name, Renderer& renderer, std::function<SurfacePtr()> decode,
                                float pixelsPerUnit, std::string why, SDL_Point size)
{
    Sprite outline;
    outline.src = {0, 0, size.x, size.y};
    outline.pixelsPerUnit = pixelsPerUnit;
    auto decoding = std::make_shared<Decoding>(Decoding{&renderer, std::move(decode), pixelsPerUnit, std::move(why), outline});
    // AddMaker erases any decoding under this name, so the new one is recorded after it. The maker
    // shares the Decoding and can still run once Prefetch has dropped the map entry.
    AddMaker(name, [decoding] { return decoding->Upload(decoding->Decode()); });
    _decodings.insert_or_assign(name, std::move(decoding));
}

void SpriteLibrary::Prefetch(const std::vector<std::string_view>& names) const
{
    std::vector<std::pair<std::string, std::shared_ptr<const Decoding>>> wanted;
    for (const std::string_view name : names) {
        const auto it = _decodings.find(name);
        if (it == _decodings.end()) continue;
        wanted.emplace_back(it->first, it->second);
        _decodings.erase(it); // a name listed twice is decoded once
    }
    // A single picture needs no threads: its maker is still registered, so Find decodes and
    // uploads it here.
    if (wanted.size() < 2) {
        for (const auto& [name, decoding] : wanted) Find(name);
        return;
    }
    // Loaded here, on the main thread, before any worker can ask for it.
    IMG_Init(IMG_INIT_PNG);
    std::vector<std::promise<Decoding::Result>> done(wanted.size());
    std::vector<std::future<Decoding::Result>> ready;
    for (auto& promise : done) ready.push_back(promise.get_future());
    const std::size_t workers = std::min<std::size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u), wanted.size());
    std::vector<std::thread> threads;
    for (std::size_t w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            // The workers' indices never overlap, so the slots need no lock: with 10 pictures and
            // 4 workers, worker 1 takes 1, 5 and 9.
            for (std::size_t i = w; i < wanted.size(); i += workers) done[i].set_value(wanted[i].second->Decode());
            SDL_TLSCleanup(); // SDL keeps its error text per thread; these are not SDL's own
        });
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        Sprite made = wanted[i].second->Upload(ready[i].get());
        // Removed even when the upload failed, so a broken picture is not tried again.
        _makers.erase(wanted[i].first);
        if (made.texture) _sprites.insert_or_assign(wanted[i].first, std::move(made));
    }
    // The workers use wanted and done by reference, so they must end before those are destroyed.
    for (auto& thread : threads) thread.join();
}

void SpriteLibrary::Add(const std::string& name, std::shared_ptr<Texture> texture, float pixelsPerUnit)
{
    Sprite sprite;
    sprite.src = {0, 0, texture ? texture->Width() : 0, texture ? texture->Height() : 0};
    sprite.texture = std::move(texture);
    sprite.pixelsPerUnit = pixelsPerUnit;
    Add(name, std::move(sprite));
}

void SpriteLibrary::AddPainting(const std::string& name, Renderer& renderer, std::function<SurfacePtr()> paint,
                                float pixelsPerUnit)
{
    AddMaker(name, [&renderer, paint = std::move(paint), pixelsPerUnit] {
        Sprite sprite;
        const SurfacePtr surface = paint();
        if (!surface) return sprite;
        sprite.texture = std::make_shared<Texture>(Texture::FromSurface(renderer, *surface));
        sprite.src = {0, 0, surface->w, surface->h};
        sprite.pixelsPerUnit = pixelsPerUnit;
        if (!sprite.texture->Valid()) sprite.texture.reset();
        return sprite;
    });
}

// The pointer leads into a map node: adding other names leaves it valid, but AddMaker for this
// name destroys the sprite.
const Sprite* SpriteLibrary::Find(std::string_view name) const
{
    auto it = _sprites.find(name);
    if (it != _sprites.end()) return &it->second;
    if (auto maker = _makers.find(name); maker != _makers.end()) {
        // The iterator is used again after this call, so a maker must not add or look up its own
        // name.
        Sprite made = maker->second();
        _makers.erase(maker);
        if (auto decoding = _decodings.find(name); decoding != _decodings.end()) _decodings.erase(decoding);
        if (made.texture) return &_sprites.insert_or_assign(std::string(name), std::move(made)).first->second;
    }
    if (_reportedMissing.emplace(name).second) Log::Warning("Sprite not found: " + std::string(name));
    return nullptr;
}

const Sprite* SpriteLibrary::Outline(std::string_view name) const
{
    if (const auto it = _sprites.find(name); it != _sprites.end()) return &it->second;
    const auto decoding = _decodings.find(name);
    if (decoding == _decodings.end() || decoding->second->outline.src.w <= 0 || decoding->second->outline.src.h <= 0)
        return nullptr;
    // Owned by the decoding, so the pointer must not be kept once the name is made or replaced.
    return &decoding->second->outline;
}

bool SpriteLibrary::Has(std::string_view name) const
{
    return _sprites.find(name) != _sprites.end() || _makers.find(name) != _makers.end();
}

std::vector<std::string> SpriteLibrary::NamesWithPrefix(std::string_view prefix) const
{
    std::vector<std::string> names;
    // Names sharing a prefix stand together in a sorted map, so the loop can stop at the first
    // that differs.
    for (auto it = _sprites.lower_bound(prefix); it != _sprites.end() && it->first.starts_with(prefix); ++it)
        names.push_back(it->first);
    for (auto it = _makers.lower_bound(prefix); it != _makers.end() && it->first.starts_with(prefix); ++it)
        names.push_back(it->first);
    std::sort(names.begin(), names.end());
    return names;
}

int SpriteLibrary::LoadFolder(Renderer& renderer, const Path& folder)
{
    int loaded = 0;
    for (const auto& file : Assets::List(folder)) {
        if (file.extension() != ".png") continue;
        auto texture = std::make_shared<Texture>(Texture::FromPng(renderer, file));
        if (!texture->Valid()) continue;
        Sprite sprite;
        sprite.src = {0, 0, texture->Width(), texture->Height()};
        // Asking Has first keeps Find from logging a new name as missing. Find runs a waiting
        // maker, since the old width is needed.
        const Sprite* old = Has(file.stem().string()) ? Find(file.stem().string()) : nullptr;
        if (old && old->src.w > 0) {
            // Keeps the world width: 64 pixels at 100 per unit span 0.64 units, so a replacement
            // 128 pixels wide gets 200.
            sprite.pixelsPerUnit = old->pixelsPerUnit * texture->Width() / old->src.w;
            sprite.pivot = old->pivot;
        }
        sprite.texture = std::move(texture);
        Add(file.stem().string(), std::move(sprite));
        ++loaded;
    }
    return loaded;
}

} // namespace engine
