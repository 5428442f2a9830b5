#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/system/math/color.h"
#include "game/tablet/widgets/tablet_button.h"

namespace brambleton {

class Animator;
class Outline;
class PickableBlock;
class Sprite;
class TabletBlockList;
class TabletColorScheme;
class TabletTextLabel;
class UiImage;

/// One piece on the rule book's piece page: its art and a bar of ten steps, from never dealt to dealt very often. A
/// line marks the step that the piece's rarity gives it, and an outline says that the step is another.
class TabletBlock : public Component {
public:
    /// The steps of a bar.
    static constexpr int buttonSections = 10;

    void Describe(Fields& fields) override;

    void Initialize();

    /// The step, and on the host the message that tells the others a little later.
    void SetProbability(int step, bool sendNetwork);
    void OnProbStepChanged(bool sendNetwork);
    void UpdateCrossoutAndResetAndFill();
    void OnItemFilterRefreshed();

    /// The look of the bar while a cursor points at a step, before it is clicked.
    void IndicateBlockOn(int step);
    void IndicateBlockOff();
    void SetFillAmount(int step);
    void SetCurrentFillAmount(int step);

    void OnCursorOver();
    void OnCursorOut();
    void StopArtAnimation();
    void OnClickReset(PickCursor* cursor);
    void OnClickPickableBlock(PickCursor* cursor);
    void SendFrequencyMessage();

    /// Puts the piece's art in the holder, drawn over the tablet and clipped to its page.
    void InitializeSprites(const PickableBlock& item);
    void SetClickSound(std::string_view name);

    /// Gives every styled object of the entry the scheme, and paints it anew.
    void ApplyScheme(TabletColorScheme* scheme);
    void SetHoverSound(std::string_view name);

    /// Clips the art to a rectangle of the world; none for no clip.
    void ClipArt(std::optional<Rect> clip);

    int SerializeIndex() const { return blockSerializeIndex; }
    int CurrentStep() const { return currentProbStep; }
    int DefaultStep() const { return initialStepValue; }
    bool Disabled() const { return disabled; }
    bool ResetShown() const;
    bool WaitingToSend() const { return shouldSendFrequencyMessage; }
    std::string PercentText() const;
    void ShowPercent(bool shown);
    void SetPercentText(std::string_view text);
    Object* Bar() const;

    bool displayedInList = true;
    bool disabled = false;
    Ref<TabletBlockList> tabletBlockList;

private:
    void OnUpdate() override;
    void OnDisable() override;
    void UpdateHighlight();
    void Colour(Ref<UiImage> image, Color colour) const;
    bool IsHostOfSession() const;

    int blockSerializeIndex = -1;
    Ref<Object> spriteHolder;
    Ref<Object> clickAreaRect;
    Ref<UiImage> backgroundImage;
    Ref<TabletButton> resetButton;
    Ref<TabletTextLabel> advancedPercentText;
    Ref<UiImage> fill;
    Ref<UiImage> fillCurrent;
    Ref<Object> defaultLine;
    Ref<Outline> notDefaultOutline;
    float fillAlpha = 0.85f;
    Color negativeColor = Color::Parse("#e5383b");
    float artSize = 170;  ///< The longest side of the art, in the page's units, before the highlight grows it.
    float artScale = 1;

    Ref<Animator> animator;
    Ref<Sprite> crossOut;
    std::vector<Ref<Sprite>> ArtSprites;
    std::vector<Color> initialColors;
    bool hasInitialColors = false;
    bool playOnce = false;
    bool animating = false;
    bool hovered = false;
    bool wasHovered = false;
    float scaleAlpha = 0;
    float animateTime = 0.4f;
    float animateTimer = 0;

    int initialStepValue = 5;
    int currentProbStep = 5;
    std::string clickSound;
    std::string hoverSound;

    bool shouldSendFrequencyMessage = false;
    float lastFrequencyMessage = 0;
    static constexpr float frequencyMessageDelay = 0.3f;
    static constexpr float scaleTime = 0.1f;
};

/// The bar of one piece: a click or a drag sets the step under the cursors, and hovering shows it first.
class TabletPickableBlockButton : public TabletButton {
public:
    void Describe(Fields& fields) override;

    /// The step under the cursors that point at the bar.
    int getTargetProb() const;

    /// The height of a step's fill, as a part of the bar.
    static float getVisualFill(int step) { return static_cast<float>(step + 1) / TabletBlock::buttonSections; }

    /// Also while its entry may not be changed here, as on a client: the tablet then refuses its clicks.
    bool Disabled() const override;

    void OnCursorOver() override;
    void OnCursorOut() override;
    void OnAccept(PickCursor& cursor) override;

private:
    void OnEnable() override;
    void OnUpdate() override;

    Ref<TabletBlock> tabletBlock;
    OrderedSet<Ref<PickCursor>> clickingCursors;
};

}  // namespace brambleton
