#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/assets/template.h"
#include "engine/render/images/image.h"
#include "engine/system/containers.h"
#include "game/core/events/game_event.h"
#include "game/core/types/animals.h"
#include "game/core/types/game_phase.h"
#include "game/menus/elements/ui_graphic.h"
#include "game/pieces/catalogue/weighted_block_list.h"

namespace brambleton {

class Animator;
class Camera;
class Collider;
class PartyPickCursor;
class PickableBlock;
struct MsgPartyBoxOpen;
struct MsgPiecePicked;

/// The box from which each player takes a piece at the start of a party round. The host deals the pieces and decides
/// when it closes; the box's clips bring the cursors out and tell the round controller when the flaps are shut.
class PartyBox : public UIGraphic, public IGameEventListener {
public:
    enum class BlockSelectionMode { Random, ForceStartMostlyPlatforms, ForcePlatforms, TrueRandom };

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void ShowBox(bool extraBox);
    void Hide(bool forceQuickHide) override;

    /// Open, or still closing.
    bool IsStillActive() const { return Visible() || hideCounter > 0; }

    // Cursors

    void SetPlayerCount(int players);

    /// Host only: makes and spawns the cursor of the player with this network number.
    Ref<PartyPickCursor> AddPlayer(int playerNumber, Animals animal);
    void CenterCursors();

    // Dealing, on the host

    /// Fills the box with what the audience chose, then the forced pieces that the rules allow, then random ones.
    void ChoosePieces(int amount, const std::vector<Ref<Placeable>>& forceBlocks = {});
    void ClearPieces();
    const std::vector<Ref<PickableBlock>>& Pieces() const { return pieces; }

    /// Works out this round's chances from the mode, the difficulty and the density.
    void ComputeEffectiveBlockWeights();

    /// A template, now and then of a piece with glue on it; empty if the rules allow no piece.
    Ref<PickableBlock> SelectRandomPiece() const;

    /// Bombs, then coins; fewer if the rules leave them out.
    std::vector<Ref<Placeable>> GenerateAdditionalPieces(int forcedBombs, int forcedCoins) const;

    /// What the audience chose for the next deal, in the order chosen; the box keeps none of it.
    std::vector<Ref<PickableBlock>> TakeTwitchSelectedItems() { return std::exchange(twitchSelectedItems, {}); }

    // For the round controller to set.
    BlockSelectionMode blockSelectionMode = BlockSelectionMode::Random;
    float Difficulty = 0;  ///< 0 to 1: high asks for hazards.
    float Density = 0;     ///< 0 to 1: high asks for large pieces.
    Ref<Camera> UICamera;
    bool HasAuthority = false;

    Bounds BoundingBox;  ///< Its inside, in its own space.

private:
    /// One half of the lid.
    struct Flap {
        void Describe(Fields& fields);

        Ref<Object> hinge;
        Ref<Sprite> top;
        Image regular;
        Image extra;  ///< For a second box in one round.
    };

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void OnPhaseStarted(GamePhase phase);
    void OnPiecePicked(const MsgPiecePicked& pickMsg) const;
    void OnBoxOpen(const MsgPartyBoxOpen& boxOpenMsg);
    void RemoveCursorOf(int networkNumber);
    void CloseOnceAllHavePicked();
    static void TellPeers(bool isOpen, bool isExtraBox);

    // For its clips.
    void shake();
    void openFlaps();
    void closeFlaps();
    void boxFlapFront() { boxFlapOrder(true); }
    void boxFlapBack() { boxFlapOrder(false); }
    void boxFlapOrder(bool topBoxFlaps);
    void FinishHide();

    PickableBlock& Deal(const PickableBlock& pickableTemplate, std::string_view why);
    void LayOut(PickableBlock& piece, float degrees);
    static Vec3 BoundSetter(const PickableBlock& block, Vec3 centerPos, const Collider& collider,
                            const Bounds& outsideBounds);

    void InitializeWeightedBlockList();
    void InitializeFilteredVariantList();
    void InitializeFilteredBombsAndCoins();
    WeightedBlockList WithBaseWeights(const std::vector<Template<Placeable>>& templates) const;
    void SkewForDifficulty();
    void SkewForDensity();

    Ref<Animator> boxAnimator;
    std::array<Flap, 2> flaps;
    Template<PartyPickCursor> CursorTemplate;
    float CursorRadius = 0.7f;
    Vec3 PlacementOffset;
    float PlacementRadius = 0;
    float RadiusRange = 0;  ///< How much a piece's distance from the centre may vary.
    std::vector<Template<Placeable>> BombTemplates;
    Template<Placeable> CoinTemplate;
    Template<Placeable> glueTemplate;
    bool partybox_debug = false;

    std::vector<Ref<PickableBlock>> pieces;
    std::vector<Ref<PickableBlock>> twitchSelectedItems;  ///< Templates, for the next deal.
    std::vector<Ref<PartyPickCursor>> cursors;
    bool CursorsFound = false;
    int remainingPickingCursor = 0;
    float hideCounter = 0;  ///< Seconds left of closing.

    WeightedBlockList baseBlockWeights;
    WeightedBlockList currentBlockWeights;
    WeightedBlockList bombTemplateWeights;
    WeightedBlockList coinTemplateWeights;
    OrderedMap<Ref<Placeable>, std::vector<Ref<Placeable>>> filteredVariantList;  ///< Each begins with its base piece.
};

}  // namespace brambleton
