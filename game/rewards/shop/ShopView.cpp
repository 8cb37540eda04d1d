/*
 * Builds the shop under the Story object from three building looks, a salesman and a coin pile,
 * and hands their pointers to a StoreManager on the shop itself. Nothing is shown or hidden here:
 * StoreManager::ManageSceneUI does that from the level reached, so it has to run after this.
 */
#include "game/rewards/shop/ShopView.hpp"

#include "game/rewards/kit/RewardArt.hpp"
#include "game/rewards/shop/StoreManager.hpp"
#include "game/ui/SceneValues.hpp"

#include "engine/draw/SpriteDrawer.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/touch/BoxArea.hpp"

using namespace engine;

namespace RewardViews {

void BuildShop(World& world, const RewardContent::Shop& content, const SceneValues& mainValues)
{
    SceneObject* story = world.FindObject("Story");
    auto& shop = world.CreateObject("Shop", story);
    const Vec2 position = mainValues.Vector("/shop/position", {3.9f, -7.2f});
    const float scale = mainValues.Number("/shop/scale", 1);
    shop.GetTransform().localPosition = {position.x, position.y, 0};
    shop.GetTransform().localScale = {scale, scale, 1};
    auto& manager = shop.AddComponent<StoreManager>();
    manager.design = content;
    for (int look = 0; look < 3; ++look) {
        auto& object = world.CreateObject("Look" + std::to_string(look), &shop);
        object.AddComponent<SpriteDrawer>(RewardArt::kShopPrefix + std::to_string(look)).sortingOrder = -5;
        // ManageSceneUI uses the tier as an index into this list, so the looks must be added in
        // tier order.
        manager.buildingLooks.push_back(&object);
    }
    auto& salesman = world.CreateObject("Salesman", &shop);
    salesman.GetTransform().localPosition = {-1.05f, -0.55f, 0};
    // Sorting orders -5, -4 and -3 draw the salesman over the building and the coins over both.
    salesman.AddComponent<SpriteDrawer>(RewardArt::kSalesman).sortingOrder = -4;
    manager.salesman = &salesman;
    auto& pile = world.CreateObject("ShopCoins", &shop);
    pile.GetTransform().localPosition = {0.1f, 1.45f, 0};
    pile.AddComponent<SpriteDrawer>(RewardArt::kCoinPile).sortingOrder = -3;
    manager.coinPile = &pile;
    manager._collider = &shop.AddComponent<BoxArea>(Vec2{RewardArt::kShopWidth, RewardArt::kShopWidth});
}

} // namespace RewardViews
