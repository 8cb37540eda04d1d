/*
 * Runs one piece of the house: the picture it shows, its saved state, its pointer and the long
 * press that reopens the choice of look. Start picks the picture from the saved repair flag or
 * look. Update watches for a tap on the pointer and for the start or end of a hold, and
 * FixedUpdate counts the hold down; the two share _isClicked and _remindTime. Taps and finished
 * holds go out through HouseData's callbacks. A panel previews looks with SelectItemSprite, which
 * saves nothing, until ConfirmSpriteStatus stores the one shown.
 */
#include "game/house/HouseItem.hpp"

#include "game/analytics/GameAnalyticsManager.hpp"
#include "game/house/HouseData.hpp"
#include "game/persistence/SaveLoadHandler.hpp"
#include "game/services/AudioManager.hpp"
#include "game/services/Utility.hpp"
#include "game/shell/GameManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/draw/ParticleBurst.hpp"
#include "engine/draw/SpriteDrawer.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/touch/BoxArea.hpp"
#include "engine/touch/TouchAreas.hpp"

#include <algorithm>
#include <charconv>

using ZelvoTool::Client::Sound::AudioManager;

namespace {

void PlayClip(SpecialData::ClipName clip)
{
    if (auto* audio = AudioManager::Instance()) audio->Play(clip);
}

} // namespace

int HouseItem::SpriteStatus() const
{
    // Saved under the piece's name, so renaming a piece loses its look; the other saved values
    // below work the same way.
    return SaveLoadHandler::GetSpriteIndex(Name() + "_Replace");
}
void HouseItem::SetSpriteStatus(int look) const
{
    SaveLoadHandler::SetSpriteIndex(Name() + "_Replace", look);
}
std::string HouseItem::AllSpriteStatus() const
{
    return SaveLoadHandler::GetAllSpriteIndexs(Name() + "_AllReplace");
}
void HouseItem::SetAllSpriteStatus(const std::string& text) const
{
    SaveLoadHandler::SetAllSpriteIndexs(Name() + "_AllReplace", text);
}
bool HouseItem::IsRepaired() const
{
    return SaveLoadHandler::GetBool(Name() + "_Repair", false);
}
void HouseItem::SetIsRepaired(bool repaired) const
{
    SaveLoadHandler::SetBool(Name() + "_Repair", repaired);
}

void HouseItem::Start()
{
    Refresh();
    FixPointerPosition();
    LoadAllSpriteStatus();
}

void HouseItem::Refresh()
{
    _type = _data.houseItemType;
    // A repaired piece that later received a look shows that look.
    if (_type == HouseItemType::Repair && SpriteStatus() > 0 && !_data.looks.empty()) _type = HouseItemType::Replace;
    _tempSpriteStatus = _type == HouseItemType::Replace ? SpriteStatus() : 0;
    if (_type == HouseItemType::Repair) {
        _view.spriteName = IsRepaired() ? _data.repaired : _data.broken;
        return;
    }
    // A piece of another type keeps the picture it already has.
    if (_type == HouseItemType::Replace) ShowLook(_tempSpriteStatus);
}

// Looks past the piece's pictures (content changed since) are clamped, with a log line.
void HouseItem::ShowLook(int look)
{
    if (_data.looks.empty()) return;
    // With 3 looks last is 2, so a saved look of 5 is shown as look 2. Only the preview value
    // changes; the store keeps 5 until a look is confirmed.
    const int last = static_cast<int>(_data.looks.size()) - 1;
    if (look < 0 || look > last) {
        engine::Log::Warning("[HouseItem] " + Name() + " has no look " + std::to_string(look) + "; look " +
                             std::to_string(std::clamp(look, 0, last)) + " shown");
        look = std::clamp(look, 0, last);
    }
    _tempSpriteStatus = look;
    _view.spriteName = _data.looks[static_cast<std::size_t>(look)];
}

void HouseItem::LoadAllSpriteStatus()
{
    // Cleared first, so loading again does not list the looks twice.
    _allSpriteStatusList.clear();
    const std::string text = AllSpriteStatus();
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t bar = std::min(text.find('|', from), text.size());
        int look = 0;
        const char* first = text.data() + from;
        const char* last = text.data() + bar;
        // The number must fill the whole part: "1|2x|3" gives 1 and 3, with a warning for 2x.
        if (std::from_chars(first, last, look).ptr == last && first != last)
            _allSpriteStatusList.push_back(look);
        else
            engine::Log::Warning("[HouseItem] " + Name() + ": unreadable confirmed look \"" + std::string(first, last) +
                                 "\" skipped");
        from = bar + 1;
    }
}

void HouseItem::RecordConfirmedLook(int look)
{
    // The list in memory decides whether a look is new, so LoadAllSpriteStatus must have run
    // first; otherwise a look already in the store is appended again.
    if (std::find(_allSpriteStatusList.begin(), _allSpriteStatusList.end(), look) != _allSpriteStatusList.end()) return;
    // The store and the list grow together: with "1" saved, confirming look 2 saves "1|2".
    SetAllSpriteStatus(AllSpriteStatus() + "|" + std::to_string(look));
    _allSpriteStatusList.push_back(look);
}

// ---- every frame: the pointer's tap and the long press

