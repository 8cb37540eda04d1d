#include "game/rewards/kit/RewardButtonsColumn.hpp"

#include "game/shell/GameManager.hpp"

#include "engine/scene/SceneObject.hpp"

void RewardButtonsColumn::Update()
{
    const GameManager* game = GameManager::Instance();
    if (!column || !game) return;
    // The first-run tutorial comes first too: its hand is never covered by a reward panel.
    const bool held = game->gameStatus == GameStatus::Story || game->isInTutorial;
    if (column->ActiveSelf() == held) column->SetActive(!held);
}
