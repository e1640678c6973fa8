// The game's advertising as content: the network manager (kept across scene loads) and the
// front the session asks, made from the settings file's values, over the house network unless
// the program installed another service. BuildGameScene calls AddAdvertising; the house
// creatives are drawn in HouseCreatives.cpp.
#pragma once

namespace chipfall {

class Engine;
struct AdSettings;
struct GameScene;
struct HouseCreatives;

// With ads off nothing is made: the session has no front and asks no one.
void AddAdvertising(Engine& engine, GameScene& game, const AdSettings& settings);

// The banner and the full-screen card of the house network: the game's own levels and boosters.
HouseCreatives MakeHouseCreatives();

}  // namespace chipfall
