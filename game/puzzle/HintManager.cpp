/*
 * Carries out the three hints, from payment to the revealed tile. Each one ends in Reveal, which
 * shows the tile, records its index, asks for a save and takes it out of the board's hidden tiles.
 * Hint 2 spans two calls, with hintSelect marking the wait between offering the tiles and picking
 * one; hint 3 spans the rocket's flight, with _rocketPaid remembering whether it was charged at
 * launch. Filled words are counted through checkShowWord after a reveal.
 */
#include "game/puzzle/HintManager.hpp"

#include "game/puzzle/GamePlayManager.hpp"

#include "game/persistence/SaveLoadHandler.hpp"
#include "game/puzzle/BoardBuilder.hpp"
#include "game/puzzle/GamePlayManager.hpp"
#include "game/puzzle/PlaceManager.hpp"
#include "game/puzzle/ProgressData.hpp"
#include "game/puzzle/SpriteRendererButton.hpp"
#include "game/services/AudioManager.hpp"
#include "game/shell/GameManager.hpp"
#include "game/ui/ShowMessagesManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/touch/BoxArea.hpp"
#include "engine/touch/TouchAreas.hpp"

#include <algorithm>

using ZelvoTool::Client::Sound::AudioManager;
using ZelvoTool::Currency::CurrencyManager;
using CurrencyName = SpecialData::CurrencyName;

void HintManager::OnEnable()
{
    ManageActiveHints();
}

// Tiles must not stay offered into the next level.
void HintManager::OnDisable()
{
    if (hintSelect) CancelHint();
}

void HintManager::ManageActiveHints()
{
    // The buttons first appear at level 2.
    const bool shown = SaveLoadHandler::GetLevelNumber() > 1;
    for (SpriteRendererButton* button : {_hint01SRButton, _hint02SRButton, _hint03SRButton})
        if (button) button->Object().SetActive(shown);
}

// ---- hint 1

void HintManager::UseHint01()
{
    // Nothing is taken for a board with no hidden tile left.
    PlaceManager* tile = RandomHiddenTile();
    if (!tile || !Pay(CurrencyName::Hint01, _priceOfHint01)) return;
    Refresh(_hint01SRButton);
    if (_hint01SRButton) _hint01SRButton->OffSelect();
    Reveal(*tile, true);
    CountFilledWords();
    AddHintUsage();
}

void HintManager::SayNotEnoughCoins() const
{
    if (auto* messages = ShowMessagesManager::Instance(); messages && !notEnoughCoinsMessage.empty())
        messages->ShowMessage(notEnoughCoinsMessage, -1, true, 3, false, false);
}

// ---- hint 2

void HintManager::UseHint02()
{
    if (!board) return;
    // The call works as a switch: the first one offers the tiles and waits, the next one withdraws
    // the offer. Neither takes payment, so changing one's mind costs nothing.
    if (!hintSelect) {
        for (int i = 0; i < board->Counter(); ++i) board->PlaceCharacters()[static_cast<std::size_t>(i)]->ShowSelect(true);
        hintSelect = true;
        if (auto* messages = ShowMessagesManager::Instance()) messages->ShowMessage(kPickMessage, 0, false, 2, true, false);
        return;
    }
    WithdrawOffers();
    hintSelect = false;
    if (_hint02SRButton) _hint02SRButton->OffSelect();
    if (auto* messages = ShowMessagesManager::Instance()) messages->ForceHideAllMessages();
}

void HintManager::ShowSelect(PlaceManager& place)
{
    if (!hintSelect) return;
    // A tile that is already filled only plays its refusal; the pick goes on waiting and nothing
    // is charged.
    if (!IsHidden(place)) {
        if (place.animator) place.animator->SetTrigger("False");
        return;
    }
    // Payment falls here, once a hidden tile is chosen. If it fails, the offer stays open.
    if (!Pay(CurrencyName::Hint02, _priceOfHint02)) return;
    Refresh(_hint02SRButton);
    Reveal(place, false);
    WithdrawOffers();
    hintSelect = false;
    if (_hint02SRButton) _hint02SRButton->OffSelect();
    AddHintUsage();
    CountFilledWords();
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(SpecialData::ClipName::ClickHint);
}

