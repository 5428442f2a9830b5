// The rule book between three processes: the host edits, a client follows, and a late joiner is handed the same.

#include <functional>
#include <string>

#include "engine/audio/sound_system.h"
#include "engine/net/net.h"
#include "game/core/rules/modifiers/mod_source.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/net/messages/rule_messages.h"
#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/rules/tablet_block.h"
#include "game/tablet/rules/tablet_block_list.h"
#include "game/tablet/rules/tablet_rules_screen.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "support/expected_log.h"
#include "support/session_test.h"

namespace brambleton {
namespace {

/// The treehouse's rule book on this peer.
struct RuleBookOfThisPeer {
    static TabletRulesScreen& Book() {
        return *TheTablet().GetObject().FindChild("Glass/Content/Main/Bottom/RulesScreen")->Find<TabletRulesScreen>();
    }
    static TabletModalOverlay& Dialog() { return *TheTablet().modalOverlay; }
};

/// The host, a client from the start, and a client that joins once the rules have been changed.
class RuleBookSessionTest : public SessionTest, protected RuleBookOfThisPeer {
protected:
    RuleBookSessionTest() : SessionTest(3) {}

    bool IsLateJoiner() const { return peers.Index() == 2; }

    void EnterTreehouse() {
        // Each player looks at the rule book, where the preset's name flips as it changes.
        EnterTreehouseAtTablet([] { return &Book(); });
        if (peers.Index() == 1) Screenshot("rule_book_on_a_client");
    }

    /// The live rules, points, pieces and modifiers, without the name of the preset they came from.
    static size_t RulesPrint() {
        GameRulePreset live = GameRulePreset::GetRulesetFromCurrentRules();
        live.Name.clear();
        live.Description.clear();
        ModSource mods;
        mods.ReadFromModSettings();
        live.mods = mods;
        return std::hash<std::string>{}(live.GetRulesetXmlString());
    }

    /// What the rule book shows: every text of its pages with its style, the preset's name and the "modified" mark.
    static size_t BookPrint() {
        std::string shown = Book().RulesDirty() ? "modified;" : "as chosen;";
        for (const Ref<TabletTextLabel>& label :
             Book().GetObject().FindAllInChildren<TabletTextLabel>(Inactive::Include))
            shown += label->text() + "/" + std::to_string(ToInt(label->labelType)) + ";";
        return std::hash<std::string>{}(shown);
    }

    /// Every peer that is in the session ends with the host's rules and the host's rule book.
    void ExpectAllFollowTheHost(const std::string& after) {
        peers.Meet();
        RunSeconds(1);
        const std::vector<uint64_t> rules = peers.Share(InSession() ? RulesPrint() : 0);
        const std::vector<uint64_t> books = peers.Share(InSession() ? BookPrint() : 0);
        if (InSession()) {
            EXPECT_EQ(rules[peers.Index()], rules[0]) << "the rules after " << after;
            EXPECT_EQ(books[peers.Index()], books[0]) << "the rule book after " << after;
        }
        peers.Meet();
    }

    bool InSession() const { return !IsLateJoiner() || lateJoined; }

