#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/template.h"
#include "engine/net/net_component.h"
#include "engine/system/math/color.h"
#include "game/core/display/sort_order.h"
#include "game/core/events/game_event.h"
#include "game/menus/pickable.h"

namespace brambleton {

class Animator;
class Label;
class Particles;
class Placeable;
class SortingGroup;
class Sprite;

/// The item that stands for a piece in the party box and the book. It shows whether the rules allow the piece, and in
/// the rule book it is the switch for that.
///
/// Nobody authors one: each kind of piece gets a template made from its own art, centred on the origin, at the size of
/// the piece and on the layer "UI".
class PickableBlock : public NetComponent, public IPickable, public IGameEventListener {
public:
    /// The template of the item for this kind of piece. A piece in a level has one only if the catalogue knows it.
    static Ref<PickableBlock> TemplateFor(const Placeable& piece);

    /// Lets this peer make its copy of an item that the host spawns.
    static void AcceptSpawns();

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    std::string Name() const override { return GetObject().Name(); }
    std::string SFXEventName() const override;
    PickableBlock* ThisPickableBlock() override { return this; }
    NetId netIdValue() const override { return GetNetId(); }
    InventoryBook* GetInventoryBook() const override { return inventoryBook; }
    int PageNumber() const override { return pageNumber; }
    void PutOnPage(InventoryBook* book, int page) override;
    bool Paused() const override { return paused; }
    bool DeactivatedInBook() const override { return deactivatedInBook; }
    std::vector<Ref<Cursor>>& IHoveredCursors() override { return HoveredCursors; }
    void OnAccept(PickCursor& cursor) override;
    void PlayHoverSound() override;

    /// Shows it and lets it be picked, or neither, on this peer.
    void Enable(bool enable = true) override;
    void Disable();
    void CmdEnable(bool enable);

    /// For good: it can still be shown, but not picked.
    void DeactivateForTwitchVotePanelDisplay();

    // Look

    void ChangeArtLayer(std::string_view layerName);
    void setInitialScale(float newScale);
    void SetTextCanvasOrder(int order) override;
    SortOrder& SpriteSortOrder() { return spriteSortOrder; }

    // The rules

    /// Whether the live rules allow the piece.
    bool Available() const;
    void SetFrequency(int frequency, bool sendNetworkMessage, bool force);

    /// These two tell the other peers if the item's book is the host's.
    void ActivateItem();
    void DeactivateItem();

    /// Also works on a template.
    void EnsureSerializeIndex();

    // Synchronised.
    bool Visible = true;   ///< Written through `Enable` or `CmdEnable`, which wake a hidden item from its rest.
    bool InLobby = false;  ///< It sits in the rule book.
    bool InPartybox = false;
    Vec3 StartPosition;         ///< Local.
    bool FindPartyBox = false;  ///< It goes into this peer's party box when it starts.
    bool UseStartPosition = false;
    bool isTwitchItem = false;  ///< The audience chose it.

    // What a piece that is taken from it starts as.
    Template<Placeable> placeableTemplate;
    int blockSerializeIndex = -1;
    bool canHaveCustomColorSet = false;
    Color CustomColor = Color::White;
    int DamageLevel = 0;

    std::vector<Ref<Sprite>> ArtSprites;
    std::vector<Ref<Collider>> PickColliders;
    Ref<Sprite> crossOut;
    Vec2 ArtSize;                     ///< Before any scaling.
    float PartyBoxScale = 1;          ///< Shrinks a piece that would crowd the box.
    float BlockProbabilityScale = 1;  ///< Fits the art into a square of one unit.

    std::vector<Ref<Cursor>> HoveredCursors;
    Ref<InventoryBook> inventoryBook;
    int pageNumber = 0;
    bool paused = false;
    bool deactivatedInBook = false;  ///< Only the host may change it.

private:
    void DescribeSynced(SyncedState& state) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    void RpcEnable(bool enable);
    void EnterPartyBox();
    void SetPaused(bool pausing);
    void TakeCustomColor(Color color);
    void FollowFrequencyMessage(const GameEvent& event);
    int DefaultFrequency() const;
    bool IsInHostsBook() const;

    int CountHoveringCursors() const;
    bool RespondsToHover() const { return InPartybox || InLobby || Available(); }
    void Grow(bool hovered);
    void PlayHoverAnimation(bool playing);
    void StopHoverAnimation();
    /// Hidden or paused, it takes no part in the updates; this brings it back once it is neither. Whatever shows it
    /// or ends its pause calls this.
    void Rouse();
    Color HighlightColor() const;
    float Opacity() const;

    void ShapeAfter(const Placeable& piece);
    void CopyArtOf(const Placeable& piece);
    void FitAroundArt();

    Ref<Object> ArtHolderTransform;  ///< Grows under a cursor.
    Ref<Object> artParent;
    Ref<Animator> animator;
    Ref<SortingGroup> sortingGroup;
    Ref<Sprite> twitchLogo;
    Ref<Label> buttonText;
    std::vector<Ref<Particles>> particleSystems;
    std::string HoverSoundEvent;
    std::string ClickSoundEvent;
    bool PlayUIHoverSoundOn = true;
    bool PlayUISelectSound = true;
    bool playOnce = false;
    bool noneDefaultColors = false;  ///< The art has colours of its own, which the highlights shift.
    float pickMargin = 0;            ///< How far around the art a cursor still hovers it.
    float largestInPartyBox = 4;     ///< The longest side, in units.

    std::string spriteLayer = "Default";  ///< Synchronised.
    SortOrder spriteSortOrder;
    std::vector<Color> initialColors;
    Vec3 initialScale{1};  ///< Of the art holder.
    float initialsAnimatorSpeed = 1;
    float hoverTimer = 0;
    bool animating = false;
};

}  // namespace brambleton
