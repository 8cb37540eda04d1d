/*
 * Tracks the order in which panels open and sends each back press to a single receiver. Update
 * refreshes that order on every call, then tries the receivers from the top down and returns at
 * the first that takes the key.
 */
#include "game/shell/BackKey.hpp"

#include "game/shell/GameManager.hpp"
#include "game/ui/CodeEntryPanel.hpp"
#include "game/ui/MessageBoxManager.hpp"
#include "game/ui/SettingsPanel.hpp"

#include "engine/input/Input.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"

#include <algorithm>

// Which panels are open, and in what order they opened.
void BackKey::FollowPanels()
{
    // Panels found newly open in the same pass are ranked by their place in the list. The order
    // stores indices, so panels must not be rearranged while any is open.
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const bool open = panels[i].isOpen && panels[i].isOpen();
        const auto at = std::find(_openOrder.begin(), _openOrder.end(), i);
        if (open && at == _openOrder.end()) _openOrder.push_back(i);
        if (!open && at != _openOrder.end()) _openOrder.erase(at);
    }
}

void BackKey::Update()
{
    FollowPanels();
    if (!engine::Input::GetBackDown()) return;
    if (auto* box = MessageBoxManager::Instance(); box && box->IsShown()) {
        // A box without an active back button stays up, yet still uses up the key so nothing
        // beneath it reacts.
        if (box->BackButton().Object().ActiveInHierarchy()) box->HideMessageBox();
        return;
    }
    if (auto* entry = CodeEntryPanel::Instance(); entry && entry->IsShown()) {
        entry->Hide();
        return;
    }
    if (auto* settings = SettingsPanel::Instance(); settings && settings->IsShown()) {
        settings->Hide();
        return;
    }
    if (!_openOrder.empty()) {
        const Panel& top = panels[_openOrder.back()];
        if (top.close) top.close();
        // Drops the closed panel at once instead of at the next Update. If isOpen still reports
        // true, it stays on top.
        FollowPanels();
        return;
    }
    if (const auto* game = GameManager::Instance(); game && !game->canClickButtons) return;
    engine::SceneObject* back = GetWorld().FindObject("BackButton");
    if (!back || !back->ActiveInHierarchy()) return;
    // Goes through the on-screen button, so a hidden or disabled button disables the key too.
    if (auto* button = back->GetComponent<engine::Button>(); button && button->interactable) button->Click();
}

std::vector<std::string> BackKey::OpenPanels() const
{
    std::vector<std::string> names;
    // Asks isOpen again because a panel may have closed since the last Update.
    for (const std::size_t i : _openOrder)
        if (panels[i].isOpen && panels[i].isOpen()) names.push_back(panels[i].name);
    return names;
}
