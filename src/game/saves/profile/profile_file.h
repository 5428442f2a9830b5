#pragma once

#include <filesystem>

namespace brambleton {

class SaveFileData;

/// The profile on disk: one line of Base64 around the XML document, and a backup of the one before.
///
/// Whenever the game stops or a write fails, the file holds a whole profile, and the backup is only ever replaced by a
/// file that is not known to be damaged. Failures are logged, never thrown.
class ProfileFile {
public:
    static constexpr const char* saveFileName = "saveData.brt";
    static constexpr const char* saveFileName2 = "saveData-Beta.brt";

    /// Fills `save` from the file, or else from the backup. What a failed attempt has read stays in it.
    void Load(SaveFileData& save);

    /// False if it could not be written.
    bool Save(const SaveFileData& save);

    /// Whether `Load` would find anything to read.
    static bool Exists();
};

}  // namespace brambleton
