/*
 * Samples one character at each update and keeps only what has changed since the sample before.
 * StartTracking and Reset both go through BeginRecording, which empties the samples and stores one
 * at time 0; OnUpdate then works out the time without pauses and hands it to Sample. A character
 * must be set before tracking can start. SerializeData turns the result into compressed XML.
 */
#include "game/character/replay/ghost_recorder.h"

#include "engine/system/log.h"
#include "game/character/art/name_tag.h"
#include "game/character/character.h"
#include "game/character/replay/ghost_xml.h"
#include "game/core/xml/xml_document.h"
#include "game/stage/timekeeper.h"

namespace brambleton {

namespace {

using GhostEvent = GhostData::GhostEvent;

void LogChange(GhostEvent event, const GhostData::Value& before, const GhostData::Value& after) {
    if (event != GhostEvent::Coin && event != GhostEvent::Stopwatch) return;
    Log::Info("GHOST: Added {} keyframe: {}->{}", event == GhostEvent::Coin ? "coin" : "stopwatch",
              GhostValueText(before), GhostValueText(after));
}

}  // namespace

REGISTER_COMPONENT(GhostRecorder);

void GhostRecorder::Describe(Fields& fields) {
    fields.Optional("maxGhostDistance", maxGhostDistance);
}

void GhostRecorder::TrackCharacter(Character* character) {
    ghostData.Reset();
    trackedChar = character;
}

void GhostRecorder::StartTracking(Character* character) {
    TrackCharacter(character);
    StartTracking();
}

void GhostRecorder::StartTracking() {
    Log::Info("Resetting tracking");
    if (!trackedChar) return Log::Error("Ghost recorder cannot start tracking. No character to track");
    if (tracking) return Log::Warning("Ghost recorder is already tracking.");

    tracking = true;
    paused = false;
    // Fixed starting values rather than the character's own, so that the first sample names all
    // seven events. A character that begins with `Flipped` at -1 gets 1 at time 0 and its -1 with
    // the next sample. The order must match CurrentValues, because Sample compares the two by
    // index.
    previousValues = {{GhostEvent::AnimState, AnimState::IDLE},
                      {GhostEvent::Coin, 0},
                      {GhostEvent::Flipped, 1},
                      {GhostEvent::Jetpack, false},
                      {GhostEvent::SecondaryAnim, SecondaryAnimState::NONE},
                      {GhostEvent::Stopwatch, false},
                      {GhostEvent::Zombie, false}};
    BeginRecording(previousValues);
    UpdateCharacter();
}

GhostData::Events GhostRecorder::CurrentValues() const {
    return {{GhostEvent::AnimState, trackedChar->CurrentAnim()},
            {GhostEvent::Coin, trackedChar->CoinsCollected},
            {GhostEvent::Flipped, trackedChar->FlipSpriteX()},
            {GhostEvent::Jetpack, trackedChar->Jetpacking()},
            {GhostEvent::SecondaryAnim, trackedChar->SecondaryAnim()},
            {GhostEvent::Stopwatch, Timekeeper::Slowing()},
            {GhostEvent::Zombie, trackedChar->isZombie}};
}

void GhostRecorder::PauseTracking() {
    paused = true;
    pauseTime = Time::ExactReal();
}

void GhostRecorder::ResumeTracking() {
    if (!tracking) Log::Warning("Resumed ghost recorder was not tracking");
    // Shifts the origin by the length of the pause, which leaves no hole in the recording. With
    // the origin at 50, a pause at 53 and a resume at 60, the origin becomes 57, and a sample at
    // 60.5 is stamped 3.5.
    if (std::exchange(paused, false)) timeOffset += Time::ExactReal() - pauseTime;
}

void GhostRecorder::StopTracking() {
    tracking = paused = false;
    trackedChar = nullptr;
}

void GhostRecorder::Reset() {
    if (!trackedChar) return;
    BeginRecording({{GhostEvent::AnimState, trackedChar->CurrentAnim()},
                    {GhostEvent::SecondaryAnim, trackedChar->SecondaryAnim()},
                    {GhostEvent::Flipped, trackedChar->FlipSpriteX()}});
}

void GhostRecorder::UpdateCharacter() {
    if (!trackedChar) return;
    // Emptying the samples leaves these details alone, so they outlast a Reset.
    ghostData.SetCharacterInfo(trackedChar->CharacterSprite, trackedChar->GetOutfitsAsArray(),
                               trackedChar->nameTag->Currentname());
}

Bytes GhostRecorder::SerializeData() const {
    return GetCompressedBytesFromXmlString(GhostXml(ghostData));
}

void GhostRecorder::BeginRecording(GhostData::Events firstValues) {
    ghostData.Reset();
    timeOffset = Time::ExactReal();
    // Stored without any test for movement, so that Sample has a position to measure from.
    Store(GhostData::GhostDataPoint::At(0, trackedChar->GetObject().Position(), std::move(firstValues)));
}

void GhostRecorder::OnUpdate() {
    if (!tracking || paused || !trackedChar) return;
    // Subtracts as doubles and narrows afterwards. A float near 100000 has steps of about 0.008,
    // too coarse for the time between frames.
    const auto time = static_cast<float>(Time::ExactReal() - timeOffset);
    // A negative time would come before the sample at 0 and break the order that GetDataForTime
    // searches by.
    time < 0 ? Log::Info("Negative timestamp! {}", time) : Sample(time);
}

void GhostRecorder::Sample(float time) {
    auto point = GhostData::GhostDataPoint::At(time, trackedChar->GetObject().Position());
    GhostData::Events values = CurrentValues();
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] == previousValues[i]) continue;
        const auto& [event, value] = values[i];
        point.AddData(event, value);
        // Needs the old value, so it runs before `previousValues` is replaced below.
        LogChange(event, previousValues[i].second, value);
    }

    // Measured from the last stored sample and not from the last update, so slow movement adds up.
    // At 0.3 units an update and a limit of 1, the fourth update is stored, at 1.2.
    const bool moved = glm::distance(point.position, ghostData.LastDataPoint().position) > maxGhostDistance;
    if (!moved && point.eventVals.empty()) return;
    Store(std::move(point));
    // Nothing is lost by skipping this on the early return, as the values were all equal then.
    previousValues = std::move(values);
}

void GhostRecorder::Store(GhostData::GhostDataPoint point) {
    point.interpolated = true;  // Ghost files have this on every sample.
    ghostData.AddGhostData(std::move(point));
}

}  // namespace brambleton
