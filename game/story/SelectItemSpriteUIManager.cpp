/*
 * Runs the panel on which the player picks a new look for a house piece and pays for it. Open
 * binds the panel to one piece and wires the buttons; PressLook previews a look and shows the one
 * confirm control that matches its price; the free, advert, coin and money routes then meet in
 * ConfirmButton, which stores the look, closes the panel and charges. A non-null _houseItem means
 * the panel is open, and _advertisePending blocks presses while a video runs. Hide resets both, so
 * a late press or advert callback finds nothing to act on.
 */
#include "game/story/SelectItemSpriteUIManager.hpp"

#include "game/adverts/AdvertiseManager.hpp"
#include "game/analytics/GameAnalyticsManager.hpp"
#include "game/currency/CurrencyManager.hpp"
#include "game/house/EnvironmentManager.hpp"
#include "game/house/HouseData.hpp"
#include "game/house/HouseItem.hpp"
#include "game/services/AudioManager.hpp"
#include "game/shell/GameManager.hpp"
#include "game/story/CameraManager.hpp"
#include "game/story/ClickManager.hpp"
#include "game/story/EventsManager.hpp"
#include "game/story/QuestsManager.hpp"
#include "game/ui/MessageViewKit.hpp"
#include "game/ui/ShowMessagesManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"

#include <algorithm>

using ZelvoTool::Currency::CurrencyManager;

using ZelvoTool::Client::Sound::AudioManager;

namespace {

// Shared by the Start and Complete reports of the advert, so both name the same placement.
constexpr const char* kPlacement = "Select_Item_Sprite";

void PlayClick()
{
    if (auto* audio = AudioManager::Instance()) audio->Play(SpecialData::ClipName::ClickButton);
}

void Show(engine::Button* button, bool shown)
{
    if (button) button->Object().SetActive(shown);
}

void SetShown(engine::SceneObject* object, bool shown)
{
    if (object) object->SetActive(shown);
}

// Greys the artwork and blocks presses together, so a button never looks ready while it ignores
// the player, or the reverse.
void Usable(engine::Button& button, bool usable)
{
    if (auto* image = button.Object().GetComponent<engine::Image>())
        image->color = usable ? engine::Color::White() : engine::Color{128, 128, 128, 255};
    button.interactable = usable;
}

} // namespace

// The first choice ignores both confirmedLooks and storyOver. For example, look 3 is Coin on a
// first choice even with storyOver true; on a re-choice after the story it is Free with confirmed
// looks {1, 3} and Money with {1, 2}. Any number outside 1 to 3 has no price.
std::optional<SelectItemSpriteUIManager::Price>
SelectItemSpriteUIManager::PriceOf(int look, bool isReChoice, const std::vector<int>& confirmedLooks, bool storyOver)
{
    const bool confirmedBefore =
        isReChoice && std::find(confirmedLooks.begin(), confirmedLooks.end(), look) != confirmedLooks.end();
    const bool inMoney = isReChoice && storyOver;
    switch (look) {
    case 1: return Price::Free;
    case 2: return confirmedBefore ? Price::Free : inMoney ? Price::Money : Price::Advertise;
    case 3: return confirmedBefore ? Price::Free : inMoney ? Price::Money : Price::Coin;
    default: return std::nullopt;
    }
}

void SelectItemSpriteUIManager::Initialize(SpecialData::HouseItemName houseItemName)
{
    Open(houseItemName, std::nullopt);
}

void SelectItemSpriteUIManager::Initialize(SpecialData::HouseItemName houseItemName, const std::vector<int>& allSpriteStatus)
{
    Open(houseItemName, allSpriteStatus);
}

