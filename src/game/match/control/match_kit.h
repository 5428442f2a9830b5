#pragma once

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

class Character;
class Cursor;
class DebugTextOverlay;
class InventoryBook;
class LivesDisplayController;
class ModsDisplayController;
class NetworkSurrogate;
class PauseFade;
class UnLockBox;

/// The content that the round controllers of all modes use, so that it is named once, in the template that they extend.
class MatchKit : public Component {
public:
    void Describe(Fields& fields) override;

    Template<Character> CharacterTemplate;
    Template<Cursor> CursorTemplate;
    Template<NetworkSurrogate> NetSurrogateTemplate;
    Template<InventoryBook> InventoryBookTemplate;
    Template<UnLockBox> UnLockBoxTemplate;
    Template<ModsDisplayController> modsDisplayControllerTemplate;
    Ref<PauseFade> pauseFade;
    Ref<LivesDisplayController> livesDisplayController;
    Ref<DebugTextOverlay> debugText;
};

}  // namespace brambleton
