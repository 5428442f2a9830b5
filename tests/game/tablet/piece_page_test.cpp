#include <gmock/gmock.h>

#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/messages/message_table.h"
#include "game/net/messages/rule_messages.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/tablet/rules/tablet_block.h"
#include "game/tablet/rules/tablet_block_list.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

using testing::Each;

/// Hands the page what comes on the bus, as the rule book does.
class RuleBookStandIn : public Component, public IGameEventListener {
public:
    void handleEvent(const GameEvent& event) override { list->PassRuleEvent(event); }
    // Undoes the registration made in SetUp, so that the bus does not go on calling a destroyed
    // component.
    void OnDestroy() override { GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, false); }

    Ref<TabletBlockList> list;
};

/// The rule book's page of pieces, made from the real catalogue, outside a session.
class PiecePageTest : public Playtest {
protected:
    void SetUp() override {
        Boot({.scene = "Empty"});
        ASSERT_TRUE(WaitForScene("Empty"));
        GameSettings::GetInstance().SetAllDefaults();
        page = Instantiate(Templates::Get("tablet/rulebook/pieces_page"));
        RunFrames(2);
        list = page->FindInChildren<TabletBlockList>();
        ASSERT_TRUE(list);
        const Ref<RuleBookStandIn> standIn = page->Add<RuleBookStandIn>();
        standIn->list = list;
        // Registered only after the list is set, because handleEvent follows that reference
        // without a check.
        GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(standIn.Get(), true);
    }

    /// What every peer's rule book hands the page when a message comes.
    void Receive(const GameMessage& message) {
        NetworkMessageReceivedEvent event;
        event.Message.id = message.GetId();
        // The event borrows the caller's message, which must outlive the send. Nothing is
        // serialized here, so values that MessageTable::Read would refuse still reach the list.
        event.ReadMessage = &message;
        GameEventManager::SendEvent(event);
    }

    // Null catalogue slots are skipped, so a position in the result is not always a catalogue
    // index. Compare whole results, or test every element alike.
    static std::vector<int> Steps() {
        GameSettings& settings = GameSettings::GetInstance();
        std::vector<int> steps;
        for (int index = 0; index < PlaceableMetadataList::Instance()->AllBlockListLength(); ++index) {
            if (PlaceableMetadataList::Instance()->GetPlaceableByIndex(index))
                steps.push_back(settings.GetBlockFrequency(index));
        }
        return steps;
    }

    Ref<Object> page;
    Ref<TabletBlockList> list;
};

TEST_F(PiecePageTest, EveryPieceThatCanBeDealtHasAnEntryAtItsRarityStep) {
    const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
    int dealable = 0;
    for (int index = 0; index < catalogue.AllBlockListLength(); ++index) {
        const Placeable* piece = catalogue.GetPlaceableByIndex(index);
        // Three things keep a piece off the page: an empty catalogue slot, a filter override, or
        // the rarity NeverPick. For those, EntriesByIndex holds an empty reference at that index,
        // so its positions still match the catalogue's.
        const bool own = piece && piece->FilterOverride.empty() && piece->BaseRarity != Rarity::NeverPick;
        EXPECT_EQ(static_cast<bool>(list->EntriesByIndex().at(index)), own) << index;
        if (!own) continue;
        ++dealable;
        const TabletBlock& entry = *list->EntriesByIndex()[index];
        EXPECT_EQ(entry.DefaultStep(), TabletBlockList::GetStepValueFromRarity(piece->BaseRarity));
        EXPECT_EQ(entry.CurrentStep(), entry.DefaultStep()) << "the default preset deals by rarity";
        EXPECT_FALSE(entry.ResetShown());
    }
    EXPECT_GT(dealable, 16);
    EXPECT_EQ(static_cast<int>(list->Entries().size()), dealable);
    // Rounds up to whole pages of 16: 16 pieces give 31 / 16 = 1, and 17 give 32 / 16 = 2.
    EXPECT_EQ(list->NumPages(), (dealable + 15) / 16);
    EXPECT_TRUE(GameSettings::GetInstance().DefaultRuleset().IsCurrentlyApplied(false, false, true, false));
}

TEST_F(PiecePageTest, ABarSetsItsStepAndTellsThePeersOnceAfterAPause) {
    TabletBlock& entry = *list->Entries().front();
    entry.SetProbability(0, true);
    entry.SetProbability(3, true);
    EXPECT_EQ(GameSettings::GetInstance().GetBlockFrequency(entry.SerializeIndex()), 3);
    EXPECT_TRUE(entry.ResetShown()) << "away from its default";
    EXPECT_TRUE(entry.WaitingToSend());
    // The settings change at once and only the message waits. It is still pending 0.2 seconds
    // after the last change and gone by 0.4, so the pause ends somewhere between.
    RunSeconds(0.2);
    EXPECT_TRUE(entry.WaitingToSend());
    RunSeconds(0.2);
    EXPECT_FALSE(entry.WaitingToSend()) << "one message for both changes";

    entry.OnClickReset(nullptr);
    EXPECT_EQ(entry.CurrentStep(), entry.DefaultStep());
    EXPECT_FALSE(entry.ResetShown());
}

