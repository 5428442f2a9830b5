#pragma once

namespace brambleton {

/// A key or button as one frame sees it. It changes at most once a frame and later changes wait their turn, so a tap
/// that is over within a frame reads as a press now and a release in the next frame.
class ButtonState {
public:
    bool IsHeld() const { return held; }
    bool WentDown() const { return held && !wasHeld; }
    bool WentUp() const { return wasHeld && !held; }
    bool Changed() const { return held != wasHeld; }

    /// Whether `Advance` would leave it as it is, until the next report.
    bool Settled() const { return held == wasHeld && waitingChanges == 0; }

    /// What the device says; it shows after `Advance`.
    void Report(bool down) {
        const bool lastReported = held != (waitingChanges % 2 == 1);
        if (down == lastReported) return;
        // After a stall, one tap stands for all of them, lest they play back for seconds.
        waitingChanges += waitingChanges < MostWaitingChanges ? 1 : -1;
    }

    /// Begins a frame.
    void Advance() {
        wasHeld = held;
        if (waitingChanges == 0) return;
        held = !held;
        --waitingChanges;
    }

private:
    static constexpr int MostWaitingChanges = 3;

    bool held = false;
    bool wasHeld = false;
    int waitingChanges = 0;
};

}  // namespace brambleton
