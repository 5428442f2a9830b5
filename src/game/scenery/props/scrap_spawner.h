#pragma once

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

/// Drops a block of scrap into the level every few seconds, two hundred in all.
class ScrapSpawner : public Component {
public:
    static constexpr int BlockCount = 200;

    void Describe(Fields& fields) override;

    int Spawned() const { return spawned; }

private:
    void OnStart() override;
    Routine Example();

    Template<> scrapBlock;
    int timeDelay = 5;  ///< Seconds between two blocks.
    int spawned = 0;
};

}  // namespace brambleton
