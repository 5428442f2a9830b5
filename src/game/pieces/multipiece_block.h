#pragma once

#include "engine/render/images/image.h"
#include "game/pieces/active_block.h"

namespace brambleton {

class MultipiecePart;

/// A row of parts that is carried as one piece. Placing it keeps the parts that fit, which from then on stand or fall
/// alone; it goes when the last of them does.
class MultipieceBlock : public ActiveBlock {
public:
    void Describe(Fields& fields) override;

    void EnablePlacement(bool showGuides) override;
    void EnablePlaced() override;
    void Enable() override;
    void Disable() override;
    void Place(int playerNumber, bool sendEvent = true, bool force = false) override;
    void PickUp() override;
    void SetPickedUp(bool value) override;
    void DestroySelf(bool destroyChildren, bool useSmoke, bool sendNetworkSignal) override;
    void DetachAllChildren(bool keepAttachments) override;
    std::vector<Ref<Placeable>> GetChildrenAndParts() const override;
    void Tint() override;
    void SetColor(Color newColor) override;

    /// Its own mass, and the load on its parts.
    float GetTotalMass() const override;

    /// One part that fits is enough.
    bool CanPlace() override;

    /// Whether every part fits.
    bool CanPlaceWithParts();

    void RemovePart(MultipiecePart& part);

    std::vector<Ref<MultipiecePart>> Parts;  ///< In row order; by default, all the parts inside it.
    bool Separable = false;                  ///< The parts are hovered one by one.

protected:
    void OnCreate() override;
    void OnUpdate() override;

    std::vector<Ref<MultipiecePart>> LiveParts() const;

private:
    /// Neighbouring parts that rest on the same object.
    struct Segment {
        Ref<Object> support;
        int length = 0;
    };

    void ListSubElements();
    void ChooseSprites(int index, Segment& segment);
    void ShowOnPart(int index, const Image& image);

    bool UseSpriteParts = true;
    Image Left;
    Image Center;
    Image Right;
    Image Single;
    mutable bool weighing = false;
};

}  // namespace brambleton
