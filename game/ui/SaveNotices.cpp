/*
 * Retries unsaved preferences at an interval and turns pending save notices into toasts.
 */
#include "game/ui/SaveNotices.hpp"

#include "game/ui/ShowMessagesManager.hpp"

#include "engine/platform/Preferences.hpp"
#include "engine/scene/World.hpp"

using engine::Preferences;

void SaveNotices::Update()
{
    if (Preferences::HasUnsavedChanges()) {
        // Unscaled time keeps the retries going when the game's clock is slowed or paused.
        _sinceRetry += GetWorld().GetClock().UnscaledDeltaTime();
        if (_sinceRetry >= retrySeconds) {
            _sinceRetry = 0;
            Preferences::Flush();
        }
    }
    // A notice waits in the store until there is somewhere to show it.
    auto* toasts = ShowMessagesManager::Instance();
    if (!toasts) return;
    // Taking a notice removes it, so the loop drains all that are pending in one update.
    while (const auto notice = Preferences::TakeNotice()) {
        const std::string& text = *notice == Preferences::Notice::CannotSave ? cannotSaveText : startedAfreshText;
        toasts->ShowMessage(text, -1, true, 4, false, false);
    }
}
