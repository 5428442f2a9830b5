#include <gtest/gtest.h>

#include <set>
#include <span>

#include "engine/assets/localization.h"
#include "engine/audio/sound_recorder.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/system/files/preferences.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/character/character.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/featured_quick_info_pane.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/computer_walk.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/levelshare/players/user_info_popup.h"
#include "game/lobby/treehouse/game_rule_prop.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/dropdown_menu.h"
#include "game/net/players/lobby_player.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "server/backend_process.h"
#include "support/expected_log.h"
#include "support/session_test.h"
#include "support/shown_messages.h"

// The computer's server lists against the real back end: another player shares levels through the game's own
// queries in a second game, and the host's computer lists them by each of its lists, a page at a time, narrowed by
// each filter and found by its search.

namespace brambleton {
namespace {

/// Where a part of the pane lies: the level's own columns on the left, how it fared on the right.
std::string InPane(std::string_view path) {
    const std::string_view column = path.substr(0, path.find('/'));
    const bool right = column == "More" || column == "BestTimes" || column == "Admin";
    return std::string("Scroll/Contents/") + (right ? "Right/" : "Left/") + std::string(path);
}

std::string T(std::string_view term) {
    return Localization::Translate(term);
}

using Jobs = PickableBuildButton::BuildButtonJobs;
using States = PickableBuildButton::BuildScreenStates;
using Names = std::vector<std::string>;

/// Each level holds a piece of its own, so that no two are the same bytes, which the back end would share as one.
std::string LevelXml(int piece) {
    return R"(<scene levelSceneName="Level_Farm" saveFormatVersion="1"><block id=")" + std::to_string(piece) +
           R"("/></scene>)";
}

/// What the other player shares: a name, a kind, modifiers, and how it fared.
struct Shared {
    const char* name;
    LevelTypes type;
    bool mods;
    int plays;
    int vote;      ///< The author's own vote on it.
    int tries;     ///< Runs of one player...
    int finishes;  ///< ...of which so many reached the goal.
    bool published = true;
};

// Fourteen published levels fill a page of twelve and two more; names in upload order, so the newest is the last.
const Shared Levels[] = {
    {"Apple Orchard", LevelTypes::Versus, false, 3, 1, 2, 2},
    {"Berry Bush", LevelTypes::Challenge, true, 0, 0, 4, 1},
    {"Cave of Saws", LevelTypes::Versus, true, 5, -1, 0, 0},
    {"Dune Dash", LevelTypes::Challenge, false, 1, 0, 2, 1},
    {"Elm Hollow", LevelTypes::Versus, false, 0, 0, 0, 0},
    {"Fern Gully", LevelTypes::Versus, false, 0, 0, 0, 0},
    {"Gull Rock", LevelTypes::Versus, false, 0, 0, 0, 0},
    {"Hazel Bend", LevelTypes::Versus, false, 0, 0, 0, 0},
    {"Ivy Steps", LevelTypes::Versus, false, 0, 0, 0, 0},
    {"Juniper Jump", LevelTypes::Versus, false, 0, 0, 0, 0},
    {"Kelp Cove", LevelTypes::Versus, false, 0, 0, 0, 0},
    {"Larch Loop", LevelTypes::Versus, false, 0, 0, 0, 0},
    {"Moss Mile", LevelTypes::Versus, false, 0, 0, 0, 0},
    {"Nettle Nook", LevelTypes::Versus, false, 2, 1, 0, 0},
    {"Owl's Draft", LevelTypes::Versus, false, 0, 0, 0, 0, false},
};

/// Peer 1 is the other player, who shares; peer 0 hosts the back end and browses.
class ComputerListsWithServer : protected ForkedPeers, public ComputerWalk {
protected:
    ComputerListsWithServer() : ForkedPeers{PeerGroup(2)}, ComputerWalk(1 + peers.Index()) {}

    /// The host starts the back end, and both games are to use it once they boot.
    void UseOneBackEnd() {
        if (peers.IsHost()) backend = std::make_unique<BackendProcess>(Store::SQLite);
        const uint64_t port = peers.Share(backend ? static_cast<uint64_t>(backend->Port()) : 0)[0];
        Preferences::SetText("backendAddress", "http://127.0.0.1:" + std::to_string(port));
        Preferences::SetText("backendForm", "scripts");
    }

