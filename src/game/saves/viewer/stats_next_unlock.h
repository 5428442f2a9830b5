#pragma once

#include "game/saves/viewer/stat_reader.h"

namespace brambleton {

/// Tells from the counters what the treehouse is likely to offer next.
class StatsNextUnlock : public StatReader {
public:
    void Describe(Fields& fields) override;

    /// The text for a profile; "None" when nothing is due.
    static std::string Predict(const SaveFileData& save);

private:
    void OnStart() override;

    std::string getValue() const override { return Predict(Save()); }
    Routine updateUnlock(float time);

    float UpdateInterval = 1;  ///< Seconds.
};

}  // namespace brambleton
