#pragma once

#include "game/core/types/game_phase.h"

namespace brambleton {

class Object;

/// The running session as the rules see it: whether the treehouse or a match is open in it, and which characters
/// follow a change of modifiers. The layers that run the session lie above the rules and hand one down.
class IRuleScene {
public:
    /// Null outside a session, and until the layers above have handed one down.
    static IRuleScene* Session() { return current && current->InSession() ? current : nullptr; }

    /// Takes the place of the one before; null takes it away.
    static void Register(IRuleScene* scene) { current = scene; }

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

    static inline IRuleScene* current = nullptr;
};

}  // namespace brambleton
