// What the end of a game and the commands that leave a game share: the line that records a game
// in the player's file, and the score that moves a player up a level.
#pragma once

#include <cstdint>
#include <string>

// A game that ends with more points than this raises the player's level by one.
inline constexpr std::int32_t RaiseAbove = 20;

class TForm1;

// "Niveau <level> : <points> points."
std::string ResultLine(std::int32_t level, std::int32_t points);

// The raise rule and the save of a game's result: more than RaiseAbove points raise the level,
// once per game, and the result line names the level the game was played at. A save that failed
// leaves the result due; saving it again must neither raise a second time nor name the raised
// level as the one played.
void RaiseAndSave(TForm1& form);

// The level the current game was played at (the level before its raise, once raised).
std::int32_t PlayedLevel();
