/*
 * Finds, opens and caches fonts by face, script and pixel size. Get is the one place that opens a
 * font, and ForRun and Provides go through it. Failures are cached like successes, so a missing
 * font costs one search per size. The library owns the fonts it hands out and closes them when it
 * is destroyed.
 */
#include "engine/text/FontLibrary.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/App.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/settings/Settings.hpp"

#include <SDL_ttf.h>

#include <sstream>

namespace engine {

namespace {

// The setting naming a face's font files, preferred first, and the names when it is unset.
struct FontFiles {
    const char* setting;
    const char* fallback;
};

FontFiles FilesOf(FontFace face, FontScript script)
{
    const bool bold = face == FontFace::Bold;
    if (script == FontScript::Persian)
        return bold ? FontFiles{"font_files_persian_bold", "NotoSansArabic-Bold.ttf NotoNaskhArabic-Bold.ttf Vazirmatn-Bold.ttf"}
                    : FontFiles{"font_files_persian_regular",
                                "NotoSansArabic-Regular.ttf NotoNaskhArabic-Regular.ttf Vazirmatn-Regular.ttf"};
    return bold ? FontFiles{"font_files_latin_bold", "DejaVuSans-Bold.ttf Vazirmatn-Bold.ttf"}
                : FontFiles{"font_files_latin_regular", "DejaVuSans.ttf Vazirmatn-Regular.ttf"};
}

// Names are split at white space, so a font file with a space in its name can't be listed. The
// setting replaces the built-in names rather than adding to them.
std::vector<std::string> CandidateFiles(FontFace face, FontScript script)
{
    const FontFiles files = FilesOf(face, script);
    std::istringstream names(Settings::Current().GetString(files.setting, files.fallback));
    std::vector<std::string> out;
    for (std::string name; names >> name;) out.push_back(name);
    return out;
}

} // namespace

FontLibrary::FontLibrary(std::vector<Path> folders) : _folders(std::move(folders))
{
    if (TTF_Init() != 0) Log::Error(std::string("Fonts could not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary()
{
    // Fonts must be closed before TTF_Quit shuts the library down. Null entries stand for fonts
    // that were not found.
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
    TTF_Quit();
}

std::vector<Path> FontLibrary::DefaultFolders()
{
    return {App::StreamingAssetsPath() / "fonts", "/usr/share/fonts/truetype/noto", "/usr/share/fonts/truetype/dejavu",
            "/usr/share/fonts/truetype/vazirmatn"};
}

// The order of names outranks the order of folders: the first name is looked for in each folder
// before the second is tried. An empty path means none was found.
Path FontLibrary::FileOf(FontFace face, FontScript script) const
{
    for (const std::string& name : CandidateFiles(face, script))
        for (const auto& folder : _folders)
            if (Assets::Has(folder / name)) return folder / name;
    return {};
}

TTF_Font* FontLibrary::Get(FontFace face, FontScript script, int pixelSize)
{
    const auto key = std::make_tuple(face, script, pixelSize);
    // May return a cached null. A font file or setting added later is not noticed for a size
    // already asked for.
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    const Path file = FileOf(face, script);
    // The 1 hands the stream to SDL_ttf, which closes it, also when opening fails.
    if (!file.empty()) font = TTF_OpenFontRW(Assets::Open(file), 1, pixelSize);
    // The set has no size in its key, so a missing face is logged once, not for each size.
    if (!font && _reportedMissing.emplace(face, script).second)
        Log::Error(std::string("Font not found: ") + (face == FontFace::Bold ? "bold " : "regular ") +
                   (script == FontScript::Persian ? "Persian" : "Latin"));
    _fonts.emplace(key, font);
    return font;
}

// Direction and script stay on the shared cached font, so call this before each run: a
// right-to-left run would otherwise leave its direction to the next left-to-right one.
TTF_Font* FontLibrary::ForRun(FontFace face, FontScript script, int pixelSize, bool rightToLeft)
{
    TTF_Font* font = Get(face, script, pixelSize);
    if (font) {
        TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font, script == FontScript::Persian ? "Arab" : "Latn");
    }
    return font;
}

// Opens the font if it is not cached yet. A missing font provides nothing.
bool FontLibrary::Provides(FontFace face, FontScript script, int pixelSize, char32_t codepoint)
{
    TTF_Font* font = Get(face, script, pixelSize);
    return font && TTF_GlyphIsProvided32(font, codepoint) != 0;
}

} // namespace engine