    static std::shared_ptr<GameSparksQuery> Ok(const std::function<void(GameSparksQuery&)>& start) {
        std::shared_ptr<GameSparksQuery> query = GameSparksManager::Instance()->CreateQuery(false);
        start(*query);
        EXPECT_TRUE(WaitForBackground([&] { return query->IsDone(); }, 20)) << "the query did not end";
        EXPECT_FALSE(query->HasError()) << query->Error();
        return query;
    }

    static bool SignedIn() { return GameSparksManager::Instance() && GameSparksManager::Instance()->Connected(); }

    /// The other player shares every level through the game's own queries and makes them fare as the table says.
    void ShareLevels(std::span<const Shared> levels) {
        Boot();
        ASSERT_TRUE(WaitForBackground(SignedIn));
        const std::string me = GameSparksManager::Instance()->MainUserGSID();
        int piece = 0;
        for (const Shared& level : levels) {
            auto upload = Ok([&](GameSparksQuery& query) {
                query.UploadStringAsFile(LevelXml(++piece), level.name, level.published, level.type, level.mods);
            });
            const std::string* code = upload->GetResultData<std::string>("code");
            ASSERT_TRUE(code) << level.name;
            codes.push_back(*code);
            for (int i = 0; i < level.plays; ++i)
                Ok([&](GameSparksQuery& query) { query.NotifySnapshotPlayed(*code); });
            if (level.vote != 0) Ok([&](GameSparksQuery& query) { query.CastLevelVote(*code, level.vote); });
            for (int i = 0; i < level.tries; ++i) {
                Ok([&](GameSparksQuery& query) { query.AddChallengeAttempt(*code, {me}, i < level.finishes, 30); });
            }
        }
    }

    /// Into the treehouse with the keyboard player, who walks up to the computer and opens it.
    void OpenTheComputer(bool withPad = false) {
        WalkToTheComputer(withPad, SignedIn);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Settled());
    }

    /// Waits for the list that the computer asked for.
    [[nodiscard]] static bool Settled() {
        return WaitForBackground([] { return !Computer().currentQuery && !Computer().CurrentlyLoading(); }, 20);
    }

    /// The names that the page shows, in slot order.
    static Names Shown() {
        Names names;
        const std::vector<Ref<Object>>* slots = Computer().GetCurrentEntrySlots();
        if (!slots) return names;
        for (const Ref<Object>& slot : *slots) {
            if (!slot || !slot->IsActive()) continue;
            if (const SnapshotEntry* entry = slot->FindInChildren<SnapshotEntry>()) {
                names.push_back(entry->LevelData().name.value_or("?"));
            }
        }
        return names;
    }

    /// The list of that entry of the main filter, by the entry's name on the computer's page.
    static Names ListedBy(const std::string& entry) {
        DropdownMenu& main = *Computer().mainFilterDropdown;
        const Ref<DropdownEntry> chosen = main.FindFirstDropdownEntryWithCriteria(
            [&](const DropdownEntry& e) { return e.GetObject().Name() == entry; });
        EXPECT_TRUE(chosen) << entry;
        if (!chosen) return {};
        main.OnClickDropdownEntry(*chosen, true);
        EXPECT_TRUE(Settled()) << entry;
        return Shown();
    }

    /// The page shown, asked for again.
    static Names Reloaded() {
        Computer().UpdateFeaturedLevelView(Computer().firstFeaturedEntryIndex);
        EXPECT_TRUE(Settled());
        return Shown();
    }

    static void Choose(DropdownMenu& dropdown, int index) {
        dropdown.SelectEntryByIndex(index, true);
        EXPECT_TRUE(Settled());
    }

    /// Picks the entry of that name as a cursor would, and fills the side pane with it.
    static Ref<SnapshotEntry> Choose(const std::string& name) {
        // Back to the list first, as the pane's own back button does.
        PickableBuildButton::DeselectLastSelected();
        RunFrames();
        for (const Ref<Object>& slot : *Computer().GetCurrentEntrySlots()) {
            if (!slot || !slot->IsActive()) continue;
            Ref<SnapshotEntry> entry = slot->FindInChildren<SnapshotEntry>();
            if (!entry || entry->LevelData().name != name) continue;
            entry->Find<PickableBuildButton>()->Select(true);
            RunFrames();
            return entry;
        }
        ADD_FAILURE() << "no entry " << name;
        return nullptr;
    }

    static FeaturedQuickInfoPane& Pane() { return *Computer().quickInfoPane; }
    static std::string PaneText(const std::string& path) {
        return Pane().GetObject().FindChild(InPane(path))->Find<Label>()->Text();
    }

    static std::string PageText() { return Computer().pageIndicator->Text(); }

    /// The keyboard player points the mouse at it, and the pad player steers there with the stick.
    void ExpectBothReach(const PickableButton& button) {
        EXPECT_TRUE(MouseReaches(button)) << "mouse: " << button.GetObject().Path();
        EXPECT_TRUE(StickReaches(button)) << "pad: " << button.GetObject().Path();
    }

    std::unique_ptr<BackendProcess> backend;
    std::vector<std::string> codes;
};

