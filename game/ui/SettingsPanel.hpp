#pragma once

#include "game/common/Singleton.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Button;
class SceneObject;
class TextBox;
} // namespace engine

// The settings panel of the story half: a card of rows, each a label with a switch or a
// button. The game adds its rows (music, sounds, larger text); a feature adds one more
// with AddSwitch or AddAction, and the card grows to hold it.
class SettingsPanel : public ZelvoTool::Helper::Singleton<SettingsPanel> {
public:
    engine::Animator* panel = nullptr;   // boolean "IsShow"
    engine::SceneObject* card = nullptr; // the rows go on it, top to bottom
    std::function<void(bool)> setCanClickButtons;
    std::string onText, offText; // a switch's two captions
    float rowHeight = 170;
    float topSpace = 200; // the card's title above the first row
    float bottomSpace = 70;

    // A row whose button shows onText or offText from isOn() and runs flip when pressed.
    void AddSwitch(const std::string& name, const std::string& label, std::function<bool()> isOn, std::function<void()> flip);
    // A row whose button, captioned caption, runs run.
    void AddAction(const std::string& name, const std::string& label, const std::string& caption, std::function<void()> run);

    void Show();
    void Hide();
    bool IsShown() const;
    // Shows every switch's state.
    void Refresh();
    int RowCount() const { return static_cast<int>(_rows.size()); }

private:
    struct Row {
        engine::Button* button = nullptr;
        std::function<bool()> isOn; // empty for an action row
    };
    engine::Button& AddRow(const std::string& name, const std::string& label, const std::string& caption);

    std::vector<Row> _rows;
};
