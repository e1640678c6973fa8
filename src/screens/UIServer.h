// UIServer: the page server, reached as `main`. A page is a named set of panels; showing a page
// switches every panel under the server on or off to match it. Buttons show pages through
// ShowPage, which a playing panel clip refuses; the game's own routines ask through RequestPage,
// which waits for the clips instead, so a result or offer page is never lost.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class CPanel;

class UIServer : public BehaviourOf<UIServer> {
public:
    struct Page {
        std::string name;
        // Panel names shown on this page; "?" and a panel name leaves that panel as it is. Every
        // panel not listed is hidden.
        std::vector<std::string> panels;
    };

    // The pages the game's code shows by name; every page table must define them.
    static constexpr std::array<std::string_view, 8> systemPages = {
        "Field",      "LevelList", "LevelSelectedPopup", "NoMoreMoves",
        "NoMoreTime", "YouWin",    "LastYouWin",         "YouLose"};

    static inline UIServer* main = nullptr;

    UIServer() = default;
    // A copy takes the table, not the panels found or the pages shown.
    UIServer(const UIServer& other)
        : BehaviourOf(other),
          defaultPage(other.defaultPage),
          pages(other.pages),
          requiredPages(other.requiredPages) {}

    std::string defaultPage;
    std::vector<Page> pages;
    // Checked when the tables are built: a missing one is a content error found at start-up rather
    // than in the middle of a level, inside a routine that waits for it.
    std::vector<std::string> requiredPages{systemPages.begin(), systemPages.end()};
    std::string currentPage;
    std::string previousPage;

    // Every panel under the server, active or not, in hierarchy order, by its object's name.
    std::vector<std::pair<std::string, Ref<CPanel>>> dPanels;
    std::map<std::string, std::set<std::string>, std::less<>> dPages;

    // Builds dPanels and dPages. Throws std::logic_error for two panels or two pages of one name,
    // and for a required page or the default page that the table lacks.
    void ArraysConvertation();

    // The player's path: refused while a panel clip plays or a page the game asked for waits.
    void ShowPage(const std::string& name);
    // The game's path: shown at once when no clip plays, else as soon as none does; a later
    // request replaces one still waiting.
    void RequestPage(const std::string& name);
    void ShowPreviousPage();
    // Hides every panel, clips or not; the page history stays.
    void HideAll();
    // Time scale 0 when paused, 1 when not.
    void SetPause(bool pause);

    bool HasPage(std::string_view name) const;
    // A page the game asked for that waits for the clips; empty when none.
    const std::string& GetRequestedPage() const { return requested_; }
    CPanel* GetPanel(std::string_view name) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The tables are built when the server starts or at the first page shown, whichever is first,
    // so a level can be started before the first frame.
    void EnsureTables();
    void Switch(std::string name);
    void ShowRequested();
    void ReportUnknown(const std::string& name);

    std::string requested_;
    bool hasRequest_ = false;
    bool tablesBuilt_ = false;
    std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace chipfall