TEST_F(ComputerListsWithServer, AnotherPlayersLevelsAreListedInOrderPagedFilteredAndFound) {
    UseOneBackEnd();
    if (!peers.IsHost()) {
        ShareLevels(Levels);
        peers.Meet();
        return peers.Meet();
    }
    peers.Meet();
    // The featured list is a moderator's batch of two of them.
    const BackendUser moderator = backend->MakeModerator(backend->SignIn("curator"), "curator");
    const nlohmann::json newest = backend->Ok(
        moderator, "getLevelListBC", {{"filterType", 2}, {"sortBy", "name"}, {"numRecords", 20}, {"levelType", "Any"}});
    std::map<std::string, std::string> codeOf;
    for (const nlohmann::json& record : newest["records"]) codeOf[record["name"]] = record["code"];
    backend->Ok(moderator, "adminSubmitLevelBatch",
                {{"name", "Spring"},
                 {"codeList", {codeOf["Dune Dash"], codeOf["Apple Orchard"]}},
                 {"publishAfter", 0},
                 {"batchID", "NULL"}});

    OpenTheComputer();
    EXPECT_EQ(PickableBuildButton::buildMenuCurrentState, States::FeaturedLevelTab);
    const Names newestFirst = {"Nettle Nook", "Moss Mile", "Larch Loop", "Kelp Cove",  "Juniper Jump", "Ivy Steps",
                               "Hazel Bend",  "Gull Rock", "Fern Gully", "Elm Hollow", "Dune Dash",    "Cave of Saws"};
    EXPECT_EQ(Shown(), newestFirst) << "the computer opens on the newest levels";
    EXPECT_EQ(ListedBy("Featured"), (Names{"Dune Dash", "Apple Orchard"})) << "the batch, in its order";

    // Plays of the last week, then points; the levels nobody played follow in an order of the back end's own.
    const Names trending = ListedBy("Trending");
    ASSERT_GE(trending.size(), 4u);
    EXPECT_EQ(Names(trending.begin(), trending.begin() + 4),
              (Names{"Cave of Saws", "Apple Orchard", "Nettle Nook", "Dune Dash"}));
    EXPECT_EQ(ListedBy("MostPlayed").front(), "Cave of Saws");
    const Names rated = ListedBy("BestRated");
    ASSERT_EQ(rated.size(), 12u);
    EXPECT_EQ(std::set<std::string>(rated.begin(), rated.begin() + 2),
              (std::set<std::string>{"Apple Orchard", "Nettle Nook"}))
        << "the two with a vote up";
    EXPECT_TRUE(std::ranges::find(rated, "Cave of Saws") == rated.end()) << "voted down, it is on the next page";

    // Newest first, twelve to a page, and never the draft that its author keeps to themselves.
    EXPECT_EQ(ListedBy("Newest"), newestFirst);
    EXPECT_EQ(Computer().totalFeaturedEntries, 14);
    EXPECT_EQ(PageText(), "1/2");
    Computer().OnClickNext();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Shown(), (Names{"Berry Bush", "Apple Orchard"}));
    EXPECT_EQ(PageText(), "2/2");
    EXPECT_FALSE(Computer().ShouldShowNext()) << "the last page";
    Computer().OnClickPrev();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Shown(), newestFirst);

    // With the pane open, the page keys step from level to level, across pages too.
    const auto chosen = [] {
        const SnapshotEntry* entry = PickableBuildButton::SelectedEntry
                                         ? PickableBuildButton::SelectedEntry->Find<SnapshotEntry>().Get()
                                         : nullptr;
        return entry ? entry->LevelData().name.value_or("") : std::string("none");
    };
    ASSERT_TRUE(Choose("Cave of Saws"));
    EXPECT_EQ(PageText(), "12/14");
    Computer().OnClickNext();
    ASSERT_TRUE(Settled());
    RunFrames(2);
    EXPECT_EQ(chosen(), "Berry Bush") << "the first of the next page";
    EXPECT_EQ(PageText(), "13/14");
    Computer().OnClickNext();
    RunFrames();
    EXPECT_EQ(chosen(), "Apple Orchard");
    EXPECT_FALSE(Computer().ShouldShowNext()) << "the last level of all";
    Computer().OnClickPrev();
    RunFrames();
    Computer().OnClickPrev();
    ASSERT_TRUE(Settled());
    RunFrames(2);
    EXPECT_EQ(chosen(), "Cave of Saws") << "the last of the page before";
    PickableBuildButton::DeselectLastSelected();
    RunFrames();

    // Each filter narrows the list the player looks at.
    Choose(*Computer().levelTypeDropdown, 2);
    EXPECT_EQ(Shown(), (Names{"Dune Dash", "Berry Bush"})) << "challenges";
    Choose(*Computer().levelTypeDropdown, 0);
    Choose(*Computer().difficultyDropdown, 1);
    EXPECT_EQ(Shown(), (Names{"Apple Orchard"})) << "easy: everyone finished";
    Choose(*Computer().difficultyDropdown, 2);
    EXPECT_EQ(Shown(), (Names{"Dune Dash"})) << "medium: half finished";
    Choose(*Computer().difficultyDropdown, 3);
    EXPECT_EQ(Shown(), (Names{"Berry Bush"})) << "hard: one in four";
    Choose(*Computer().difficultyDropdown, 0);
    Choose(*Computer().dateCutoffDropdown, 1);
    EXPECT_EQ(Computer().totalFeaturedEntries, 14) << "all were shared today";
    Choose(*Computer().dateCutoffDropdown, 0);
    Computer().OnClickShowModsToggle();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Shown(), (Names{"Cave of Saws", "Berry Bush"})) << "only with modifiers";
    Computer().OnClickShowModsToggle();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Computer().totalFeaturedEntries, 12) << "only without";
    Computer().OnClickShowModsToggle();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Computer().totalFeaturedEntries, 14);

    // A search is a few words, spaced any way; a single letter is no search.
    const auto search = [](const std::string& typed) {
        Computer().advancedSearchBox->inputField->SetText(typed);
        Computer().OnAdvancedSearchFieldSubmitted(typed);
        EXPECT_TRUE(Settled()) << typed;
    };
    search("  cave   of ");
    EXPECT_EQ(Shown(), (Names{"Cave of Saws"}));
    EXPECT_EQ(Computer().currentFilter.searchTerms, "cave of");
    search("c");
    EXPECT_EQ(Computer().totalFeaturedEntries, 14);

    // Asking for drafts is no way to see another author's: the back end answers without them.
    SortingFilter drafts = Computer().currentFilter;
    drafts.allowUnpublished = true;
    auto forged = Ok([&](GameSparksQuery& query) { query.GetFeaturedLevelList(0, 20, drafts); });
    const auto& records = *forged->GetResultData<std::vector<FeaturedLevelData>>("records");
    EXPECT_EQ(records.size(), 14u);
    EXPECT_TRUE(std::ranges::none_of(records, [](const FeaturedLevelData& r) { return r.name == "Owl's Draft"; }));

    // The host shares nothing: their own list is empty.
    EXPECT_EQ(ListedBy("MyLevels"), Names{});
    EXPECT_TRUE(Computer().ShowingEmptyPage());

    peers.Meet();
}

