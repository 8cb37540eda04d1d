// Any bytes as the settings file: values or a message, never a crash, and the message never
// repeats the file's text (a broken file may hold secrets).

#include "tests/fuzz/FuzzInput.hpp"

#include "engine/settings/Settings.hpp"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Settings settings({"game_token"});
    const auto error = settings.LoadText(text, "settings.json");
    if (error && text.size() >= 8 && text.find('"') != std::string::npos)
        fuzz::Require(error->find(text) == std::string::npos, "the message repeats the file");
    engine::Log::ClearSecrets();
    return 0;
}