// An empty list and nullopt differ here: nullopt marks a first choice, while an empty list is
// still a re-choice in which no look has been confirmed yet.
void SelectItemSpriteUIManager::Open(SpecialData::HouseItemName houseItemName, std::optional<std::vector<int>> confirmedLooks)
{
    const HouseData* house = HouseData::Instance();
    HouseItem* item = house ? house->GetHouseItem(houseItemName) : nullptr;
    const std::vector<std::string>* pictures = house ? house->GetHouseItemSprites(houseItemName) : nullptr;
    // Checked before any state changes, so a failed opening leaves the panel's own fields as they
    // were. The job is cancelled and the game set to Idle, because no panel will appear whose
    // confirm or cancel could do it.
    if (!item || !pictures) {
        engine::Log::Error("[SelectItemSpriteUIManager] no piece with looks named " +
                           std::string(SpecialData::Name(houseItemName)));
        if (auto* quests = QuestsManager::Instance()) quests->CancelQuest();
        if (auto* game = GameManager::Instance()) game->gameStatus = GameStatus::Idle;
        return;
    }
    _houseItem = item;
    _confirmedLooks = std::move(confirmedLooks);
    _advertisePending = false;
    const EventsManager* events = EventsManager::Instance();
    // Must be set before ShowAdvertiseOrCoinViews below, which picks the price artwork by it. A
    // missing EventsManager counts as a story still running, so prices stay in coins and adverts.
    _paysInMoney = _confirmedLooks.has_value() && events && events->IsNarrativeEventsEnded();
    for (std::size_t i = 0; i < _selectItemSpriteButtons.size(); ++i) {
        SelectItemSpriteButton& look = _selectItemSpriteButtons[i];
        // Buttons beyond the piece's pictures are hidden: with three buttons and two pictures, the
        // third goes.
        const bool shown = i < pictures->size();
        Show(look._button, shown);
        if (!shown || !look._button) continue;
        // The picture is taken by position in the list but the press passes _index, so the two
        // must be set up to agree or a button would show one look and preview another.
        if (look._image) look._image->spriteName = (*pictures)[i];
        // The same buttons serve each opening. Without clearing them first, a second opening would
        // make one press run its action twice.
        look._button->RemoveAllListeners();
        look._button->AddListener([this, index = look._index] { PressLook(index); });
    }
    if (_confirmButton) {
        _confirmButton->RemoveAllListeners();
        _confirmButton->AddListener([this] { ConfirmButton(0); });
    }
    ShowAdvertiseOrCoinViews();
    if (_coinConfirmButton) {
        _coinConfirmButton->RemoveAllListeners();
        _coinConfirmButton->AddListener([this] { PayWithCoins(_requiredCoin); });
    }
    if (_moneyConfirmButton) {
        _moneyConfirmButton->RemoveAllListeners();
        _moneyConfirmButton->AddListener([this] { PayWithMoney(); });
    }
    if (_moneyText) _moneyText->text = std::to_string(_requiredMoney);
    if (_cancelButton) {
        _cancelButton->RemoveAllListeners();
        _cancelButton->AddListener([this] { CancelSelectItem(); });
    }
    if (_advertiseCoinText) _advertiseCoinText->text = std::to_string(_requiredAdvertiseCoin);
    if (_coinText) _coinText->text = std::to_string(_requiredCoin);
    // Nothing can be confirmed before a look is pressed.
    ShowConfirmButton();
    if (_confirmButton) Usable(*_confirmButton, false);
    if (auto* game = GameManager::Instance()) {
        // Stays false until Hide, which both confirming and cancelling go through.
        game->canClickButtons = false;
        // The money a look would take stays in sight.
        if (_paysInMoney) game->UIHeaderController("ShowAll");
    }
    if (panel) MessageViewKit::ShowPanel(*panel, true);
}

// With no advert to show (today's cap reached, or none loaded) the second look is paid in coins.
void SelectItemSpriteUIManager::ShowAdvertiseOrCoinViews()
{
    AdvertiseManager* ads = AdvertiseManager::Instance();
    _canSeenAdvertise = ads && ads->CanSeenAdvertise() && ads->IsRewardedReady();
    SetShown(_itemAdvertiseView, _canSeenAdvertise && !_paysInMoney);
    SetShown(_buttonAdvertiseView, _canSeenAdvertise);
    SetShown(_itemCoinView, !_canSeenAdvertise && !_paysInMoney);
    SetShown(_buttonCoinView, !_canSeenAdvertise);
    SetShown(_itemCoinView3, !_paysInMoney);
    for (engine::SceneObject* view : _itemMoneyViews) SetShown(view, _paysInMoney);
    // One button serves both ways of paying for the second look, so its listener must change
    // together with the artwork: it either plays the video or takes _requiredAdvertiseCoin coins.
    if (!_advertiseButton) return;
    _advertiseButton->RemoveAllListeners();
    if (_canSeenAdvertise)
        _advertiseButton->AddListener([this] { AdvertiseButton(); });
    else
        _advertiseButton->AddListener([this] { PayWithCoins(_requiredAdvertiseCoin); });
}

void SelectItemSpriteUIManager::PressLook(int look)
{
    // While a video runs the look must not change, or an advert watched for look 2 would end up
    // confirming look 3.
    if (!_houseItem || _advertisePending) return;
    _houseItem->SelectItemSprite(look);
    MakeConfirmUsable();
    // _paysInMoney already includes the story's end, as fixed when the panel opened, so a price
    // cannot change between two presses.
    const std::optional<Price> price =
        PriceOf(look, _confirmedLooks.has_value(), _confirmedLooks.value_or(std::vector<int>{}), _paysInMoney);
    if (price == Price::Free) ShowConfirmButton();
    if (price == Price::Advertise) {
        ShowAdvertiseOrCoinViews();
        ShowAdvertiseButton();
    }
    if (price == Price::Coin) ShowCoinConfirmButton();
    if (price == Price::Money) ShowMoneyConfirmButton();
    PlayClick();
}

