/*
 * Builds one player's bar by laying pieces end to end. The board passes in each record; the line
 * takes a piece from the board's pool, places it at NextAttachPosition and moves that position on
 * by the piece's width, scaled by the handicap. The board must have set scoreBoardParent before
 * the first point arrives. The line also shows who the player is, by animal or player name, and
 * dims itself when they disconnect.
 */
#include "game/hud/scoreboards/score_line.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/system/text/utf8.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/character/art/character_sprite_manager.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/hud/scoreboards/graph_score_board.h"
#include "game/hud/scoreboards/score_piece.h"
#include "game/levelshare/players/ugc_name_tag.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {
namespace {

constexpr float DimmedAlpha = 0.5f;
constexpr float PaperInset = 24;  ///< Kept clear between a piece's name and the paper's edge.

/// Counted as the names were measured where they were first typed: characters beyond the first plane count twice.
size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    for (char32_t letter : Utf8::Decode(text)) units += letter >= 0x10000 ? 2 : 1;
    return units;
}

void SetAlpha(Label* label, float alpha) {
    if (label) label->color = label->color.WithAlpha(alpha);
}

}  // namespace

REGISTER_COMPONENT(ScoreLine);

void ScoreLine::Describe(Fields& fields) {
    fields.Optional("NextAttachPosition", NextAttachPosition);
    fields.Required("animalImage", animalImage);
    fields.Required("animalName", animalName);
    fields.Optional("nameTag", nameTag);
    fields.Optional("comeBack", comeBack);
    fields.Optional("disconnected", disconnected);
    fields.Optional("handicapText", handicapText);
    fields.Optional("Textbacking", Textbacking);
    fields.Optional("ImageConnectedColor", ImageConnectedColor);
    fields.Optional("LongNameImageConnectedColor", LongNameImageConnectedColor);
    fields.Optional("ImageDisconnectedColor", ImageDisconnectedColor);
    fields.Optional("LongNameThreshold", LongNameThreshold);
}

void ScoreLine::OnStart() {
    DeActivateComeback();
    SetDisconnected(false);
}

void ScoreLine::AddScorePointBlock(const PointBlock& record) {
    const Ref<ScorePiece> piece = scoreBoardParent->GetPreinstantiatedPointBlock(record);
    // A type that is not drawn gives no piece, and the bar stays as long as it was.
    if (!piece) return;

    Object& pieceObject = piece->GetObject();
    // The piece arrives still parented to the pool, so its scale and position are set again in the
    // line's space.
    pieceObject.SetParent(&GetObject(), Keep::LocalPose);
    pieceObject.SetLocalScale(Vec3(1));
    pieceObject.SetLocalPosition(NextAttachPosition);

    const float sizeFactor = scoreBoardParent->SizeFactor;
    // A handicap of 100 gives full width. At 50, a piece with a Width() of 3 and a size factor of
    // 40 moves the next position on by 60 instead of 120.
    const float share = static_cast<float>(handicap) / 100;
    if (NextAttachPosition.x + piece->Width() * sizeFactor > scoreBoardParent->ExtendPaperX()) {
        scoreBoardParent->ExtendScoreboard(true);
    }
    piece->setImageWidth(sizeFactor * share);
    NextAttachPosition.x += piece->Width() * sizeFactor * share;
    // Must follow the advance above, since it takes NextAttachPosition as this piece's right end.
    KeepNameOnPaper(*piece);

    // A run of points of one kind is named once, past its last piece.
    if (lastNewScorepiece && lastNewScorepiece->pointBlockType == record.type && lastNewScorepiece->Text()) {
        lastNewScorepiece->Text()->SetEnabled(false);
    }
    piece->animate();
    // Set after the comparison above and needed by the next call, which compares its record's type
    // with this piece's.
    piece->pointBlockType = record.type;
    lastNewScorepiece = piece;
    // While skipping, even the newest piece of a run goes without its name.
    if (scoreBoardParent->Skip && piece->Text()) piece->Text()->SetEnabled(false);
    scorePieces.push_back(piece);
}

