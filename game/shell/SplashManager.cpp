/*
 * Waits kSeconds in a routine begun by Start, then loads kMainScene.
 */
#include "game/shell/SplashManager.hpp"

#include "engine/scene/World.hpp"

void SplashManager::Start()
{
    StartRoutine(LoadMainScene());
}

engine::Routine SplashManager::LoadMainScene()
{
    co_await engine::WaitSeconds(kSeconds);
    GetWorld().LoadScene(kMainScene);
}
