#include "engine/platform/Assets.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>

namespace engine {
namespace {

// "ZPAK1", an entry count, then each entry's name length, name, size and bytes;
// numbers are 32-bit little-endian.
constexpr std::string_view kMagic{"ZPAK1\0\0\0", 8};

struct Mounted {
    Path root;
    std::map<std::string, std::string_view, std::less<>> files;
};

std::optional<Mounted>& TheMount()
{
    static std::optional<Mounted> mount;
    return mount;
}

void PutNumber(std::string& out, std::size_t n)
{
    for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFFu);
}

bool TakeNumber(std::string_view& in, std::size_t& n)
{
    if (in.size() < 4) return false;
    n = 0;
    for (int i = 0; i < 4; ++i) n |= static_cast<std::size_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    in.remove_prefix(4);
    return true;
}

bool TakeBytes(std::string_view& in, std::string_view& bytes)
{
    std::size_t n = 0;
    if (!TakeNumber(in, n) || n > in.size()) return false;
    bytes = in.substr(0, n);
    in.remove_prefix(n);
    return true;
}

// The name of file inside the mounted pack, when the pack stands for its folder.
std::optional<std::string> PackedName(const Mounted& mount, const Path& file)
{
    const auto relative = file.lexically_normal().lexically_relative(mount.root);
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    return relative.generic_string();
}

// The index: a first line naming the format, one name a line, then a closing line with the
// count, so a cut or hand-mangled index is told from a short one.
constexpr std::string_view kIndexHeader{"zolan content index 1"};
constexpr std::string_view kIndexEnd{"end "};

std::optional<std::string> ParseIndex(const std::string& text, std::vector<std::string>& names)
{
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kIndexHeader) return "its first line is not \"" + std::string(kIndexHeader) + "\"";
    while (std::getline(lines, line)) {
        if (line.starts_with(kIndexEnd)) {
            if (line.substr(kIndexEnd.size()) != std::to_string(names.size()))
                return "its end line counts " + line.substr(kIndexEnd.size()) + " files but it names " +
                       std::to_string(names.size());
            if (std::getline(lines, line)) return "it goes on past its end line";
            return std::nullopt;
        }
        const Path name(line);
        if (line.empty() || name.is_absolute() || name.lexically_normal().generic_string() != line || *name.begin() == "..")
            return "\"" + line + "\" is not a file name inside the content folder";
        names.push_back(line);
    }
    return "it stops before its end line";
}

} // namespace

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
    return SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
}

std::optional<std::string> Assets::Read(const Path& file)
{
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

bool Assets::CopyOut(const Path& file, const Path& to)
{
    const auto bytes = Read(file);
    return bytes && !bytes->empty() && Files::WriteData(to, *bytes);
}

std::optional<std::string> Assets::CheckIndex(const Path& root)
{
    const auto file = root / IndexName;
    const auto text = Read(file);
    if (!text) return "the content index " + file.string() + " is missing";
    std::vector<std::string> names;
    if (auto fault = ParseIndex(*text, names)) return "the content index " + file.string() + " is damaged: " + *fault;
    return std::nullopt;
}

std::vector<Path> Assets::List(const Path& folder)
{
    const Path wanted = (folder / "").lexically_normal().parent_path();
    Path root;
    std::vector<std::string> names;
    if (const auto& mount = TheMount(); mount && PackedName(*mount, wanted / IndexName)) {
        root = mount->root;
        for (const auto& entry : mount->files)
            if (entry.first != IndexName) names.push_back(entry.first);
    } else {
        for (Path at = wanted;; at = at.parent_path()) {
            if (const auto text = Read(at / IndexName)) {
                if (auto fault = ParseIndex(*text, names)) {
                    Log::Error("[Assets] the content index " + (at / IndexName).string() + " is damaged: " + *fault);
                    return {};
                }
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
    std::string inside = wanted.lexically_relative(root).generic_string();
    if (inside == ".") inside.clear();
    std::vector<Path> files;
    for (const std::string& name : names) {
        const auto slash = name.rfind('/');
        if (name.substr(0, slash == std::string::npos ? 0 : slash) == inside) files.push_back(root / name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string Assets::Index(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    std::string out = std::string(kIndexHeader) + "\n";
    for (const std::string& name : names) out += name + "\n";
    return out + std::string(kIndexEnd) + std::to_string(names.size()) + "\n";
}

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
