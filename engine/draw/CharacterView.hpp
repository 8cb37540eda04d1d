#pragma once

#include "engine/draw/CharacterFigure.hpp"
#include "engine/draw/CharacterPoseCache.hpp"
#include "engine/draw/Drawer.hpp"

#include <deque>
#include <functional>
#include <string>

namespace engine {

// A story character drawn as a simple figure playing named animations
// ("normal-idle", "walk", "run", "happy-idle", "surprised", "angry", "sad",
// "talk", and the dialogue moods "surprise-idle", "angry-idle", "sad-idle").
// Its feet stand on the object's position. In screen space it stands on the
// pivot of its UiRect and its height is in canvas units. What it draws depends
// only on its look, the animation's name, the frame and the blink.
class CharacterView : public Drawer {
public:
    CharacterLook look;
    float height = 1.6f; // world units (canvas units in screen space)
    DrawSpace space = DrawSpace::World;
    float timeScale = 1.0f;
    // Runs when an animation played without looping reaches its end.
    std::function<void(const std::string& name)> onEnd;

    // Starts the animation at once and forgets the queue. An unknown name is
    // logged (once per name) and the current animation goes on; returns false.
    bool SetAnimation(const std::string& name, bool loop = true);
    // Plays the animation after the current one (and whatever is queued) ends,
    // after delay more seconds; a looping one ends at the end of its cycle.
    bool AddAnimation(const std::string& name, bool loop, float delay = 0);
    const std::string& AnimationName() const { return _name; }
    bool IsLooping() const { return _loop; }
    float AnimationTime() const { return _time; }
    static bool HasAnimation(const std::string& name);

    // The frame of the animation shown now, and its pose.
    int CurrentFrame() const;
    CharacterPose CurrentPose() const;
    bool IsBlinking() const;
    // Moves the animation on by dt seconds of game time (before timeScale).
    void Advance(float dt);

    void Update() override;
    // A figure put away (a dialogue's, once it ends) keeps no poses.
    void OnDisable() override { _poses.Clear(); }
    std::size_t KeptPoseBytes() const { return _poses.KeptBytes(); }
    DrawSpace Space() const override { return space; }
    void Draw(const DrawContext& context) override;

private:
    struct Queued {
        std::string name;
        bool loop;
        float delay;
    };

    bool Known(const std::string& name) const;
    // Switches to the animation now (Start is the component's first-frame hook).
    void Begin(const std::string& name, bool loop);
    // Fixes the animation time at which the head of the queue starts.
    void PlanNext();

    std::string _name = "normal-idle";
    bool _loop = true;
    float _time = 0;
    bool _ended = false;
    float _clock = 0; // for blinking, independent of the animation
    std::deque<Queued> _queue;
    float _nextAt = 0;
    CharacterPoseCache _poses;
};

} // namespace engine
