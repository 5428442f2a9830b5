#pragma once

#include <array>
#include <vector>

#include "engine/assets/template.h"
#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"
#include "game/core/types/animals.h"

namespace brambleton {

class Animator;
class Checkbox;
class Label;
class Sprite;

/// One player's row of the check-box scoreboard: a box for each point up to the most there can be.
class PlayerScore : public Component {
public:
    void Describe(Fields& fields) override;

    void SetMaxScore(int maxScore);
    void IncrementScore(int amount);
    /// A score outside 0 to the most is ignored.
    void SetScore(int newScore);
    int GetScore() const { return score; }
    void Show();
    void Hide();

    Ref<Sprite> Icon;
    Ref<Label> Name;

private:
    Template<Checkbox> CheckboxTemplate;
    int MaxScore = 5;
    std::vector<Ref<Checkbox>> Checkboxes;
    float Spacing = 1;  ///< Between boxes.
    int score = 0;
};

/// A simple scoreboard of check boxes, one row a player; no mode shows it.
class Scoreboard : public Component {
public:
    void Describe(Fields& fields) override;

    void SetPlayerCount(int players);
    void SetPlayerCharacter(int player, Animals character);
    void IncrementPlayerScore(int player, int amount);
    void SetPlayerScore(int player, int score);
    int GetPlayerScore(int player) const;
    void SetMaxScore(int score);
    void Show();
    void Hide();
    bool Showing() const { return showing; }

private:
    void OnCreate() override;
    void OnStart() override;
    PlayerScore* Row(int player) const;

    Template<PlayerScore> PlayerScoreTemplate;
    std::array<Ref<Object>, 4> ScorePositions;
    std::vector<Ref<PlayerScore>> Scores;
    std::vector<Image> IconSprites;  ///< By animal, from the first.
    Ref<Animator> anim;
    bool showing = false;
};

}  // namespace brambleton
