#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <string>
#include <vector>

namespace engine {
class AnimatorControllerLibrary;
class SceneObject;
class UiRect;
} // namespace engine

class Message;

// Toasts: short texts that slide into one of a few slots and hide themselves. Items
// come from a fixed pool; with every slot or item taken a toast is dropped.
class ShowMessagesManager : public engine::Component {
public:
    // Where the toasts sit on the canvas: slot centres and the resting place they slide
    // from, in canvas units below the top edge's centre.
    struct Layout {
        std::vector<engine::Vec2> slots{{0, -520}, {0, -660}};
        engine::Vec2 rest{0, -380};
        int poolSize = 3;
    };

    // The stored instance, else the first one in the running world.
    static ShowMessagesManager* Instance();

    // Builds the slots and the pool of hidden toasts under the canvas, with the manager.
    static ShowMessagesManager& Build(engine::SceneObject& canvas, const engine::AnimatorControllerLibrary* animations,
                                      const Layout& layout);
    static ShowMessagesManager& Build(engine::SceneObject& canvas, const engine::AnimatorControllerLibrary* animations)
    {
        return Build(canvas, animations, Layout{});
    }

    // The next free slot for toasts placed automatically.
    int positionIndex = 0;

    // idexOfPlace -1 takes the next free slot; any other index places the toast there
    // without counting it.
    void ShowMessage(const std::string& message, int idexOfPlace, bool hideMessagesAfterShowing, float delayforHidingMessage,
                     bool isHaveForceShow, bool isHaveForceHide);
    void HideAllMessages();
    void ForceHideAllMessages();

    const std::vector<Message*>& Messages() const { return _messages; }
    const std::vector<engine::UiRect*>& Positions() const { return _positions; }

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<Message*> _messages;
    std::vector<engine::UiRect*> _positions;
    static inline ShowMessagesManager* _instance = nullptr;
};
