#pragma once

#include "tests/support/PersistenceFixture.hpp"

#include "game/puzzle/DataHandler.hpp"
#include "game/puzzle/GameLevel.hpp"
#include "game/puzzle/GamePlayManager.hpp"

#include "engine/scene/World.hpp"

#include <memory>
#include <string>
#include <vector>

// A fresh install whose shipped level database holds the given levels, and a world with a
// puzzle controller in it.
class LevelStoreFixture : public PersistenceFixture {
protected:
    void TearDown() override
    {
        world.reset(); // leaving the puzzle saves, so the stores must still be open
        DataHandler::UseFolderInPlace({});
        PersistenceFixture::TearDown();
    }

    // levelIndex is the level's sort key inside its section; level numbers are section * 100 + levelIndex.
    static GameLevel MakeLevel(int section, int levelIndex, int gameTypeIndex = 0)
    {
        GameLevel level;
        level.level = section * 100 + levelIndex;
        level.sectionIndex = section;
        level.levelIndex = levelIndex;
        level.gameTypeIndex = gameTypeIndex;
        level.X = 4;
        level.Y = 1;
        level.Word = "کتاب";
        level.ValidWords = "کتاب|تاب";
        level.Map = {"ک", "ت", "ا", "ب"};
        level.Stars = {false, true, false, false};
        return level;
    }

    // Writes the database as the package ships it; the game copies it out on first use.
    void Ship(const std::vector<GameLevel>& levels)
    {
        DataHandler::UseFolderInPlace(contentFolder);
        DataHandler::MakeDataBase();
        for (const GameLevel& level : levels) DataHandler::SetLevel(level.sectionIndex, level.levelIndex, level.ToJson());
        DataHandler::UseFolderInPlace({});
    }

    // Section 0 with `opening` levels, then `perSection` levels in each of sections 1 .. last,
    // crossword levels in the odd sections and row levels in the even ones.
    void ShipSections(int opening, int perSection, int last = 6)
    {
        std::vector<GameLevel> levels;
        for (int i = 0; i < opening; ++i) levels.push_back(MakeLevel(0, i));
        for (int s = 1; s <= last; ++s)
            for (int i = 0; i < perSection; ++i) levels.push_back(MakeLevel(s, i, s % 2 == 1 ? 0 : 1));
        Ship(levels);
    }

    // A controller on a switched-off object: nothing starts until the test says so.
    GamePlayManager& IdleController()
    {
        world = std::make_unique<engine::World>();
        puzzle = &world->CreateObject("GamePlay");
        puzzle->SetActive(false);
        return puzzle->AddComponent<GamePlayManager>();
    }

    std::unique_ptr<engine::World> world;
    engine::SceneObject* puzzle = nullptr;
};
