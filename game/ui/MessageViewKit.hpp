#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"

#include <string>

namespace engine {
class Animator;
class Button;
class Image;
class SceneObject;
class TextBox;
} // namespace engine

// The building blocks the message views share, so every panel of the game has the same
// warm look: cream cards with soft shadows, glossy candy buttons, round close buttons.
namespace MessageViewKit {

constexpr engine::Color kInk{110, 62, 32, 255}; // brown text on cream
constexpr engine::Color kTitleInk{176, 82, 34, 255};
constexpr engine::Color kGreenTop{134, 214, 96, 255};
constexpr engine::Color kGreenBottom{62, 162, 58, 255};
constexpr engine::Color kBlueTop{104, 182, 255, 255};
constexpr engine::Color kBlueBottom{50, 112, 222, 255};
constexpr engine::Color kRedTop{255, 130, 112, 255};
constexpr engine::Color kRedBottom{214, 66, 58, 255};

// A child with a UiRect at an anchored position, anchored to the parent's centre.
engine::SceneObject& Element(engine::SceneObject& parent, const char* name, engine::Vec2 position, engine::Vec2 size);
// A full-parent dark veil that takes the pointer, so nothing under a modal panel is touched.
engine::Image& Veil(engine::SceneObject& parent, const char* name, engine::Color color);
// A cream rounded card with a soft shadow.
engine::Image& Card(engine::SceneObject& object, float radius);
// The orange ribbon a card's title sits on, across the card's top; returns the title text.
engine::TextBox& TitleRibbon(engine::SceneObject& card, engine::Vec2 position, std::string title, int pixels);
// Centred right-to-left text filling the object's rect, shrinking to fit.
engine::TextBox& Label(engine::SceneObject& parent, const char* name, engine::Vec2 position, engine::Vec2 size, std::string text,
                       int pixels, engine::Color color);
// A glossy rounded button with a white caption (its TextBox is the child "Text").
engine::Button& CandyButton(engine::SceneObject& parent, const char* name, engine::Vec2 position, engine::Vec2 size,
                            engine::Color top, engine::Color bottom, std::string caption);
// A round red button with a white cross: the way out of a panel.
engine::Button& CloseButton(engine::SceneObject& parent, const char* name, engine::Vec2 position, float diameter);
// A hidden panel would still take the pointer: its object goes inactive once the panel's
// animation reaches "Hidden". Show and hide it with ShowPanel.
void DeactivateWhenHidden(engine::Animator& panel);
void ShowPanel(engine::Animator& panel, bool show);
// The caption of a CandyButton.
engine::TextBox* Caption(engine::Button& button);

} // namespace MessageViewKit
