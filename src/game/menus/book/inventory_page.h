#pragma once

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "game/menus/book/page_types.h"

namespace brambleton {

class Animator;
class Drawable;
class InventoryBook;
class IPickable;
class Label;
class Sprite;

/// One page or screen of an `InventoryBook`. It numbers, sorts, shows and hides what lies on it.
class InventoryPage : public Component {
public:
    using PageTypes = brambleton::PageTypes;
    enum class State { NotReached = -1, Open, TurnedOver };

    void Describe(Fields& fields) override;

    /// Whether it belongs in the book in this scene, mode and session.
    bool IsWanted() const;

    /// `totalPages` below 1 is not printed.
    void SetPageNumber(int newPageNumber, int shownPageNumber, int totalPages);
    int PageNumber() const { return pageNumber; }

    void AddInstantiatedElements(Object& container);

    void showContent() { displayContent(true); }
    void hideContent() { displayContent(false); }
    void displayContent(bool show);
    void setPageState(State state);
    void setPageLayer(int num);

    /// For a screen.
    void Raise(bool up);

    void ReplaceSelfWithTemplate();

    Ref<InventoryBook> inventoryBook;
    PageTypes pageType = PageTypes::nonePage;
    PageTypes ScreenBackButtonTarget = PageTypes::nonePage;
    bool FreeplayOnly = false;

private:
    void OnCreate() override;

    void Gather(Object& container);
    void showPage() { ShowPaper(true); }
    void hidePage() { ShowPaper(false); }
    void ShowPaper(bool show);

    Template<InventoryPage> useThisTemplateInstead;
    Ref<Animator> animator;
    Ref<Sprite> pagePaper;
    Ref<Sprite> pageEdge;
    Ref<Label> pageNumberText;
    bool OnlineOnly = false;
    bool BlankLevelOnly = false;
    bool HideInChallengeMode = false;
    bool Deactivated = false;

    std::vector<Ref<IPickable>> pickableOnPage;
    std::vector<Ref<Drawable>> drawnOnPage;  ///< Not the paper, nor the art of pieces, which show themselves.
    int pageNumber = 0;
    bool contentShown = true;
};

}  // namespace brambleton
