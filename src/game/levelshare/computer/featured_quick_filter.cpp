/*
 * Registers the components carried by the entries of the computer's drop-downs and names the
 * fields that each takes from the page. Most are plain data which the computer reads when an entry
 * is chosen. Only the special filter works something out: it turns its type and a given level type
 * into a complete sorting filter.
 */
#include "game/levelshare/computer/featured_quick_filter.h"

#include "game/levelshare/computer/underground_computer.h"
#include "game/menus/buttons/dropdown_menu.h"

namespace brambleton {

REGISTER_COMPONENT(FeaturedQuickFilter);
REGISTER_COMPONENT(FeaturedSpecialFilter);
REGISTER_COMPONENT(FeaturedAdminFilter);
REGISTER_COMPONENT(FeaturedDisableDropdowns);
REGISTER_COMPONENT(FeaturedDifficultyDropdownData);
REGISTER_COMPONENT(FeaturedDateCutoffDropdownData);
REGISTER_COMPONENT(FeaturedLevelTypeDropdownData);
REGISTER_COMPONENT(FeaturedAdvancedSearch);

void FeaturedQuickFilter::Describe(Fields& fields) {
    fields.Optional("undergroundComputer", undergroundComputer);
    fields.Optional("sortingFilter", sortingFilter);
}

void FeaturedSpecialFilter::Describe(Fields& fields) {
    fields.Required("type", type);
}

// Starts from a default filter and changes only what the list needs. The switch has no default
// case, so a new type without a case here would keep the filter type that `SortingFilter` starts
// with.
SortingFilter FeaturedSpecialFilter::MakeFilter(LevelTypes levelType) const {
    using FilterTypes = SortingFilter::FilterTypes;
    SortingFilter filter;
    filter.levelType = levelType;
    switch (type) {
        case SpecialFilterType::Favourites: filter.filterType = FilterTypes::Favourites; break;
        case SpecialFilterType::Recent: filter.filterType = FilterTypes::Recent; break;
        // The one list that sets its info lines; the other two keep those of a default filter.
        case SpecialFilterType::Local:
            filter.filterType = FilterTypes::Local;
            filter.infoLine1 = SortingFilter::InfoLineTypes::LevelType;
            filter.infoLine2 = SortingFilter::InfoLineTypes::None;
            break;
    }
    return filter;
}

void FeaturedAdminFilter::Describe(Fields& fields) {
    fields.Optional("filterType", filterType);
    fields.Optional("minimumPermissionLevel", minimumPermissionLevel);
    fields.Optional("sortingFilter", sortingFilter);
}

void FeaturedDisableDropdowns::Describe(Fields& fields) {
    fields.Optional("dropdownsToDisable", dropdownsToDisable);
}

void FeaturedDifficultyDropdownData::Describe(Fields& fields) {
    fields.Optional("upperLimit", upperLimit);
    fields.Optional("lowerLimit", lowerLimit);
}

void FeaturedDateCutoffDropdownData::Describe(Fields& fields) {
    fields.Optional("days", days);
}

void FeaturedLevelTypeDropdownData::Describe(Fields& fields) {
    fields.Required("levelType", levelType);
}

}  // namespace brambleton
