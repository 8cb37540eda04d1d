#include "engine/text/FontLibrary.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Assets.hpp"

#include <SDL_ttf.h>

#include <system_error>

namespace engine {

namespace {

// Preferred files first; Vazirmatn is a complete face some installs add.
std::vector<const char*> CandidateFiles(FontFace face, FontScript script)
{
    const bool bold = face == FontFace::Bold;
    if (script == FontScript::Persian)
        return bold ? std::vector{"NotoSansArabic-Bold.ttf", "NotoNaskhArabic-Bold.ttf", "Vazirmatn-Bold.ttf"}
                    : std::vector{"NotoSansArabic-Regular.ttf", "NotoNaskhArabic-Regular.ttf", "Vazirmatn-Regular.ttf"};
    return bold ? std::vector{"DejaVuSans-Bold.ttf", "Vazirmatn-Bold.ttf"}
                : std::vector{"DejaVuSans.ttf", "Vazirmatn-Regular.ttf"};
}

} // namespace

FontLibrary::FontLibrary(std::vector<Path> folders) : _folders(std::move(folders))
{
    if (TTF_Init() != 0)
        Log::Error(std::string("Fonts could not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary()
{
    for (auto& [key, font] : _fonts)
        if (font)
            TTF_CloseFont(font);
    TTF_Quit();
}

std::vector<Path> FontLibrary::DefaultFolders()
{
    return {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/truetype/dejavu",
            "/usr/share/fonts/truetype/vazirmatn"};
}

Path FontLibrary::FileOf(FontFace face, FontScript script) const
{
    for (const char* name : CandidateFiles(face, script))
        for (const auto& folder : _folders)
            if (Assets::Has(folder / name))
                return folder / name;
    return {};
}

TTF_Font* FontLibrary::Get(FontFace face, FontScript script, int pixelSize)
{
    const auto key = std::make_tuple(face, script, pixelSize);
    if (auto it = _fonts.find(key); it != _fonts.end())
        return it->second;
    TTF_Font* font = nullptr;
    const Path file = FileOf(face, script);
    if (!file.empty())
        font = TTF_OpenFontRW(Assets::Open(file), 1, pixelSize);
    if (!font && _reportedMissing.emplace(face, script).second)
        Log::Error(std::string("Font not found: ") + (face == FontFace::Bold ? "bold " : "regular ") +
                   (script == FontScript::Persian ? "Persian" : "Latin"));
    _fonts.emplace(key, font);
    return font;
}

TTF_Font* FontLibrary::ForRun(FontFace face, FontScript script, int pixelSize, bool rightToLeft)
{
    TTF_Font* font = Get(face, script, pixelSize);
    if (font) {
        TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font, script == FontScript::Persian ? "Arab" : "Latn");
    }
    return font;
}

bool FontLibrary::Provides(FontFace face, FontScript script, int pixelSize, char32_t codepoint)
{
    TTF_Font* font = Get(face, script, pixelSize);
    return font && TTF_GlyphIsProvided32(font, codepoint) != 0;
}

} // namespace engine
