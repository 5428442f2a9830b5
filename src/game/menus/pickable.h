#pragma once

#include <string>
#include <vector>

#include "engine/net/net_id.h"
#include "engine/scene/objects/ref.h"

namespace brambleton {

class Cursor;
class InventoryBook;
class PickableBlock;
class PickCursor;

/// What a pick cursor can hover and accept.
class IPickable {
public:
    virtual std::string Name() const = 0;

    /// Ends the names of its sounds.
    virtual std::string SFXEventName() const = 0;

    /// Null and 0 for a button.
    virtual PickableBlock* ThisPickableBlock() = 0;
    virtual NetId netIdValue() const = 0;

    /// The book and the page that hold it, if any.
    virtual InventoryBook* GetInventoryBook() const = 0;
    virtual int PageNumber() const = 0;
    virtual void PutOnPage(InventoryBook* book, int page) = 0;

    /// Shows it and lets it be picked, or neither.
    virtual void Enable(bool enable) = 0;
    virtual void SetTextCanvasOrder(int order) = 0;

    /// Either keeps it from being hovered.
    virtual bool Paused() const = 0;
    virtual bool DeactivatedInBook() const = 0;

    virtual void OnAccept(PickCursor& cursor) = 0;
    virtual void PlayHoverSound() = 0;

    /// Cursors add and remove themselves. One that was destroyed while hovering stays, as an empty entry.
    virtual std::vector<Ref<Cursor>>& IHoveredCursors() = 0;

protected:
    ~IPickable() = default;
};

}  // namespace brambleton
