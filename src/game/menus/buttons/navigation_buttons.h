#pragma once

#include "game/menus/book/page_types.h"
#include "game/menus/buttons/pickable_button.h"

namespace brambleton {

class LevelSelectController;

/// Turns to a page of its book.
class PickableTableOfContents : public PickableButton {
public:
    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;

private:
    void Refresh() override;

    PageTypes targetPageType = PageTypes::nonePage;
    bool OnlineOnly = false;
};

/// A corner by which a page is turned.
class PickableInventoryButton : public PickableButton {
public:
    enum class ButtonJobs { NEXTPAGE, PREVIOUSPAGE, CLOSEINVENTORY, ALLITEMS, NOITEMS, GAMEMODE };

    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;

private:
    void Refresh() override;

    ButtonJobs job = ButtonJobs::NEXTPAGE;
};

/// Opens the link of the main menu's news.
class PickableInterfaceButton : public PickableButton {
public:
    void OnAccept(PickCursor& cursor) override;
};

/// An entry of the paper rule book, which only shows or hides. The rules are set on the tablet, so no page has one;
/// the treehouse still finds its level select through `levelSelectController`.
class PickableRuleButton : public PickableButton {
public:
    using PickableButton::Show;

    /// The treehouse whose rule book it belongs to.
    static inline Ref<LevelSelectController> levelSelectController;
};

}  // namespace brambleton
