#pragma once

#include <functional>

#include "engine/scene/objects/ref.h"
#include "game/core/stages/session_stage.h"
#include "game/core/types/animals.h"
#include "game/core/util/installed.h"

namespace brambleton {

class Color;
class InventoryBook;
class Object;
class countDownStart;

/// The treehouse's controller, as the screens over it and the layers under it see it. The lobby implements it and
/// installs a `Finder` for it.
class ITreehouseControl : public SessionStage {
public:
    /// How the treehouse is found. The lobby installs one as the program starts.
    class Finder : public Installed<Finder> {
    public:
        virtual Ref<ITreehouseControl> Current() const = 0;
        virtual Ref<ITreehouseControl> Last() const = 0;

    protected:
        ~Finder() = default;
    };

    /// The treehouse that the session is in; empty in a level, in the main menu and without a session.
    static Ref<ITreehouseControl> Current();

    /// The treehouse made last, as long as it lives, whether the session is in it or not.
    static Ref<ITreehouseControl> Last();

    /// The book in which the treehouse's rules are set; empty until it is made.
    virtual Ref<InventoryBook> RuleBook() const = 0;

    /// Runs the action once the treehouse's rule book is ready: now, or when it becomes ready, in the order asked.
    virtual void ExecuteOnRuleBookInitialized(std::function<void()> action) = 0;

    /// The count before the launch; empty in a treehouse without one.
    virtual Ref<countDownStart> CountDown() const = 0;

    /// Opens the old book of rules, at the rules themselves if `gotoRules`.
    virtual void OpenLegacyRulebook(bool gotoRules) = 0;

    /// Whether this peer runs the treehouse: the host.
    virtual bool HasAuthority() const = 0;
    /// Host only. Grows the treehouse, on every peer, to the stage that the main user's profile has reached.
    virtual void GrowWithTheProfile() = 0;
    /// A picked character's outfits have changed: its player's join indicator shows the animal with its skin or
    /// without.
    virtual void ShowPickedOutfits(int networkNumber, Animals animal, bool skin) = 0;

    virtual bool IsCharacterTaken(Animals animal) const = 0;

    /// Every peer hears of the pick; `playerNumber` is the network number less one.
    virtual void RpcPlayerPickedCharacter(int playerNumber, Animals animal, Color color, bool hotseat) = 0;

    /// Host: frees the animal on every peer; `lobbyPlObj` may be null.
    virtual void ResetCharacter(Object* characterObj, Object* lobbyPlObj) = 0;

    /// What the player's own peer shows once they have picked: the hot seat's message, and no more cursor.
    virtual void ShowPickedAnimalOf(Object& lobbyPlayer) = 0;

    /// A player has left, and the countdown to the level starts again from nothing.
    virtual void StopCountDown() = 0;

protected:
    ~ITreehouseControl() = default;
};

}  // namespace brambleton
