/*
 * Turns the environment and the command line into one settings object, or into a text and the wish
 * to exit. Environment values go in first, so options override them. Each option is looked up in a
 * table of small functions that check and store its value, using strict number and address parsers
 * that refuse trailing text. The first bad argument ends parsing with its reason and the usage
 * text, and what is mandatory is checked after the last argument.
 */
#include "tools/backend/Options.hpp"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#ifndef ZOLAN_VERSION
// Used only when the build does not define the macro; --version prints it.
#define ZOLAN_VERSION "unknown"
#endif

namespace backend {

// Printed by --help and appended to every parsing error. The defaults quoted here are plain text,
// so a changed default or range must be changed here by hand too; 604800, for instance, is the 7 *
// 24 * 3600 of codeSeconds.
const char* const kUsage = R"(usage: zolan-backend --db FILE|postgresql://... [--listen ADDR:PORT | --port N] [options]
  --listen ADDR:PORT     numeric address to listen on (127.0.0.1:8080, 0.0.0.0:8080, [::]:8080)
  --port N               the same as --listen 127.0.0.1:N (0: a free port)
  --db WHERE             a SQLite file, or a PostgreSQL address (postgresql://user@host/db)
  --db-pool N            PostgreSQL connections of this backend (default 8)
  --public-url URL       where players reach this backend (advert links); default: the listening address
  --trusted-proxy ADDR   a load balancer whose X-Forwarded-For names the player's address (repeatable)
  --files DIR            banners served at /files/NAME
  --design ROWS.json     design rows to seed; --ads ADVERTS.json: adverts to seed
  --latest VERSION       older games are told an update is available
  --minimum VERSION      older games are told an update is required
  --game-token T         or ZOLAN_GAME_TOKEN
  --registration-code C  or ZOLAN_REGISTRATION_CODE
  --operator-token T     or ZOLAN_OPERATOR_TOKEN: the credential of design writes (none: no writes)
  --code-lifetime S      seconds a transfer code works (default 604800)
  --code-tries N         transfer-code tries a minute per address and per account (default 5)
  --header-timeout S     seconds for a request's headers (default 10)
  --body-timeout S       seconds for a request's body (default 60)
  --idle-timeout S       seconds a kept-alive connection may wait between requests (default 5)
  --max-connections N    connections served at once; more are told 503 (default 512)
  --fault PATH=KIND      state:N | late:SECONDS | never | error | malformed | huge (for tests; repeatable)
  --version, --help
)";

namespace {

std::optional<long long> Integer(const std::string& text, long long low, long long high)
{
    // Eighteen characters always fit in 64 bits, so longer input is refused before conversion.
    // Empty text needs its own test, because strtoll would return 0 with nothing left over, which
    // looks like a valid zero.
    if (text.empty() || text.size() > 18) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Anything left after the digits refuses the whole text, so "80x" is not read as 80. Both
    // bounds are inclusive.
    if (errno != 0 || *end != '\0' || value < low || value > high) return std::nullopt;
    return value;
}

std::optional<double> Seconds(const std::string& text)
{
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Written as !(value > 0) so that "nan", which strtod accepts, is refused along with zero and
    // negatives. The upper bound of 31,536,000 seconds also shuts out infinity.
    if (*end != '\0' || !(value > 0) || value > 86400 * 365.0) return std::nullopt;
    return value;
}

// "127.0.0.1:8080", "[::]:8080".
bool SplitListen(const std::string& text, std::string& host, int& port)
{
    std::string address, portText;
    if (!text.empty() && text[0] == '[') {
        const auto close = text.find(']');
        // The bracket must be followed directly by a colon. In "[::]:8080" it closes at index 3,
        // so the address is the two characters from 1 and the port starts at 5.
        if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':') return false;
        address = text.substr(1, close - 1);
        portText = text.substr(close + 2);
    } else {
        const auto colon = text.rfind(':');
        // Exactly one colon is allowed without brackets: in "::1:80" nothing shows where the
        // address ends and the port begins.
        if (colon == std::string::npos || text.find(':') != colon) return false;
        address = text.substr(0, colon);
        portText = text.substr(colon + 1);
    }
    const auto number = Integer(portText, 0, 65535);
    if (address.empty() || !number) return false;
    // The outputs are written only after both parts have passed, so a refused value leaves host
    // and port as they were.
    host = address;
    port = static_cast<int>(*number);
    return true;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    CommandLine line;
    Settings& s = line.settings;
    for (const auto& entry : environment) {
        const auto equals = entry.find('=');
        // Split at the first equals sign, so a token may itself contain one. An entry without any
        // counts as a name with an empty value.
        const std::string name = entry.substr(0, equals), value = equals == std::string::npos ? "" : entry.substr(equals + 1);
        if (name == "ZOLAN_GAME_TOKEN") s.server.gameToken = value;
        if (name == "ZOLAN_REGISTRATION_CODE") s.server.registrationCode = value;
        if (name == "ZOLAN_OPERATOR_TOKEN") s.server.operatorToken = value;
    }
    // Returns a copy of the result for the caller to return in turn; settings stored before the
    // error stay in it but come with exit set and code 2.
    auto fail = [&line](const std::string& why) {
        line.exit = true;
        line.exitCode = 2;
        line.text = "zolan-backend: " + why + "\n" + kUsage;
        return line;
    };

