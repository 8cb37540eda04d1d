#pragma once

#include "engine/scene/Component.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class TextBox;
}

// A typewriter: reveals FullTxt letter by letter into a text box, waiting TimeDelayFill
// seconds after each letter but not after a space. A second reveal starts again from an
// empty text rather than appending to what the first one showed.
class ScrFillConvert : public engine::Component {
public:
    engine::TextBox* text = nullptr;
    bool SetStart = false;
    std::string FullTxt = "Welcome";
    std::string NowTxt;
    float TimeDelayFill = 0.5f;
    // For plain text boxes: each step is shaped and split into lines of this many words
    // (0: the box shapes right-to-left text itself).
    int wordsNumInRow = 0;
    std::vector<std::function<void()>> Finish;

    void Start() override;
    void PlayChangeTxt();
    // Reveals a new text from its start.
    void PlayChangeTxt(std::string fullText);

private:
    engine::Routine Reveal();

    engine::RoutineHandle _reveal;
};
