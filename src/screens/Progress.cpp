/*
 * Builds the preference keys of a level's results and reads them with 0 as the default, so a level
 * never stored reads as not won.
 */
#include "screens/Progress.h"

#include "platform/PreferenceStore.h"

namespace chipfall {

std::string BestScoreKey(int level) {
    return "Best_Score_" + std::to_string(level);
}

std::string CompleteKey(int level) {
    return "Complete_" + std::to_string(level);
}

int StoredBestScore(const PreferenceStore& store, int level) {
    return store.GetInt(BestScoreKey(level), 0);
}

// Any value but 0 counts as won.
bool IsCompleted(const PreferenceStore& store, int level) {
    return store.GetInt(CompleteKey(level), 0) != 0;
}

}  // namespace chipfall
