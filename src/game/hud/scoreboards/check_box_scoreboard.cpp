/*
 * Shows each player's score as a row of check boxes, with the player's animal icon and name.
 * SetPlayerCount creates the rows and has to come first, because the other setters only reach rows
 * that already exist. SetMaxScore then gives each row its boxes, and score changes pass through
 * Row to the player's PlayerScore, which ticks them. The board starts hidden, and `showing` makes
 * a repeated Show or Hide do nothing.
 */
#include "game/hud/scoreboards/check_box_scoreboard.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/render/sprite.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "game/character/character.h"
#include "game/menus/buttons/checkbox.h"

namespace brambleton {

REGISTER_COMPONENT(PlayerScore);
REGISTER_COMPONENT(Scoreboard);

void PlayerScore::Describe(Fields& fields) {
    fields.Required("CheckboxTemplate", CheckboxTemplate);
    fields.Optional("MaxScore", MaxScore);
    fields.Optional("Spacing", Spacing);
    fields.Required("Icon", Icon);
    fields.Required("Name", Name);
}

// Boxes are laid out from the row's own origin, so a maximum of 3 with a Spacing of 1 puts them at
// x = 0, 1 and 2.
void PlayerScore::SetMaxScore(int maxScore) {
    MaxScore = maxScore;
    for (int i = 0; i < maxScore; ++i) {
        const Ref<Checkbox> box = CheckboxTemplate.Instantiate({.parent = &GetObject()});
        box->GetObject().SetLocalPosition(Vec3(Spacing * static_cast<float>(i), 0, 0));
        Checkboxes.push_back(box);
    }
}

// Clamps where SetScore would reject: at 4 of 5, adding 3 gives 5, and a negative amount stops at
// 0. MaxScore must not be negative, since std::clamp needs its lower bound to be no greater than
// its upper.
void PlayerScore::IncrementScore(int amount) {
    SetScore(std::clamp(score + amount, 0, MaxScore));
}

void PlayerScore::SetScore(int newScore) {
    if (newScore < 0 || newScore > MaxScore) return;
    score = newScore;
    // Every box is set again, so a falling score also clears ticks. A score of 3 ticks boxes 0, 1
    // and 2.
    for (int i = 0; i < static_cast<int>(Checkboxes.size()); ++i) Checkboxes[i]->SetChecked(i < score);
}

void PlayerScore::Show() {
    for (Checkbox* box : Checkboxes) box->Show();
}

void PlayerScore::Hide() {
    for (Checkbox* box : Checkboxes) box->Hide();
}

void Scoreboard::Describe(Fields& fields) {
    fields.Required("PlayerScoreTemplate", PlayerScoreTemplate);
    fields.Required("ScorePositions", ScorePositions);
    fields.Required("IconSprites", IconSprites);
}

void Scoreboard::OnCreate() {
    anim = Find<Animator>();
    if (anim) anim->SetBool("OnScreen", false);
}

void Scoreboard::OnStart() {
    for (Sprite* sprite : GetObject().FindAllInChildren<Sprite>()) sprite->SetEnabled(false);
    for (PlayerScore* row : Scores) row->Hide();
}

PlayerScore* Scoreboard::Row(int player) const {
    return player >= 0 && player < static_cast<int>(Scores.size()) ? Scores[player].Get() : nullptr;
}

void Scoreboard::SetPlayerCount(int players) {
    // ScorePositions holds four places, so a count outside 1 to 4 is refused before the loop can
    // index past them.
    if (players <= 0 || players >= 5) {
        Log::Warning("ScoreBoard.SetPlayerCount: invalid number of players: {}", players);
        return;
    }
    for (int i = 0; i < players; ++i) {
        Scores.push_back(PlayerScoreTemplate.Instantiate(
            {.parent = &GetObject(), .position = ScorePositions[i]->Position(), .rotation = NoRotation}));
    }
}

void Scoreboard::SetPlayerCharacter(int player, Animals character) {
    PlayerScore* row = player < 4 ? Row(player) : nullptr;
    // Animal values count from 1 while IconSprites counts from 0, so the animal with value 1 uses
    // sprite 0. A value below 1, or one without a sprite, leaves both icon and name as they were.
    const int index = static_cast<int>(character) - 1;
    if (!row || index < 0 || index >= static_cast<int>(IconSprites.size())) return;
    row->Icon->image = IconSprites[index];
    row->Name->SetText(Character::GetLocalizedAnimal(character, false));
}

void Scoreboard::IncrementPlayerScore(int player, int amount) {
    if (PlayerScore* row = player < 4 ? Row(player) : nullptr) row->IncrementScore(amount);
}

void Scoreboard::SetPlayerScore(int player, int score) {
    if (PlayerScore* row = player < 4 ? Row(player) : nullptr) row->SetScore(score);
}

int Scoreboard::GetPlayerScore(int player) const {
    const PlayerScore* row = player < 4 ? Row(player) : nullptr;
    // A player without a row reads as 0, the same as one who has not scored.
    return row ? row->GetScore() : 0;
}

void Scoreboard::SetMaxScore(int score) {
    for (PlayerScore* row : Scores) row->SetMaxScore(score);
}

void Scoreboard::Show() {
    if (showing) return;
    for (Sprite* sprite : GetObject().FindAllInChildren<Sprite>()) sprite->SetEnabled(true);
    for (PlayerScore* row : Scores) row->Show();
    if (anim) anim->SetBool("OnScreen", true);
    Audio::Post("UI_InGame_ResultSheet_Open", GetObject());
    showing = true;
}

void Scoreboard::Hide() {
    if (!showing) return;
    // The sprites stay enabled here; only the animator's flag changes.
    if (anim) anim->SetBool("OnScreen", false);
    Audio::Post("UI_InGame_ResultSheet_Close", GetObject());
    showing = false;
}

}  // namespace brambleton
