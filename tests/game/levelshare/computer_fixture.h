#pragma once

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/scene.h"
#include "engine/system/files/preferences.h"
#include "game/core/xml/xml_document.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/portals/custom_level_portal.h"
#include "game/online/backend/session/backend_sign_in_details.h"
#include "game/online/backend/session/braincloud_manager.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/online/backend/session/real_game_sparks_manager.h"

// The level computer as its page lays out its code field and door buttons, without the rest of its page, for tests of
// how it fills the treehouse's custom doors.
namespace brambleton::computer_fixture {

using LevelSlotEnum = PickableBuildButton::LevelSlotEnum;

inline std::string AsText(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

/// A level on the stand-in farm with one plank, at a place of its own so that levels differ.
inline std::string FarmLevelXml(int place = 0) {
    return fmt::format(R"(<scene levelSceneName="Farm" saveFormatVersion="1"><block sceneID="0" blockID="1" )"
                       R"(placeableID="900" pX="{}" pY="3" pZ="0" rX="0" rY="0" rZ="0" sX="1" sY="1" sZ="1" )"
                       R"(colR="1" colG="1" colB="1"/></scene>)",
                       place - 6);
}

/// The same, compressed as the game shares it.
inline std::string SharedFarmLevel(int place = 0) {
    return AsText(GetCompressedBytesFromXmlString(FarmLevelXml(place)));
}

/// A device of its own for each peer, as the store would name it to the back end.
class PeerDevice final : public BackendSignInDetails {
public:
    explicit PeerDevice(int index) : index(index) {}
    bool Ready() const override { return true; }
    std::string AuthCode() const override { return "secret of device " + std::to_string(index); }
    std::string PlayerId() const override { return "device " + std::to_string(index); }
    std::string DisplayName() const override { return index == 0 ? "Host" : "Guest"; }

private:
    int index;
};

/// Signs this peer in to the back end at `port`, as the start-up does; run until `Connected()`.
inline void StartBackendManager(int port, int peerIndex) {
    Preferences::SetText("backendAddress", "http://127.0.0.1:" + std::to_string(port));
    Preferences::SetText("backendForm", "scripts");
    static PeerDevice device(peerIndex);
    device = PeerDevice(peerIndex);
    BackendSignInDetails::Install(device);
    const Ref<Object> manager = Object::Create("Backend Manager");
    manager->Add<BraincloudManager>();
    manager->Add<RealGameSparksManager>();
}

inline bool Connected() {
    return GameSparksManager::Instance() && GameSparksManager::Instance()->Connected();
}

inline constexpr const char* ComputerXml = R"xml(
    <object name="Computer" layer="UI" scale=".01" position="0 -500">
      <Canvas space="World"/>
      <UndergroundComputer codeEntryField="Code" codeStatusText="Status" codeStatusCheckmark="Check"
                           ComputerSlots="Slot A, Slot B, Slot C, Slot D">
        <levelSignSprites><sign level="FARM" sprite="lobby/farm_sign"/></levelSignSprites>
        <displaySlotDefs>
          <item buildPage="FeaturedLevelTab">
            <gridViewSlotDef slotContainer="Grid" entryTemplate="levelshare/entries/grid_entry"/>
            <listViewSlotDef slotContainer="Grid" entryTemplate="levelshare/entries/grid_entry"/>
          </item>
        </displaySlotDefs>
      </UndergroundComputer>
      <object name="Grid"><repeat count="4"><object name="Slot$(i)"><UiRect size="600 220"/></object></repeat></object>
      <object name="Code"><UiRect size="400 60"/><Label size="40"/><TextField label="."/>
        <PickableBuildButton job="CodeInputField" inputField="."/></object>
      <object name="Status"><UiRect size="400 60"/><Label size="40"/>
        <PickableBuildButton job="CodeStatusText" buttonText="."/></object>
      <object name="Check"><UiRect size="60 60"/><Label size="40" colorTags="true"/>
        <PickableBuildButton job="CodeStatusCheckmark" buttonText="."/></object>
      <repeat values="A, B, C, D">
        <object name="Slot $(value)"><UiRect size="300 200"/><BoxCollider size="300 200" trigger="true"/>
          <PickableBuildButton job="LevelSlot" ControlsLevelSlot="$(value)" LevelImage="Picture" SlotText="Name"/>
          <SnapshotEntry levelNameText="Name" codeText="Code" spinnyLoadingThing="Spinner"/>
          <Animator graph="levelshare/level_slot"/>
          <object name="Picture"><UiRect size="100 80"/><UiImage/></object>
          <object name="Name"><UiRect size="300 50"/><Label size="30"/></object>
          <object name="Code"><UiRect size="300 50"/><Label size="30"/></object>
          <object name="Spinner"/>
        </object>
      </repeat>
    </object>)xml";

/// One level of a list, as the computer's list pages show it.
inline constexpr const char* EntryXml = R"(
    <object name="Entry" layer="UI" scale=".01" position="0 -500">
      <Canvas space="World"/><UiRect size="300 200"/><BoxCollider size="300 200" trigger="true"/>
      <PickableBuildButton job="RecentElement"/>
      <SnapshotEntry levelNameText="Name" codeText="Code" spinnyLoadingThing="Spinner"/>
      <object name="Name"><UiRect size="300 50"/><Label size="30"/></object>
      <object name="Code"><UiRect size="300 50"/><Label size="30"/></object>
      <object name="Spinner"/>
    </object>)";

/// A spawned `ComputerXml` as the computer of the treehouse that runs, holding its custom doors. Only its workings
/// are tried, not its looks, so it stands out of sight below the room.
inline Ref<UndergroundComputer> ReadyComputer(const Ref<Object>& spawned) {
    const Ref<UndergroundComputer> computer = spawned->Find<UndergroundComputer>();
    computer->slotPortals = LevelSelectController::lastInstance->snapshotPortals;
    computer->Initialize();
    return computer;
}

/// A spawned `EntryXml` showing the level.
inline Ref<PickableBuildButton> ReadyEntry(const Ref<Object>& spawned, const FeaturedLevelData& data) {
    spawned->Find<SnapshotEntry>()->Initialize(data, false);
    return spawned->Find<PickableBuildButton>();
}

inline FeaturedLevelData SharedLevel(const std::string& code, const std::string& name) {
    FeaturedLevelData data;
    data.code = code;
    data.name = name;
    return data;
}

inline Ref<CustomLevelPortal> Custom(char letter) {
    return Scene::FindPath(std::string("Doors/Custom ") + letter)->Find<CustomLevelPortal>();
}

}  // namespace brambleton::computer_fixture
