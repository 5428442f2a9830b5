#include "engine/assets/localization.h"

#include <gmock/gmock.h>

#include "engine/ui/label.h"
#include "engine/ui/localized_text.h"
#include "support/expected_log.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

using Localization::Translate;

class LocalizationTest : public SceneTest {
protected:
    ~LocalizationTest() override { Localization::SetCurrentLanguage("English"); }
};

TEST_F(LocalizationTest, ArgumentsTakeTheirPlacesAndAreNotReadAgain) {
    EXPECT_EQ(Translate("Test/Score", 10, "{0}"), "{0} of 10");
    EXPECT_EQ(Translate("Test/Score", 10), "{1} of 10");
}

TEST_F(LocalizationTest, IndentationIsNoPartOfAText) {
    EXPECT_EQ(Translate("Test/Story/Long"),
              "The hedgehog built a bridge of biscuits, and everybody fell for it.\nWell, nearly everybody.");
    EXPECT_EQ(Translate("Test/Padded"), " of ");
}

TEST_F(LocalizationTest, MissingTermIsAnErrorAndStandsForItself) {
    ExpectedLog error("Test/Nothing");
    EXPECT_EQ(Translate("Test/Nothing"), "Test/Nothing");
    EXPECT_THROW(Spawn(R"(<object name="A"><Label/><LocalizedText term="Test/Nothing"/></object>)"), std::exception);
}

TEST_F(LocalizationTest, OtherLanguageFallsBackToEnglishAndUnknownOneIsIgnored) {
    EXPECT_THAT(Localization::Languages(), testing::IsSupersetOf({"English", "Backwards"}));
    Localization::SetCurrentLanguage("Backwards");
    Localization::SetCurrentLanguage("Hedgehog");
    EXPECT_EQ(Localization::CurrentLanguageCode(), "x-back");
    EXPECT_EQ(Translate("Test/Greeting", "A"), "!A ,olleH");
    EXPECT_EQ(Translate("Test/Score", 2, 1), "1 of 2");
    EXPECT_EQ(Localization::Find("Test/Score", "Backwards"), nullptr);
}

TEST_F(LocalizationTest, LabelFollowsTheLanguageAlsoAfterBeingHidden) {
    Ref<Object> sign =
        Spawn(R"(<object name="A"><Label/><LocalizedText term="Test/Greeting" arguments="Bo"/></object>)");
    Localization::SetCurrentLanguage("Backwards");
    EXPECT_EQ(sign->Find<Label>()->Text(), "!Bo ,olleH");
    sign->SetActive(false);
    Localization::SetCurrentLanguage("English");
    sign->SetActive(true);
    EXPECT_EQ(sign->Find<Label>()->Text(), "Hello, Bo!");
}

}  // namespace
}  // namespace brambleton
