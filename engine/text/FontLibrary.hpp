#pragma once

#include "engine/platform/Files.hpp"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontFace { Bold, Regular };
// Which font of a face draws a run: the Persian one, or the Latin one for
// what the Persian font lacks (Latin letters, brackets ...).
enum class FontScript { Persian, Latin };

// Opens TTF fonts once per face, script and pixel size and keeps them open.
class FontLibrary {
public:
    // Folders are searched in order for each face's font files, which the settings
    // "font_files_<persian|latin>_<regular|bold>" name (space-separated, preferred first).
    explicit FontLibrary(std::vector<Path> folders = DefaultFolders());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The content's fonts/ (all a phone has), then the desktop's system font folders for
    // a font the content lacks.
    static std::vector<Path> DefaultFolders();

    // nullptr (logged once) when no font file of the face is found.
    TTF_Font* Get(FontFace face, FontScript script, int pixelSize);
    // The font, with direction and script set for shaping the next run; the
    // setting lives on the shared font object, so call this before every run.
    TTF_Font* ForRun(FontFace face, FontScript script, int pixelSize, bool rightToLeft);
    bool Provides(FontFace face, FontScript script, int pixelSize, char32_t codepoint);
    // The file Get opens, empty when none exists.
    Path FileOf(FontFace face, FontScript script) const;

private:
    std::vector<Path> _folders;
    std::map<std::tuple<FontFace, FontScript, int>, TTF_Font*> _fonts;
    std::set<std::pair<FontFace, FontScript>> _reportedMissing;
};

} // namespace engine
