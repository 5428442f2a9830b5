#pragma once

#include <string>

#include "game/core/events/game_event.h"
#include "game/core/state/game_mode.h"
#include "game/core/types/game_phase.h"
#include "game/hud/control_tip_data.h"
#include "game/menus/elements/ui_graphic.h"

namespace brambleton {

class Animator;
class Label;
class MultiControllerButton;

/// Reminds players who have not yet sprinted or turned a piece how to. One tip at a time; its clip ends by calling
/// `HideMe`.
class ControlTipUI : public UIGraphic, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    /// Whether a tip was started.
    bool checkForTips();
    void HideMe() { UIGraphic::Hide(false); }
    bool ShowingTip() const { return routineLock; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    Routine DisplayMessage(std::string text, ControlTipData::KnowledgeType type);
    void ChangeListener(bool adding);

    Ref<Label> TipText;
    Ref<Label> TipTextShadow;
    Ref<Animator> animator;
    Ref<MultiControllerButton> multiControllerButton1;
    Ref<MultiControllerButton> multiControllerButton2;
    GameMode currentMode = GameMode::PARTY;
    GamePhase currentPhase = GamePhase::NONE;
    bool ShowDebugMessages = false;
    bool phaseEnded = false;
    bool routineLock = false;
    ControlTipData* controlTipData = nullptr;
};

}  // namespace brambleton
