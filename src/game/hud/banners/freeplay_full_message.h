#pragma once

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class Label;
class Placeable;

/// Free play's gauge of how full the level is, as a share of the fullness limit.
class FreeplayFullMessage : public Component, public IGameEventListener {
public:
    /// Every so many piece events the total is counted again from the level, so that it cannot drift.
    static constexpr int RecountEvery = 21;

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    /// A piece's cost with its parts and the pieces inside it.
    static int CostOf(const Placeable& piece, bool withParts);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void ChangeListener(bool adding);
    int DeltaOf(const GameEvent& event) const;
    void ShowPercent();

    Ref<Label> messageText;
    Ref<Label> percentText;
    Ref<Label> percentShadow;
    Ref<Label> fullText;
    Ref<Label> fullShadow;
    Ref<Object> textHolder;
    int totalFullness = 0;
    float lastPct = 0;
    int opsSinceLastCount = 0;
};

}  // namespace brambleton
