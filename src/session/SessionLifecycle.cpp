#include <exception>
#include <ostream>
#include <string>

#include "ads/AdvertisingFront.h"
#include "audio/AudioAssistant.h"
#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "obstacles/Weed.h"
#include "platform/Engine.h"
#include "platform/OverlaySink.h"
#include "platform/PreferenceStore.h"
#include "session/SessionAssistant.h"
#include "session/SessionScreens.h"

namespace chipfall {

namespace {

constexpr std::string_view overlayCategory = "Session";

void PlayMusic(std::string_view track) {
    if (AudioAssistant* audio = AudioAssistant::main) audio->PlayMusic(track);
}

int CurrentLevelNumber() {
    return LevelProfile::main ? LevelProfile::main->level : 0;
}

}  // namespace

using namespace session_screens;

void SessionAssistant::Start() {
    PlayMusic("Menu");
}

void SessionAssistant::Update() {
    OverlaySink& overlay = GetEngine().GetOverlay();
    overlay.Publish(overlayCategory, "Animate", animate);
    overlay.Publish(overlayCategory, "Matching", matching);
    overlay.Publish(overlayCategory, "Gravity", gravity);
    overlay.Publish(overlayCategory, "Sugar Task", creatingSugarTask);
    overlay.Publish(overlayCategory, "Last Movement ID", lastMovementId);
    overlay.Publish(overlayCategory, "Event count", eventCount);
}

void SessionAssistant::StartSession(FieldTarget sessionType, Limitation limitationType) {
    StopAllRoutines();
    // An offer still open on the level left behind would take an item on the new level.
    wait = false;
    PlayMusic("Field");
    switch (limitationType) {
        case Limitation::Moves:
            limitRoutine_.id = StartRoutine(MovesLimitation());
            break;
        case Limitation::Time:
            limitRoutine_.id = StartRoutine(TimeLimitation());
            break;
    }
    switch (sessionType) {
        case FieldTarget::Score:
            goalRoutine_.id = StartRoutine(ScoreSession());
            break;
        case FieldTarget::Jelly:
            goalRoutine_.id = StartRoutine(JellySession());
            break;
        case FieldTarget::Block:
            goalRoutine_.id = StartRoutine(BlockSession());
            break;
        case FieldTarget::Color:
            goalRoutine_.id = StartRoutine(ColorSession());
            break;
        case FieldTarget::SugarDrop:
            goalRoutine_.id = StartRoutine(SugarDropSession());
            break;
    }
    StartRoutine(BaseSession());
    StartRoutine(ShowingHintRoutine());
    StartRoutine(ShuffleRoutine());
    StartRoutine(FindingSolutionsRoutine());
    StartRoutine(Weed::IllnessRoutine());
}

Routine SessionAssistant::BaseSession() {
    OverlaySink& overlay = GetEngine().GetOverlay();
    while (!limitationRoutineIsOver && !targetRoutineIsOver && !lostByShuffle) {
        overlay.Publish(overlayCategory, "IsPlaying", true);
        co_await NextFrame();
    }
    overlay.Publish(overlayCategory, "IsPlaying", false);
    // The level is decided: whichever of the goal and limit routines still runs would otherwise
    // go on to show an offer or end the level a second time.
    StopRoutine(goalRoutine_.id);
    StopRoutine(limitRoutine_.id);
    wait = false;
    // A shuffle under way when the level was decided spreads the board back first (it starts no
    // other once the level is over): the bonus needs the board in place, and so does its removal.
    co_await WaitUntil([this] { return !IsShuffling(); });

    if (reachedTheTarget && !lostByShuffle) {
        // The bonus is played on the board; a shuffle that ended with the level left play off.
        isPlaying = true;
        // Stored now and again after the bonus: a player who leaves while the bonus bombs go off
        // keeps the win, under the number of the level that was won.
        const int number = CurrentLevelNumber();
        StoreWin(number);
        co_await BurnLastMovesToPowerups();
        StoreWin(number);
        co_await WaitQuietly(1);
        co_await HideFieldAndWait();
        if (FieldAssistant::main) FieldAssistant::main->RemoveField();
        ShowWinPopup();
    } else {
        co_await HideFieldAndWait();
        if (FieldAssistant::main) FieldAssistant::main->RemoveField();
        ShowLosePopup();
    }
}

void SessionAssistant::StoreWin(int number) {
    PreferenceStore& store = GetEngine().GetPreferences();
    const std::string best = "Best_Score_" + std::to_string(number);
    if (store.GetInt(best, 0) < score) store.SetInt(best, score);
    store.SetInt("Complete_" + std::to_string(number), 1);
    SaveStore();
}

void SessionAssistant::SaveStore() {
    try {
        GetEngine().GetPreferences().Save();
    } catch (const std::exception& error) {
        // The game goes on; the progress stays in memory and the next save tries again.
        GetEngine().GetLog() << "the progress could not be saved: " << error.what() << '\n';
    }
}

void SessionAssistant::AskForAdverts() {
    AdvertisingFront* front = advertising;
    if (!front) return;
    try {
        front->ShowAds();
    } catch (const std::exception& error) {
        // An advert that fails is no advert; the level goes on.
        GetEngine().GetLog() << "no advert: " << error.what() << '\n';
    }
}

void SessionAssistant::ShowWinPopup() {
    GetEngine().GetLog() << "Call win\n";
    AudioAssistant::Shot("YouWin");
    PlayMusic("Menu");
    isPlaying = false;
    const int number = CurrentLevelNumber();
    // The result is on disk before an advert can take over the screen.
    StoreWin(number);
    AskForAdverts();
    HideField();
    RequestPage(HasLevelButton(number + 1) ? "YouWin" : "LastYouWin");
}

void SessionAssistant::ShowLosePopup() {
    GetEngine().GetLog() << "Call lose\n";
    AudioAssistant::Shot("YouLose");
    PlayMusic("Menu");
    isPlaying = false;
    HideField();
    RequestPage("YouLose");
}

bool SessionAssistant::CanEndLevelNow() const {
    const FieldAssistant* board = FieldAssistant::main;
    return board && board->slotFolder && !LevelOver() && !wait;
}

bool SessionAssistant::WinNow() {
    if (!CanEndLevelNow()) return false;
    // Both routines stop at once: neither may show an offer or decide the level otherwise before
    // BaseSession sees the flag.
    StopRoutine(goalRoutine_.id);
    StopRoutine(limitRoutine_.id);
    reachedTheTarget = true;
    targetRoutineIsOver = true;
    return true;
}

bool SessionAssistant::LoseNow() {
    if (!CanEndLevelNow()) return false;
    // A goal routine left running could still mark the target reached (a score level past its
    // first star) and turn the loss into a win.
    StopRoutine(goalRoutine_.id);
    StopRoutine(limitRoutine_.id);
    reachedTheTarget = false;
    outOfLimit = true;
    limitationRoutineIsOver = true;
    return true;
}

void SessionAssistant::PlayNextLevel() {
    if (PanelClipPlaying()) return;
    LoadLevelButton(CurrentLevelNumber() + 1);
}

void SessionAssistant::RestartLevel() {
    if (PanelClipPlaying()) return;
    LoadLevelButton(CurrentLevelNumber());
}

void SessionAssistant::Quit() {
    if (PanelClipPlaying()) return;
    StopAllRoutines();
    StartRoutine(QuitRoutine());
}

Routine SessionAssistant::QuitRoutine() {
    isPlaying = false;
    // The quit stopped the base session before it could say so.
    GetEngine().GetOverlay().Publish(overlayCategory, "IsPlaying", false);
    wait = false;
    HideAllPages();
    co_await HideFieldAndWait();
    if (FieldAssistant::main) FieldAssistant::main->RemoveField();
    RequestPage("LevelList");
    PlayMusic("Menu");
}

}  // namespace chipfall
