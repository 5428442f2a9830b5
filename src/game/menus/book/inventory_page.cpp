#include "game/menus/book/inventory_page.h"

#include "engine/anim/animator.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/core/platform/platform_filter.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pickable_block.h"
#include "game/menus/book/inventory_book.h"
#include "game/net/lobby_manager.h"

namespace brambleton {
namespace {

/// How far behind a page's content its paper and its edge are sorted.
constexpr int PaperDepth = 4;
constexpr int EdgeDepth = 5;

}  // namespace

REGISTER_COMPONENT(InventoryPage);

void InventoryPage::Describe(Fields& fields) {
    fields.Optional("pageType", pageType);
    fields.Optional("useThisTemplateInstead", useThisTemplateInstead);
    fields.Optional("pagePaper", pagePaper);
    fields.Optional("pageEdge", pageEdge);
    fields.Optional("pageNumberText", pageNumberText);
    fields.Optional("OnlineOnly", OnlineOnly);
    fields.Optional("FreeplayOnly", FreeplayOnly);
    fields.Optional("BlankLevelOnly", BlankLevelOnly);
    fields.Optional("HideInChallengeMode", HideInChallengeMode);
    fields.Optional("Deactivated", Deactivated);
    fields.Optional("ScreenBackButtonTarget", ScreenBackButtonTarget);
    fields.Operation<&InventoryPage::showContent>("showContent");
    fields.Operation<&InventoryPage::hideContent>("hideContent");
    fields.Operation<&InventoryPage::showPage>("showPage");
    fields.Operation<&InventoryPage::hidePage>("hidePage");
}

void InventoryPage::OnCreate() {
    animator = FindInParents<Animator>();
    if (pageType != PageTypes::TabletInterface) Gather(GetObject());
}

void InventoryPage::Gather(Object& container) {
    for (const Ref<IPickable>& pickable : container.FindAllInChildren<IPickable>()) pickableOnPage.push_back(pickable);
    for (const Ref<Drawable>& drawn : container.FindAllInChildren<Drawable>()) {
        if (drawn != pagePaper && drawn != pageEdge && !drawn->FindInParents<PickableBlock>())
            drawnOnPage.push_back(drawn);
    }
}

bool InventoryPage::IsWanted() const {
    const Ref<LobbyManager> session = LobbyManager::instance();
    const GameMode mode = GameSettings::GetInstance().GameMode();
    const Ref<IPlatformFilter> platform = Find<IPlatformFilter>();
    return IsActiveAndEnabled() && !Deactivated && !(OnlineOnly && session && !session->IsInOnlineGame()) &&
           !(FreeplayOnly && mode != GameMode::FREEPLAY) && !(BlankLevelOnly && Scene::Name() != "BlankLevel") &&
           !(HideInChallengeMode && mode == GameMode::CHALLENGE) && !(platform && !platform->GetAllowed());
}

void InventoryPage::SetPageNumber(int newPageNumber, int shownPageNumber, int totalPages) {
    pageNumber = newPageNumber;
    for (IPickable* pickable : pickableOnPage) {
        if (pickable) pickable->PutOnPage(inventoryBook, pageNumber);
    }
    if (!pageNumberText) return Log::Info("Warning! Page {} has no page number text element!", EnumName(pageType));
    pageNumberText->SetText(totalPages < 1 ? std::to_string(shownPageNumber)
                                           : fmt::format("{} / {}", shownPageNumber, totalPages));
}

void InventoryPage::AddInstantiatedElements(Object& container) {
    const size_t firstNew = pickableOnPage.size();
    const size_t firstNewDrawn = drawnOnPage.size();
    Gather(container);
    for (Drawable* drawn : std::span(drawnOnPage).subspan(firstNewDrawn)) drawn->SetEnabled(contentShown);
    for (IPickable* pickable : std::span(pickableOnPage).subspan(firstNew)) {
        pickable->PutOnPage(inventoryBook, pageNumber);
        pickable->Enable(contentShown);
    }
}

void InventoryPage::displayContent(bool show) {
    contentShown = show;
    std::erase(drawnOnPage, nullptr);
    std::erase(pickableOnPage, nullptr);
    for (Drawable* drawn : drawnOnPage) drawn->SetEnabled(show);
    ShowPaper(true);
    for (IPickable* pickable : pickableOnPage) pickable->Enable(show);
}

void InventoryPage::ShowPaper(bool show) {
    if (pagePaper) pagePaper->SetEnabled(show);
    if (pageEdge) pageEdge->SetEnabled(show);
}

void InventoryPage::setPageState(State state) {
    animator->SetInt("PageState", ToInt(state));
}

void InventoryPage::Raise(bool up) {
    animator->SetBool("Up", up);
}

void InventoryPage::setPageLayer(int num) {
    for (Drawable* drawn : drawnOnPage) {
        if (drawn) drawn->order = num;
    }
    for (SortingGroup* group : FindAllInChildren<SortingGroup>()) group->order = num;
    for (IPickable* pickable : pickableOnPage) {
        if (pickable) pickable->SetTextCanvasOrder(num);
    }
    if (pagePaper) pagePaper->order = num - PaperDepth;
    if (pageEdge) pageEdge->order = num - EdgeDepth;
}

void InventoryPage::ReplaceSelfWithTemplate() {
    if (!useThisTemplateInstead) return;
    Object& own = GetObject();
    Object& copy = useThisTemplateInstead.Instantiate({own.Parent(), own.Position(), own.Rotation()})->GetObject();
    copy.SetSiblingIndex(own.SiblingIndex());
    copy.SetLocalScale(own.LocalScale());
    own.Destroy();
}

}  // namespace brambleton
