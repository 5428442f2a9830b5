/*
 * Runs both ends of pose replication. `Advance` either captures the object's pose and sends it,
 * often while it moves and seldom at rest, or plays back what other peers sent. `Receive` drops
 * stale samples, lets `FollowClockOf` relate the sender's clock to ours, and queues the rest;
 * `PlayBack` then picks a moment slightly in the past and `Apply` writes the blended pose. A
 * teleport count travels in each sample, so that a jump is neither blended nor lost.
 */
#include "engine/net/transform_sync.h"

#include "engine/net/session/net_session.h"
#include "engine/physics/body.h"

namespace brambleton {
namespace {

/// The full rate goes on this long after a move, so that losing the last samples does no harm.
constexpr double SettleSeconds = 0.25;
constexpr double RestingSendInterval = 0.5;

/// Keeps a rate that divides the frame rate from slipping a frame through rounding.
constexpr double SendTolerance = 0.002;

constexpr double ClockSmoothing = 0.05;
constexpr double MaxClockErrorSeconds = 0.5;
constexpr size_t MaxSamples = 64;

// `PlayBack` calls this only with `to` still ahead of `time`, so past the first check the divisor
// is above 0. With samples at 10.00 and 10.04 and a time of 10.01, t is 0.25. Across a teleport
// the old pose holds until the new sample is due.
PoseSample Between(const PoseSample& from, const PoseSample& to, double time) {
    if (time <= from.time || from.teleports != to.teleports) return from;
    const float t = static_cast<float>((time - from.time) / (to.time - from.time));
    PoseSample blend = from;
    blend.position = Lerp(from.position, to.position, t);
    blend.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, t));
    blend.scale = Lerp(from.scale, to.scale, t);
    blend.velocity = Lerp(from.velocity, to.velocity, t);
    return blend;
}

/// Carries a body on through a few lost updates, rather than stopping it dead.
PoseSample Coasted(PoseSample sample, double time) {
    constexpr double longestCoast = 0.1;  // Seconds.
    // The lower bound keeps a sample that is not yet due from being moved backwards.
    sample.position += ToVec3(sample.velocity) * static_cast<float>(std::clamp(time - sample.time, 0.0, longestCoast));
    return sample;
}

}  // namespace

REGISTER_COMPONENT(TransformSync);

void TransformSync::Describe(Fields& fields) {
    fields.Optional("sendRate", sendRate);
    fields.Optional("delay", delay);
    fields.Optional("localSpace", localSpace);
    fields.Optional("syncRotation", syncRotation);
    fields.Optional("syncScale", syncScale);
}

void TransformSync::Teleport(Vec3 position, Quat rotation) {
    GetObject().SetRotation(rotation);
    GetObject().Teleport(position);
    samples.clear();
    if (!HasAuthority()) return;
    // Counted before `Capture`, which copies the count into the sample. Only inequality is tested,
    // so wrapping from 255 to 0 still reads as a jump.
    ++teleports;
    Send(Capture(), true);
}

void TransformSync::OnCreate() {
    body = Find<Body>();
}

void TransformSync::OnStep() {
    if (body) Advance();
}

void TransformSync::OnUpdate() {
    if (!body) Advance();
}

void TransformSync::OnAuthorityGained() {
    samples.clear();
    newest.reset();
    // Counts as a move, so the new authority starts at the full rate.
    lastMoveTime = Time::ExactNow();
}

void TransformSync::Advance() {
    if (HasAuthority()) {
        SendIfDue();
    } else if (IsSpawned() && !samples.empty()) {
        PlayBack();
    }
}

PoseSample TransformSync::Capture() const {
    const Object& object = GetObject();
    PoseSample sample{Net::OwnConnectionId(), Time::ExactNow(), teleports};
    sample.position = localSpace ? object.LocalPosition() : object.Position();
    if (syncRotation) sample.rotation = glm::normalize(localSpace ? object.LocalRotation() : object.Rotation());
    if (syncScale) sample.scale = object.LocalScale();
    if (body) sample.velocity = body->Velocity();
    return sample;
}

