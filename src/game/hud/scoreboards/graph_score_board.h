#pragma once

#include <array>
#include <vector>

#include "engine/assets/template.h"
#include "engine/system/containers.h"
#include "game/core/point_block.h"
#include "game/core/types/animals.h"
#include "game/hud/scoreboards/base_scoreboard.h"

namespace brambleton {

class Label;
class LobbyPlayer;
class ScoreLine;
class ScorePiece;

/// The points graph between rounds: a bar for each player, a piece for each point, over a grid whose last solid line
/// is the winning score. After each run it draws the round's new points type by type.
class GraphScoreBoard : public BaseScoreboard {
public:
    static constexpr int maxCachedScorePieces = 30;
    static constexpr int PointTypes = 10;  ///< Drawn ones: all but `suicide`.

    void Describe(Fields& fields) override;

    /// Set-up by the round controller: the count first, then each player, in turn order.
    void SetPlayerCount(int numberPlayers);
    void SetPlayerCharacter(int order, Animals character, bool altSkin, const LobbyPlayer& lobbyPl, int handicap);
    void ShowCustomLevelText(const std::string& text);
    void HideCustomLevelText();
    void MarkPlayerDisconnected(Animals animal);

    /// Copies the records at once, so the caller may clear its list.
    void displayNewScore(const std::vector<PointBlock>& pointBlockList);

    /// A `time` above 0 hides the board by itself that many seconds after it is in place and has drawn.
    void Show(float time, bool GameShowing);
    using BaseScoreboard::Show;

    void ExtendScoreboard(bool extend);
    void ShowScoreLineTextbacking(bool show);

    /// Empty for a type that is not drawn.
    Ref<ScorePiece> GetPreinstantiatedPointBlock(const PointBlock& record);
    float ExtendPaperX() const;
    /// The right edge of the paper as it stands now, in the world.
    float PaperRightInWorld() const;

    Ref<ScoreLine> LineOf(int networkNumber) const;

private:
    void OnStart() override;
    void OnUpdate() override;

    void SetUpGrid();
    void FillPool();
    Routine distributeAllPoints(std::vector<PointBlock> records);
    float PauseBefore(PointBlockType type, PointBlockType current, int coinCount, int& coinIndex) const;

    /// In the order Win, WinSolo, Kill, Comeback, First, Coin, WinDead, Second, Third, Fourth.
    std::array<Template<ScorePiece>, PointTypes> scorePieceTemplates;
    std::array<std::vector<Ref<ScorePiece>>, PointTypes> preinstantiatedScorePieces;
    Ref<Object> scorePiecePool;
    Template<ScoreLine> scoreLineTemplate;
    std::vector<Ref<ScoreLine>> playerScoreLines;
    Ref<Object> mainParent;
    std::array<Ref<Object>, 4> ScorePositions;
    Ref<Label> CustomLevelText;
    OrderedMap<int, Ref<ScoreLine>> scorelineRelation;
    float drawTypeTime = 0.5f;             ///< Seconds before the first point of a new type.
    float drawIndividualBlockTime = 0.5f;  ///< Seconds between the points of a type drawn one by one.
    Template<> SolidLineTemplate;
    Template<> DashedLineTemplate;
    Ref<Object> GridHolder;
    Ref<Object> TargetGoalDistanc;    ///< Its x is the winning score's distance from the grid's origin.
    Ref<Object> ExtendPaperDistance;  ///< Its x is how far a bar may reach before the paper grows.
    Ref<Animator> PaperExtendor;
};

}  // namespace brambleton
