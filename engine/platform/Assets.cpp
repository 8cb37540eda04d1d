/*
 * Serves content files by name, either through SDL or from one mounted pack held in memory, and
 * writes and checks the text index that says which files exist. Reads go through Packed first:
 * when the mount covers the path, its answer is final, and otherwise SDL opens the file. The mount
 * is a single shared static, replaced by Mount and cleared by Unmount, and its table points into
 * the caller's pack bytes. Index and Pack produce the two formats that ParseIndex and Mount take
 * apart, so each pair has to change together.
 */
#include "engine/platform/Assets.hpp"

#include "engine/core/Log.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>

namespace engine {
namespace {

// "ZPAK1", an entry count, then each entry's name length, name, size and bytes;
// numbers are 32-bit little-endian.
constexpr std::string_view kMagic{"ZPAK1\0\0\0", 8};

// The names are owned copies, but the values are views into the pack handed to Mount.
struct Mounted {
    Path root;
    std::map<std::string, std::string_view, std::less<>> files;
};

std::optional<Mounted>& TheMount()
{
    static std::optional<Mounted> mount;
    return mount;
}

// Lowest byte first: 258 goes out as 02 01 00 00.
void PutNumber(std::string& out, std::size_t n)
{
    for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFFu);
}

bool TakeNumber(std::string_view& in, std::size_t& n)
{
    if (in.size() < 4) return false;
    n = 0;
    // The step through unsigned char keeps a byte of 0x80 or more from being sign-extended over
    // the higher bits.
    for (int i = 0; i < 4; ++i) n |= static_cast<std::size_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    in.remove_prefix(4);
    return true;
}

bool TakeBytes(std::string_view& in, std::string_view& bytes)
{
    std::size_t n = 0;
    // TakeNumber has already removed the length, so n is compared with what really follows it, and
    // a length running past the end is refused.
    if (!TakeNumber(in, n) || n > in.size()) return false;
    bytes = in.substr(0, n);
    in.remove_prefix(n);
    return true;
}

// The name of file inside the mounted pack, when the pack stands for its folder.
std::optional<std::string> PackedName(const Mounted& mount, const Path& file)
{
    // Both paths are compared as text, without touching the disk. With the root content,
    // content/a/../b.png becomes b.png, while other/b.png begins with .. and is outside the mount.
    const auto relative = file.lexically_normal().lexically_relative(mount.root);
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    return relative.generic_string();
}

// The index: a first line naming the format, one file a line ("<crc32, 8 hex digits>
// <size> <name>"), then a closing line with the count, so a cut or hand-mangled index is
// told from a short one.
constexpr std::string_view kIndexHeader{"zolan content index 2"};
// An entry line begins with hex digits and n is not one, so a valid entry can't be mistaken for
// the end line.
constexpr std::string_view kIndexEnd{"end "};

struct Indexed {
    std::string name;
    std::uintmax_t size = 0;
    std::uint32_t crc = 0;
};

// zlib takes its length as a uInt, so long input is fed in pieces of at most 1 GiB; carrying crc
// along gives the same result as one pass.
std::uint32_t Crc32(std::string_view bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    while (!bytes.empty()) {
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(bytes.size(), 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), chunk);
        bytes.remove_prefix(chunk);
    }
    return static_cast<std::uint32_t>(crc);
}

std::string Hex(std::uint32_t crc)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(crc));
    return text;
}

// A number as the index writes it: decimal digits, no sign, no leading zero.
std::optional<std::uintmax_t> Decimal(std::string_view text)
{
    // Fifteen digits stay far below the 64-bit limit, so the sum below cannot overflow. A lone 0
    // passes, 007 does not.
    if (text.empty() || text.size() > 15 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    std::uintmax_t n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<std::uintmax_t>(c - '0');
    }
    return n;
}