void TransformSync::SendIfDue() {
    const PoseSample sample = Capture();
    // Compared with the last pose sent, not the last frame's, so a slow drift adds up until it
    // counts as a move.
    if (!sample.HasSamePose(lastSent)) lastMoveTime = sample.time;
    const bool moving = sample.time - lastMoveTime < SettleSeconds;
    const double interval = moving ? 1.0 / sendRate : RestingSendInterval;
    // At 30 samples per second one is due after about 0.0313 s. An object that starts to move
    // after a rest is therefore sent at once, without waiting out the resting interval.
    if (sample.time - lastSent.time >= interval - SendTolerance) Send(sample, false);
}

void TransformSync::Send(const PoseSample& sample, bool reliably) {
    // Recorded even if nothing goes out, so the interval keeps running with nobody connected.
    lastSent = sample;
    NetHost* host = NetSession::Host();
    // A host with nobody to tell, as in a game on one machine, need not write the pose at all.
    if (host ? !host->HasRemotes() : !Net::IsConnected()) return;
    const Bytes frame = EncodeFrame(FrameId::Pose, PoseRecord{GetNetId(), reliably, sample});
    const Delivery delivery = reliably ? Delivery::Reliable : Delivery::Droppable;
    if (host) {
        host->SendToRemotes(frame, delivery);
    } else {
        NetSession::Client()->Send(frame, delivery);
    }
}

void TransformSync::Receive(const PoseSample& sample) {
    if (HasAuthority()) return;
    // Times from another sender come from another clock and cannot be compared.
    if (newest && newest->sender != sample.sender) newest.reset();
    if (newest) {
        // A teleport may bear the same time as an ordinary sample; its different count lets it
        // through.
        const bool replacesNewest = sample.time == newest->time && sample.teleports != newest->teleports;
        if (sample.time <= newest->time && !replacesNewest) return;
    }
    // Must come before `newest` is set, since an empty `newest` marks the start of a stream.
    FollowClockOf(sample);
    newest = sample;
    if (samples.size() == MaxSamples) samples.pop_front();
    samples.push_back(sample);
}

void TransformSync::FollowClockOf(const PoseSample& sample) {
    const double offset = Time::ExactNow() - sample.time;
    if (!newest) {
        samples.clear();
        shownTeleports.reset();
    }
    // A first sample or a large clock jump is taken whole, which leaves the next line nothing to
    // smooth. Otherwise an offset of 2.00 that meets 2.10 moves to 2.005.
    if (!newest || std::abs(offset - clockOffset) > MaxClockErrorSeconds) clockOffset = offset;
    clockOffset += (offset - clockOffset) * ClockSmoothing;
}

void TransformSync::PlayBack() {
    // The sender's time to show now. The loop below always leaves one sample, to coast from.
    const double time = Time::ExactNow() - clockOffset - delay;
    while (samples.size() > 1 && samples[1].time <= time) samples.pop_front();
    Apply(samples.size() > 1 ? Between(samples[0], samples[1], time) : Coasted(samples[0], time));
}

void TransformSync::Apply(const PoseSample& sample) {
    Object& object = GetObject();
    if (localSpace) {
        object.SetLocalPosition(sample.position);
        if (syncRotation) object.SetLocalRotation(sample.rotation);
    } else {
        object.SetPosition(sample.position);
        if (syncRotation) object.SetRotation(sample.rotation);
    }
    if (syncScale) object.SetLocalScale(sample.scale);
    if (body) body->SetVelocity(sample.velocity);
    // An empty `shownTeleports` differs from every count, so the first pose of a stream is also
    // shown as a jump.
    if (std::exchange(shownTeleports, sample.teleports) != sample.teleports) object.Teleport(object.Position());
}

}  // namespace brambleton
