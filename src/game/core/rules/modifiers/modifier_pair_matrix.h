#pragma once

namespace brambleton {

/// How well two modifiers go together. The randomizer weights each further draw by the row of its first modifier.
class ModifierPairMatrix {
public:
    /// The tablet's id of the first modifier rule.
    static constexpr int modStartInd = 1000;

    /// Takes the tablet's rule ids.
    static float GetValue(int modifier1, int modifier2, bool normalize);

    /// Normalised, the weights of a row's other modifiers add up to 1. Outside the table: a warning and 0.
    static float GetValueAt(int row, int column, bool normalize);
};

}  // namespace brambleton
