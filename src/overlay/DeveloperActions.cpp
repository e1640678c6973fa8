#include "overlay/DeveloperActions.h"

#include <exception>
#include <ostream>

#include "boosters/ItemCounter.h"
#include "platform/Engine.h"
#include "platform/ItemInventory.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "screens/LevelButtonLocker.h"
#include "screens/UIServer.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {

void SaveStore(Engine& engine) {
    try {
        engine.GetPreferences().Save();
    } catch (const std::exception& error) {
        engine.GetLog() << "the progress could not be saved: " << error.what() << '\n';
    }
}

}  // namespace

bool DeveloperActions::CanEndLevel() const {
    return game_.session && game_.session->CanEndLevelNow() && BoardShown();
}

bool DeveloperActions::BoardShown() const {
    // Behind the pause page game time stands still: a level ended there would wait for the resume.
    const UIServer* pages = game_.ui;
    return !pages || (pages->currentPage == "Field" && pages->GetRequestedPage().empty());
}

bool DeveloperActions::WinLevel() {
    return CanEndLevel() && game_.session->WinNow();
}

bool DeveloperActions::LoseLevel() {
    return CanEndLevel() && game_.session->LoseNow();
}

void DeveloperActions::AddItems() {
    ItemInventory& items = engine_->GetInventory();
    for (std::string_view id : ItemInventory::startingItems) items.Add(id, itemsPerPress);
    SaveStore(*engine_);
    // The counters on the screen show the new counts, whether or not they follow the inventory.
    ItemCounter::RefreshAll();
}

void DeveloperActions::UnlockLevels() {
    LevelButtonLocker::UnlockAllLevels(engine_->GetPreferences());
    // A lock works itself out each time its button is shown: the buttons on the screen now are
    // shown again, the others will be when the map brings them into view.
    for (LevelButtonLocker* locker : engine_->GetScene().FindBehaviours<LevelButtonLocker>()) {
        SceneObject& button = locker->Object();
        button.SetActive(false);
        button.SetActive(true);
    }
}

bool DeveloperActions::CanShowHint() const {
    return CanEndLevel() && game_.session->isPlaying;
}

bool DeveloperActions::ShowHint() {
    if (!CanShowHint()) return false;
    game_.session->ShowHint();
    return true;
}

}  // namespace chipfall
