#pragma once

#include "support/playtest.h"

namespace brambleton {

/// The real game's title as the backdrop for a piece of the screen that a test puts in front of it.
class TitleBackdropPlaytest : public Playtest {
protected:
    /// Loads the title without the boot and runs until its opening cards are gone: until then they cover the whole
    /// screen, so a picture of whatever the test shows would show only them.
    static void StartAtTheTitle();
};

}  // namespace brambleton