/// A challenge that the other player ran, and a level of the host's own.
const Shared PaneLevels[] = {
    {"Apple Orchard", LevelTypes::Challenge, false, 0, 0, 0, 0},
    {"Berry Bush", LevelTypes::Versus, true, 0, 0, 0, 0},
};

TEST_F(ComputerListsWithServer, TheChosenLevelsPaneVotesListsItsAuthorsLevelsAndKeepsModeratorsToolsFromPlayers) {
    UseOneBackEnd();
    if (!peers.IsHost()) {
        ShareLevels(PaneLevels);
        const std::string me = GameSparksManager::Instance()->MainUserGSID();
        Ok([&](GameSparksQuery& query) { query.SubmitChallengeTime(codes[0], {me}, 12.5f, false, false); });
        peers.Meet();
        return peers.Meet();
    }
    peers.Meet();
    OpenTheComputer();
    const Ref<ShownMessages> messages = Object::Create("Shown messages")->Add<ShownMessages>();
    const std::string hostLevel = "Hen's Hill";
    Ok([&](GameSparksQuery& query) {
        query.UploadStringAsFile(LevelXml(99), hostLevel, true, LevelTypes::Versus, false);
    });
    EXPECT_EQ(Reloaded(), (Names{hostLevel, "Berry Bush", "Apple Orchard"})) << "the computer opens on the newest";

    // The pane of the other player's challenge, with its best time from the back end.
    const Ref<SnapshotEntry> orchard = Choose("Apple Orchard");
    ASSERT_TRUE(orchard);
    const std::string author = orchard->LevelData().authorId.value_or("");
    ASSERT_TRUE(WaitForBackground([] { return !Pane().showScoreLoadingSpinner; }, 20));
    EXPECT_EQ(PaneText("Level/Name"), "Apple Orchard");
    EXPECT_EQ(PaneText("BestTimes/NoCoins/Rows/BestTimeRow/Time"), "00:12.50");
    EXPECT_FALSE(Pane().deleteButton->IsActiveSelf()) << "not the host's own";

    // A vote counts once; the same vote again takes it back.
    Computer().OnClickUpvote();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(PaneText("Level/Votes/Rating"), "2");
    EXPECT_EQ(Pane().UpvoteButton->Find<UiImage>()->color, Pane().upvoteActiveColor);
    Computer().OnClickUpvote();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(PaneText("Level/Votes/Rating"), "1");
    EXPECT_EQ(orchard->LevelData().myVote, 0);

    // A player is no moderator: the back end refuses a rename, and the pane says so.
    const SoundRecorder sounds;
    Pane().adminRenameField->inputField->SetText("Mine now");
    Pane().OnClickApplyAdminRename();
    ASSERT_TRUE(WaitForBackground([&] { return messages->Has(T("UndergroundComputer/RenameFailed")); }, 20));
    EXPECT_EQ(sounds.TimesPosted("UI_Snapshot_Error"), 1);
    EXPECT_EQ(Reloaded(), (Names{hostLevel, "Berry Bush", "Apple Orchard"})) << "nothing renamed";

    // The author's levels, from the pop-up of their name, and back.
    const Ref<UserInfoPopup> popup = Template<UserInfoPopup>("levelshare/user_info_popup")
                                         .Instantiate({.parent = Computer().GetObject().FindChild("Screen")});
    RunFrames();
    popup->Show({{.username = "Owl", .GSID = author}}, &Computer());
    ASSERT_EQ(popup->AddedButtons().size(), 1u) << "the levels row only: the author plays elsewhere";
    popup->OnClickEntry(1, *popup->GetObject().FindInChildren<UserInfoPopupEntry>());
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Shown(), (Names{"Berry Bush", "Apple Orchard"}));
    EXPECT_EQ(Computer().topPanelMode, UndergroundComputer::FeaturedLevelTopPanelModes::PlayerLevels);
    EXPECT_TRUE(Computer().IsInSubmenu());
    Computer().CloseLevelsByPlayer();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Shown(), (Names{hostLevel, "Berry Bush", "Apple Orchard"}));

    // The host's own level may be deleted by them.
    const Ref<SnapshotEntry> hill = Choose(hostLevel);
    ASSERT_TRUE(hill);
    EXPECT_TRUE(Pane().deleteButton->IsActiveSelf());

    // Made a moderator by the server's own command, the same player renames and deletes.
    std::string output;
    ASSERT_EQ(backend->RunCommand({"--grant-moderator", GameSparksManager::Instance()->MainUserGSID()}, &output), 0)
        << output;
    ASSERT_TRUE(Choose("Berry Bush"));
    Pane().adminRenameField->inputField->SetText("Bramble Bush");
    Pane().OnClickApplyAdminRename();
    ASSERT_TRUE(WaitForBackground([&] { return messages->Has(T("UndergroundComputer/LevelRenamed")); }, 20));
    EXPECT_EQ(Pane().adminRenameField->inputField->Text(), "");
    const Ref<SnapshotEntry> bush = PickableBuildButton::SelectedEntry->Find<SnapshotEntry>();
    Pane().ToggleIgnoreReports(PickableBuildButton::SelectedEntry.Get());
    ASSERT_TRUE(WaitForBackground([&] { return bush->LevelData().ignoreReports; }, 20));
    EXPECT_EQ(Pane().adminIgnoreReportsButton->buttonText->Text(), "Un-ignore Reports");
    Pane().ToggleAcknowledgeReports(PickableBuildButton::SelectedEntry.Get());
    ASSERT_TRUE(WaitForBackground([&] { return bush->LevelData().hasNewReports; }, 20));
    EXPECT_EQ(Pane().adminAcknowledgeReportsButton->buttonText->Text(), "Acknowledge Reports");
    ASSERT_TRUE(Choose("Apple Orchard"));
    Pane().OnClickAdminDelete();
    EXPECT_TRUE(FeaturedQuickInfoPane::adminDeleteEnabled);
    Pane().OnClickAdminConfirmDelete();
    EXPECT_FALSE(FeaturedQuickInfoPane::adminDeleteEnabled);
    ASSERT_TRUE(WaitForBackground([&] { return messages->Has(T("UndergroundComputer/LevelDeleted")); }, 20));
    EXPECT_EQ(Reloaded(), (Names{hostLevel, "Bramble Bush"}));
    peers.Meet();
}

