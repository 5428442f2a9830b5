#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "game/online/backend/records/sorting_filter.h"

namespace brambleton {

class DropdownMenu;
class UndergroundComputer;

// What the entries of the computer's drop-downs stand for. Each entry carries those that apply to it, with values
// that the computer's page gives them.

/// An entry of the main filter that lists levels from the back end, or the main user's own levels when its filter is
/// restricted to a user.
class FeaturedQuickFilter : public Component {
public:
    using SortingFilter = brambleton::SortingFilter;
    using FilterTypes = SortingFilter::FilterTypes;
    using InfoLineTypes = SortingFilter::InfoLineTypes;
    using LevelTypes = brambleton::LevelTypes;

    void Describe(Fields& fields) override;

    Ref<UndergroundComputer> undergroundComputer;
    SortingFilter sortingFilter;
};

/// An entry of the main filter for a list that the device builds.
class FeaturedSpecialFilter : public Component {
public:
    enum class SpecialFilterType { Local = 0, Recent = 1, Favourites = 2 };

    void Describe(Fields& fields) override;

    /// The filter that lists it, of the given level type. The local list shows each save's type and nothing more.
    SortingFilter MakeFilter(LevelTypes levelType) const;

    SpecialFilterType type = SpecialFilterType::Local;
};

/// An entry of the main filter that only players of a high enough permission level see.
class FeaturedAdminFilter : public Component {
public:
    enum class FilterType { Flagged = 0 };

    void Describe(Fields& fields) override;

    /// Whether a main user of this back-end permission level may see the entry.
    bool VisibleTo(int permissionLevel) const { return permissionLevel >= minimumPermissionLevel; }

    FilterType filterType = FilterType::Flagged;
    int32_t minimumPermissionLevel = 10;
    SortingFilter sortingFilter;
};

/// An entry of the main filter that makes the listed drop-downs meaningless while it is chosen.
class FeaturedDisableDropdowns : public Component {
public:
    void Describe(Fields& fields) override;

    std::vector<Ref<DropdownMenu>> dropdownsToDisable;
};

/// An entry of the difficulty drop-down: a range of completion rates.
class FeaturedDifficultyDropdownData : public Component {
public:
    void Describe(Fields& fields) override;

    float upperLimit = 1;
    float lowerLimit = 0;
};

/// An entry of the date drop-down: how many days old a level may be.
class FeaturedDateCutoffDropdownData : public Component {
public:
    void Describe(Fields& fields) override;

    int32_t days = 0;
};

/// An entry of the level type drop-down.
class FeaturedLevelTypeDropdownData : public Component {
public:
    void Describe(Fields& fields) override;

    LevelTypes levelType = LevelTypes::Versus;
};

/// Marks the search area.
class FeaturedAdvancedSearch : public Component {};

}  // namespace brambleton