// Returns the fault, or nothing when entry was filled. In "0a1b2c3d 12 ui/a b.png" the second
// space is at 11, so the size is the text from 9 to 10 and the name is the rest, spaces included.
std::optional<std::string> ParseLine(const std::string& line, Indexed& entry)
{
    const auto space = line.find(' ', 9);
    const auto hex = std::string_view(line).substr(0, 8);
    // The digits are checked before std::stoul sees them, since it throws on text that is no
    // number and would accept signs and capitals.
    const auto crc = hex.size() == 8 && line.size() > 8 && line[8] == ' ' &&
                             hex.find_first_not_of("0123456789abcdef") == std::string_view::npos
                         ? std::optional(static_cast<std::uint32_t>(std::stoul(std::string(hex), nullptr, 16)))
                         : std::nullopt;
    const auto size = crc && space != std::string::npos ? Decimal(std::string_view(line).substr(9, space - 9)) : std::nullopt;
    if (!size) return "\"" + line + "\" is not \"<checksum> <size> <name>\"";
    entry = {line.substr(space + 1), *size, *crc};
    const Path name(entry.name);
    // A name must already be in normal form, which rules out ./a and a//b. A leading .. survives
    // normalising, so it needs its own test, and the empty test comes first because begin() of an
    // empty path must not be dereferenced.
    if (entry.name.empty() || name.is_absolute() || name.lexically_normal().generic_string() != entry.name ||
        *name.begin() == "..")
        return "\"" + entry.name + "\" is not a file name inside the content folder";
    return std::nullopt;
}

// Entries are appended as lines are read, so after a fault the vector may hold the ones before it;
// callers drop them.
std::optional<std::string> ParseIndex(const std::string& text, std::vector<Indexed>& entries)
{
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kIndexHeader) return "its first line is not \"" + std::string(kIndexHeader) + "\"";
    while (std::getline(lines, line)) {
        if (line.starts_with(kIndexEnd)) {
            // Compared as text, so with three entries "end 3" passes and "end 03" does not.
            if (line.substr(kIndexEnd.size()) != std::to_string(entries.size()))
                return "its end line counts " + line.substr(kIndexEnd.size()) + " files but it names " +
                       std::to_string(entries.size());
            if (std::getline(lines, line)) return "it goes on past its end line";
            return std::nullopt;
        }
        Indexed entry;
        if (auto fault = ParseLine(line, entry)) return fault;
        entries.push_back(std::move(entry));
    }
    return "it stops before its end line";
}

} // namespace

// The table is built aside and stored as the last step, so a refused pack leaves an earlier mount
// as it was.
std::optional<std::string> Assets::Mount(const Path& root, std::string_view pack)
{
    Mounted mount{root.lexically_normal(), {}};
    if (!pack.starts_with(kMagic)) return "not a content pack";
    pack.remove_prefix(kMagic.size());
    std::size_t count = 0;
    if (!TakeNumber(pack, count)) return "the pack ends early";
    for (std::size_t i = 0; i < count; ++i) {
        std::string_view name, bytes;
        if (!TakeBytes(pack, name) || !TakeBytes(pack, bytes)) return "the pack ends early";
        // emplace keeps the first of two entries with the same name.
        mount.files.emplace(std::string(name), bytes);
    }
    if (!pack.empty()) return "the pack has bytes past its last file";
    TheMount() = std::move(mount);
    return std::nullopt;
}

void Assets::Unmount()
{
    TheMount().reset();
}

// Whether the mounted pack answers for file, and then its bytes (nothing when missing).
static bool Packed(const Path& file, std::optional<std::string_view>& bytes)
{
    // False sends the caller to SDL. True with empty bytes means the pack covers this path but
    // lacks the file, and there is no falling back to the disk.
    const auto& mount = TheMount();
    if (!mount) return false;
    const auto name = PackedName(*mount, file);
    if (!name) return false;
    const auto it = mount->files.find(*name);
    bytes = it == mount->files.end() ? std::nullopt : std::optional(it->second);
    return true;
}

SDL_RWops* Assets::Open(const Path& file)
{
    std::optional<std::string_view> bytes;
    if (!Packed(file, bytes)) return SDL_RWFromFile(file.string().c_str(), "rb");
    // SDL has no stream over nothing: an empty file opens as none.
    if (!bytes || bytes->empty()) return nullptr;
    // The stream reads the pack's memory directly, so the pack must also outlive the stream.
    return SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
}

std::optional<std::string> Assets::Read(const Path& file)
{
    // Asks the pack directly instead of going through Open, which would turn an empty packed file
    // into a missing one.
    if (std::optional<std::string_view> bytes; Packed(file, bytes))
        return bytes ? std::optional(std::string(*bytes)) : std::nullopt;
    SDL_RWops* stream = Open(file);
    if (!stream) return std::nullopt;
    std::string bytes;
    char buffer[16384];
    for (std::size_t got; (got = SDL_RWread(stream, buffer, 1, sizeof buffer)) > 0;) bytes.append(buffer, got);
    SDL_RWclose(stream);
    return bytes;
}

bool Assets::Has(const Path& file)
{
    if (std::optional<std::string_view> bytes; Packed(file, bytes)) return bytes.has_value();
    SDL_RWops* stream = Open(file);
    if (stream) SDL_RWclose(stream);
    return stream != nullptr;
}

