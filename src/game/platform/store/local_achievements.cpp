/*
 * Keeps unlocked achievements in a text file, with a copy of its text in memory after the first
 * read.
 */
#include "game/platform/store/local_achievements.h"

#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "engine/system/log.h"
#include "engine/system/text/strings.h"

namespace brambleton {

void LocalAchievements::Unlock(const std::string& id, std::function<void(bool)> answer) {
    try {
        Record(id);
    } catch (const FileError& error) {
        Log::Warning("Could not record an achievement: {}", error.what());
        return answer(false);
    }
    // Called outside the try block, so an exception from the callback is not mistaken for a failed
    // write.
    answer(true);
}

void LocalAchievements::Record(const std::string& id) {
    const Files::Path file = DataFolder::Path() / "achievements.txt";
    if (!recorded) recorded = Files::Exists(file) ? Files::ReadText(file) : "";
    if (Contains(SplitWords(*recorded), id)) return;

    // A last line without a line break is closed first: "a" plus id "b" becomes "a", then "b", on
    // separate lines.
    const bool lineIsOpen = !recorded->empty() && !recorded->ends_with('\n');
    std::string text = *recorded + (lineIsOpen ? "\n" : "") + id + '\n';
    Files::Write(file, text);
    // Updated only after the write succeeds, so a failed id can be tried again.
    recorded = std::move(text);
}

}  // namespace brambleton
