#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

class Character;

/// The name shown over a character.
class NameTag : public Component {
public:
    void setNameBoxText(const std::string& /*name*/, Character*) { Pending(); }
};

}  // namespace brambleton
