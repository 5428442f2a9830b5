/*
 * Binds the labels of a row and names it from its animal or level type, while the three figures
 * are written from outside through the public labels.
 */
#include "game/tablet/stats/tablet_stat_data.h"

#include "game/character/character.h"
#include "game/core/levels/level_table.h"
#include "game/tablet/widgets/tablet_text_label.h"

namespace brambleton {

REGISTER_COMPONENT(TabletStatData);

void TabletStatData::Describe(Fields& fields) {
    fields.Optional("animalType", animalType);
    fields.Optional("levelType", levelType);
    fields.Required("DataName", DataName);
    fields.Required("DataSlots1", DataSlots1);
    fields.Required("DataSlots2", DataSlots2);
    fields.Required("DataSlots3", DataSlots3);
}

void TabletStatData::NameAnimal() {
    DataName->SetTerm(Character::GetLocalizedTermInSheet(animalType));
}

void TabletStatData::NameLevel() {
    // A level that is not in the built-in table leaves the label as it was.
    if (const LevelEntry* entry = FindBuiltInLevel(levelType)) DataName->SetTerm(entry->nameTerm);
}

}  // namespace brambleton
