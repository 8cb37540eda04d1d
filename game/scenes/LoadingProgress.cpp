#include "game/scenes/LoadingProgress.hpp"

#include "engine/scene/World.hpp"
#include "engine/ui/Image.hpp"

void LoadingProgress::Start() { _load = GetWorld().LoadSceneAsync(sceneIndex); }

// The load reaches 0.9 before the scene switches; the bar shows that as full.
void LoadingProgress::Update()
{
    if (bar && _load) bar->fillAmount = std::min(1.0f, _load->progress / 0.9f);
}
