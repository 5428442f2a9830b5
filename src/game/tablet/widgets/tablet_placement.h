#pragma once

#include "engine/assets/template.h"
#include "engine/scene/component.h"

namespace brambleton {

class Camera;
class InventoryBook;
class PickCursor;
class TabletButton;
class TabletCheckbox;

/// Makes the tablet page of a book from its template, once the asset loader is idle.
class TabletInitializer : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnLateUpdate() override;

    Ref<InventoryBook> book;
    Template<Object> tabletScreenTemplate;
    bool _initialized = false;
};

/// Keeps the tablet at the left edge of the screen when the screen changes size.
class TabletRepositioning : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;

    Ref<Camera> UiCamera;
    Vec2 lastScreenSize;
};

/// The lobby owner's check box that keeps the online lobby's code reserved for later sessions. Anyone else sees the
/// invite button in its place.
class TabletFreezeLobbyGroup : public Component {
public:
    void Describe(Fields& fields) override;

    void UpdateCheckboxState();
    void OnCheckboxValueChanged();

private:
    void OnCreate() override;
    void Answered(bool success, bool wasTicked);

    Ref<TabletCheckbox> freezeCheckbox;
    Ref<Object> inviteButton;
    bool freezeChange = false;
    Vec3 inviteButtonPosition;
};

}  // namespace brambleton
