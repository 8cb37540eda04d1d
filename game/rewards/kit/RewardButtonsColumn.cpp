#include "game/rewards/kit/RewardButtonsColumn.hpp"

#include "game/shell/GameManager.hpp"

#include "engine/scene/SceneObject.hpp"

void RewardButtonsColumn::Update()
{
    const GameManager* game = GameManager::Instance();
    if (!column || !game) return;
    const bool held = game->gameStatus == GameStatus::Story;
    if (column->ActiveSelf() == held) column->SetActive(!held);
}
