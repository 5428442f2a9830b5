#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

class Character;
class Cursor;
class LobbyPlayer;
class Sprite;

/// The name shown over a character.
class NameTag : public Component {
public:
    void setNameBoxText(const std::string& /*name*/, Character*) { Pending(); }
    void setNameBoxText(const std::string& /*name*/, const Cursor&) { Pending(); }
    void UpdateIcons(const LobbyPlayer&) { Pending(); }
    void MatchLayerOrder(const Sprite&) { Pending(); }

    std::string Currentname() const {
        Pending();
        return {};
    }

    float currentAlpha = 0;
    float maxOpacity = 1;
};

}  // namespace brambleton
