/*
 * Builds the story characters under the house object and hands back the manager that drives them.
 * Install reads the scene values, puts the character data and the manager on one shared object,
 * then walks the character names and calls BuildCharacter for each name the data knows. Each build
 * makes a small object tree of figure, cloud and puff, and wires its parts into a movement
 * controller. The manager gets a pointer to each controller, so its list holds just the characters
 * that were found.
 */
#include "game/story/CharacterScene.hpp"

#include "game/characters/CharactersData.hpp"
#include "game/story/CharacterMovementController.hpp"
#include "game/story/CharacterMovementManager.hpp"
#include "game/ui/SceneValues.hpp"

#include "engine/draw/CharacterView.hpp"
#include "engine/draw/ParticleBurst.hpp"
#include "engine/draw/SpriteDrawer.hpp"
#include "engine/draw/WorldText.hpp"
#include "engine/platform/App.hpp"
#include "engine/scene/World.hpp"

using namespace engine;

namespace CharacterScene {
namespace {

SceneObject& Child(SceneObject& parent, const char* name, Vec2 position)
{
    auto& object = parent.GetWorld().CreateObject(name, &parent);
    object.GetTransform().localPosition = {position, 0};
    return object;
}

// Speed and lifetime are each stored as one vector whose x is the minimum and y the maximum. Sizes
// follow the figure: at height 4.2 the burst sits at 1.89 and emits within a radius of 0.84.
ParticleBurst& Puff(SceneObject& parent, const SceneValues& v, float height)
{
    auto& burst = Child(parent, "Puff", {0, height * 0.45f}).AddComponent<ParticleBurst>();
    const Color colour = v.Colour("/puff/color", Color::White());
    burst.burstCount = static_cast<int>(v.Number("/puff/count", 26));
    const Vec2 speed = v.Vector("/puff/speed", {1.2f, 2.6f});
    const Vec2 lifetime = v.Vector("/puff/lifetime", {0.35f, 0.7f});
    burst.speedMin = speed.x;
    burst.speedMax = speed.y;
    burst.lifetimeMin = lifetime.x;
    burst.lifetimeMax = lifetime.y;
    burst.emitRadius = height * 0.2f;
    burst.startSize = v.Number("/puff/size", 0.7f);
    burst.endSize = burst.startSize * 0.3f;
    burst.startColor = colour;
    // The end colour is the start colour at alpha 0, so particles fade out without changing hue.
    burst.endColor = colour.WithAlpha(0);
    return burst;
}

CharacterMovementController& BuildCharacter(SceneObject& house, const CharactersData::CharacterData& data,
                                            SpecialData::CharacterName name, const SceneValues& v)
{
    auto& root = Child(house, data.characterName.c_str(), {0, 0});
    // Wired while inactive: the controller's first run places and shows it.
    root.SetActive(false);
    const float height = v.Number("/heightInHouse", 4.2f);
    auto& figure = Child(root, "Figure", {0, 0});
    auto& view = figure.AddComponent<CharacterView>();
    view.look = data.look;
    view.height = height;

    // The offset grows with the character's stature: with the fallback values, stature 0.5 puts
    // the cloud at (1.15, 2.8).
    auto& cloud = Child(root, "ThinkingCloud", v.Vector("/cloud/position", {2.3f, 5.6f}) * data.look.stature);
    cloud.AddComponent<SpriteDrawer>(v.Text("/cloud/sprite", "thinking_cloud"));
    const Vec2 content = v.Vector("/cloud/contentOffset", {0.1f, 0.35f});
    auto& picture = Child(cloud, "Picture", content).AddComponent<SpriteDrawer>();
    auto& text = Child(cloud, "Text", content).AddComponent<WorldText>();
    text.style.align = TextAlign::Center;
    text.fontSize = v.Number("/cloud/textSize", 0.42f);
    text.maxWidth = v.Number("/cloud/textWidth", 3.0f);
    text.color = v.Colour("/cloud/textColor", {90, 58, 34, 255});

    auto& controller = root.AddComponent<CharacterMovementController>();
    controller._characterName = name;
    controller._figure = &figure;
    controller._skeletonAnimation = &view;
    controller._puffEffect = &Puff(root, v, height);
    controller._thinkingCloud = &cloud;
    controller._spriteInCloud = &picture;
    controller._textInCloud = &text;
    root.SetActive(true);
    return controller;
}

} // namespace

CharacterMovementManager& Install(SceneObject& house)
{
    const SceneValues v = SceneValues::Load(App::StreamingAssetsPath() / "scenes" / "story-characters.json");
    auto& characters = house.GetWorld().CreateObject("Characters", &house);
    // The loop below looks names up in this component, so its list has to be filled before the
    // loop starts; CharactersData::OnAwake does that.
    auto& data = characters.AddComponent<CharactersData>();
    auto& manager = characters.AddComponent<CharacterMovementManager>();
    // Starts at 1, so the enum's value 0 gets no character. A name without data is passed over and
    // has no controller.
    for (int value = 1; value < static_cast<int>(SpecialData::CharacterCount); ++value) {
        const auto name = static_cast<SpecialData::CharacterName>(value);
        if (const auto* character = data.Find(name))
            manager._movementControllers.push_back(&BuildCharacter(characters, *character, name, v));
    }
    return manager;
}

} // namespace CharacterScene