// Open leaves the confirm button greyed until a look is chosen; the first press of a look lifts
// that. A hidden button is prepared too, so it is ready if a free look brings it back.
void SelectItemSpriteUIManager::MakeConfirmUsable()
{
    if (!_confirmButton || (_confirmButton->Object().ActiveSelf() && _confirmButton->interactable)) return;
    Usable(*_confirmButton, true);
}

// This and the three methods below each set all four controls, so exactly one stays visible
// whichever was shown before.
void SelectItemSpriteUIManager::ShowConfirmButton()
{
    Show(_confirmButton, true);
    Show(_advertiseButton, false);
    Show(_coinConfirmButton, false);
    Show(_moneyConfirmButton, false);
}

void SelectItemSpriteUIManager::ShowAdvertiseButton()
{
    // Only reported through CoinAmount(); the sum actually charged is the price that the button's
    // listener hands to PayWithCoins.
    _coinAmount = _requiredAdvertiseCoin;
    Show(_confirmButton, false);
    Show(_advertiseButton, true);
    Show(_coinConfirmButton, false);
    Show(_moneyConfirmButton, false);
}

void SelectItemSpriteUIManager::ShowCoinConfirmButton()
{
    _coinAmount = _requiredCoin;
    Show(_confirmButton, false);
    Show(_advertiseButton, false);
    Show(_coinConfirmButton, true);
    Show(_moneyConfirmButton, false);
}

void SelectItemSpriteUIManager::ShowMoneyConfirmButton()
{
    _coinAmount = 0;
    Show(_confirmButton, false);
    Show(_advertiseButton, false);
    Show(_coinConfirmButton, false);
    Show(_moneyConfirmButton, true);
}

// Too few coins: nothing is confirmed and the panel stays open for another look.
void SelectItemSpriteUIManager::PayWithCoins(int price)
{
    if (!_houseItem || _advertisePending) return;
    auto* store = CurrencyManager::Instance();
    const std::uint32_t coins = store ? store->CountCurrency(SpecialData::CurrencyName::Coin) : 0;
    // The sign is tested before the cast, because a negative price turned unsigned would become a
    // huge one. With a price of 150, 149 coins are refused and 150 pass; a missing store counts as
    // 0 coins.
    if (price >= 0 && coins < static_cast<std::uint32_t>(price)) {
        if (auto* toasts = ShowMessagesManager::Instance(); toasts && !notEnoughCoinsText.empty())
            toasts->ShowMessage(notEnoughCoinsText, -1, true, 2, false, false);
        return;
    }
    ConfirmButton(std::max(price, 0));
}

// Too little money: nothing is confirmed and the panel stays open, as with coins.
void SelectItemSpriteUIManager::PayWithMoney()
{
    if (!_houseItem || _advertisePending) return;
    auto* store = CurrencyManager::Instance();
    const std::uint32_t money = store ? store->CountCurrency(SpecialData::CurrencyName::Money) : 0;
    // Clamped first, so the unsigned comparison below and the charge use the same non-negative
    // sum.
    const int price = std::max(_requiredMoney, 0);
    if (money < static_cast<std::uint32_t>(price)) {
        if (auto* toasts = ShowMessagesManager::Instance(); toasts && !notEnoughMoneyText.empty())
            toasts->ShowMessage(notEnoughMoneyText, -1, true, 2, false, false);
        return;
    }
    ConfirmButton(0, price);
}

// Every route ends here with its price already checked; a free look or a watched advert passes 0.
// The balance is not tested again, so a caller with a price must do that first.
void SelectItemSpriteUIManager::ConfirmButton(int coins, int money)
{
    // One press: confirming closes the panel, so a second tap finds no piece.
    HouseItem* item = _houseItem;
    if (!item) return;
    // Copied out early, because Hide clears _houseItem while the name is still needed for the job,
    // the header and the report.
    const SpecialData::HouseItemName name = item->houseItemName();
    QuestsManager* quests = QuestsManager::Instance();
    GameManager* game = GameManager::Instance();
    // Decided before EndOfQuest is called, so the header choice further down rests on the job as
    // it stood when the button was pressed.
    const bool isJob = quests && quests->ProcessingQuest() && quests->ProcessingQuest()->houseItemName == name;
    {
        // The look, the coins (or the money), the job's money and its done flag reach the store together.
        engine::Preferences::Batch batch;
        item->ConfirmSpriteStatus();
        Hide();
        if (coins > 0 && game) game->DecreaseCurrency(SpecialData::CurrencyName::Coin, coins);
        if (money > 0 && game) game->DecreaseCurrency(SpecialData::CurrencyName::Money, money);
        if (auto* environment = EnvironmentManager::Instance()) environment->LoadActiveRooms();
        if (quests) quests->EndOfQuest(name);
    }
    // A Click event may be waiting for this confirm.
    if (auto* clicks = ClickManager::Instance()) clicks->ButtonClicked(SpecialData::ButtonName::ConfirmItemSprite);
    // A re-choice outside a job gives the header back whole.
    if (game) game->UIHeaderController(isJob ? "HideCoin" : "ShowAll");
    PlayClick();
    if (auto* analytics = GameAnalyticsManager::Instance()) analytics->CompletedItems("Replace", SpecialData::Name(name));
}

