#pragma once

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"
#include "game/core/tags/tag.h"
#include "game/core/types/handicap_action.h"

namespace brambleton {

class Animator;
class Character;
class Collider;
class CollisionTag;
class HandicapLine;
class Object;

/// The treehouse's handicap station: three buttons that an animal bumps to raise, lower or reset its player's
/// handicap, the share of their points that a player keeps, and a board of everybody's. A press counts only for this
/// peer's own animals; the others are told which button it was, so that they show it being pressed too.
class handicap : public Component, public IGameEventListener {
public:
    using HandicapAction = brambleton::HandicapAction;

    /// The tags of the colliders of a character's own body, which bump into things; its feet and its coin grabber
    /// have others.
    static constexpr Tag SolidPlayer = Tag::Player | Tag::Body;

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    static bool IsSolidPlayer(const Object& object, const CollisionTag* collisionTag);

    /// `handicap` as it was pressed for, before the player's lobby object holds it to its range.
    static void sendHandicapMessage(int handicap, int player, HandicapAction action);

    void DisplayMessage(const std::string& messageText) const;

    const std::vector<Ref<HandicapLine>>& Lines() const { return lines; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    /// The button's animation and sound, as the player who pressed it has them.
    void PlayPress(HandicapAction action);

    std::vector<Ref<Object>> HandicapLineSlots;
    Template<HandicapLine> HandicapLineTemplate;
    Ref<Collider> Add;
    Ref<Collider> Reduce;
    Ref<Collider> Reset;
    Ref<Animator> AddAnim;
    Ref<Animator> ReduceAnim;
    Ref<Animator> ResetAnim;
    int increment = 10;
    float coolDownTime = 0;  ///< Seconds.
    Template<> handicapMessageTemplate;

    float coolDownTimer = 0;
    std::vector<Ref<HandicapLine>> lines;
};

}  // namespace brambleton
