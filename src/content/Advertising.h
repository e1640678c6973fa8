// The game's advertising as content: the network manager (kept across scene loads) and the
// front the session asks, made from the settings file's values, over the house network unless
// the program installed another service. BuildGameScene calls AddAdvertising; the house
// creatives are drawn in HouseCreatives.cpp.
#pragma once

#include <string>

namespace chipfall {

class AdNetworkManager;
class Engine;
struct AdSettings;
struct GameScene;
struct HouseCreatives;

// With ads off nothing is made: the session has no front and asks no one.
void AddAdvertising(Engine& engine, GameScene& game, const AdSettings& settings);

// The network manager, kept across scene loads, over the house network unless the program
// installed another service. Made again by a later scene, the copy removes itself: the first one
// is returned. None with ads off.
AdNetworkManager* AddAdNetwork(Engine& engine, const AdSettings& settings);

// The waiting screen that stands before the scene named `nextScene` (GameAdv): the game's name
// and a line that says what it waits for. Its scene, in the engine's scene loader, is "Adv".
inline const std::string waitingScene = "Adv";
void BuildWaitingScreen(Engine& engine, const AdSettings& settings, const std::string& nextScene);

// The banner and the full-screen card of the house network: the game's own levels and boosters.
HouseCreatives MakeHouseCreatives();

}  // namespace chipfall
