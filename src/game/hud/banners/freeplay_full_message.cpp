/*
 * Keeps a running total of the level's piece costs and shows it as a percentage of the configured
 * limit. Piece events arrive through handleEvent, where DeltaOf turns them into a cost change, and
 * every so often a full recount replaces the sum. ShowPercent then refreshes the texts and
 * colours. The start of a phase only shows or hides the holder. Listeners are added on creation
 * and removed on destruction through one shared list of event types.
 */
#include "game/hud/banners/freeplay_full_message.h"

#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/messages/piece_messages.h"
#include "game/pieces/multipiece_block.h"
#include "game/pieces/multipiece_part.h"
#include "game/pieces/placeable.h"
#include "game/saves/snapshots/quick_saver.h"

namespace brambleton {
namespace {

constexpr int AlertPercent = 75;
constexpr int FullPercent = 100;
constexpr Color FullColor{1, 0, 0, 1};

void SetAlpha(Label* label, float alpha) {
    if (label) label->color = label->color.WithAlpha(alpha);
}

}  // namespace

REGISTER_COMPONENT(FreeplayFullMessage);

void FreeplayFullMessage::Describe(Fields& fields) {
    fields.Required("messageText", messageText);
    fields.Required("percentText", percentText);
    fields.Optional("percentShadow", percentShadow);
    fields.Required("fullText", fullText);
    fields.Optional("fullShadow", fullShadow);
    fields.Required("textHolder", textHolder);
}

void FreeplayFullMessage::OnCreate() {
    ChangeListener(true);
    percentText->SetText("0%");
    if (percentShadow) percentShadow->SetText("0%");
}

void FreeplayFullMessage::OnDestroy() {
    ChangeListener(false);
}

void FreeplayFullMessage::ChangeListener(bool adding) {
    GameEventManager::ChangeListener<PiecePlacedEvent, NetworkMessageReceivedEvent, DestroyPieceEvent, StartPhaseEvent>(
        this, adding);
}

int FreeplayFullMessage::CostOf(const Placeable& piece, bool withParts) {
    int cost = piece.placementCost;
    if (const auto* multipiece = dynamic_cast<const MultipieceBlock*>(&piece); multipiece && withParts) {
        for (const MultipiecePart* part : multipiece->Parts) {
            if (part) cost += part->placementCost;
        }
    }
    // Only direct children count, each with its own placementCost and not that of its children.
    for (const Placeable* child : piece.ChildPieces) {
        if (child) cost += child->placementCost;
    }
    return cost;
}

int FreeplayFullMessage::DeltaOf(const GameEvent& event) const {
    if (const auto* placed = event.As<PiecePlacedEvent>()) {
        const Placeable* piece = placed->PlacedBlock;
        return piece && piece->IsSaveable ? CostOf(*piece, true) : 0;
    }
    if (const auto* destroyed = event.As<DestroyPieceEvent>()) {
        const Placeable* piece = destroyed->Piece;
        // A piece in the hand was already taken off when it was lifted, so destroying it must not
        // subtract it again.
        return piece && piece->IsSaveable && !piece->PickedUp() ? -CostOf(*piece, false) : 0;
    }
    // The message is matched by ID, so the piece is looked up among all placeables; 0 is ignored,
    // and an unknown ID changes nothing.
    if (const auto* lifted = MessageIn<MsgPiecePickedUp>(event); lifted && lifted->PieceID != 0) {
        for (const Placeable* piece : Placeable::AllPlaceables()) {
            if (piece && piece->ID == lifted->PieceID) return -CostOf(*piece, false);
        }
    }
    return 0;
}

void FreeplayFullMessage::handleEvent(const GameEvent& event) {
    if (const auto* start = event.As<StartPhaseEvent>()) {
        textHolder->SetActive(start->Phase == GamePhase::PLACE);
        return;
    }
    // The 21st event recounts in place of adding its delta. Every event other than a phase start
    // counts, even a network message with no effect on the total.
    if (++opsSinceLastCount >= RecountEvery) {
        totalFullness = QuickSaver::CalculateLevelFullness();
        opsSinceLastCount = 0;
    } else {
        totalFullness += DeltaOf(event);
    }
    ShowPercent();
}

void FreeplayFullMessage::ShowPercent() {
    const int limit = GameSettings::GetInstance().LevelFullnessScoreLimit;
    // Multiplies before the integer division: 150 of 200 gives 15000 / 200 = 75, which already
    // alerts, whereas 150 / 200 would be 0. Without a positive limit the level counts as full.
    const int percent = limit > 0 ? totalFullness * 100 / limit : FullPercent;
    const std::string text = std::to_string(percent) + "%";
    percentText->SetText(text);
    if (percentShadow) percentShadow->SetText(text);

    Color color = Color::White;
    if (percent >= FullPercent) {
        color = FullColor;
        fullText->color = FullColor;
        SetAlpha(fullText, 1);
        SetAlpha(fullShadow, 1);
    } else {
        if (percent >= AlertPercent) color = GameSettings::GetInstance().SystemAlertColor;
        // The full texts are hidden only on the way down from 100 percent or more, as lastPct
        // holds the previous reading.
        if (lastPct >= FullPercent) {
            SetAlpha(fullText, 0);
            SetAlpha(fullShadow, 0);
        }
    }
    messageText->color = color;
    percentText->color = color;
    lastPct = static_cast<float>(percent);
}

}  // namespace brambleton
