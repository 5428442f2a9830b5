/*
 * Checks the records that say which levels a list shows, and the components that hold or build
 * them. The SortingFilter tests work on plain values and need no scene, while the component tests
 * create objects and so use SceneTest. The last test goes the whole way from template text to
 * filter fields and button jobs, with a template it defines in memory.
 */
#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/featured_quick_filter.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

using FilterTypes = SortingFilter::FilterTypes;

TEST(SortingFilterTest, ANewFilterListsEveryStatusRateAndKindOfLevel) {
    const SortingFilter filter;
    EXPECT_EQ(filter.filterType, FilterTypes::Sorted);
    EXPECT_EQ(filter.levelType, LevelTypes::Versus);
    EXPECT_EQ(filter.approvalStatusFilter, -1);
    // The bounds 0 and 1 take in every fraction, so a new filter turns no level away by its rate.
    EXPECT_EQ(filter.lowerDifficultyBound, 0);
    EXPECT_EQ(filter.upperDifficultyBound, 1);
    EXPECT_EQ(filter.showMods, 0);
    EXPECT_EQ(filter.infoLine1, SortingFilter::InfoLineTypes::Author);
    EXPECT_EQ(filter.infoLine2, SortingFilter::InfoLineTypes::TimeSinceCreation);
    EXPECT_FALSE(filter.restrictToUserId);
    EXPECT_TRUE(filter.codeList.empty());
}

// Changes only the copy and then looks at the source. The code list is the risky part: if both
// filters shared one list, the code added to the copy would turn up in the source too.
TEST(SortingFilterTest, ACloneKeepsItsOwnCodes) {
    SortingFilter source;
    source.codeList = {"ABCD1234"};
    source.searchTerms = "castle";
    SortingFilter copy = source.Clone();
    copy.codeList.push_back("WXYZ9876");
    copy.searchTerms = "moat";
    EXPECT_EQ(source.codeList, std::vector<std::string>{"ABCD1234"});
    EXPECT_EQ(source.searchTerms, "castle");
    EXPECT_EQ(copy.codeList.size(), 2u);
}

// Covers both sides of the split, so a type that moves from one side to the other fails here. The
// enum's name is printed because the loop would not show which case broke.
TEST(SortingFilterTest, OnlyTheListsOfThisDeviceAreSpecial) {
    const std::pair<FilterTypes, bool> cases[] = {
        {FilterTypes::Featured, false}, {FilterTypes::Trending, false}, {FilterTypes::Sorted, false},
        {FilterTypes::Local, true},     {FilterTypes::Recent, true},    {FilterTypes::Favourites, true},
    };
    for (const auto& [type, special] : cases) {
        SortingFilter filter;
        filter.filterType = type;
        EXPECT_EQ(filter.IsSpecialFilterType(), special) << EnumName(type);
    }
}

class FilterComponentsTest : public SceneTest {};

TEST_F(FilterComponentsTest, AModeratorEntryShowsFromItsPermissionLevelUp) {
    // A new entry asks for level 10, and the bound itself is enough: 9 is refused and 10 accepted.
    // Raising the minimum to 12 on the same object must then refuse 11, so the field has to be
    // read at each call.
    const Ref<FeaturedAdminFilter> entry = Object::Create("Flagged")->Add<FeaturedAdminFilter>();
    EXPECT_FALSE(entry->VisibleTo(9));
    EXPECT_TRUE(entry->VisibleTo(10));
    entry->minimumPermissionLevel = 12;
    EXPECT_FALSE(entry->VisibleTo(11));
}

// One component serves all three cases, so MakeFilter has to follow the current type and keep
// nothing of the filter it made before. For recent levels and favourites the info lines are those
// of a new filter; the local list replaces both.
TEST_F(FilterComponentsTest, AListOfThisDeviceTakesTheLevelTypeAndTheLocalOneShowsOnlyTheType) {
    using Special = FeaturedSpecialFilter::SpecialFilterType;
    const Ref<FeaturedSpecialFilter> entry = Object::Create("Entry")->Add<FeaturedSpecialFilter>();
    const std::pair<Special, FilterTypes> cases[] = {
        {Special::Local, FilterTypes::Local},
        {Special::Recent, FilterTypes::Recent},
        {Special::Favourites, FilterTypes::Favourites},
    };
    for (const auto& [type, filterType] : cases) {
        entry->type = type;
        // Challenge is asked for because a new filter starts with Versus, so a level type that was
        // not handed on would be noticed.
        const SortingFilter filter = entry->MakeFilter(LevelTypes::Challenge);
        EXPECT_EQ(filter.filterType, filterType);
        EXPECT_EQ(filter.levelType, LevelTypes::Challenge);
        const bool local = type == Special::Local;
        EXPECT_EQ(filter.infoLine1,
                  local ? SortingFilter::InfoLineTypes::LevelType : SortingFilter::InfoLineTypes::Author);
        EXPECT_EQ(filter.infoLine2,
                  local ? SortingFilter::InfoLineTypes::None : SortingFilter::InfoLineTypes::TimeSinceCreation);
    }
}

TEST_F(FilterComponentsTest, APageGivesEachQuickFilterItsListAndEachButtonItsJobByName) {
    // The nested element fills the component's field of the same name. Trending and PlayCount
    // differ from a new filter's Sorted and TimeSinceCreation, so attributes that were skipped
    // would show. The code list is one text parted by commas, and the blank after the comma must
    // not end up in the second code.
    Templates::Define("test/filter_entry", R"(
        <object name="Entry">
          <FeaturedQuickFilter>
            <sortingFilter filterType="Trending" sortBy="playCount" descending="true" infoLine2="PlayCount"
                           codeList="ABCD1234, EFGH5678"/>
          </FeaturedQuickFilter>
          <object name="Mods"><PickableBuildButton job="FeaturedShowMods"/></object>
          <object name="Notice"><PickableBuildButton job="ArchivedCodeNotification"/></object>
          <object name="Slot"><PickableBuildButton job="LoadSlot"/></object>
        </object>)");
    const Ref<Object> entry = Template<Object>("test/filter_entry").Instantiate();
    const SortingFilter& filter = entry->Find<FeaturedQuickFilter>()->sortingFilter;
    EXPECT_EQ(filter.filterType, FilterTypes::Trending);
    EXPECT_EQ(filter.sortBy, "playCount");
    EXPECT_TRUE(filter.descending);
    EXPECT_EQ(filter.infoLine2, SortingFilter::InfoLineTypes::PlayCount);
    EXPECT_EQ(filter.codeList, (std::vector<std::string>{"ABCD1234", "EFGH5678"}));
    using Jobs = PickableBuildButton::BuildButtonJobs;
    // Templates give jobs by name, yet the numbers behind two of them are pinned here, so
    // renumbering the enum breaks this test.
    EXPECT_EQ(ToInt(entry->FindChild("Mods")->Find<PickableBuildButton>()->job), 10100);
    EXPECT_EQ(ToInt(entry->FindChild("Notice")->Find<PickableBuildButton>()->job), 100030);
    EXPECT_EQ(entry->FindChild("Slot")->Find<PickableBuildButton>()->job, Jobs::LoadSlot);
    // An unknown name throws and does not fall back to some other job.
    EXPECT_THROW(PickableBuildButton::ParseJob("Dance"), std::invalid_argument);
}

}  // namespace
}  // namespace brambleton
