#pragma once

#include <string>

#include "engine/scene/routines/routine.h"
#include "engine/system/containers.h"
#include "engine/system/math/math.h"
#include "game/core/types/point_block_type.h"
#include "game/tablet/widgets/tablet_styled_object.h"

namespace brambleton {

class PickCursor;
class TabletButton;
class TabletCheckbox;
class TabletDisableGroup;
class TabletRulesScreen;
class TabletTextLabel;
class UiImage;

/// One line of the points page: a bar as long as the points that the type awards, a cross while it is off, and the
/// always-award box. It only shows values and passes clicks to the rule book, which applies and sends them.
class TabletPointWidget : public Component {
public:
    void Describe(Fields& fields) override;

    void OnClickPointArea(PickCursor* cursor);
    void OnClickButton(PickCursor* cursor);
    void OnAlwaysAwardValueChange();

    /// With `ghost`, the preview bar under hovering cursors.
    void SetPointValue(int pointValue, bool ghost);

    /// 0 off, 1 on, 2 on and always awarded.
    void SetPointEnabled(int val, bool animate);
    void Wobble();

    /// The value that a click at this world position would choose, in steps of ten points.
    int GetPointValueAtPosition(Vec3 cursorWorldPosition) const;

    PointBlockType PointType() const { return pointType; }
    int CurrentPointValue() const { return currentPointValue; }
    TabletTextLabel* BlockName() const { return blockName.Get(); }

private:
    void OnUpdate() override;
    void FollowDrag(int value);

    Ref<TabletRulesScreen> rulesScreen;
    PointBlockType pointType = PointBlockType::win;
    Ref<Object> blockImageContainer;
    Ref<UiImage> blockImage;
    Ref<TabletTextLabel> blockName;
    Ref<UiImage> crossedOutImage;
    Ref<TabletDisableGroup> alwaysAwardCheckboxDisableGroup;
    Ref<TabletCheckbox> alwaysAwardCheckbox;
    Ref<TabletButton> pointBarButton;
    Ref<UiImage> pointBarColorGhost;
    std::string validateSound;
    Ref<Object> wobbleTarget;

    bool colorGhostShown = true;
    int currentPointValue = 0;
    Routine anim;
    OrderedSet<Ref<PickCursor>> clickingCursors;
};

}  // namespace brambleton
