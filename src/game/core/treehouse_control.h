#pragma once

#include "engine/scene/ref.h"
#include "game/core/types/animals.h"

namespace brambleton {

class InventoryBook;
class countDownStart;

/// The treehouse's controller, as the screens over it and the layers under it see it. The lobby implements it and says
/// how the current one is found.
class ITreehouseControl {
public:
    /// The treehouse that the session is in; empty in a level, in the main menu and without a session.
    static Ref<ITreehouseControl> Current();

    /// The treehouse made last, as long as it lives, whether the session is in it or not.
    static Ref<ITreehouseControl> Last();

    /// The lobby says once, as the program starts, how the two are found.
    static void FindWith(Ref<ITreehouseControl> (*current)(), Ref<ITreehouseControl> (*last)());

    /// The book in which the treehouse's rules are set; empty until it is made.
    virtual Ref<InventoryBook> RuleBook() const = 0;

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

protected:
    ~ITreehouseControl() = default;
};

}  // namespace brambleton