    // Each option with its check; a false return refuses the value.
    using Take = std::function<bool(const std::string&)>;
    // The functions write through references into the result. Some store the value before judging
    // it, which does no harm because a refusal ends parsing. The three credential options accept
    // an empty value, which lets them clear what the environment set.
    const std::map<std::string, Take> options = {
        {"--listen", [&](const std::string& v) { return SplitListen(v, s.host, s.port); }},
        {"--port",
         [&](const std::string& v) {
             const auto n = Integer(v, 0, 65535);
             if (!n) return false;
             s.port = static_cast<int>(*n);
             s.host = "127.0.0.1";
             return true;
         }},
        {"--db", [&](const std::string& v) { return !(s.db = v).empty(); }},
        {"--db-pool",
         [&](const std::string& v) {
             const auto n = Integer(v, 1, 256);
             if (n) s.dbPool = static_cast<int>(*n);
             return n.has_value();
         }},
        {"--public-url",
         [&](const std::string& v) {
             s.server.publicUrl = v;
             return v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0;
         }},
        {"--trusted-proxy",
         [&](const std::string& v) {
             // Appends where other options overwrite, so every repetition adds one address.
             s.server.trustedProxies.push_back(v);
             return !v.empty();
         }},
        {"--files", [&](const std::string& v) { return !(s.server.files = v).empty(); }},
        {"--design", [&](const std::string& v) { return !(s.designFile = v).empty(); }},
        {"--ads", [&](const std::string& v) { return !(s.advertsFile = v).empty(); }},
        {"--latest", [&](const std::string& v) { return !(s.server.latestVersion = v).empty(); }},
        {"--minimum", [&](const std::string& v) { return !(s.server.minimumVersion = v).empty(); }},
        {"--game-token", [&](const std::string& v) { return (s.server.gameToken = v), true; }},
        {"--registration-code", [&](const std::string& v) { return (s.server.registrationCode = v), true; }},
        {"--operator-token", [&](const std::string& v) { return (s.server.operatorToken = v), true; }},
        {"--code-lifetime",
         [&](const std::string& v) {
             const auto n = Integer(v, 1, 365LL * 86400);
             if (n) s.server.codeSeconds = *n;
             return n.has_value();
         }},
        {"--code-tries",
         [&](const std::string& v) {
             const auto n = Integer(v, 1, 1000);
             if (n) s.server.codeTriesPerMinute = static_cast<int>(*n);
             return n.has_value();
         }},
        {"--header-timeout",
         [&](const std::string& v) {
             const auto n = Seconds(v);
             if (n) s.server.limits.headerSeconds = *n;
             return n.has_value();
         }},
        {"--body-timeout",
         [&](const std::string& v) {
             const auto n = Seconds(v);
             if (n) s.server.limits.bodySeconds = *n;
             return n.has_value();
         }},
        {"--idle-timeout",
         [&](const std::string& v) {
             const auto n = Seconds(v);
             if (n) s.server.limits.idleSeconds = *n;
             return n.has_value();
         }},
        {"--max-connections",
         [&](const std::string& v) {
             const auto n = Integer(v, 1, 900);
             if (n) s.server.limits.maxConnections = static_cast<int>(*n);
             return n.has_value();
         }},
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        // Answered as soon as it is reached, so later arguments go unchecked and --db is not
        // needed. An error in an earlier argument still comes first.
        if (name == "--help" || name == "-h") {
            line.exit = true;
            line.text = kUsage;
            return line;
        }
        if (name == "--version") {
            line.exit = true;
            line.text = std::string("zolan-backend ") + ZOLAN_VERSION + "\n";
            return line;
        }
        std::optional<std::string> value;
        if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            // Only the first equals sign separates, so "--fault=PATH=never" gives the name
            // "--fault" and the value "PATH=never". The value has to be taken before the name is
            // cut short.
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const auto option = options.find(name);
        // --fault is kept out of the table because its parser returns its own error text, where
        // the table's functions can only say yes or no.
        if (name != "--fault" && option == options.end()) return fail("unknown option " + name);
        if (!value) {
            if (i + 1 >= arguments.size()) return fail(name + " needs a value");
            // The next argument is taken as it stands, even if it looks like an option: "--db
            // --port" names a database "--port". Advancing i keeps it from being parsed again.
            value = arguments[++i];
        }
        if (name == "--fault") {
            if (auto error = s.server.faults.Add(*value)) return fail(*error);
            continue;
        }
        // The lookup is known to have succeeded here: unknown names have returned and --fault has
        // moved on to the next argument.
        if (!option->second(*value)) return fail("bad value for " + name + ": \"" + *value + "\"");
    }
    if (s.db.empty()) return fail("--db is needed");
    // Only a negative port counts as not given, because 0 is a valid request for a free one.
    if (s.port < 0) return fail("--listen or --port is needed");
    return line;
}

} // namespace backend
