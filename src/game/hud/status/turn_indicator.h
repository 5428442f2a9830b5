#pragma once

#include <array>
#include <vector>

#include "engine/assets/template.h"
#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"
#include "game/core/types/animals.h"

namespace brambleton {

class Label;
class Sprite;

/// One face in the turn row: the animal as it builds or runs, the phase's mark, its name and a crown for the leader.
class CharacterPortrait : public Component {
public:
    void Describe(Fields& fields) override;

    void SetAnimal(Animals animal, const Image& building, const Image& running);
    void SwapPhase();
    void SetWinning(bool winning);
    bool Winning() const { return winning; }
    int CurrentPhase() const { return currentPhase; }

private:
    void OnCreate() override { SetWinning(false); }
    void ShowPhase();

    std::array<Image, 2> Icons;  ///< Building, running.
    std::array<Image, 2> Phases;
    Ref<Sprite> Icon;
    Ref<Sprite> Phase;
    Ref<Label> Name;
    Ref<Sprite> Crown;
    int currentPhase = 0;
    bool winning = false;
};

/// A row of the players' faces for turn-by-turn play: whose turn it is sits first and large.
class TurnIndicator : public Component {
public:
    void Describe(Fields& fields) override;

    void SetPlayerCount(int players);
    void SetPlayerCharacter(int player, Animals animal);
    void NextTurn();
    void SwapPhase(int player);
    void SetWinning(int player, bool winning);

    const std::vector<Ref<CharacterPortrait>>& PortraitsInOrder() const { return Portraits; }

private:
    static constexpr float WaitingScale = 0.5f;

    CharacterPortrait* Portrait(int player) const;

    Template<CharacterPortrait> PortraitTemplate;
    std::vector<Image> BuildSprites;  ///< By animal, from the first.
    std::vector<Image> RunSprites;
    std::vector<Ref<CharacterPortrait>> Portraits;
    std::array<Ref<Object>, 4> PortraitPositions;
    int positionOffset = 0;
};

}  // namespace brambleton
