/*
 * Chooses languages on the book's language page and checks what has to follow: the current
 * language, the event, the shown texts and the profile. The second half imitates a restart by
 * dropping the main user and loading the profile again.
 */
#include <set>

#include "engine/assets/content_node.h"
#include "engine/assets/localization.h"
#include "engine/scene/scene.h"
#include "engine/system/files/files.h"
#include "game/menus/book_fixture.h"
#include "support/game_languages.h"

namespace brambleton {
namespace {

class BookLanguagesTest : public BookFixture {
protected:
    // The current language is global, so whichever one a test picked last is put back here for the
    // tests after it.
    ~BookLanguagesTest() override { Localization::SetCurrentLanguage(Localization::FallbackLanguage); }
};

TEST_F(BookLanguagesTest, ChoosingALanguageRereadsEveryShownTextAndIsKept) {
    OpenAt("languages");
    EXPECT_EQ(TextAt("Choices/de"), "Deutsch");
    EXPECT_EQ(TextAt("Choices/ja"), "日本語");
    HeardEvents<LanguageChangeEvent> changes;
    // Japanese comes last, and so it is the choice that the reload at the end has to bring back.
    for (const auto& [button, language, back] : {std::tuple{"de", "German", "Zurück"}, {"ja", "Japanese", "戻る"}}) {
        SCOPED_TRACE(language);
        Press(std::string("Choices/") + button);
        ASSERT_EQ(Localization::CurrentLanguage(), language);
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(changes.back().LanguageString, language);
        RunFrames(2);
        Screenshot(std::string("book_languages_") + language);
        for (const std::string& label : StillInEnglish(language)) ADD_FAILURE() << "still in English: " << label;
        EXPECT_EQ(Localization::Translate("Book/Back"), back);
        EXPECT_EQ(Profile().language, language);
    }

    // The next start reads the choice back from the file.
    book->Hide();
    RunFrames(3);
    // Without this the language would still be Japanese from the last press, and the final check
    // would pass even if nothing was loaded.
    Localization::SetCurrentLanguage(Localization::FallbackLanguage);
    StatTracker::Instance().OnMainControllerRemoved();
    StatTracker::Instance().LoadGameForMainUser();
    RunFrames(3);
    EXPECT_EQ(Localization::CurrentLanguage(), "Japanese");
}

}  // namespace
}  // namespace brambleton
