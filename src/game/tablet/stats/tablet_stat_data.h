#pragma once

#include "game/core/levels/level_name.h"
#include "game/core/types/animals.h"
#include "game/tablet/widgets/tablet_styled_object.h"

namespace brambleton {

class TabletTextLabel;

/// One row of the statistics: an animal or a level, its name, and three figures.
class TabletStatData : public Component {
public:
    void Describe(Fields& fields) override;

    /// Gives the name label the term of the row's animal or level.
    void NameAnimal();
    void NameLevel();

    Animals animalType{};
    LevelName levelType{};
    Ref<TabletTextLabel> DataName;
    Ref<TabletTextLabel> DataSlots1;
    Ref<TabletTextLabel> DataSlots2;
    Ref<TabletTextLabel> DataSlots3;
};

}  // namespace brambleton
