#pragma once

#include "engine/scene/component.h"
#include "engine/scene/signal.h"
#include "engine/system/pending.h"
#include "game/character/animals.h"

namespace brambleton {

class Camera;
class Controller;
class InventoryPage;
class PickCursor;

/// The in-world book of menu pages.
class InventoryBook : public Component {
public:
    /// True when it opens, false when it closes.
    static inline Signal<bool> OnTabletStateChanged;

    Ref<PickCursor> AddPlayer(int /*localPlayerNumber*/, int /*networkPlayerNumber*/, Controller*, Animals) {
        Pending();
        return nullptr;
    }
    void Hide() { Pending(); }
    void RemovePlayer(int /*networkPlayerNumber*/, Controller*) { Pending(); }

    void NextPage(int /*pageDifference*/, bool /*allowClearBack*/, bool /*sound*/) { Pending(); }
    void PreviousPage(bool /*allowClearBack*/, bool /*sound*/) { Pending(); }
    void GotoPage(int /*page*/, bool /*enableBack*/, bool /*sound*/) { Pending(); }

    Ref<Camera> UiCamera;
    int currentPage = 0;
    int backPage = 0;
    int OptionPageNumber = 0;
    bool Visible = false;
    bool backEnabled = false;
    bool MainMenuBook = false;
    bool ShowingOnHost = false;
    bool ScreenMode = false;
    bool FrozenOnPage = false;
    bool FrozenWhileOpening = false;
    Ref<InventoryPage> CurrentScreenpage;
    Ref<InventoryPage> TabletPage;
    Ref<InventoryPage> SecondScreenPage;
};

}  // namespace brambleton
