#pragma once

#include "game/common/Singleton.hpp"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Button;
class SceneObject;
class TextBox;
} // namespace engine

// A card with a question, one line for a code of a fixed length and two buttons. While it
// is open it takes what the keyboard types (a phone then shows its keyboard); `accept`
// decides what each typed character becomes, or refuses it.
class CodeEntryPanel : public ZelvoTool::Helper::Singleton<CodeEntryPanel> {
public:
    using Accept = std::function<std::optional<char32_t>(char32_t)>;
    using Submit = std::function<void(const std::string&)>;

    struct Captions {
        std::string submit, cancel;
    };
    // Builds the panel, hidden, on its own canvas above the settings panel.
    static CodeEntryPanel& Build(engine::World& world, const Captions& captions);

    engine::SceneObject* panel = nullptr;
    engine::TextBox* title_txt = nullptr;
    engine::TextBox* field_txt = nullptr;
    engine::Button* submit_btn = nullptr; // taken only once the code is whole
    engine::Button* cancel_btn = nullptr;

    // Opens empty. Submit hides the panel and hands over the code; cancel just hides it.
    // group: letters shown together, with a space between groups (0: a space between all).
    void Show(const std::string& title, int length, Accept accept, Submit submit, int group = 0);
    void Hide();
    bool IsShown() const;
    const std::u32string& Typed() const { return _typed; }

    void Update() override;

protected:
    void OnDestroyed() override;

private:
    void ShowField();

    std::u32string _typed;
    std::size_t _length = 0;
    std::size_t _group = 0;
    Accept _accept;
    Submit _submit;
    bool _wantsText = false;
};
