#pragma once

#include "game/common/Singleton.hpp"
#include "game/common/SpecialData.hpp"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Button;
class Image;
class SceneObject;
class TextBox;
} // namespace engine
class HouseItem;

// One look button of the look panel; _index is the look it previews and prices.
struct SelectItemSpriteButton {
    engine::Button* _button = nullptr;
    engine::Image* _image = nullptr;
    int _index = 0;
};

// The look-choosing panel: one button per new look of the piece; pressing one previews it
// and shows the confirm control its price asks for. Look 1 is free, look 2 costs a watched
// advert (or _requiredAdvertiseCoin coins when none can be shown), look 3 _requiredCoin
// coins. Opened again by a long press, looks confirmed before are free; once the story's
// last job is done, a look not confirmed before costs _requiredMoney money instead, so the
// money the puzzle goes on paying still buys something.
class SelectItemSpriteUIManager : public ZelvoTool::Helper::Singleton<SelectItemSpriteUIManager> {
public:
    static constexpr float kLongPressZoom = 12;
    static constexpr float kLongPressSpeed = 20;

    // A held piece with a look: the camera flies to it, then the panel opens with the looks
    // already confirmed free. The story holds the screen during the flight.
    static void FlyToAndChooseAgain(HouseItem& piece);

    enum class Price { Free, Advertise, Coin, Money };

    engine::Button* _confirmButton = nullptr;
    engine::Button* _advertiseButton = nullptr;
    engine::Button* _coinConfirmButton = nullptr;
    engine::Button* _moneyConfirmButton = nullptr;
    engine::Button* _cancelButton = nullptr;
    int _requiredAdvertiseCoin = 75;
    int _requiredCoin = 150;
    int _requiredMoney = 1400;
    // The advert or coin artwork on the second look's button and on the advert confirm.
    engine::SceneObject* _itemAdvertiseView = nullptr;
    engine::SceneObject* _itemCoinView = nullptr;
    engine::SceneObject* _buttonAdvertiseView = nullptr;
    engine::SceneObject* _buttonCoinView = nullptr;
    // The third look's coin price, and the money price on the second and third looks.
    engine::SceneObject* _itemCoinView3 = nullptr;
    std::vector<engine::SceneObject*> _itemMoneyViews;
    // The coin prices written on the advert confirm (when paid in coins) and the coin confirm.
    engine::TextBox* _advertiseCoinText = nullptr;
    engine::TextBox* _coinText = nullptr;
    engine::TextBox* _moneyText = nullptr;
    engine::Animator* panel = nullptr; // "IsShow"
    std::string notEnoughCoinsText;    // the toast when the coins do not reach a price
    std::string notEnoughMoneyText;    // and when the money does not
    std::vector<SelectItemSpriteButton> _selectItemSpriteButtons;

    // What confirming look k costs; none for a number without a price (the control stays).
    static std::optional<Price> PriceOf(int look, bool isReChoice, const std::vector<int>& confirmedLooks,
                                        bool storyOver = false);

    // The first choice, on arrival for a replace job.
    void Initialize(SpecialData::HouseItemName houseItemName);
    // The re-choice of a long press, with the piece's confirmed looks.
    void Initialize(SpecialData::HouseItemName houseItemName, const std::vector<int>& allSpriteStatus);
    void ShowConfirmButton();
    void ShowAdvertiseButton();
    void ShowCoinConfirmButton();
    void ShowMoneyConfirmButton();
    void Hide();
    // Back to the confirmed look; nothing is charged and the job is open again.
    void CancelSelectItem();

    bool IsOpen() const { return _houseItem != nullptr; }
    HouseItem* Item() const { return _houseItem; }
    int CoinAmount() const { return _coinAmount; }
    bool CanSeenAdvertise() const { return _canSeenAdvertise; }
    bool PaysInMoney() const { return _paysInMoney; }

private:
    void Open(SpecialData::HouseItemName houseItemName, std::optional<std::vector<int>> confirmedLooks);
    void PressLook(int look);
    void MakeConfirmUsable();
    void ShowAdvertiseOrCoinViews();
    void PayWithCoins(int price);
    void PayWithMoney();
    void ConfirmButton(int coins, int money = 0);
    void AdvertiseButton();

    int _coinAmount = 0;
    bool _canSeenAdvertise = false;
    bool _advertisePending = false;
    bool _paysInMoney = false;
    std::optional<std::vector<int>> _confirmedLooks; // set for a re-choice
    HouseItem* _houseItem = nullptr;
};
