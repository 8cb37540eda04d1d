#include "app/CommandLine.hpp"

#include <charconv>

namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

std::string CommandLine::Usage()
{
    return "usage: zolan [options]\n"
           "  --data-dir DIR        per-user data folder (default: $XDG_DATA_HOME/zolan)\n"
           "  --content DIR         installed content folder (default: content next to zolan)\n"
           "  --settings FILE       settings file (default: settings.json in the content folder)\n"
           "  --headless            no window and no sound: draw offscreen\n"
           "  --frames N            stop after N frames\n"
           "  --size WxH            screen size in pixels (default 1080x1920 headless, 540x960 window)\n"
           "  --seed N              seed of the random numbers\n"
           "  --now YYYY-MM-DDTHH:MM:SS   local wall clock at start\n"
           "  --script FILE         play a JSON list of input steps\n"
           "  --screenshot FILE     write a PNG after the last frame or script step\n"
           "  --autoplay N          a bot plays N puzzle levels, then prints a summary\n"
           "  --dump-prefs          print the whole preferences store as JSON at exit\n"
           "  --fresh               remove the game's own files from the data folder before start\n"
           "  --check-content       check the story and house content, print each fault, exit 0 or 2\n"
           "  --help                this text\n"
           "  --version             the game's version\n";
}

std::optional<std::string> CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        auto needs = [&](const char* what) { return "zolan: " + flag + " needs " + what + "\n" + Usage(); };

        if (flag == "--help" || flag == "-h") {
            out.help = true;
        } else if (flag == "--version") {
            out.version = true;
        } else if (flag == "--headless") {
            out.headless = true;
        } else if (flag == "--dump-prefs") {
            out.dumpPrefs = true;
        } else if (flag == "--fresh") {
            out.fresh = true;
        } else if (flag == "--check-content") {
            out.checkContent = true;
        } else if (flag == "--data-dir" || flag == "--content" || flag == "--settings" || flag == "--script" ||
                   flag == "--screenshot") {
            const auto v = value();
            if (!v || v->empty()) return needs("a path");
            if (flag == "--data-dir") out.dataDir = *v;
            if (flag == "--content") out.contentDir = *v;
            if (flag == "--settings") out.settingsFile = *v;
            if (flag == "--script") out.script = *v;
            if (flag == "--screenshot") out.screenshot = *v;
        } else if (flag == "--frames") {
            long n = 0;
            const auto v = value();
            if (!v || !ParseNumber(*v, n) || n < 0) return needs("a frame count >= 0");
            out.frames = n;
        } else if (flag == "--autoplay") {
            int n = 0;
            const auto v = value();
            if (!v || !ParseNumber(*v, n) || n < 0) return needs("a level count >= 0");
            out.autoplay = n;
        } else if (flag == "--seed") {
            unsigned long long n = 0;
            const auto v = value();
            if (!v || !ParseNumber(*v, n)) return needs("a whole number");
            out.seed = n;
        } else if (flag == "--now") {
            const auto v = value();
            if (!v) return needs("a date-time YYYY-MM-DDTHH:MM:SS");
            out.now = *v;
        } else if (flag == "--size") {
            const auto v = value();
            const auto x = v ? v->find('x') : std::string::npos;
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) || !ParseNumber(v->substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192)
                return needs("WxH, each 64..8192");
            out.size = std::pair{w, h};
        } else {
            return "zolan: unknown option \"" + flag + "\"\n" + Usage();
        }
    }
    return std::nullopt;
}