void ScoreLine::KeepNameOnPaper(const ScorePiece& piece) const {
    const Ref<Label> name = piece.Text();
    if (!name) return;
    Object& label = name->GetObject();
    // The paper's edge is known in world space, so it is brought into the line's space, where the
    // piece and the next position are measured.
    const float edge = GetObject().WorldToLocal(Vec3(scoreBoardParent->PaperRightInWorld(), 0, 0)).x - PaperInset;
    const Vec3 at = label.LocalPosition();
    const float end = piece.GetObject().LocalPosition().x + at.x + name->PreferredWidth();
    if (end <= edge) return;
    // Say the name ends at 530 and the edge is 500. With the piece ending at 480, the name moves
    // left by 50 to end there; with the piece ending at 520, it moves by 30 and ends at the edge.
    const float newEnd = std::min(edge, NextAttachPosition.x);
    label.SetLocalPosition(Vec3(at.x - (end - newEnd), at.y, at.z));
}

Color ScoreLine::ConnectedColor() const {
    // With the default threshold of 8, a name of eight letters keeps the usual colour and one of
    // nine takes the other. A negative threshold becomes a huge unsigned number in the cast, so no
    // name counts as long.
    const bool longName = !playerName.empty() && Utf16Length(playerName) > static_cast<size_t>(LongNameThreshold);
    return longName ? LongNameImageConnectedColor : ImageConnectedColor;
}

// `Disconnected` is the state the board reads before adding points, while `disconnected` is the
// label; they differ only in case. Passing false undoes the dimming, but a comeback mark taken
// away here stays off until ActivateComeback runs again.
void ScoreLine::SetDisconnected(bool disconnect) {
    Disconnected = disconnect;
    if (disconnected) disconnected->SetEnabled(disconnect);
    const float alpha = disconnect ? DimmedAlpha : 1;
    animalImage->color = disconnect ? ImageDisconnectedColor : ConnectedColor();
    SetAlpha(animalName, alpha);
    SetAlpha(handicapText, alpha);
    if (nameTag) SetAlpha(nameTag->usernameText, alpha);
    if (disconnect) DeActivateComeback();
    for (ScorePiece* piece : scorePieces) {
        if (piece && piece->PieceImage()) piece->PieceImage()->color = piece->PieceImage()->color.WithAlpha(alpha);
    }
}

// Only pieces added afterwards use the new share; those already placed keep their width. The text
// reads "( 75% )" for 75 and is empty from 100 up.
void ScoreLine::SetHandicap(int newHandicap) {
    handicap = newHandicap;
    if (handicapText) handicapText->SetText(handicap >= 100 ? std::string() : fmt::format("( {}% )", handicap));
}

void ScoreLine::SetAnimalIcon(Animals animal) {
    animalImage->SetImage(CharacterSpriteManager::GetInstance().GetCharaterAliveIcon(animal));
}

void ScoreLine::UseAnimalName(const std::string& name) {
    // An empty playerName makes ConnectedColor choose the ordinary colour, however long the
    // animal's name is.
    playerName.clear();
    animalName->GetObject().SetActive(true);
    animalName->SetText(name);
    if (nameTag) nameTag->GetObject().SetActive(false);
}

void ScoreLine::UsePlayerName(const LobbyPlayer& lobbyPl) {
    playerName = lobbyPl.playerName;
    animalName->GetObject().SetActive(false);
    if (nameTag) {
        nameTag->GetObject().SetActive(true);
        nameTag->InitializeAsync(lobbyPl.playerName, lobbyPl.platformUniqueID, lobbyPl.GSID, lobbyPl.platform);
    }
    // Worked out again because the choice of colour depends on the length of the name just stored.
    animalImage->color = ConnectedColor();
}

void ScoreLine::ActivateComeback() {
    // When the rules have comeback points turned off, this call hides the mark instead of showing
    // it.
    if (comeBack) comeBack->SetEnabled(GameSettings::GetInstance().PointTypeEnabled(PointBlockType::comeback));
}

void ScoreLine::DeActivateComeback() {
    if (comeBack) comeBack->SetEnabled(false);
}

void ScoreLine::ShowtextBacking(bool show) {
    if (Textbacking) Textbacking->SetEnabled(show);
}

}  // namespace brambleton
