/*
 * Turns the program's arguments into a CommandLine, or into one message saying what was wrong,
 * with the usage text after it. Parse walks the arguments once: it splits off a value attached
 * with "=", matches the name, then fetches and checks the value through small local helpers that
 * share the loop's index. The first fault ends the walk. Options left out stay unset, so the
 * caller picks their defaults, and the rule between options is checked after the walk.
 */
#include "app/CommandLine.hpp"

#include <charconv>
#include <limits>
#include <type_traits>
#include <utility>

namespace {

// Succeeds only when the whole text is one number that fits T. For "12x" from_chars reads 12 and
// stops at the x, so ptr is not the end and the result is false. Empty text, a leading space and a
// leading plus fail as well.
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
           "  --monkey SECONDS      random play for this much game time; exits 1 naming where nothing could go on\n"
           "  --dump-prefs          print the whole preferences store as JSON at exit\n"
           "  --fresh               remove the game's own files from the data folder before start\n"
           "  --check-content       check the story, house and reward content, print each fault, exit 0 or 2\n"
           "  --help                this text\n"
           "  --version             the game's version\n";
}

// out is filled as the walk goes, so after an error it may still hold options that came before the
// fault. A value option given twice keeps its last value.
std::optional<std::string> CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "--size=540x960" is "--size 540x960".
        std::string flag = args[i];
        std::optional<std::string> attached;
        // The split is at the first "=", so a path may hold more of them: "--script=a=b.json"
        // gives "a=b.json".
        if (const auto equals = flag.find('='); flag.starts_with("--") && equals != std::string::npos) {
            attached = flag.substr(equals + 1);
            flag.resize(equals);
        }
        // Hands out the attached value if there is one, else moves i on to the next argument so
        // that the loop does not read it again as an option. That argument is taken whatever it
        // looks like. A second call for the same option would use up one argument more.
        auto value = [&]() -> std::optional<std::string> {
            if (attached) return std::exchange(attached, std::nullopt);
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        auto needs = [&](const std::string& what) { return "zolan: " + flag + " needs " + what + "\n" + Usage(); };
        // A whole number in [least, most]; the message names the range.
        auto number = [&](const char* what, long long least, unsigned long long most,
                          auto& target) -> std::optional<std::string> {
            const std::string range = std::string(what) + " from " + std::to_string(least) + " to " + std::to_string(most);
            const auto v = value();
            if (!v) return needs(range);
            // Negative text goes through a signed type and the rest through an unsigned one, as no
            // single type holds both a long long floor and the largest seed. With least 0, "-1"
            // parses to -1 and is refused, while 18446744073709551615 still fits for --seed.
            if (v->starts_with("-")) {
                long long n = 0;
                if (!ParseNumber(*v, n) || n < least) return needs(range + ", got \"" + *v + "\"");
                target = static_cast<std::remove_reference_t<decltype(target)>>(n);
                return std::nullopt;
            }
            unsigned long long n = 0;
            if (!ParseNumber(*v, n) || n > most) return needs(range + ", got \"" + *v + "\"");
            target = static_cast<std::remove_reference_t<decltype(target)>>(n);
            return std::nullopt;
        };

        // Without this test "--headless=0" would switch headless on.
        if (attached && (flag == "--help" || flag == "-h" || flag == "--version" || flag == "--headless" ||
                         flag == "--dump-prefs" || flag == "--fresh" || flag == "--check-content"))
            return "zolan: " + flag + " takes no value\n" + Usage();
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
            if (auto error = number("a frame count", 0, std::numeric_limits<long>::max(), n)) return error;
            out.frames = n;
        } else if (flag == "--autoplay") {
            int n = 0;
            if (auto error = number("a level count", 0, std::numeric_limits<int>::max(), n)) return error;
            out.autoplay = n;
        } else if (flag == "--monkey") {
            long n = 0;
            if (auto error = number("seconds of game time", 1, 10'000'000, n)) return error;
            out.monkey = n;
        } else if (flag == "--seed") {
            unsigned long long n = 0;
            if (auto error = number("a whole number", 0, std::numeric_limits<unsigned long long>::max(), n)) return error;
            out.seed = n;
        } else if (flag == "--now") {
            const auto v = value();
            if (!v) return needs("a date-time YYYY-MM-DDTHH:MM:SS");
            out.now = *v;
        } else if (flag == "--size") {
            const auto v = value();
            // A missing value also ends up as npos, and the test below stops there before it
            // touches v. "540x960" gives 540 and 960; "540x960x2" leaves "960x2" for the height,
            // which ParseNumber refuses.
            const auto x = v ? v->find('x') : std::string::npos;
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) || !ParseNumber(v->substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192)
                return needs("WxH, each 64..8192");
            out.size = std::pair{w, h};
        } else {
            // value() has not run in this branch, so args[i] is still the argument as it was
            // typed, with any "=value" part.
            return "zolan: unknown option \"" + args[i] + "\"\n" + Usage();
        }
    }
    // Checked after the loop, so the options may come in any order.
    if (out.monkey && (out.autoplay || out.script))
        return "zolan: --monkey plays alone, without --autoplay or --script\n" + Usage();
    return std::nullopt;
}
