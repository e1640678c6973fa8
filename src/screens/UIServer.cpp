/*
 * Turns page names into panel visibility. Both entry paths, the refusing ShowPage and the waiting
 * RequestPage, first make sure the lookup tables exist and end in Switch, which records the page
 * history and sets the panels. A waiting request is retried each frame by Update and blocks
 * ShowPage until it is served. HideAll bypasses both paths and acts on the panels directly.
 */
#include "screens/UIServer.h"

#include <iostream>
#include <stdexcept>

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "screens/CPanel.h"

namespace chipfall {

namespace {
constexpr std::string_view keepMark = "?";
}  // namespace

void UIServer::Awake() {
    main = this;
}

void UIServer::OnDestroy() {
    // A server created later may have taken main over, and its pointer must survive this one's
    // end.
    if (main == this) main = nullptr;
}

void UIServer::Start() {
    EnsureTables();
    // A level started before the first frame has already shown its page; the default would hide it.
    if (currentPage.empty()) ShowPage(defaultPage);
}

void UIServer::Update() {
    ShowRequested();
}

void UIServer::ArraysConvertation() {
    dPanels.clear();
    dPages.clear();
    tablesBuilt_ = true;
    for (CPanel* panel : Object().GetBehavioursInChildren<CPanel>(true)) {
        const std::string& name = panel->Object().GetName();
        for (const auto& entry : dPanels) {
            if (entry.first == name)
                throw std::logic_error("UIServer: two panels are named \"" + name +
                                       "\"; give each panel object a name of its own");
        }
        dPanels.emplace_back(name, panel);
    }
    for (const Page& page : pages) {
        const auto [at, added] = dPages.try_emplace(page.name, page.panels.begin(), page.panels.end());
        if (!added) throw std::logic_error("UIServer: the page table defines \"" + page.name + "\" twice");
    }
    std::string missing;
    // Gaps are gathered rather than thrown one by one, so a single error names them all.
    for (const std::string& name : requiredPages) {
        if (!HasPage(name)) missing += (missing.empty() ? "\"" : ", \"") + name + "\"";
    }
    if (!defaultPage.empty() && !HasPage(defaultPage))
        missing += (missing.empty() ? "\"" : ", \"") + defaultPage + "\" (the default page)";
    if (!missing.empty()) throw std::logic_error("UIServer: the page table lacks the pages " + missing);
}

void UIServer::EnsureTables() {
    if (!tablesBuilt_) ArraysConvertation();
}

bool UIServer::HasPage(std::string_view name) const {
    return dPages.find(name) != dPages.end();
}

CPanel* UIServer::GetPanel(std::string_view name) const {
    for (const auto& [panelName, panel] : dPanels) {
        if (panelName == name) return panel.Get();
    }
    return nullptr;
}

void UIServer::ShowPage(const std::string& name) {
    EnsureTables();
    if (CPanel::uiAnimation > 0 || hasRequest_) return;
    Switch(name);
}

void UIServer::RequestPage(const std::string& name) {
    EnsureTables();
    requested_ = name;
    hasRequest_ = true;
    ShowRequested();
}

void UIServer::ShowPreviousPage() {
    ShowPage(previousPage);
}

void UIServer::ShowRequested() {
    if (!hasRequest_ || CPanel::uiAnimation > 0) return;
    hasRequest_ = false;
    // The request is taken out before the switch, and the clear matters because a moved-from
    // string has no guaranteed value, while GetRequestedPage promises an empty one.
    const std::string name = std::move(requested_);
    requested_.clear();
    Switch(name);
}

// The name must be a copy: ShowPreviousPage hands in previousPage itself, which is overwritten
// below before the name is stored. With "Field" current and "LevelList" previous, the two trade
// places, so a second call goes back.
void UIServer::Switch(std::string name) {
    if (name == currentPage) return;
    const auto page = dPages.find(name);
    // Nothing changes, the history included: it keeps naming what is on the screen.
    if (page == dPages.end()) {
        ReportUnknown(name);
        return;
    }
    previousPage = currentPage;
    currentPage = std::move(name);
    const std::set<std::string>& entries = page->second;
    for (const auto& [panelName, panel] : dPanels) {
        if (!panel) continue;
        // A keep entry wins over a plain one: for a panel named Top, "?Top" leaves it untouched,
        // "Top" shows it, and neither hides it.
        if (entries.count(std::string(keepMark) + panelName)) continue;
        panel->SetActive(entries.count(panelName) > 0);
    }
}

void UIServer::ReportUnknown(const std::string& name) {
    // The set remembers names already reported, so repeated tries log an unknown name once.
    if (!reportedUnknown_.insert(name).second) return;
    std::cerr << "UIServer: there is no page \"" << name << "\"; the screen stays on \"" << currentPage
              << "\"\n";
}

void UIServer::HideAll() {
    EnsureTables();
    for (const auto& entry : dPanels) {
        if (CPanel* panel = entry.second.Get()) panel->SetActive(false);
    }
}

void UIServer::SetPause(bool pause) {
    GetEngine().GetTime().SetTimeScale(pause ? 0.0f : 1.0f);
}

}  // namespace chipfall