TEST_F(PiecePageTest, MessagesSetThePiecesAndBadOnesChangeNothing) {
    MsgSetAllBlockFrequencies none;
    none.frequency = 0;
    Receive(none);
    EXPECT_THAT(Steps(), Each(0)) << "also pieces without an entry";
    EXPECT_EQ(GameSettings::GetInstance().AvailableBlocks(), 0);

    // With every step at 0, hiding the disabled pieces empties the list. One piece raised to 9 by
    // message must then bring back a page without another click.
    list->OnClickToggleHideDisabled(nullptr);
    EXPECT_EQ(list->NumPages(), 0) << "nothing left to show";
    MsgSetBlockFrequency one;
    one.blockIndex = list->Entries().front()->SerializeIndex();
    one.frequency = 9;
    Receive(one);
    EXPECT_EQ(list->NumPages(), 1);
    EXPECT_TRUE(list->Entries().front()->GetObject().IsActiveSelf());
    list->OnClickToggleHideDisabled(nullptr);

    MsgSetAllBlockFrequencies defaults;
    // For this message -1 is no step but the request to go back to the defaults. In
    // MsgSetBlockFrequency the same value is refused.
    defaults.frequency = -1;
    Receive(defaults);
    EXPECT_TRUE(GameSettings::GetInstance().DefaultRuleset().IsCurrentlyApplied(false, false, true, false));

    const std::vector<int> before = Steps();
    ExpectedLog ignored("Ignored"), unknown("non-existent block index");
    for (int step : {-1, 10, 1 << 20}) {
        one.frequency = step;
        Receive(one);
    }
    one.frequency = 2;
    // The size is the first index past the end, the smallest that names no slot.
    one.blockIndex = static_cast<int>(list->EntriesByIndex().size());
    Receive(one);
    MsgSendAllBlockFrequencies all;
    all.frequencies.assign(list->EntriesByIndex().size(), 4);
    // Only the last value is bad, so a list applied value by value would leave 4s behind before
    // reaching it. The whole message has to be dropped.
    all.frequencies.back() = 10;
    Receive(all);
    EXPECT_EQ(Steps(), before);
    // Three single steps (-1, 10 and 1 << 20) and the list ending in 10 make four. The bad index
    // is counted by the other log.
    EXPECT_EQ(ignored.Count(), 4);
    EXPECT_EQ(unknown.Count(), 1);

    all.frequencies.back() = 4;
    all.frequencies.push_back(4);
    ExpectedLog beyond("beyond the catalogue");
    Receive(all);
    EXPECT_THAT(Steps(), Each(4)) << "what lies beyond the catalogue is dropped";
}

TEST_F(PiecePageTest, StepsOutsideTheirRangeAreRefusedOnTheWire) {
    const auto refused = [](const GameMessage& message) {
        NetWriter payload;
        payload.Write(message);
        try {
            MessageTable::Read({message.GetId(), nullptr, payload.Data()});
            return false;
        } catch (const WireError&) {
            return true;
        }
    };
    MsgSetBlockFrequency one;
    MsgSetAllBlockFrequencies all;
    MsgSendAllBlockFrequencies each;
    for (auto [step, allowedForAll] : {std::pair{-2, false}, {-1, true}, {0, true}, {9, true}, {10, false}}) {
        one.frequency = all.frequency = step;
        // A valid 5 comes first, so the range check has to look past the first element.
        each.frequencies = {5, step};
        EXPECT_EQ(refused(one), step < 0 || step > 9) << step;
        EXPECT_EQ(refused(all), !allowedForAll) << step;
        EXPECT_EQ(refused(each), step < 0 || step > 9) << step;
    }
    // The loop left the step at 10, which is refused by itself. With 3 in its place, only the
    // index can cause the refusal.
    one.frequency = 3;
    one.blockIndex = -1;
    EXPECT_TRUE(refused(one));
}

TEST_F(PiecePageTest, SharesAddUpAndAllAtStepZeroShowsNone) {
    list->ShowAdvancedProbabilities(true);
    float sum = 0;
    for (const Ref<TabletBlock>& entry : list->Entries()) {
        const std::string text = entry->PercentText();
        ASSERT_FALSE(text.empty());
        sum += std::stof(text);
    }
    // Each text is rounded, so the allowance grows by 0.1 per entry: 40 entries may miss 100 by 4.
    EXPECT_NEAR(sum, 100, 0.1f * static_cast<float>(list->Entries().size()));

    list->OnClickEverythingMinus(nullptr);
    // Ten presses in all, one more than the nine steps from 9 down to 0, so even the highest step
    // reaches the bottom.
    for (int press = 0; press < 9; ++press) list->OnClickEverythingMinus(nullptr);
    for (const Ref<TabletBlock>& entry : list->Entries()) EXPECT_EQ(entry->PercentText(), "");
}

}  // namespace
}  // namespace brambleton
