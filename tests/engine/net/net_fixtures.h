/*
 * Gives the network tests their components, their message and the fixture that loads the lobby
 * scene. The lamp and the lobby note calls and hooks in lists that are not synced, so these differ
 * from peer to peer and tell what ran where. `NetTest` starts no session: a test starts one and
 * then calls `RelayNotes` if it needs notes.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/net/net.h"
#include "engine/net/net_connection.h"
#include "engine/net/net_lobby.h"
#include "engine/net/net_message.h"
#include "support/scene_test.h"

namespace brambleton {

enum class Glow { Dim, Warm, Bright };

/// Notes in `heard` whatever runs on this peer.
class NetLamp : public NetComponent {
public:
    void CmdSetLevel(int newLevel);
    void CmdRename(const std::string& newLabel, Glow glow, Object* friendly);
    void CmdReset();
    void RpcFlash(int number);
    void RpcShowPicture(const Bytes& picture);

    int level = 0;
    std::vector<int> colours;
    std::string label;
    std::vector<std::string> heard;
    // Set by the hook of `label`, so a test that waits for it also proves that the hook ran.
    std::string shownLabel;
    // Stays -1 until `OnStart`; afterwards it shows whether the synced level was there before the
    // start.
    int levelAtStart = -1;

protected:
    void DescribeSynced(SyncedState& state) override;

private:
    void OnStart() override { levelAtStart = level; }
    void OnAuthorityGained() override { heard.push_back("gained"); }
    void OnAuthorityLost() override { heard.push_back("lost"); }
};

class FancyLamp : public NetLamp {
public:
    void CmdSetTint(Color newTint);

    Color tint;

private:
    void DescribeSynced(SyncedState& state) override;
};

class NetChime : public NetComponent {
public:
    void CmdRing();

    int rings = 0;

private:
    void DescribeSynced(SyncedState& state) override;
};

class HallLobby : public NetLobby {
public:
    int Heard(std::string_view hook) const { return static_cast<int>(std::ranges::count(heard, hook)); }

    // No slot is -1, so by default the scene hook below turns nobody down.
    int slotWithoutGamePlayer = -1;

private:
    void OnConnectionDropped(NetConnection& connection) override {
        // The count is taken while the connection still holds its players, so one lost player
        // gives "dropped 1".
        heard.push_back(fmt::format("dropped {}", connection.Players().size()));
    }
    void OnPlayerRemoved(NetConnection&, int) override { heard.push_back("removed"); }
    bool OnSceneLoadedForPlayer(NetLobbyMember& member, Object&) override {
        return member.Slot() != slotWithoutGamePlayer;
    }
    void OnEnteredLobby() override { heard.push_back("entered"); }
    void OnAddPlayerFailed() override { heard.push_back("refused"); }
    void OnClientSceneChanged() override { heard.push_back("changed"); }
    void OnConnectionLost() override { heard.push_back("lost"); }

    std::vector<std::string> heard;
};

struct MsgNote : NetMessageWithId<60> {
    // The default text lets a reader make an empty note and fill it in.
    MsgNote(std::string text = "") : text(std::move(text)) {}

    std::string text;
    WIRE_FIELDS(text);
};

/// Begins in the lobby scene, with no session yet.
class NetTest : public SceneTest {
protected:
    NetTest();
    ~NetTest() override;

    static HallLobby& Lobby() { return *NetLobby::Current().As<HallLobby>(); }
    static NetLamp& LampAt(std::string_view path) { return *Scene::FindPath(path)->Find<NetLamp>(); }
    static Ref<Object> Make(std::string_view name) {
        return Instantiate(Templates::Get("test/net/" + std::string(name)));
    }

    /// Has the host pass every note on to all, and each client keep them in `notes`.
    void RelayNotes();

    std::vector<std::string> notes;
};

}  // namespace brambleton
