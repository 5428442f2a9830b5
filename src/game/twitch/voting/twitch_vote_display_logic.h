#pragma once

#include <string>

#include "engine/anim/curve.h"
#include "engine/scene/objects/component.h"
#include "engine/scene/routines/routine.h"

namespace brambleton {

class Animator;
class CanvasGroup;
class Label;
class PickableBlock;
class TwitchVoteListCanvasLogic;
class UiRect;

/// One card of the vote list: a piece that the viewers vote for, its short word and its votes.
class TwitchVoteDisplayLogic : public Component {
public:
    void Describe(Fields& fields) override;

    void ShowContents(bool show);
    /// `name` stands when the piece has no short word in the current language.
    void SetItemName(const std::string& name, int pickableIndex);
    void SetUILayer(const std::string& layer, int order);
    void SetVoteCount(int number);
    void TriggerNewVoteAnimation();
    void AnimateToCenter();
    void AnimateOffScreen();
    void UpdateLocalizedItemName();

    int LastVoteCount() const { return lastVoteCount; }
    int LastPickableIndex() const { return lastPickableIndex; }
    bool ContentsShown() const;
    Ref<PickableBlock> ShownPiece() const { return pickableBlock; }
    const std::string& ShownName() const;

private:
    void OnCreate() override;
    void OnStart() override;
    void FitPiece(PickableBlock& copy) const;
    Routine MoveAway(bool toCenter);

    Ref<CanvasGroup> contentsCanvasGroup;
    Ref<Label> voteCountText;
    Ref<Label> voteCountLabelText;
    Ref<Label> voteItemName;
    Ref<UiRect> placeholderBox;
    Ref<Object> animated;
    Ref<Animator> animator;
    float animationTime = 1;  ///< Seconds.
    Curve PartyBoxMoveX = Curve::Straight(0, 0, 1, 1);
    Curve PartyBoxMoveY = Curve::Straight(0, 0, 1, 1);
    Curve PartyBoxRotate = Curve::Straight(0, 0, 1, 1);

    Ref<PickableBlock> pickableBlock;
    int lastVoteCount = 0;
    int lastPickableIndex = -1;
    Ref<TwitchVoteListCanvasLogic> VoteCanvas;
};

}  // namespace brambleton
