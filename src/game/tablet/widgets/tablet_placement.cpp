/*
 * Builds the tablet under the book, keeps an object at the screen's left edge and runs the owner's
 * control for freezing a lobby code. The first two poll from their update methods: the tablet is
 * made once the asset loader is free, and the edge is computed again when the screen size differs.
 * The lobby control instead acts when its operations are called and when BraincloudManager
 * answers.
 */
#include "game/tablet/widgets/tablet_placement.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/core/platform_services.h"
#include "game/core/rules/game_settings.h"
#include "game/core/util/object_helpers.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/online/backend/braincloud_manager.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/tablet/widgets/tablet_toggles.h"

namespace brambleton {

REGISTER_COMPONENT(TabletInitializer);
REGISTER_COMPONENT(TabletRepositioning);
REGISTER_COMPONENT(TabletFreezeLobbyGroup);

namespace {

/// In front of the UI camera, where the book stands.
constexpr float TabletDistance = 250;

}  // namespace

void TabletInitializer::Describe(Fields& fields) {
    fields.Required("book", book);
    fields.Required("tabletScreenTemplate", tabletScreenTemplate);
}

void TabletInitializer::OnLateUpdate() {
    if (_initialized || IPlatformServices::Get().AssetLoaderBusy()) return;
    const Ref<Object> tablet = tabletScreenTemplate.Instantiate({.parent = &book->GetObject()});
    // The search includes inactive objects, so a page that the template keeps hidden is still
    // linked. Without a page the tablet stays as it is and no second attempt follows.
    if (const Ref<InventoryPage> page = tablet->FindInChildren<InventoryPage>(Inactive::Include)) {
        book->TabletPage = page;
        page->inventoryBook = book;
    }
    _initialized = true;
}

void TabletRepositioning::Describe(Fields& fields) {
    fields.Optional("UiCamera", UiCamera);
}

void TabletRepositioning::OnUpdate() {
    // Until a camera turns up, the search runs again on each update and lastScreenSize stays
    // untouched, so no size counts as handled before the object has moved.
    if (!UiCamera) UiCamera = FindInParents<Camera>();
    if (!UiCamera) return;
    const Vec2 size(Screen::Size());
    if (size == lastScreenSize) return;
    // A screen 1081 pixels high gives 540 here. Only the world x of this point on the left edge is
    // used; the object keeps its y and z.
    const float middle = std::floor(static_cast<float>(Screen::Height()) / 2);
    const float x = UiCamera->ScreenToWorld({0, middle, TabletDistance}).x;
    const Vec3 position = GetObject().Position();
    GetObject().SetPosition(Vec3(x, position.y, position.z));
    lastScreenSize = size;
}

void TabletFreezeLobbyGroup::Describe(Fields& fields) {
    fields.Required("freezeCheckbox", freezeCheckbox);
    fields.Required("inviteButton", inviteButton);
    fields.Operation<&TabletFreezeLobbyGroup::UpdateCheckboxState>("UpdateCheckboxState");
    fields.Operation<&TabletFreezeLobbyGroup::OnCheckboxValueChanged>("OnCheckboxValueChanged");
}

void TabletFreezeLobbyGroup::OnCreate() {
    inviteButtonPosition = inviteButton->LocalPosition();
}

void TabletFreezeLobbyGroup::UpdateCheckboxState() {
    if (!Matchmaker::Instance().IsLobbyOwner()) {
        // Local positions are copied, so the button lands on the group only if both are placed in
        // the same parent space.
        inviteButton->SetLocalPosition(GetObject().LocalPosition());
        GetObject().SetActive(false);
        return;
    }
    inviteButton->SetLocalPosition(inviteButtonPosition);
    GetObject().SetActive(true);
    if (freezeChange) freezeCheckbox->SetValue(!GameSettings::GetInstance().frozenLobbyCode.empty(), true);
    freezeChange = false;
}

void TabletFreezeLobbyGroup::OnCheckboxValueChanged() {
    if (freezeChange || !Matchmaker::Instance().IsLobbyOwner()) return;
    freezeChange = true;
    freezeCheckbox->SetDisabled(true);
    const bool ticked = freezeCheckbox->Value();
    auto answer = [self = Ref<TabletFreezeLobbyGroup>(this), ticked](bool success) {
        if (self) self->Answered(success, ticked);
    };
    if (ticked) {
        // Only a lobby on the back end has a code to keep; a local record refuses to give one.
        const MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby();
        // No request goes out without a valid lobby, but the failure still has to pass through
        // Answered: the box was disabled above, and that call unticks it and enables it again.
        if (!lobby || !lobby->IsValid()) return Answered(false, ticked);
        BraincloudManager::FreezeLobbyCode(lobby->GetLobbyCode(), answer);
    } else {
        BraincloudManager::UnfreezeLobbyCode(answer);
    }
}

void TabletFreezeLobbyGroup::Answered(bool success, bool wasTicked) {
    if (!success) freezeCheckbox->SetValue(!wasTicked, false);
    freezeChange = false;
    freezeCheckbox->SetDisabled(false);
}

}  // namespace brambleton
