// Progress: the keys under which a level's result is stored ("Best_Score_" + n and
// "Complete_" + n, n in decimal) and their readings, for the map, the popup and the stars.
#pragma once

#include <string>

namespace chipfall {

class PreferenceStore;

std::string BestScoreKey(int level);
std::string CompleteKey(int level);
// 0 when nothing is stored.
int StoredBestScore(const PreferenceStore& store, int level);
bool IsCompleted(const PreferenceStore& store, int level);

}  // namespace chipfall