// A missing or empty source gives false before anything is written at the target.
bool Assets::CopyOut(const Path& file, const Path& to)
{
    const auto bytes = Read(file);
    return bytes && !bytes->empty() && Files::WriteData(to, *bytes);
}

// A bad index ends the check at once, but faults in the files are gathered, so one run names them
// all. Size is tested before checksum, so a cut file is reported by its lengths.
std::optional<std::string> Assets::CheckIndex(const Path& root)
{
    const auto file = root / IndexName;
    const auto text = Read(file);
    if (!text) return "the content index " + file.string() + " is missing";
    std::vector<Indexed> entries;
    if (auto fault = ParseIndex(*text, entries)) return "the content index " + file.string() + " is damaged: " + *fault;
    std::string faults;
    for (const Indexed& entry : entries) {
        const auto bytes = Read(root / entry.name);
        std::string fault;
        if (!bytes)
            fault = "is missing";
        else if (bytes->size() != entry.size)
            fault = "is " + std::to_string(bytes->size()) + " bytes where the content index says " + std::to_string(entry.size);
        else if (const auto crc = Crc32(*bytes); crc != entry.crc)
            fault = "has the checksum " + Hex(crc) + " where the content index says " + Hex(entry.crc);
        if (!fault.empty()) faults += (faults.empty() ? "" : "; ") + entry.name + " " + fault;
    }
    if (faults.empty()) return std::nullopt;
    return "the content folder " + root.string() + " is damaged: " + faults;
}

std::vector<Path> Assets::List(const Path& folder)
{
    // Appending an empty name adds a trailing slash that parent_path then drops, so content/ui and
    // content/ui/ give the same folder.
    const Path wanted = (folder / "").lexically_normal().parent_path();
    Path root;
    std::vector<std::string> names;
    std::vector<Indexed> entries;
    if (const auto& mount = TheMount(); mount && PackedName(*mount, wanted / IndexName)) {
        root = mount->root;
        for (const auto& entry : mount->files)
            if (entry.first != IndexName) names.push_back(entry.first);
    } else {
        // Climbs towards the top until an index turns up: content/ui is tried, then content, then
        // the empty path. A damaged index ends the search instead of letting one higher up answer.
        for (Path at = wanted;; at = at.parent_path()) {
            if (const auto text = Read(at / IndexName)) {
                if (auto fault = ParseIndex(*text, entries)) {
                    Log::Error("[Assets] the content index " + (at / IndexName).string() + " is damaged: " + *fault);
                    return {};
                }
                for (Indexed& entry : entries) names.push_back(std::move(entry.name));
                root = at;
                break;
            }
            if (at.empty() || at == at.parent_path()) {
                Log::Error("[Assets] no content index (" + std::string(IndexName) + ") in " + wanted.string() +
                           " or a folder above it");
                return {};
            }
        }
    }
    // A folder relative to itself is a dot, while names at the top have an empty folder part, so
    // the dot is cleared to match.
    std::string inside = wanted.lexically_relative(root).generic_string();
    if (inside == ".") inside.clear();
    std::vector<Path> files;
    for (const std::string& name : names) {
        const auto slash = name.rfind('/');
        // For content/ui, inside is ui: ui/a.png matches, ui/icons/b.png has the folder part
        // ui/icons and is left out.
        if (name.substr(0, slash == std::string::npos ? 0 : slash) == inside) files.push_back(root / name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string Assets::Index(const std::vector<Entry>& files)
{
    std::vector<const Entry*> sorted;
    for (const Entry& file : files) sorted.push_back(&file);
    // Sorting by name makes the text independent of the order in which distinct files are passed;
    // pointers avoid copying their bytes.
    std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) { return a->first < b->first; });
    std::string out = std::string(kIndexHeader) + "\n";
    for (const Entry* file : sorted)
        out += Hex(Crc32(file->second)) + " " + std::to_string(file->second.size()) + " " + file->first + "\n";
    return out + std::string(kIndexEnd) + std::to_string(files.size()) + "\n";
}

// Lengths precede the data they measure, as TakeBytes expects. One file a holding hi takes 8 + 4 +
// 4 + 1 + 4 + 2 = 23 bytes.
std::string Assets::Pack(const std::vector<Entry>& entries)
{
    std::string out(kMagic);
    PutNumber(out, entries.size());
    for (const auto& [name, bytes] : entries) {
        PutNumber(out, name.size());
        out += name;
        PutNumber(out, bytes.size());
        out += bytes;
    }
    return out;
}

} // namespace engine
