#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/objects/ref.h"
#include "engine/system/containers.h"
#include "engine/system/math/geometry.h"
#include "game/core/stages/session_stage.h"
#include "game/core/types/game_phase.h"
#include "game/core/util/installed.h"

namespace brambleton {

class GamePlayer;
class ILivesDisplay;
class InventoryBook;
class Level;
class Object;

/// The round controller of the match in play, as the level's pieces, its characters and the saves see it. The match
/// implements it and installs a `Finder` for it.
class IRoundControl : public SessionStage {
public:
    /// How the current round controller is found. The match installs one as the program starts.
    class Finder : public Installed<Finder> {
    public:
        virtual Ref<IRoundControl> Current() const = 0;

    protected:
        ~Finder() = default;
    };

    /// Empty outside a match.
    static Ref<IRoundControl> Current();

    virtual GamePhase Phase() const = 0;

    /// The round in play, counted from the first.
    virtual int RoundNumber() const = 0;

    /// Whether this peer decides for the match: the host.
    virtual bool HasAuthority() const = 0;

    /// In turn order; it may hold players who have gone.
    virtual const std::deque<Ref<GamePlayer>>& CurrentPlayerQueue() const = 0;

    virtual Ref<Level> Layout() const = 0;

    /// Where a cursor of this level can carry a piece: the box that holds it on a stick and the one that holds it under
    /// a pointer. Empty while the level is not laid out.
    virtual Bounds PlacementBounds() const = 0;

    /// Empty in a match without one.
    virtual Ref<ILivesDisplay> LivesDisplay() const = 0;

    /// Whether the run's clock has run out. Only a versus match has one.
    virtual bool IsRunClockTripped() const { return false; }

    /// Host only. Gives the piece of that id a surrogate on every peer, as soon as it is in play there.
    virtual void SpawnNetSurrogate(int spawnForBlockID) = 0;
    virtual void DestroyMarkedPiecesNow() = 0;

    /// Destroys the glue that has nothing left to hold on to.
    virtual void CheckAttachmentRequiredColliders() = 0;

    /// The match's book of pieces; empty until it is made.
    virtual Ref<brambleton::InventoryBook> InventoryBook() const = 0;

    /// Back to the treehouse before the match is over. It takes the host to move the others.
    virtual void EndGame() = 0;

    /// The party box that the players pick their pieces from, while there is one. Only a versus match has one.
    virtual Ref<Object> PartyBoxObject() const { return nullptr; }

    /// While something holds it, placing goes on. Each hold is let go once. Only a versus match counts them.
    virtual void HoldUpPlacePhase(bool holding) { (void)holding; }

    /// Whether the party box is still open, so that no piece can be placed yet.
    virtual bool PartyBoxStillActive() const { return false; }

    /// Gives the level's own pieces the host's ids, on the clients.
    virtual void RpcPropagateBlockIDs(const std::vector<std::string>& paths, const std::vector<int>& IDs) = 0;

    /// Host only. `bytes` is a snapshot, plain or compressed; the action runs once every peer has loaded it.
    virtual void CompressAndSendSnapshotBytes(const Bytes& bytes, std::function<void()> onAllClientsLoadedSnapshot) = 0;

protected:
    ~IRoundControl() = default;
};

}  // namespace brambleton