engine::Routine HintManager::OffSelect()
{
    co_await engine::WaitSeconds(0.1);
    // The pick may have been made or cancelled during the wait. Without this check UseHint02 would
    // then find hintSelect false and offer the tiles all over again.
    if (!hintSelect) co_return;
    if (auto* messages = ShowMessagesManager::Instance()) messages->ForceHideAllMessages();
    UseHint02();
}

void HintManager::CancelHint()
{
    if (!hintSelect) return;
    WithdrawOffers();
    hintSelect = false;
    if (_hint02SRButton) _hint02SRButton->OffSelect();
    if (auto* messages = ShowMessagesManager::Instance()) messages->ForceHideAllMessages();
}

bool HintManager::PointerPressed()
{
    const std::int64_t frame = GetWorld().GetClock().FrameCount();
    // The first report of a press can cancel the pick at once, so the second one in that frame
    // finds hintSelect already false. The remembered frame still makes it return true: a pick
    // cancelled in frame 500 answers true for the rest of frame 500 and false from 501 on.
    if (!hintSelect) return _cancelFrame == frame;
    _cancelFrame = frame;
    const engine::Camera* view = camera ? camera : engine::Camera::Main();
    const engine::Vec2 point = view ? view->ScreenToWorld(engine::Input::MousePosition()) : engine::Vec2{};
    const engine::TouchArea* hit = engine::TouchAreas::FirstHitAt(GetWorld(), point);
    if (hit && hit->Object().Tag() == "Caracter") {
        CancelHint();
        return true;
    }
    // A press on an offered tile or on the hint 2 button starts no timer, since 0.1 s could run
    // out before the release and end the pick too early. A timer that is already running is not
    // started twice.
    if (!PressHandledOnRelease(point) && !_offSelect.IsRunning()) _offSelect = StartRoutine(OffSelect());
    return true;
}

bool HintManager::PressHandledOnRelease(engine::Vec2 point) const
{
    if (_hint02SRButton && _hint02SRButton->_collider && _hint02SRButton->Object().ActiveInHierarchy() &&
        _hint02SRButton->_collider->OverlapPoint(point))
        return true;
    if (!board) return false;
    for (int i = 0; i < board->Counter(); ++i) {
        const PlaceManager* tile = board->PlaceCharacters()[static_cast<std::size_t>(i)];
        if (tile->IsSelected() && tile->touchArea && tile->touchArea->OverlapPoint(point)) return true;
    }
    return false;
}

void HintManager::WithdrawOffers()
{
    if (!board) return;
    for (PlaceManager* tile : board->PlaceCharacters())
        if (tile->IsSelected()) tile->ShowSelect(false);
}

// ---- hint 3

void HintManager::UseHint03()
{
    // An active rocket means the last flight has not ended, so a second press is ignored and not
    // charged.
    if (!_rocketParticle || _rocketParticle->ActiveSelf() || !board) return;
    // With fewer than two tiles left the rocket's end runs hint 1, which takes hint 1's payment.
    const bool enoughTiles = board->hintPlaceCharacters.size() >= 2;
    if (!enoughTiles) {
        // So it flies only when hint 1 can be paid, and says so when it cannot.
        if (!RandomHiddenTile()) return;
        if (!CanPay(CurrencyName::Hint01, _priceOfHint01)) {
            SayNotEnoughCoins();
            return;
        }
    }
    // With one hidden tile left, enoughTiles is false, Pay is not called and the flag stays false;
    // hint 1 is then charged when the rocket's callback arrives. With two or more, hint 3 is
    // charged now.
    _rocketPaid = enoughTiles && Pay(CurrencyName::Hint03, _priceOfHint03);
    if (enoughTiles && !_rocketPaid) return;
    Refresh(_hint03SRButton);
    if (_hint03SRButton) _hint03SRButton->OffSelect();
    _rocketParticle->SetActive(true);
}

