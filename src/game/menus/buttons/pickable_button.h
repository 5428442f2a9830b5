#pragma once

#include <array>
#include <functional>

#include "engine/scene/objects/component.h"
#include "engine/system/containers.h"
#include "game/core/events/game_event.h"
#include "game/menus/pickable.h"

namespace brambleton {

class Graphic;
class Label;
class Outline;
class Sprite;
class UiImage;
class UiRect;

/// The base of every menu button that a pick cursor can press. It grows and lights up under a cursor.
///
/// Unless content says otherwise, its image and its pick colliders are those on its own object, and so is its text,
/// or else that of the child "Label". A subclass calls each operation that it overrides first.
class PickableButton : public Component, public IPickable, public IGameEventListener {
public:
    static constexpr int MaskingLayerCount = 8;

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent&) override {}

    std::string Name() const override { return GetObject().Name(); }
    std::string SFXEventName() const override { return HoverSoundEvent; }
    PickableBlock* ThisPickableBlock() override { return nullptr; }
    NetId netIdValue() const override { return 0; }
    InventoryBook* GetInventoryBook() const override { return inventoryBook; }
    int PageNumber() const override { return pageNumber; }
    void PutOnPage(InventoryBook* book, int page) override;
    bool Paused() const override { return paused; }
    bool DeactivatedInBook() const override { return deactivatedInBook; }
    std::vector<Ref<Cursor>>& IHoveredCursors() override { return HoveredCursors; }
    void OnAccept(PickCursor& cursor) override;
    void PlayHoverSound() override;
    void Enable(bool onOff) override;
    void Disable() { Enable(false); }
    void SetTextCanvasOrder(int) override {}

    virtual void SetAlpha(float newAlpha);
    void setInitialScale(float newScale);
    float HoveredScaleModifier() const { return hoveredScaleModifier; }
    void SetHoveredScaleModifier(float modifier) { hoveredScaleModifier = modifier; }
    void SetOutlineHighlightAlpha(float alpha) { outlineHighlight.a = alpha; }

    /// At once, as if it had never been hovered.
    void ResetScale();
    void SetOutlineColor(Color newColor);

    void ShowTip(bool show);
    void AddTipElement(Graphic& element);
    void RemoveTipElement(Graphic& element);
    /// Forgets the tip's elements that are destroyed, or are to be at the end of this frame.
    void ResetTipElements();
    size_t TipElementCount() const { return tipElements.size(); }

    // Which buttons can be picked, of all there are.

    bool IsButtonAllowed() const;
    static void ResetMasks();
    static void AllowOnlyButtons(const std::vector<Ref<PickableButton>>& buttons);
    static void SetMaskingLayerState(int layerId, bool enabled);
    static inline bool maskAll = false;
    /// Some buttons may not be picked now.
    static bool MaskingActive() { return maskAll || !allowedButtons.empty(); }

    /// False where a scroll mask cuts the button off.
    bool CursorInsideMaskedArea(Vec3 cursorWorldPos) const;

    std::vector<Ref<Collider>> PickColliders;
    std::vector<Ref<Cursor>> HoveredCursors;
    Ref<Label> buttonText;
    Ref<InventoryBook> inventoryBook;
    Ref<PickCursor> lastCursor;  ///< The one that accepted it last.
    std::function<void(bool)> onShowTip;
    int pageNumber = 0;
    /// Written through `Enable` or the fields, each of which wakes a hidden button from its rest.
    bool Visible = true;
    bool paused = false;
    bool deactivatedInBook = false;

protected:
    void OnCreate() override;
    void OnStart() override;
    /// A hidden button rests here until it is shown again.
    void OnUpdate() override;
    void OnFieldsChanged() override;

    /// What an update does while the button is shown and has started: it follows the cursors over it and is
    /// refreshed. For a subclass with an update of its own, which does not rest.
    void UpdateShown();

    /// In every frame while it is visible and has started, and when it is shown.
    virtual void Refresh() {}

    /// Switches its graphics and colliders without changing `Visible`, so that it goes on being refreshed.
    virtual void Show(bool show);

    void AddOutlineTo(Object& object);
    float DeactivatedAlpha() const { return overrideDeactivatedAlphafloat; }

    Ref<UiImage> image;
    Ref<Sprite> sprite;
    std::string HoverSoundEvent;
    std::string ClickSoundEvent;
    bool initialized = false;

private:
    void FollowHover();

    static inline std::vector<Ref<PickableButton>> allowedButtons;
    static inline std::array<bool, MaskingLayerCount> maskedLayers{};

    Ref<Object> scaleTarget;
    Ref<Object> tipContainer;
    std::optional<Color> outlineHighlightOverrideColor;
    float outlineHighlightSizer = 10;
    float outlineHighlightSpeedModifier = 1;
    float hoveredScaleModifier = 1;
    float overrideDeactivatedAlphafloat = 0.5f;
    int maskingLayer = 0;

    std::vector<Ref<Outline>> outlines;
    OrderedSet<Ref<Graphic>> tipElements;
    Vec3 initialScale{1};
    Color outlineHighlight;
    Color currentOutlineColor = Color::Clear;
    bool tipShown = true;
};

}  // namespace brambleton
