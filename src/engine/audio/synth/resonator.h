#pragma once

#include "engine/audio/synth/tone.h"
#include "engine/system/math/math.h"

namespace brambleton {

/// A state-variable filter, which stays stable while it is being retuned.
class Resonator {
public:
    struct Output {
        float low;
        float band;  ///< Passes its centre frequency at gain 1.
    };

    void Tune(float hertz, float sharpness) {
        slope = std::tan(Pi * std::min(hertz / SampleRate, 0.45f));
        loss = 1 / sharpness;
        scale = 1 / (1 + slope * (slope + loss));
    }

    Output Filter(float input) {
        const float band = scale * (bandState + slope * (input - lowState));
        const float low = lowState + slope * band;
        bandState = 2 * band - bandState;
        lowState = 2 * low - lowState;
        return {low, band * loss};
    }

private:
    float slope = 0;
    float loss = 1;
    float scale = 1;
    float bandState = 0;
    float lowState = 0;
};

}  // namespace brambleton
