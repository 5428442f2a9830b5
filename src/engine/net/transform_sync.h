#pragma once

#include <deque>
#include <optional>

#include "engine/net/net_component.h"
#include "engine/net/pose_sample.h"

namespace brambleton {

class Body;

/// Carries its object's pose from the peer with authority, through the host, to the others, which show it a little
/// late and smoothly. With a `Body` on the object it works in physics steps and carries the velocity too.
class TransformSync : public NetComponent {
public:
    /// Ahead of the game, which then sees this frame's pose.
    static constexpr int HookPriority = -1000;

    void Describe(Fields& fields) override;

    /// Puts the object there at once, in the world. With authority the other peers show a jump instead of a slide.
    void Teleport(Vec3 position, Quat rotation);
    void Teleport(Vec3 position) { Teleport(position, GetObject().Rotation()); }

    /// For the layer to call.
    void Receive(const PoseSample& sample);

private:
    void OnCreate() override;
    void OnStep() override;
    void OnUpdate() override;
    void OnAuthorityGained() override;

    void Advance();
    PoseSample Capture() const;
    void SendIfDue();
    void Send(const PoseSample& sample, bool reliably);
    void FollowClockOf(const PoseSample& sample);
    void PlayBack();
    void Apply(const PoseSample& sample);

    float sendRate = 30;      ///< Samples per second while it moves.
    float delay = 0.1f;       ///< Seconds by which the other peers lag, on top of the network's own delay.
    bool localSpace = false;  ///< Between local space and the world; alike on every peer.
    bool syncRotation = true;
    bool syncScale = false;

    Ref<Body> body;

    PoseSample lastSent;
    double lastMoveTime = 0;
    uint8_t teleports = 0;

    std::deque<PoseSample> samples;  ///< Oldest first; playback lies between the first two.
    std::optional<PoseSample> newest;
    std::optional<uint8_t> shownTeleports;
    double clockOffset = 0;  ///< Our time at a sample's arrival less the sender's time in it, smoothed.
};

}  // namespace brambleton
