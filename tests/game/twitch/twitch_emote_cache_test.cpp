/*
 * Checks how emote pictures are fetched over HTTP, shown and remembered, against a local server
 * that counts the requests. Each test spawns objects with an emote's id and watches which image
 * they show, the loading icon, the picture or the missing icon. The request count tells whether an
 * answer came from the cache.
 */
#include "game/twitch/chat/twitch_emote_cache.h"

#include <gtest/gtest.h>

#include "engine/render/images/picture.h"
#include "engine/system/files/preferences.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/online/relay/service_test_support.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

/// The emote image service, as a stand-in that knows one emote.
class TwitchEmoteCacheTest : public Playtest {
protected:
    // The preference with the server's address is set before the first emote is spawned, so no
    // request goes to another host.
    void SetUp() override {
        StartIn("MainMenu");
        const Bytes png = Picture({28, 24}, Color::Parse("#ffc93c")).EncodePng();
        emotes.server.Get(R"(/emoticons/v1/(\d+)/1\.0)",
                          [this, png](const httplib::Request& request, httplib::Response& response) {
                              // Counted before the id is looked at, so that refused requests count
                              // as well.
                              ++requests;
                              if (request.matches[1] != "25") {
                                  response.status = 404;
                                  return;
                              }
                              response.set_content(std::string(png.begin(), png.end()), "image/png");
                          });
        Preferences::SetText("twitchEmoteHost", "127.0.0.1:" + std::to_string(emotes.Port()));
        Spawn("<object template='twitch/chat_panel'/>");
    }

    static Ref<TwitchEmoteImage> Emote(int id) {
        return Spawn(
                   fmt::format("<object name='Emote'><UiRect/><UiImage/><TwitchEmoteImage emoteID='{}'/></object>", id))
            ->Find<TwitchEmoteImage>();
    }

    TestHttpServer emotes;
    // Atomic because the handler runs on a thread of the HTTP server while the test reads it.
    std::atomic<int> requests = 0;
};

TEST_F(TwitchEmoteCacheTest, AnEmoteShowsTheLoadingIconUntilItsPictureCameAndIsFetchedOnce) {
    const Ref<TwitchEmoteImage> first = Emote(25);
    RunFrames();
    const Ref<UiImage> image = first->Find<UiImage>();
    EXPECT_EQ(image->GetImage(), Image::Named("twitch/emotes#loading"));
    ASSERT_TRUE(WaitForBackground([&] { return image->GetImage() != Image::Named("twitch/emotes#loading"); }));
    // The rect takes the size of the picture, 28 by 24 as drawn in SetUp.
    EXPECT_EQ(first->Find<UiRect>()->Size(), Vec2(28, 24));

    const Ref<TwitchEmoteImage> second = Emote(25);
    RunFrames();
    // The second object has the picture after its first frames, with no wait for the background
    // and no new request.
    EXPECT_EQ(second->Find<UiImage>()->GetImage(), image->GetImage());
    EXPECT_EQ(requests, 1);
}

// Here 404 is an emote's id, refused like each id other than 25. The failure is remembered, so a
// second object asks nothing; after Clear it is forgotten and the count goes to two.
TEST_F(TwitchEmoteCacheTest, AnEmoteThatCannotBeHadShowsTheMissingIconAndIsNotAskedForAgain) {
    const Ref<UiImage> image = Emote(404)->Find<UiImage>();
    ASSERT_TRUE(WaitForBackground([&] { return image->GetImage() == Image::Named("twitch/emotes#missing"); }));
    Emote(404);
    RunFrames(3);
    EXPECT_EQ(requests, 1);
    TwitchEmoteCache::Clear();
    Emote(404);
    ASSERT_TRUE(WaitForBackground([&] { return requests == 2; }));
}

}  // namespace
}  // namespace brambleton
