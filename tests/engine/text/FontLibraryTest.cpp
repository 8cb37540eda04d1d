#include "engine/text/FontLibrary.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/settings/Settings.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using engine::FontFace;
using engine::FontScript;

// A font is found by the names the settings give, in the content, which may be a package.
TEST(FontLibrary, OpensTheFileTheSettingsNameFromThePackage)
{
    std::ifstream in(std::string(ZOLAN_TEST_CONTENT_DIR) + "/fonts/NotoSansArabic-Regular.ttf", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    ASSERT_FALSE(bytes.str().empty()) << "the build stages the fonts";
    const engine::Path root = "/nowhere/zolan-fonts";
    const std::string pack = engine::Assets::Pack({{"fonts/Mine.ttf", bytes.str()}});
    ASSERT_EQ(engine::Assets::Mount(root, pack), std::nullopt);
    engine::Settings settings;
    settings.Set("font_files_persian_regular", "Absent.ttf Mine.ttf");
    engine::Settings::SetCurrent(&settings);
    {
        engine::Log::Capture log;
        engine::FontLibrary fonts({root / "fonts"});
        EXPECT_EQ(fonts.FileOf(FontFace::Regular, FontScript::Persian), root / "fonts" / "Mine.ttf");
        EXPECT_TRUE(fonts.Provides(FontFace::Regular, FontScript::Persian, 24, U'\u06CC'));
        // The bold face keeps its own names, none of them in this package.
        EXPECT_EQ(fonts.Get(FontFace::Bold, FontScript::Persian, 24), nullptr);
        EXPECT_TRUE(log.Contains("Font not found: bold Persian"));
    }
    engine::Settings::SetCurrent(nullptr);
    engine::Assets::Unmount();
}

} // namespace
