#pragma once

#include "engine/scene/objects/component.h"
#include "game/menus/book/page_types.h"

namespace brambleton {

class PickCursor;

/// Turns the book that holds the tablet to one of its own pages, from which the book's back leads to the tablet.
class TabletBookPageLink : public Component {
public:
    void Describe(Fields& fields) override;
    void Open(PickCursor* cursor);

private:
    PageTypes page = PageTypes::Credits;
};

}  // namespace brambleton