TEST_F(ComputerListsWithServer, BothPlayersReachAListedLevelAndEveryRowOfTheUserPopUpOverTheComputer) {
    UseOneBackEnd();
    if (!peers.IsHost()) {
        ShareLevels(std::span(PaneLevels).first(1));
        peers.Meet();
        return peers.Meet();
    }
    peers.Meet();
    OpenTheComputer(true);
    EXPECT_EQ(ListedBy("Newest"), (Names{"Apple Orchard"}));
    const Ref<Object> firstSlot = Computer().GetCurrentEntrySlots()->front();
    ExpectBothReach(*firstSlot->FindInChildren<PickableBuildButton>());
    const Ref<SnapshotEntry> orchard = Choose("Apple Orchard");
    ASSERT_TRUE(orchard);
    const std::string author = orchard->LevelData().authorId.value_or("");

    // Named as a player of this device's platform, the author has both rows.
    Computer().PopupNameOptions({{.username = "Owl", .GSID = author, .platform = SocialPlatform::Android}});
    RunFrames(4);
    const Ref<UserInfoPopup> popup = Computer().userInfoPopup;
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->AddedButtons().size(), 2u);
    ScreenshotAtBothSizes("computer_user_popup");
    for (const Ref<PickableButton>& row : popup->AddedButtons()) ExpectBothReach(*row);

    // Closed, it leaves the chosen level's side pane, every button of which both players reach.
    Computer().BackOutOfSubmenu(false);
    RunFrames(2);
    ASSERT_FALSE(popup);
    ASSERT_TRUE(WaitForBackground([] { return !Pane().showScoreLoadingSpinner; }, 20));
    ASSERT_TRUE(Pane().scrollContainer->IsActive()) << "the pane shows in place of the list";
    ScreenshotAtBothSizes("computer_quick_info_pane");
    size_t reached = 0;
    for (const Ref<PickableButton>& button : Pane().GetObject().FindAllInChildren<PickableButton>()) {
        const bool takesPicks = std::ranges::any_of(
            button->PickColliders, [](const Collider* collider) { return collider && collider->IsActiveAndEnabled(); });
        const bool inView =
            Pane().scrollContainer->Find<UiRect>()->WorldRect().Contains(button->GetObject().Position2D()) ||
            !button->GetObject().IsUnder(*Pane().scrollContainer);
        if (!takesPicks || !inView) continue;
        ExpectBothReach(*button);
        ++reached;
    }
    EXPECT_GE(reached, 8u) << "the back button, the code, the star, the author, two votes and the player counts";
    Computer().BackOutOfSubmenu(false);
    RunFrames(2);

    // The author's name opens the pop-up again, and the mouse picks its levels row.
    Computer().PopupNameOptions({{.username = "Owl", .GSID = author, .platform = SocialPlatform::Android}});
    RunFrames(4);
    const Ref<UserInfoPopup> again = Computer().userInfoPopup;
    ASSERT_TRUE(again);
    const Ref<PickableButton> levels = again->AddedButtons().back();
    Click(Vec2(UiCamera().WorldToScreen(levels->GetObject().Position())));
    RunFrames(2);
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(again);
    EXPECT_EQ(Computer().topPanelMode, UndergroundComputer::FeaturedLevelTopPanelModes::PlayerLevels);
    EXPECT_EQ(Shown(), (Names{"Apple Orchard"}));
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
