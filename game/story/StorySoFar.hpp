#pragma once

#include "game/story/StoryEvents.hpp"

#include <string>
#include <vector>

namespace engine {
class AnimatorControllerLibrary;
class SceneObject;
} // namespace engine
class SceneValues;

// The "story so far" panel: the conversations already played, read again a page at a time,
// newest page first, each page under the title of its chapter. Its button sits on the quests button, so it shows and hides with
// the house's header. Names scripts use: "StorySoFarButton", "StorySoFarPanel", "StorySoFarText", "StorySoFarChapter",
// "StorySoFarOlderButton", "StorySoFarNewerButton", "StorySoFarCloseButton".
namespace StorySoFar {

// Every dialogue line before the story's place (narrative, event), oldest first.
std::vector<const Dialogue*> LinesPlayed(const std::vector<NarrativeEvent>& narratives, int narrativeIndex, int eventIndex);

int PageCount(std::size_t lines, int perPage);
// Page 0 is the oldest; each line reads "name: words".
std::string PageText(const std::vector<const Dialogue*>& lines, int page, int perPage);

// A page of one chapter: the chapter's title (empty when the story names none) and its lines.
struct Page {
    std::string title;
    std::vector<const Dialogue*> lines;
};
// The lines played so far, a chapter's lines never sharing a page with another's; oldest
// first, and one empty page when nothing was said yet.
std::vector<Page> Pages(const std::vector<NarrativeEvent>& narratives, const std::vector<StoryChapter>& chapters,
                        int narrativeIndex, int eventIndex, int perPage);

void Build(engine::SceneObject& canvas, engine::SceneObject& questsButton, const SceneValues& values,
           const engine::AnimatorControllerLibrary* animations);

} // namespace StorySoFar
