#pragma once

#include <string>
#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"
#include "engine/system/math/math.h"
#include "game/core/types/animals.h"

namespace brambleton {

class GraphScoreBoard;
class Label;
class LobbyPlayer;
class ScorePiece;
class UGCNameTag;
class UiImage;
struct PointBlock;

/// One player's bar on the points graph: their animal and name, and a piece for every point of the match.
class ScoreLine : public Component {
public:
    void Describe(Fields& fields) override;

    void AddScorePointBlock(const PointBlock& record);
    void SetDisconnected(bool disconnect);
    void SetHandicap(int newHandicap);
    void UseAnimalName(const std::string& name);
    void UsePlayerName(const LobbyPlayer& lobbyPl);
    void SetAnimalIcon(Animals animal);
    void ActivateComeback();
    void DeActivateComeback();
    void clearLastNewScorePiece() { lastNewScorepiece = nullptr; }
    void ShowtextBacking(bool show);

    const std::vector<Ref<ScorePiece>>& ScorePieces() const { return scorePieces; }
    Ref<ScorePiece> LastNewScorePiece() const { return lastNewScorepiece; }
    int Handicap() const { return handicap; }

    Ref<GraphScoreBoard> scoreBoardParent;
    Vec3 NextAttachPosition{0};  ///< Where the next piece goes, in the line's space.
    bool Disconnected = false;
    Animals Animal = Animals::NONE;

private:
    /// A name that would run past the paper's edge ends with its piece instead, or sooner if that is not enough.
    void KeepNameOnPaper(const ScorePiece& piece) const;

    void OnStart() override;
    Color ConnectedColor() const;

    Ref<ScorePiece> lastNewScorepiece;
    Ref<UiImage> animalImage;
    Ref<Label> animalName;
    Ref<UGCNameTag> nameTag;
    Ref<Label> comeBack;
    Ref<Label> disconnected;
    Ref<Label> handicapText;
    Ref<UiImage> Textbacking;
    std::vector<Ref<ScorePiece>> scorePieces;
    int handicap = 100;      ///< Per cent.
    std::string playerName;  ///< Empty while the line shows the animal's name.
    Color ImageConnectedColor = Color::White;
    Color LongNameImageConnectedColor = Color::White;
    Color ImageDisconnectedColor{0.5f, 0.5f, 0.5f, 1};
    int LongNameThreshold = 8;  ///< Longer player names dim the animal behind them.
};

}  // namespace brambleton
