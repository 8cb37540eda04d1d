#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "game/puzzle/GameLevel.hpp"
#include "game/puzzle/GroupPlace.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}
class PlaceManager;
class WheelController;

// Lays the level's board out as pooled tiles and cuts it into its words; reveals words
// when they are found. The puzzle controller starts Build at every level start.
class BoardBuilder : public engine::Component {
public:
    // One letter flying from the wheel to a tile (the flying-item pool does the flight).
    struct Flight {
        int item = 0;
        engine::Vec3 start, target, scale;
        std::string spriteName;
        std::function<void()> onArrive;
    };

    // The cells a board covers, in the tiles' parent's units: left and top edge, size.
    struct Extent {
        float left = 0, top = 0, width = 0, height = 0;
    };

    // Board settings, in the tiles' parent's units.
    float _width = 3.2f;
    float _startX = 1.75f;
    float _startY = 3.3f;
    engine::SceneObject* _placeCharacterControllerParent = nullptr;
    // Makes one tile from the template under the given parent.
    std::function<PlaceManager&(engine::SceneObject& parent)> makeTile;

    WheelController* wheel = nullptr;
    // The progress record's coin flags; tiles clear theirs as they are revealed. May be null.
    std::vector<bool>* stars = nullptr;

    // Links to the rest of the game; any may be empty.
    std::function<void(bool)> setCanClickButtons;
    std::function<void(PlaceManager&)> onTilePicked; // pick-a-tile hint
    std::function<void(Flight)> launchFlight;        // without it letters land at once
    std::function<void()> checkShowWord;             // the last letter of a found word landed
    std::function<void()> checkEndGame;              // a found word's reveal is done
    std::function<void()> fitBoard;                  // a new board's extent is known

    // Tiles of this board still hidden and not flying in; hints pick from them.
    std::vector<PlaceManager*> hintPlaceCharacters;

    // Starts laying out the level's board, restoring its found words and hinted tiles.
    engine::RoutineHandle Build(const GameLevel& level, std::vector<std::string> findedAnswers, std::vector<int> hints);
    engine::Routine ManagePlaceCharacter(GameLevel level, std::vector<std::string> findedAnswers, std::vector<int> hints);

    void ShowGroupPlace(const std::string& text);
    void ShowGroupPlaceAgain(const std::string& text);
    void ChangeCharactersSpeed(int columns);
    // The cells the level's board covers once laid out.
    Extent BoardExtent(const GameLevel& level) const;
    // The extent of the board being laid out (empty before the first).
    const Extent& CurrentExtent() const { return _extent; }
    // Slide factor by the level's column count.
    static float SlideFactor(int columns);

    // Every tile ever made; a tile's position here is its tile number.
    const std::vector<PlaceManager*>& PlaceCharacters() const { return _placeCharacters; }
    const std::vector<std::shared_ptr<GroupPlace>>& Groups() const { return _groupPlace; }
    float CharactersSize() const { return _charactersSize; }
    float CharactersSpeed() const { return _charactersSpeed; }
    int Counter() const { return _counter; }

    // For the board words' reveals.
    void Fly(Flight flight);
    void RemoveFromHints(const PlaceManager& tile);

private:
    PlaceManager& TileNumber(int number);
    void CutGroups(const GameLevel& level, const std::vector<std::vector<int>>& tileNumbers);
    static engine::Routine RunShow(std::shared_ptr<GroupPlace> group, BoardBuilder& board);
    static engine::Routine RunShowAgain(std::shared_ptr<GroupPlace> group);
    static engine::Routine RunShowLast(std::shared_ptr<GroupPlace> group, BoardBuilder& board);

    std::vector<PlaceManager*> _placeCharacters;
    std::vector<std::shared_ptr<GroupPlace>> _groupPlace;
    Extent _extent;
    float _charactersSize = 0;
    float _charactersSpeed = 20;
    int _counter = 0;
};
