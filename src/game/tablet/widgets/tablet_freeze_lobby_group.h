#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class PickCursor;
class TabletButton;
class TabletCheckbox;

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
