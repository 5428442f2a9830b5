#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Takes away the blocks of scrap that fall into it.
class ScrapKiller : public Component {
private:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace brambleton
