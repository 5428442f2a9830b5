#pragma once

#include "game/core/types/game_phase.h"
#include "game/core/util/installed.h"

namespace brambleton {

class Object;

/// The running session as the rules see it: whether the treehouse or a match is open in it, and which characters
/// follow a change of modifiers. The layers that run the session lie above the rules and install one.
class IRuleScene : public Installed<IRuleScene> {
public:
    /// Null outside a session, and until the layers above have installed one.
    static IRuleScene* Session() { return Find() && Find()->InSession() ? Find() : nullptr; }

    virtual bool InTreehouse() const = 0;
    virtual bool InMatch() const = 0;

    /// The phase that the match is in or is heading for; only for a scene that is `InMatch`.
    virtual GamePhase MatchNextPhase() const = 0;

    /// Lets the treehouse's characters take the size that the modifiers give, and puts them back in place.
    virtual void RefreshTreehouseCharacters() = 0;

    /// Lets every character take the size that the modifiers give.
    virtual void RefreshAllCharacters() = 0;

    /// What posts the sounds of a change of rules.
    virtual const Object& SessionObject() const = 0;

protected:
    ~IRuleScene() = default;

private:
    virtual bool InSession() const = 0;
};

}  // namespace brambleton
