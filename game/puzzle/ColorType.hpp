#pragma once

// The colour a judged word shows on the drawn line and the selected-word display.
enum class ColorType { True = 0, False = 1, Repetitive = 2, Normal = 3, Extra = 4 };