void SelectItemSpriteUIManager::AdvertiseButton()
{
    if (!_houseItem || _advertisePending) return;
    AdvertiseManager* ads = AdvertiseManager::Instance();
    if (!ads || !ads->IsRewardedReady()) {
        // The advert went away since the panel opened: the coin price instead.
        ShowAdvertiseOrCoinViews();
        return;
    }
    // Remembered so that the callback can tell whether the panel still shows the piece the video
    // was started for; if it was closed or moved to another piece, the reward confirms nothing.
    HouseItem* item = _houseItem;
    // A video closed before its end gives the panel back for another look or a cancel.
    const bool shown = ads->ShowRewardedAdvertise(
        [this, item] {
            _advertisePending = false;
            if (_houseItem != item) return;
            ConfirmButton(0);
            if (auto* analytics = GameAnalyticsManager::Instance()) analytics->Advertise(kPlacement, "Complete");
        },
        [this] { _advertisePending = false; });
    PlayClick();
    // With no video started, neither callback is expected, so the pending flag must stay clear or
    // the panel would ignore all presses.
    if (!shown) return;
    _advertisePending = true;
    if (auto* analytics = GameAnalyticsManager::Instance()) analytics->Advertise(kPlacement, "Start");
}

// Resets the state of this opening and gives button clicks back to the game. It neither stores nor
// charges anything; ConfirmButton and CancelSelectItem do their own part around it.
void SelectItemSpriteUIManager::Hide()
{
    _houseItem = nullptr;
    _advertisePending = false;
    _paysInMoney = false;
    if (auto* game = GameManager::Instance()) game->canClickButtons = true;
    if (panel) MessageViewKit::ShowPanel(*panel, false);
}

void SelectItemSpriteUIManager::CancelSelectItem()
{
    HouseItem* item = _houseItem;
    // No cancelling during a video, since its completion still has to find the piece to confirm.
    if (!item || _advertisePending) return;
    // Drops the previewed look before the panel lets go of the piece.
    item->Refresh();
    Hide();
    if (auto* game = GameManager::Instance()) {
        game->gameStatus = GameStatus::Idle;
        game->UIHeaderController("ShowAll");
    }
    if (auto* quests = QuestsManager::Instance()) quests->CancelQuest();
    PlayClick();
}

void SelectItemSpriteUIManager::FlyToAndChooseAgain(HouseItem& piece)
{
    GameManager* game = GameManager::Instance();
    EventsManager* events = EventsManager::Instance();
    CameraManager* camera = CameraManager::Instance();
    if (!game || !camera) return;
    game->gameStatus = GameStatus::Story;
    // The panel may ask for coins: they stay in sight, as for a job's new look.
    game->UIHeaderController("HideExceptCoin");
    if (events) events->eventType = EventsType::Camera;
    CameraEvent flight;
    flight.mustWaitToComplete = true;
    flight.isHaveMovement = true;
    flight.targetPosition = piece.GetTransform().Position().XY();
    flight.movementSpeed = kLongPressSpeed;
    flight.isHaveZoom = true;
    flight.targetZoom = kLongPressZoom;
    flight.zoomSpeed = kLongPressSpeed;
    // The callback below opens the panel itself, because it has to pass the confirmed looks, which
    // the event has no field for.
    flight.isShowSelectPanel = false;
    // Name and looks are captured by value, so the callback does not depend on the piece reference
    // once the flight is under way.
    const SpecialData::HouseItemName name = piece.houseItemName();
    const std::vector<int> confirmed = piece.AllSpriteStatusList();
    camera->ApplyEvent(flight, [name, confirmed] {
        // The panel opens before the status returns to Idle, so canClickButtons is already off
        // when the story lets go of the screen.
        if (auto* panel = SelectItemSpriteUIManager::Instance()) panel->Initialize(name, confirmed);
        if (auto* g = GameManager::Instance()) g->gameStatus = GameStatus::Idle;
        if (auto* e = EventsManager::Instance()) e->eventType = EventsType::None;
    });
}
