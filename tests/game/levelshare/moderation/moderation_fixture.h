#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/system/files/preferences.h"
#include "game/character/character.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/computer_fixture.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/lobby/treehouse/game_rule_prop.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/dropdown_menu.h"
#include "game/net/players/lobby_player.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "server/backend_process.h"
#include "support/shown_messages.h"
#include "support/treehouse_walk.h"

// The real game, signed in to a real back end on loopback, with its host at the computer of the treehouse. Other
// players are accounts that the test drives through the back end's own requests.
namespace brambleton::moderation_fixture {

using States = PickableBuildButton::BuildScreenStates;

class ModerationPlaytest : public TreehouseWalk {
protected:
    /// The host's account, as the game signs in with it.
    static constexpr const char* HostDevice = "device 0";
    static constexpr const char* HostSecret = "secret of device 0";

    void SetUp() override {
        PickableBuildButton::buildMenuCurrentState = States::LevelCodesTab;
        UndergroundComputer::lastComputerState.reset();
    }

    /// Starts the back end, with those options; the host's account exists there first, a moderator's when asked.
    void StartServer(bool hostModerates, std::vector<std::string> options = {}) {
        backend = std::make_unique<BackendProcess>(Store::SQLite, std::move(options));
        host = backend->SignIn(HostDevice, "Host", HostSecret);
        if (hostModerates) {
            std::string output;
            ASSERT_EQ(backend->RunCommand({"--grant-moderator", host.id}, &output), 0) << output;
            host = backend->SignIn(HostDevice, "Host", HostSecret);
            ASSERT_EQ(host.permissionLevel, 10);
        }
        Preferences::SetText("backendAddress", "http://127.0.0.1:" + std::to_string(backend->Port()));
        Preferences::SetText("backendForm", "scripts");
        static computer_fixture::PeerDevice device(0);
        BackendSignInDetails::Install(device);
    }

    static bool SignedIn() { return GameSparksManager::Instance() && GameSparksManager::Instance()->Connected(); }

    static InventoryBook& Book() { return *Treehouse().GameRuleBook; }
    static UndergroundComputer& Computer() {
        return *Book().SecondScreenPage->GetObject().FindInChildren<UndergroundComputer>();
    }
    static Object& At(const std::string& path) { return *Computer().GetObject().FindChild("Screen/" + path); }

    static GameRuleProp& ComputerProp() {
        for (const Ref<GameRuleProp>& prop : Scene::FindAll<GameRuleProp>())
            if (prop->GetObject().Name() == "Computer") return *prop;
        throw std::runtime_error("no computer in the treehouse");
    }

    /// Into the treehouse with the keyboard player, signed in, who walks up to the computer and opens it.
    void OpenTheComputer(bool withPad = false) {
        PlayHere();
        messages = Object::Create("Shown messages")->Add<ShownMessages>();
        ASSERT_TRUE(WaitForBackground(SignedIn));
        const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
        ClickOn(RoomCamera(), horse->GetObject());
        ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));
        if (withPad) {
            ASSERT_TRUE(JoinAndPick(PlugPad(), 2, Animals::SHEEP));
        }
        RunSeconds(1);
        for (const Ref<LobbyPlayer>& player : LevelSelectController::LobbyPlayers()) {
            if (!player || !player->IsLocalPlayer()) continue;
            ASSERT_TRUE(ComputerProp().Use(player.Get(), InputKey::Accept));
        }
        RunSeconds(1);
        ASSERT_EQ(Book().CurrentScreenpage, Book().SecondScreenPage);
        ASSERT_TRUE(Settled());
    }

    [[nodiscard]] static bool Settled() {
        return WaitForBackground(
            [] { return !Computer().currentQuery && !Computer().CurrentlyLoading() && !PickableButton::maskAll; }, 20);
    }

    /// The newest shared levels, with the one of that name chosen in the list as a cursor would.
    static Ref<PickableBuildButton> ChooseShared(const std::string& name) {
        Computer().OnSelectFeaturedLevelTab(false, true);
        EXPECT_TRUE(Settled());
        DropdownMenu& main = *Computer().mainFilterDropdown;
        const Ref<DropdownEntry> newest = main.FindFirstDropdownEntryWithCriteria(
            [](const DropdownEntry& entry) { return entry.GetObject().Name() == "Newest"; });
        EXPECT_TRUE(newest);
        if (!newest) return nullptr;
        main.OnClickDropdownEntry(*newest, true);
        EXPECT_TRUE(Settled());
        for (const Ref<Object>& slot : *Computer().GetCurrentEntrySlots()) {
            if (!slot || !slot->IsActive()) continue;
            const Ref<SnapshotEntry> entry = slot->FindInChildren<SnapshotEntry>();
            if (!entry || entry->LevelData().name != name) continue;
            const Ref<PickableBuildButton> button = entry->Find<PickableBuildButton>();
            button->Select(true);
            RunFrames();
            return button;
        }
        ADD_FAILURE() << "no shared level " << name;
        return nullptr;
    }

    /// A screenshot at each of the two sizes that the game is drawn at most.
    void Picture(const std::string& name) {
        for (const IVec2& size : {IVec2(1280, 720), IVec2(1024, 768)}) {
            Screen::SetSize(size);
            RunFrames(3);
            Screenshot(fmt::format("moderation_{}_{}x{}", name, size.x, size.y));
        }
        Screen::SetSize(Screen::DefaultSize);
        RunFrames(2);
    }

    std::unique_ptr<BackendProcess> backend;
    BackendUser host;
    Ref<ShownMessages> messages;
};

}  // namespace brambleton::moderation_fixture
