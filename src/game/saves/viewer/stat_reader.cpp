/*
 * Ties a display to the main user's profile: OnStart() finds the label, and Reload() writes the
 * subclass's getValue() into it.
 */
#include "game/saves/viewer/stat_reader.h"

#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {

void StatReader::OnStart() {
    TextField = FindInChildren<Label>(Inactive::Include);
    Reload();
}

void StatReader::Reload() {
    // ReloadAll() can reach a display whose OnStart() has not yet found a label; it is passed
    // over.
    if (TextField) TextField->SetText(getValue());
}

void StatReader::ReloadAll() {
    for (StatReader* reader : Scene::FindAll<StatReader>()) reader->Reload();
}

std::string StatReader::CountOf(StatId id) {
    const StatCount* stat = Save().FindCount(id);
    return std::to_string(stat ? stat->count : 0);
}

SaveFileData& StatReader::Save() {
    return StatTracker::Instance().GetSaveFileDataForMainUser();
}

}  // namespace brambleton