void HintManager::HintRandomShow()
{
    if (!_rocketPaid) {
        UseHint01();
        return;
    }
    // Cleared before the tiles are shown, so one payment covers one flight.
    _rocketPaid = false;
    StartRoutine(ShowRandomTiles(kRocketTiles));
}

engine::Routine HintManager::ShowRandomTiles(int count)
{
    for (int i = 0; i < count; ++i) {
        // Drawn afresh each round because Reveal takes the last tile out of the hidden ones. If
        // two were left at launch, the third draw finds none and the routine ends.
        PlaceManager* tile = RandomHiddenTile();
        if (!tile) co_return;
        Reveal(*tile, true);
        co_await engine::WaitSeconds(0.2);
        CountFilledWords();
    }
}

// ---- helpers

bool HintManager::CanPay(CurrencyName kind, const CurrencyNeeded& price)
{
    CurrencyManager* store = CurrencyManager::Instance();
    // Makes the same choice as Pay without taking anything, so the two conditions must change
    // together.
    return store && (store->CountCurrency(CurrencyManager::CurrencyName(kind)) >= 1 ||
                     store->CountCurrency(CurrencyManager::CurrencyName(CurrencyName::Coin)) >= price.count);
}

bool HintManager::Pay(CurrencyName kind, const CurrencyNeeded& price)
{
    CurrencyManager* store = CurrencyManager::Instance();
    GameManager* game = GameManager::Instance();
    if (!store || !game) return false;
    // A charge goes before coins: with one charge and 200 coins the charge is used and the coins
    // stay untouched.
    if (store->CountCurrency(CurrencyManager::CurrencyName(kind)) >= 1) {
        game->DecreaseCurrency(kind, 1);
        return true;
    }
    if (store->CountCurrency(CurrencyManager::CurrencyName(CurrencyName::Coin)) >= price.count) {
        game->DecreaseCurrency(CurrencyName::Coin, static_cast<int>(price.count));
        return true;
    }
    return false;
}

void HintManager::Refresh(SpriteRendererButton* button)
{
    if (button && button->Object().ActiveInHierarchy()) button->StartRoutine(button->ManageIU());
}

void HintManager::Reveal(PlaceManager& tile, bool withEffects)
{
    tile.ShowHint(withEffects);
    // board is not checked here because callers get their tile through RandomHiddenTile or
    // IsHidden, and both fail without a board.
    const auto& tiles = board->PlaceCharacters();
    // What is stored is the tile's index in PlaceCharacters, 3 for the fourth tile, and it is
    // added before Save runs below.
    if (progress)
        progress->hints.push_back(static_cast<std::int32_t>(std::find(tiles.begin(), tiles.end(), &tile) - tiles.begin()));
    // The hint is paid for already: keep the revealed tile even if the game is killed now.
    if (auto* flow = GamePlayManager::Instance()) flow->Save();
    board->RemoveFromHints(tile);
}

PlaceManager* HintManager::RandomHiddenTile() const
{
    if (!board || board->hintPlaceCharacters.empty()) return nullptr;
    const auto& hidden = board->hintPlaceCharacters;
    // Relies on the upper bound being exclusive: five hidden tiles give indices 0 to 4.
    return hidden[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(hidden.size())))];
}

bool HintManager::IsHidden(const PlaceManager& tile) const
{
    return board && std::find(board->hintPlaceCharacters.begin(), board->hintPlaceCharacters.end(), &tile) !=
                        board->hintPlaceCharacters.end();
}

void HintManager::CountFilledWords() const
{
    if (checkShowWord) checkShowWord();
}

void HintManager::AddHintUsage()
{
    SaveLoadHandler::SetCountOfHintUsage(SaveLoadHandler::GetCountOfHintUsage() + 1);
}
