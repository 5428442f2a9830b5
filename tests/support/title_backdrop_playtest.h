#pragma once

#include "support/playtest.h"

namespace brambleton {

/// The real game's title as the backdrop for a piece of the screen that a test puts in front of it.
class TitleBackdropPlaytest : public Playtest {
protected:
    /// Loads the title without the boot and waits out its opening cards.
    static void StartAtTheTitle();

    /// Runs until the title's opening cards, the paper behind them and each card on it, have all gone. Until then they
    /// cover the whole screen, so a picture of anything in front of the title would show only them. A title that has
    /// only just loaded gets its first frame first: before it the cards read as hidden, as they have not begun.
    static void WaitOutTheTitleCards();
};

}  // namespace brambleton
