// What the end of a game and the commands that leave a game share: the line that records a game
// in the player's file, and the score that moves a player up a level.
#pragma once

#include <cstdint>
#include <string>

// A game that ends with more points than this raises the player's level by one.
inline constexpr std::int32_t RaiseAbove = 20;

// "Niveau <level> : <points> points."
std::string ResultLine(std::int32_t level, std::int32_t points);
