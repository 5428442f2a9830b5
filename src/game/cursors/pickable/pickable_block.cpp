/*
 * Represents a piece that can be picked from the book or the party box, and keeps its visibility,
 * layer and frequency in step with the other peers. Starting applies the synchronised values,
 * places the item and fixes its layer; after that, `Enable` switches everything visible or
 * touchable together. Whether the piece is available comes from the game settings. Frequency
 * changes go into those settings and, from the host's book, out as messages, which the other
 * copies follow without sending them on.
 */
#include "game/cursors/pickable_block.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/net/synced_state.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/particles.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite.h"
#include "engine/system/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/stages/round_control.h"
#include "game/menus/book/inventory_book.h"
#include "game/net/messages/rule_messages.h"
#include "game/pieces/catalogue/placeable_metadata.h"
#include "game/pieces/placeable.h"
#include "game/tablet/rules/tablet_block_list.h"

namespace brambleton {

REGISTER_COMPONENT(PickableBlock);

void PickableBlock::Describe(Fields& fields) {
    fields.Optional("placeableTemplate", placeableTemplate);
    fields.Optional("canHaveCustomColorSet", canHaveCustomColorSet);
    fields.Optional("CustomColor", CustomColor);
    fields.Optional("DamageLevel", DamageLevel);
    fields.Optional("InLobby", InLobby);

    fields.Required("PickColliders", PickColliders);
    fields.Required("ArtHolderTransform", ArtHolderTransform);
    fields.Required("artParent", artParent);
    fields.Optional("ArtSprites", ArtSprites);
    fields.Optional("noneDefaultColors", noneDefaultColors);
    fields.Optional("animator", animator);
    fields.Optional("playOnce", playOnce);
    fields.Optional("sortingGroup", sortingGroup);
    fields.Optional("crossOut", crossOut);
    fields.Optional("twitchLogo", twitchLogo);
    fields.Optional("buttonText", buttonText);
    fields.Optional("particleSystems", particleSystems);

    fields.Optional("ArtSize", ArtSize);
    fields.Optional("pickMargin", pickMargin);
    fields.Optional("largestInPartyBox", largestInPartyBox);
    fields.Optional("PartyBoxScale", PartyBoxScale);
    fields.Optional("BlockProbabilityScale", BlockProbabilityScale);

    fields.Optional("HoverSoundEvent", HoverSoundEvent);
    fields.Optional("ClickSoundEvent", ClickSoundEvent);
    fields.Optional("PlayUIHoverSoundOn", PlayUIHoverSoundOn);
    fields.Optional("PlayUISelectSound", PlayUISelectSound);
}

void PickableBlock::DescribeSynced(SyncedState& state) {
    // An item that was hidden may have put its updates to sleep, so a new value has to wake them.
    state.AddWithHook(Visible, [this] { Rouse(); });
    state.Add(InLobby, InPartybox, spriteLayer, StartPosition, FindPartyBox, UseStartPosition, isTwitchItem);
}

void PickableBlock::OnCreate() {
    spriteSortOrder.Intitialize(GetObject());
    GameEventManager::ChangeListener<PauseEvent, SetpieceColorChangeEvent, NetworkMessageReceivedEvent>(this, true);
    // The scale before any hovering, which growing and shrinking later take as their base.
    initialScale = ArtHolderTransform->LocalScale();
    if (animator) initialsAnimatorSpeed = animator->Speed();
    if (noneDefaultColors) {
        // The colours share their index with `ArtSprites`. When the list stays empty, drawing
        // falls back on the neutral colour.
        for (const Sprite* sprite : ArtSprites) initialColors.push_back(sprite->color);
    }
    EnsureSerializeIndex();
}

void PickableBlock::OnStart() {
    // A book given earlier by `PutOnPage` is kept. The parents are searched only without one.
    if (!inventoryBook) inventoryBook = FindInParents<InventoryBook>();
    Enable(Visible);
    // Has to come before the position is set, because `StartPosition` is local and so depends on
    // the parent.
    if (FindPartyBox) EnterPartyBox();
    if (UseStartPosition && !inventoryBook) {
        GetObject().SetLocalPosition(StartPosition);
    } else {
        // An item in a book, or without a given position, records where it stands instead of being
        // moved.
        StartPosition = GetObject().LocalPosition();
    }
    ChangeArtLayer(spriteLayer);
    if (crossOut) crossOut->color = GameSettings::GetInstance().DiabledXoutColor;
}

void PickableBlock::EnterPartyBox() {
    const Ref<IRoundControl> round = IRoundControl::Current();
    const Ref<Object> box = round ? round->PartyBoxObject() : nullptr;
    // Without a round or a box the item keeps its parent, rotation and scale.
    if (!box) return;
    GetObject().SetParent(box.Get());
    GetObject().SetLocalRotation(NoRotation);
    // The two factors multiply: a general scale of 0.5 and a `PartyBoxScale` of 2 give 1.
    setInitialScale(GameSettings::GetInstance().partyBoxItemScale * PartyBoxScale);
}

void PickableBlock::handleEvent(const GameEvent& event) {
    if (auto* pause = event.As<PauseEvent>()) SetPaused(pause->Paused);
    if (auto* paint = event.As<SetpieceColorChangeEvent>()) TakeCustomColor(paint->NewColor);
    FollowFrequencyMessage(event);
}

void PickableBlock::PutOnPage(InventoryBook* book, int page) {
    inventoryBook = book;
    pageNumber = page;
}

void PickableBlock::Enable(bool enable) {
    Visible = enable;
    Rouse();
    // Runs one update at once, so that `deactivatedInBook` and the hover state are current before
    // the item is next drawn.
    if (enable) OnUpdate();
    for (Collider* collider : PickColliders) collider->SetEnabled(enable);
    for (Sprite* sprite : ArtSprites) sprite->SetEnabled(enable);
    for (Particles* particles : particleSystems) particles->GetObject().SetActive(enable);
    // The cross marks a piece that is not available, but never in the party box.
    if (crossOut) crossOut->SetEnabled(enable && !InPartybox && !Available());
    if (buttonText) buttonText->SetEnabled(enable);
    if (twitchLogo) twitchLogo->SetEnabled(enable && isTwitchItem);
}

void PickableBlock::CmdEnable(bool enable) {
    COMMAND(CmdEnable, enable);
    Visible = enable;
    Rouse();
    RpcEnable(enable);
}

void PickableBlock::RpcEnable(bool enable) {
    REMOTE_CALL(RpcEnable, enable);
    // `CmdEnable` itself sets only `Visible` and wakes the updates. Colliders and sprites follow
    // here, on the peers without authority.
    if (!HasAuthority()) Enable(enable);
}

void PickableBlock::DeactivateForTwitchVotePanelDisplay() {
    // Empties the list as well as switching the colliders off, so a later `Enable(true)` finds
    // none to switch on again. The item can be shown after this but no longer hovered through
    // them.
    for (Collider* collider : std::exchange(PickColliders, {})) collider->SetEnabled(false);
}

void PickableBlock::ChangeArtLayer(std::string_view layerName) {
    // An unknown name changes nothing, so `spriteLayer` keeps the last layer that exists.
    if (!SortingLayer::Exists(layerName)) return Log::Warning("{}: there is no sorting layer {}", Name(), layerName);
    const SortingLayer layer = SortingLayer::Named(layerName);
    spriteLayer = std::string(layerName);
    for (Sprite* sprite : ArtSprites) sprite->sortingLayer = layer;
    for (Sprite* mark : {crossOut.Get(), twitchLogo.Get()}) {
        if (mark) mark->sortingLayer = layer;
    }
    if (sortingGroup) sortingGroup->sortingLayer = layer;
}

void PickableBlock::setInitialScale(float newScale) {
    // Scales the object itself, while hovering scales `ArtHolderTransform` below it, so the two
    // effects multiply.
    GetObject().SetLocalScale(Vec3(newScale));
}

void PickableBlock::SetTextCanvasOrder(int order) {
    if (const Ref<Canvas> canvas = FindInChildren<Canvas>()) canvas->order = order;
}

std::string PickableBlock::SFXEventName() const {
    return placeableTemplate->SFXEventName;
}

void PickableBlock::PlayHoverSound() {
    if (!HoverSoundEvent.empty()) Audio::Post(HoverSoundEvent, GetObject());
    // A piece that is not available keeps quiet here, though its `HoverSoundEvent` is still
    // played.
    if (PlayUIHoverSoundOn && Available()) Audio::Post("UI_Inventory_ScrollOn_" + SFXEventName(), GetObject());
}

void PickableBlock::OnAccept(PickCursor&) {
    if (!ClickSoundEvent.empty()) Audio::Post(ClickSoundEvent, GetObject());
    if (PlayUISelectSound && Available()) Audio::Post("UI_Inventory_Select_" + SFXEventName(), GetObject());
}

// Without metadata the index stays negative, and the item then ignores frequency messages.
void PickableBlock::EnsureSerializeIndex() {
    if (blockSerializeIndex >= 0) return;
    if (const auto metadata = placeableTemplate->Find<PlaceableMetadata>()) {
        blockSerializeIndex = metadata->blockSerializeIndex();
    }
}

bool PickableBlock::Available() const {
    const GameSettings& settings = GameSettings::GetInstance();
    // In free play each piece is available outside the lobby, whatever the filter says.
    if (!InLobby && settings.GameMode() == GameMode::FREEPLAY) return true;

    const auto isAllowed = [&](const Template<Placeable>& piece) {
        const BlockData* entry = settings.ItemFilter().find(piece.Get());
        // A piece that the filter does not list counts as not allowed.
        return entry && entry->Enabled();
    };
    const std::vector<Template<Placeable>>& overrides = placeableTemplate->FilterOverride;
    // Overrides replace the piece's own entry, and all of them must be enabled: with two overrides
    // of which one is off, the piece is not available even if its own entry is on.
    return overrides.empty() ? isAllowed(placeableTemplate) : std::ranges::all_of(overrides, isAllowed);
}

void PickableBlock::SetFrequency(int frequency, bool sendNetworkMessage, bool force) {
    GameSettings& settings = GameSettings::GetInstance();
    // An unchanged frequency is neither stored nor sent unless forced. The cross below is
    // refreshed in any case, since the settings may already hold the value while this item still
    // shows the old state.
    if (force || frequency != settings.GetBlockFrequency(blockSerializeIndex)) {
        settings.SetBlockFrequency(blockSerializeIndex, frequency);
        MsgSetBlockFrequency message;
        message.blockIndex = blockSerializeIndex;
        message.frequency = frequency;
        if (sendNetworkMessage) Net::SendToHost(message);
    }
    if (crossOut) crossOut->SetEnabled(Visible && frequency < 1);
}

void PickableBlock::ActivateItem() {
    // Only the host's book sends the change. In other books it stays in the local settings.
    SetFrequency(DefaultFrequency(), IsInHostsBook(), false);
}

void PickableBlock::DeactivateItem() {
    SetFrequency(0, IsInHostsBook(), false);
}

int PickableBlock::DefaultFrequency() const {
    return TabletBlockList::GetStepValueFromRarity(placeableTemplate->BaseRarity);
}

bool PickableBlock::IsInHostsBook() const {
    return inventoryBook && inventoryBook->ShowingOnHost;
}

void PickableBlock::FollowFrequencyMessage(const GameEvent& event) {
    if (blockSerializeIndex < 0) return;
    if (auto* one = MessageIn<MsgSetBlockFrequency>(event); one && one->blockIndex == blockSerializeIndex) {
        // Passing false for sending keeps a received message from going back to the host.
        SetFrequency(one->frequency, false, false);
    }
    if (auto* all = MessageIn<MsgSetAllBlockFrequencies>(event)) {
        // -1 asks for the default, which each block works out from its own rarity, so one message
        // can give different values.
        SetFrequency(all->frequency == -1 ? DefaultFrequency() : all->frequency, false, false);
    }
    if (auto* each = MessageIn<MsgSendAllBlockFrequencies>(event)) {
        // A list too short to reach this block leaves its frequency as it was.
        if (IsValidIndex(each->frequencies, blockSerializeIndex)) {
            SetFrequency(each->frequencies[blockSerializeIndex], false, false);
        }
    }
}

}  // namespace brambleton
