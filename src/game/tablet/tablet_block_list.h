#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"
#include "game/core/events/game_event.h"
#include "game/core/rules/rule_types.h"

namespace brambleton {

class PickCursor;
class TabletButton;

/// The tablet's page of piece frequencies.
class TabletBlockList : public Component {
public:
    /// The frequency step at which a piece is dealt until the rules say otherwise.
    static int GetStepValueFromRarity(Rarity rarity) { return BlockData::FrequencyForRarity(rarity); }

    /// The weight in a draw of a piece at that frequency step.
    static int GetWeightFromStepValue(int step) { return BlockData::WeightOfFrequency(step); }

    /// Once, from the rule book; a client of a session only looks.
    void Initialize(bool /*isDisabled*/) { Pending(); }

    /// The three frequency messages, on every peer, the sender's too.
    void PassRuleEvent(const GameEvent&) { Pending(); }

    /// Every entry takes its step from the live piece filter again.
    void OnItemFilterRefreshed() { Pending(); }
    void ShowAdvancedProbabilities(bool) { Pending(); }
    void RefreshAdvancedProbabilities() { Pending(); }

    int CurrentPage() const { return currentPage; }
    int NumPages() const {
        Pending();
        return 0;
    }
    void OnClickNextPage(PickCursor*) { Pending(); }
    void OnClickPreviousPage(PickCursor*) { Pending(); }

    Ref<TabletButton> nextButton;
    Ref<TabletButton> prevButton;

private:
    void OnStart() override { Pending(); }

    int currentPage = 0;
};

}  // namespace brambleton
