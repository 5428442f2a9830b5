#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

class InventoryPage;
class LobbyPlayer;

/// The form by which one player reports another.
class ReportUserDialog : public Component {
public:
    void Initialize(LobbyPlayer& /*reporter*/, LobbyPlayer& /*reportedUser*/) { Pending(); }
    void SetInventoryPage(InventoryPage*) { Pending(); }
    void OnDialogClosed() { Pending(); }
};

}  // namespace brambleton