    bool lateJoined = false;
};

TEST_F(RuleBookSessionTest, EveryKindOfChangeReachesTheClientsAndALateJoiner) {
    if (!IsLateJoiner()) EnterTreehouse();
    peers.Meet();
    GameSettings& live = GameSettings::GetInstance();
    const bool host = peers.IsHost();

    // A rule, through the dialog as a cursor would press it.
    if (host) {
        Book().OpenModalOverlay(TabletRule::PointsToWin);
        RunSeconds(0.5);
        Dialog().OnClickPlus();
        Dialog().OnClickPlus();
        Dialog().OnAccept();
    }
    ExpectAllFollowTheHost("a rule");
    if (!IsLateJoiner()) {
        EXPECT_EQ(live.MaxScore(), 350);
    }

    // A point value, by a step of its line, and a point switched off.
    if (host) {
        Book().OnClickPlusPoint(PointBlockType::trap);
        Book().OnClickPointTypeEnabled(PointBlockType::coin);
    }
    ExpectAllFollowTheHost("a point value");
    if (peers.Index() == 1) {
        EXPECT_TRUE(Book().HostControlMessage->IsActiveSelf());
        const int trap = live.PointTypeValue(PointBlockType::trap);
        int clicks = 0;
        Tracked listener;
        SoundSystem::Get().Posted.Connect(listener, [&](std::string_view event, const Object*) {
            if (event.starts_with("UI_UPad_PointsSettings_")) ++clicks;
        });
        Book().SetPointValue(PointBlockType::trap, trap + 10);
        Book().OnClickResetPointsPage(nullptr);
        Book().OnClickPointTypeEnabled(PointBlockType::win);
        EXPECT_EQ(live.PointTypeValue(PointBlockType::trap), trap) << "a client changes nothing";
        EXPECT_TRUE(live.PointTypeEnabled(PointBlockType::win));
        EXPECT_EQ(clicks, 0) << "nor sounds as if it did";
    }
    if (!IsLateJoiner()) {
        EXPECT_EQ(live.PointTypeValue(PointBlockType::trap),
                  GameSettings::GetInstance().DefaultRuleset().PointTypeValue(PointBlockType::trap) +
                      live.pointValueIncrement);
        EXPECT_TRUE(Book().RulesDirty()) << "a step marks the rules as the host's own";
    }

    // Two modifiers, one chosen from a row and one switched.
    if (host) {
        Book().OpenModalOverlay(TabletRule::ModifierGravity);
        RunSeconds(0.5);
        Dialog().OnSelectChoice(2);
        RunSeconds(0.5);
        Book().OpenModalOverlay(TabletRule::ModifierJetpackMode);
        RunSeconds(0.5);
        Dialog().OnSelectChoice(1);
    }
    ExpectAllFollowTheHost("a modifier");
    if (!IsLateJoiner()) {
        EXPECT_EQ(Modifiers::GetInstance().GravityMode, 2);
        EXPECT_TRUE(Modifiers::GetInstance().jetpackMode);
    }

    // Every piece one step less often, and then one piece never.
    if (host) {
        Book().EnterSubdialog(Book().blockSettingsSubdialog.Get());
        RunSeconds(1);
        Book().tabletBlockList->OnClickEverythingMinus(nullptr);
        RunSeconds(0.5);
        const Ref<TabletBlock> first = Book().tabletBlockList->GetObject().FindInChildren<TabletBlock>();
        first->SetProbability(0, true);
        RunSeconds(0.5);
        Book().OnPressBack(nullptr);
        RunSeconds(1);
    }
    ExpectAllFollowTheHost("a frequency");

    // The match rules of a premade preset, and then a whole one.
    if (host) Book().LoadPreset(1, true, false, false, false);
    ExpectAllFollowTheHost("the rules of a preset");
    if (host) Book().LoadPreset(2, true, true, true, true);
    ExpectAllFollowTheHost("a whole preset");
    if (!IsLateJoiner()) {
        EXPECT_EQ(live.RulesetIndex(), 2);
    }

    // A surprise draw of the modifiers leaves the preset's match rules but makes the rules the host's own.
    if (host) Book().OnClickRandomizeModifiers();
    ExpectAllFollowTheHost("a randomize");
    if (!IsLateJoiner()) {
        EXPECT_EQ(live.RulesetIndex(), -1);
        EXPECT_TRUE(Book().RulesDirty());
    }

    // Custom again, and then the third process comes in.
    if (host) {
        Book().OpenModalOverlay(TabletRule::ModifierMirrorLevel);
        RunSeconds(0.5);
        Dialog().OnSelectChoice(1);
    }
    ExpectAllFollowTheHost("a change after the preset");
    if (IsLateJoiner()) {
        EnterTreehouse();
        lateJoined = true;
        RunSeconds(1);
        EXPECT_TRUE(Book().RulesDirty()) << "the late joiner hears that the rules are the host's own";
        EXPECT_EQ(Modifiers::GetInstance().CameraFlipMode, 1);
    }
    ExpectAllFollowTheHost("joining late");
}

/// A host that leaves the piece page at once after changing a piece, and its client.
class PieceLeftAtOnceTest : public SessionTest, protected RuleBookOfThisPeer {
protected:
    PieceLeftAtOnceTest() : SessionTest(2) {}
};

TEST_F(PieceLeftAtOnceTest, APieceChangedJustBeforeLeavingThePageStillReachesTheClient) {
    OpenSession(true);
    JoinWithPad(Animals::NONE);
    ASSERT_TRUE(WaitUntil(TreehouseReady, 20));
    InventoryBook& book = *LevelSelectController::lastInstance->RuleBook();
    if (peers.IsHost()) {
        book.Show(false);
        book.GotoPage(PageTypes::TabletInterface, false, false);
        RunSeconds(2);
        TheTablet().GotoScreen(&Book());
        RunSeconds(1);
        Book().EnterSubdialog(Book().blockSettingsSubdialog.Get());
        RunSeconds(1);
    }
    peers.Meet();
    const Ref<TabletBlock> first = Book().tabletBlockList->GetObject().FindInChildren<TabletBlock>(Inactive::Include);
    if (peers.IsHost()) {
        first->SetProbability(0, true);
        RunFrames(1);
        EXPECT_TRUE(Book().OnPressBack(nullptr));
        RunSeconds(1);
        EXPECT_FALSE(Book().blockSettingsSubdialog->IsActiveSelf()) << "the page is gone before the message was due";
    }
    RunSeconds(1);
    peers.Meet();
    RunSeconds(0.5);
    EXPECT_EQ(GameSettings::GetInstance().GetBlockFrequency(first->SerializeIndex()), 0);
    peers.Meet();
}

/// A host and its client, where the host's messages are made by hand rather than by its rule book.
class ForgedRuleMessagesTest : public SessionTest, protected RuleBookOfThisPeer {
protected:
    ForgedRuleMessagesTest() : SessionTest(2) {}

