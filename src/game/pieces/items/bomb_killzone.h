#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"

namespace brambleton {

class BoxCollider;
class Placeable;

/// The reach of a bomb: the pieces inside its box, tinted to show that they will go.
class BombKillzone : public Component {
public:
    void Describe(Fields& fields) override;

    /// Takes the tint off everything listed, and forgets it.
    void Reset();

    void SetLive(bool live);

    std::vector<Ref<Object>> InBlastZone;
    bool UseCustomTint = false;
    Color TintColor;
    bool DetectAttachments = false;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override { Offer(other); }
    void OnTriggerStay(Collider& other) override { Offer(other); }
    void OnTriggerExit(Collider& other) override;

    /// The piece behind a collider that this zone may count, or null.
    Ref<Placeable> PieceOf(Collider& collider) const;
    void Offer(Collider& collider);
    void Add(Placeable& piece);

    Ref<BoxCollider> killzoneCollider;
};

}  // namespace brambleton