void HouseItem::Update()
{
    const GameManager* game = GameManager::Instance();
    // Losing control of the house also drops a hold in progress, so it cannot finish later.
    if (!game || !game->canClickButtons || game->isInTutorial) {
        _isClicked = false;
        return;
    }
    // The pointer comes first, and the return keeps the same input from also being handled as a
    // press on the piece.
    if (PointerTapped()) {
        if (auto* data = HouseData::Instance(); data && data->onPointerTapped) data->onPointerTapped();
        PlayClip(SpecialData::ClipName::ItemSelect);
        return;
    }
    if (engine::Input::GetMouseButtonDown() && OverClickArea()) {
        // A hold starts only on a piece with a saved look above 0, and only if its area is the
        // first one hit, so overlapping pieces do not all start one.
        _isClicked = SpriteStatus() > 0 && MayLongPress() &&
                     engine::TouchAreas::FirstHitAt(GetWorld(), GameManager::MousePosition()) == clickArea;
        // Each press starts the full time again; time from an earlier, broken hold does not count.
        _remindTime = _requirdTime;
        return;
    }
    // Letting go or sliding off the piece ends the hold. Sliding back does not resume it, since
    // only a new press sets _isClicked.
    if (!engine::Input::GetMouseButton() || engine::Input::GetMouseButtonUp() || !OverClickArea()) _isClicked = false;
}

// Counted in fixed steps, so the hold lasts the same on every frame rate.
void HouseItem::FixedUpdate()
{
    if (!_isClicked) return;
    // Tested again at each step, because a story event or job can begin while the finger is down.
    if (!MayLongPress()) {
        _isClicked = false;
        return;
    }
    _remindTime -= GetWorld().GetClock().FixedDeltaTime();
    // The small margin keeps rounding near zero from deciding which step ends the hold: remainders
    // of 0.00003 and -0.00003 both wait for one more step.
    if (_remindTime >= -1e-4f) return;
    engine::Log::Info("Select");
    // Cleared before the callback, so one hold opens the choice only once.
    _isClicked = false;
    StartReselection();
}

bool HouseItem::PointerTapped() const
{
    // Reacts to the release, not the press, and only while the pointer is visible.
    if (!IsPointerShown() || !pointerArea || !engine::Input::GetMouseButtonUp()) return false;
    const GameManager* game = GameManager::Instance();
    // GameManager is used without a null test here, so callers must check it first, as Update
    // does.
    return pointerArea->OverlapPoint(GameManager::MousePosition()) && !GameManager::IsOverlapWithUI() &&
           game->gameStatus == GameStatus::Idle;
}

bool HouseItem::OverClickArea() const
{
    return clickArea && clickArea->IsActiveAndEnabled() && clickArea->OverlapPoint(GameManager::MousePosition()) &&
           !GameManager::IsOverlapWithUI();
}

// Only while the player has the house: a hold during a story event, a job or its flight
// would replace the camera event the story waits for.
bool HouseItem::MayLongPress() const
{
    const GameManager* game = GameManager::Instance();
    if (!game || !game->canClickButtons || game->isInTutorial || game->gameStatus != GameStatus::Idle) return false;
    const HouseData* data = HouseData::Instance();
    // Without a HouseData or an isStoryBusy callback the story counts as not busy.
    return !data || !data->isStoryBusy || !data->isStoryBusy();
}

void HouseItem::StartReselection()
{
    if (auto* data = HouseData::Instance(); data && data->onLongPress) data->onLongPress(*this);
}

// ---- operations of the panels

void HouseItem::SelectItemSprite(int spriteStatus)
{
    if (_data.looks.empty()) {
        engine::Log::Warning("[HouseItem] " + Name() + " has no looks to preview");
        return;
    }
    ShowLook(spriteStatus);
}

void HouseItem::ConfirmSpriteStatus()
{
    // Takes the look that ShowLook last put on screen, already clamped to the piece's pictures.
    const int look = _tempSpriteStatus;
    SetSpriteStatus(look);
    // From now on the piece counts as one with looks, even if it began as a Repair piece.
    _type = HouseItemType::Replace;
    ShowAndHideParticle();
    RecordConfirmedLook(look);
    if (auto* analytics = GameAnalyticsManager::Instance()) analytics->HouseItemSpriteStatus(Name(), look);
}

void HouseItem::Repair()
{
    // Saved as well as shown, so Refresh picks the repaired picture after a restart.
    SetIsRepaired(true);
    _view.spriteName = _data.repaired;
    ShowAndHideParticle();
}

void HouseItem::ShowPointer()
{
    if (pointer) pointer->SetActive(true);
}

void HouseItem::HidePointer()
{
    if (pointer) pointer->SetActive(false);
}

bool HouseItem::IsPointerShown() const
{
    // A pointer under a hidden parent counts as not shown, so it cannot be tapped.
    return pointer && pointer->ActiveInHierarchy();
}

void HouseItem::DisableCollider()
{
    if (clickArea) clickArea->SetEnabled(false);
}

void HouseItem::EnableCollider()
{
    if (clickArea) clickArea->SetEnabled(true);
}

void HouseItem::FixPointerPosition()
{
    // Half the area's height above the parent's origin: a height of 3 gives y 1.5. Any x or z set
    // earlier is replaced by 0.
    if (pointer && clickArea) pointer->GetTransform().localPosition = {0, clickArea->size.y / 2, 0};
}

void HouseItem::ShowAndHideParticle()
{
    // The list must hold no null entries, since each burst is used directly.
    for (engine::ParticleBurst* burst : particles) {
        burst->Object().SetActive(true);
        burst->Play();
    }
    // The stop runs as a routine, so the caller goes on at once while the burst plays.
    StartRoutine(HideParticlesLater());
    PlayClip(SpecialData::ClipName::SetItemSprite01);
    PlayClip(SpecialData::ClipName::SetItemSprite02);
}

engine::Routine HouseItem::HideParticlesLater()
{
    co_await engine::WaitSeconds(kParticleSeconds);
    for (engine::ParticleBurst* burst : particles) burst->Stop();
}