    void EnterTreehouse() {
        if (peers.IsHost()) Enter();
        peers.Meet();
        if (!peers.IsHost()) Enter();
        peers.Meet();
    }

    void Enter() {
        OpenSession(true);
        JoinWithPad(Animals::NONE);
        ASSERT_TRUE(WaitUntil(TreehouseReady, 20));
        RunSeconds(1);
    }

    template <class Message, class Fill>
    static void SendFromHost(Fill fill) {
        Message message;
        fill(message);
        Net::SendToAll(message);
    }
};

TEST_F(ForgedRuleMessagesTest, AClientLogsAndIgnoresRulesOutsideTheirBoundsAndPresetsItCannotRead) {
    EnterTreehouse();
    std::vector<std::unique_ptr<ExpectedLog>> warnings;
    if (!peers.IsHost()) {
        for (const char* line : {"Ignored the rule ModifierGravity = 3", "Ignored the rule ModifierDoomsdayLava = -1",
                                 "Ignored the rule PointValue = 11", "Ignored the rule RespawnMode = 4",
                                 "Ignored the rule PartyBoxMode = 3", "Ignored the preset 99 from the host",
                                 "Ignored the preset -2 from the host", "could not be read: it holds no ruleset"})
            warnings.push_back(std::make_unique<ExpectedLog>(line));
        warnings.push_back(std::make_unique<ExpectedLog>("Ignored a preset from the host that could not be read"));
    }
    peers.Meet();
    if (!peers.IsHost()) {
        EXPECT_FALSE(Book().RulesDirty()) << "before";
    }
    const std::string before = GameRulePreset::GetRulesetFromCurrentRules().GetRulesetXmlString();
    if (peers.IsHost()) {
        const auto rule = [](TabletRule which, int value, int value2 = 0) {
            SendFromHost<MsgGameRuleSet>([&](MsgGameRuleSet& m) {
                m.NewRule = which;
                m.Value = value;
                m.Value2 = value2;
            });
        };
        rule(TabletRule::ModifierGravity, 3);
        rule(TabletRule::ModifierDoomsdayLava, -1);
        rule(TabletRule::PointValue, 11, 40);
        rule(TabletRule::RespawnMode, 4, 2);
        rule(TabletRule::PartyBoxMode, 3);
        for (int index : {99, -2})
            SendFromHost<MsgApplyRuleset>([&](MsgApplyRuleset& m) {
                m.premadeIdx = index;
                m.applyRules = m.applyPoints = m.applyBlocks = m.applyMods = true;
            });
        for (const char* text : {"<Ruleset><rules MaxScore=", "<Shopping><list/></Shopping>"})
            SendFromHost<MsgApplyRuleset>([&](MsgApplyRuleset& m) {
                m.premadeIdx = -1;
                m.rulesetXML = text;
                m.applyRules = m.applyMods = true;
            });
    }
    RunSeconds(1);
    peers.Meet();
    if (!peers.IsHost()) {
        for (const auto& warning : warnings) EXPECT_GT(warning->Count(), 0);
        EXPECT_EQ(GameRulePreset::GetRulesetFromCurrentRules().GetRulesetXmlString(), before) << "nothing changed";
        EXPECT_EQ(Modifiers::GetInstance().GravityMode, 0);
        EXPECT_FALSE(Book().RulesDirty());
    }
    peers.Meet();

    // A preset with a selection beyond its table is brought inside it, as a saved one would be.
    if (peers.IsHost()) {
        SendFromHost<MsgApplyRuleset>([](MsgApplyRuleset& m) {
            m.premadeIdx = -1;
            m.rulesetXML = R"(<Ruleset Name="Wild" Premade="True"><mods GravityMode="9"/></Ruleset>)";
            m.applyMods = true;
            m.temporary = true;
        });
    }
    RunSeconds(1);
    peers.Meet();
    if (!peers.IsHost()) {
        EXPECT_EQ(Modifiers::GetInstance().GravityMode, Count(Modifiers::GetInstance().GravityValues) - 1);
        EXPECT_TRUE(Book().RulesDirty()) << "a part of a preset makes the rules the host's own";
    }
    peers.Meet();
}

TEST_F(ForgedRuleMessagesTest, TheHostPassesOnNoRuleThatAClientSends) {
    EnterTreehouse();
    std::unique_ptr<ExpectedLog> refusal;
    if (peers.IsHost()) refusal = std::make_unique<ExpectedLog>("Dropped GameRuleSet from connection");
    peers.Meet();
    if (!peers.IsHost()) {
        MsgGameRuleSet message;
        message.NewRule = TabletRule::PointsToWin;
        message.Value = 1000;
        Net::SendToHost(message);
    }
    RunSeconds(1);
    peers.Meet();
    EXPECT_NE(GameSettings::GetInstance().MaxScore(), 1000) << "on neither peer";
    if (peers.IsHost()) {
        EXPECT_GT(refusal->Count(), 0);
    }
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
