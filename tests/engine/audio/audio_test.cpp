/*
 * Posts sound events and listens to the result, mostly in samples taken by a SoundRecorder and
 * judged by their peak and pitch, so the order of posting and recording decides what is heard. The
 * later tests go through SDL: its disk driver writes the output to a file, which HeardByDisk waits
 * for and reads back. Audio's state is shared by the whole program, so AudioTest stops everything
 * when it ends, and the device tests that post events do so themselves.
 */
#include "engine/audio/audio.h"

#include <fluidsynth.h>
#include <gmock/gmock.h>

#include <fstream>
#include <thread>

#include "engine/assets/content_node.h"
#include "engine/audio/sound_recorder.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/synthesiser_voices.h"
#include "engine/system/os/build_info.h"
#include "engine/system/os/lazy_library.h"
#include "support/expected_log.h"
#include "support/scene_test.h"
#include "support/temporary_folder.h"

namespace brambleton {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

float Peak(const std::vector<float>& samples) {
    // The search hands back the sample itself, not its projected size, so a trough of -0.8 needs
    // the outer abs. There must be at least one sample.
    return std::abs(std::ranges::max(samples, {}, [](float sample) { return std::abs(sample); }));
}

/// Of a nearly pure tone.
float Hertz(const std::vector<float>& samples) {
    // Samples below a third of the peak are passed over, so that ripples about zero are not taken
    // for waves. A wave is counted at each change from low to high: 88 of them in 0.2 seconds make
    // 440 Hz, and one more or less shifts that by 5 Hz.
    const float threshold = Peak(samples) / 3;
    int waves = 0;
    bool high = false;
    for (float sample : samples) {
        if (std::abs(sample) < threshold) continue;
        waves += !high && sample > 0;
        high = sample > 0;
    }
    return static_cast<float>(waves * SampleRate) / Count(samples);
}

class AudioTest : public SceneTest {
protected:
    // Sounds belong to the program, not to the test, and could run on into the next one.
    ~AudioTest() override { Audio::StopAll(); }

    float PitchOf(std::string_view event, const Object* on = nullptr) {
        Audio::Post(event, on);
        const float hertz = Hertz(recorder.Record(0.2f));
        // Recorded and thrown away, to let the sound die down before the next pitch is measured.
        recorder.Record(0.2f);
        return hertz;
    }

    float SettledPeak() {
        // The first part is skipped, so that a fade after a start, a stop or a change of level
        // does not count.
        recorder.Record(0.15f);
        return Peak(recorder.Record(0.05f));
    }

    SoundRecorder recorder;
    Ref<Object> first = Object::Create("First");
    Ref<Object> second = Object::Create("Second");
};

TEST_F(AudioTest, TheClosestPatternServesANameAndVariantsColourIt) {
    EXPECT_NEAR(PitchOf("Test_Beep"), 440, 12);
    EXPECT_NEAR(PitchOf("Test_Call_Exact"), 1000, 25);
    EXPECT_NEAR(PitchOf("Test_Call_Piccolo"), 800, 20);
    EXPECT_NEAR(PitchOf("Test_Call_Piccolo_Low"), 200, 10);

    const float apple = PitchOf("Test_Call_Apple");
    EXPECT_GT(std::abs(PitchOf("Test_Call_Pear") - apple), 10);
    // The switch is set on first alone: there the same event sounds an octave higher, while on
    // second it keeps its pitch.
    Audio::SetSwitch("Caller", "PICCOLO", first);
    EXPECT_NEAR(PitchOf("Test_Call_Apple", first), apple * 2, 25);
    EXPECT_NEAR(PitchOf("Test_Call_Apple", second), apple, 6);
}

TEST_F(AudioTest, AnUnknownEventIsAnErrorAndAnEmptyOneIsNothing) {
    ExpectedLog error("\"Unheard\" is in no sound table");
    Audio::Post("Unheard");
    Audio::Post("");
    EXPECT_THAT(recorder.Events(), ElementsAre("Unheard"));
}

TEST_F(AudioTest, ALoopRunsOncePerObjectUntilItsStopEventOrItsObjectEnds) {
    Audio::Post("Test_A_Hum", first);
    Audio::Post("Test_A_Hum", first);
    Audio::Post("Test_B_Hum", second);
    EXPECT_THAT(Audio::RunningLoops(), ElementsAre("Test_A_Hum", "Test_B_Hum"));
    Audio::Post("Test_Any_Hush", first);
    EXPECT_THAT(Audio::RunningLoops(), ElementsAre("Test_B_Hum"));

    // Only second's hum is left by now, so the peak of the whole mix tells of it alone. An
    // inactive object silences its loop without ending it: no new post is needed to hear it again.
    second->SetActive(false);
    EXPECT_EQ(SettledPeak(), 0);
    second->SetActive(true);
    EXPECT_GT(SettledPeak(), 0.1f);
    second->DestroyNow();
    EXPECT_EQ(SettledPeak(), 0);
    EXPECT_THAT(Audio::RunningLoops(), IsEmpty());
}

TEST_F(AudioTest, ALoopFollowsItsParameterAndNeverClicks) {
    Audio::Post("Test_A_Hum", first);
    std::vector<float> all = recorder.Record(1);
    Audio::SetParameter("Revs", 10, first);
    const std::vector<float> revved = recorder.Record(2);
    EXPECT_NEAR(Hertz(revved), 400, 10);

    Audio::StopLoops(*first);
    // The recordings are joined in the order they were taken, so that the start, the change of
    // pitch and the stop all lie inside what is searched for a jump between neighbouring samples.
    std::ranges::copy(revved, std::back_inserter(all));
    std::ranges::copy(recorder.Record(1), std::back_inserter(all));
    EXPECT_EQ(std::ranges::adjacent_find(all, [](float a, float b) { return std::abs(a - b) > 0.03f; }), all.end());
}

TEST_F(AudioTest, OneAmbienceReplacesAnotherAndItAndMusicOutliveTheirObjects) {
    Audio::Post("Test_Wind", first);
    Audio::Post("Test_Rain", second);
    Audio::Post("MUS_Menu_Start", first);
    first->DestroyNow();
    second->DestroyNow();
    // Rain took over from Wind, though posted on another object. The tune is not among the running
    // loops and is asked for separately; Test_Calm ends the ambience and leaves the tune as it
    // was.
    EXPECT_THAT(Audio::RunningLoops(), ElementsAre("Test_Rain"));
    Audio::Post("Test_Calm");
    EXPECT_THAT(Audio::RunningLoops(), IsEmpty());
    EXPECT_EQ(Audio::CurrentTune(), "title");
}

TEST_F(AudioTest, VolumeAndSuspensionQuietenTheMix) {
    Audio::Post("Test_A_Hum");
    const float full = SettledPeak();
    Audio::SetParameter(Audio::EffectsVolume, 50);
    // The volume does not act in proportion: 50 brings the peak to about a third.
    EXPECT_NEAR(SettledPeak() / full, 0.33f, 0.05f);
    Audio::SetParameter(Audio::EffectsVolume, 100);

    Audio::SetSuspended(true);
    // Posted during the suspension, and neither heard then nor found in the settled level after
    // it.
    Audio::Post("Test_Bang");
    EXPECT_EQ(SettledPeak(), 0);
    Audio::SetSuspended(false);
    EXPECT_NEAR(SettledPeak(), full, 0.02f);
}

TEST_F(AudioTest, APileOfSoundsNeitherAddsUpInOneFrameNorClips) {
    for (int i = 0; i < 10; ++i) Audio::Post("Test_Beep");
    EXPECT_LT(Peak(recorder.Record(0.5f)), 0.3f);
    // Each bang starts 5 ms after the last, so they pile up over half a second and push at the
    // ceiling; the small allowance is for rounding.
    for (int i = 0; i < 100; ++i) {
        Audio::Post("Test_Bang");
        ASSERT_LE(Peak(recorder.Record(0.005f)), Mixer::Ceiling + 1e-5f);
    }
}

TEST_F(AudioTest, ABadEntryIsReportedWithItsLineAndTheRestStillLoads) {
    for (const char* entry : {
             R"(<sound event="A" recipe="kazoo 200 .1"/>)",
             R"(<sound event="A" recipe="wood H4 .1"/>)",
             R"(<sound event="A" recipe="wood 200 .1 loud=2"/>)",
             R"(<sound event="A" recipe="flute 200 hold"/>)",
             R"(<loop event="A"/>)",
             R"(<music event="A" tune="unwritten"/>)",
         }) {
        SCOPED_TRACE(entry);
        ExpectedLog error("bad.xml:2");
        SoundTable table;
        table.Add(ContentNode::Parse(fmt::format("<sounds>\n{}<silent event='B'/></sounds>", entry), "bad.xml"));
        EXPECT_FALSE(table.Look("A").IsKnown());
        EXPECT_TRUE(table.Look("B").IsKnown());
    }
}

TEST(SoundContent, EveryRecipeIsAudibleAndEveryTuneIsBuilt) {
    const SoundTable& table = SoundSystem::Get().Table();
    EXPECT_THAT(table.Repeats(), IsEmpty()) << "These events have two rules of one kind";
    for (const SoundRule& rule : table.Rules()) {
        SCOPED_TRACE(rule.events[0]);
        if (!rule.tune.empty()) {
            // A rule names its tune without an extension, and the build has to have made both
            // files for it.
            EXPECT_TRUE(exists(BuildInfo::BuildFolder() / "music" / (rule.tune + ".mid")));
            EXPECT_TRUE(exists(BuildInfo::BuildFolder() / "music" / (rule.tune + ".voices")));
        }
        if (!rule.recipe) continue;

        SynthVoice voice(rule.recipe, {.gain = rule.gain}, 1);
        float peak = 0;
        // Stops at the first block that is loud enough, so the full 10 seconds are rendered only
        // for a voice that stays too quiet and does not end.
        for (float time = 0; time < 10 && peak < 0.02f && !voice.IsOver(); time += BlockSeconds) {
            // Cleared for each round, since the voice adds to what the block holds.
            SampleBlock block{};
            voice.AddTo(block);
            peak = std::max(peak, std::ranges::max(block));
        }
        EXPECT_GE(peak, 0.02f);
    }
}

TEST(SoundDevice, WithoutOneTheGameRunsSilent) {
    // No driver has this name, so opening fails; the calls after it have no device to play to and
    // must simply return.
    setenv("SDL_AUDIODRIVER", "absent", 1);
    EXPECT_FALSE(Audio::OpenDevice());
    Audio::Post("MUS_Menu_Start");
    SoundSystem::Get().Update();
    Audio::StopAll();
}

/// What a device that writes to a file has written, in seconds of its samples, once it has written that much.
std::vector<float> HeardByDisk(const std::filesystem::path& file, float seconds) {
    const auto bytes = static_cast<uintmax_t>(seconds * SampleRate * 2 * sizeof(float));
    // Polls for about 10 seconds at most, 200 times 50 ms. The file's existence is tested first,
    // as file_size throws for a missing one. If the wait runs out, the samples not read stay 0 and
    // count as silence.
    for (int wait = 0; wait < 200 && (!exists(file) || file_size(file) < bytes); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::vector<float> samples(bytes / sizeof(float));
    std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(samples.data()), bytes);
    return samples;
}

TEST(SoundDevice, LoadsAndPlaysTheTitleTune) {
    const TemporaryFolder folder;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    // Both variables have to be set before the device is opened, or SDL would not write to this
    // file.
    setenv("SDL_DISKAUDIOFILE", (folder.Path() / "heard").c_str(), 1);
    // With Maybe the message is not required; the count below demands that it did not come, once
    // the device is closed.
    ExpectedLog failure("cannot be played", ExpectedLog::Need::Maybe);
    ASSERT_TRUE(Audio::OpenDevice());
    Audio::Post("MUS_Menu_Start");
    SoundSystem::Get().Update();
    const std::vector<float> heard = HeardByDisk(folder.Path() / "heard", 2);
    Audio::StopAll();
    Audio::CloseDevice();
    // Back to SDL's driver that plays nowhere, for whatever opens a device next.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(failure.Count(), 0);
    // The tune comes from its loader within a fraction of a second, and then sounds on.
    EXPECT_GE(Peak({heard.begin() + heard.size() / 2, heard.end()}), 0.05f);
}

// SDL_mixer makes each tune's synthesiser through the program's own function of the library's name.
TEST(SoundDevice, TheNextSynthesiserHasTheVoicesAskedForAndThoseAfterItTheUsual) {
    auto find = [](const char* function) { return LazyLibrary::Find("libfluidsynth.so.3", function); };
    // The header gives the functions' types, while their addresses come from the library as the
    // test runs. Only new_fluid_synth is called by its plain name, as that call is the one under
    // test.
    const auto newSettings = reinterpret_cast<decltype(&new_fluid_settings)>(find("new_fluid_settings"));
    const auto voicesOf = reinterpret_cast<decltype(&fluid_synth_get_polyphony)>(find("fluid_synth_get_polyphony"));
    const auto deleteSynth = reinterpret_cast<decltype(&delete_fluid_synth)>(find("delete_fluid_synth"));
    const auto deleteSettings = reinterpret_cast<decltype(&delete_fluid_settings)>(find("delete_fluid_settings"));
    auto voicesOfNext = [&] {
        fluid_settings_t* settings = newSettings();
        fluid_synth_t* synth = new_fluid_synth(settings);
        const int voices = synth ? voicesOf(synth) : 0;
        // The synthesiser works with the settings it was made from, so it has to go before them.
        if (synth) deleteSynth(synth);
        deleteSettings(settings);
        return voices;
    };
    SynthesiserVoices::ForNext(23);
    EXPECT_EQ(voicesOfNext(), 23);
    EXPECT_EQ(voicesOfNext(), SynthesiserVoices::Usual);
}

// The window's first picture comes before the device opens, and a level may start a loop in its first frame.
TEST(SoundDevice, ALoopStartedBeforeItOpensSoundsOnceItHas) {
    const TemporaryFolder folder;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder.Path() / "heard").c_str(), 1);
    // Posted while no device is open and not posted again, so what is heard later comes from this
    // call.
    Audio::Post("SFX_Char_Jetpack_Start");
    ASSERT_TRUE(Audio::OpenDevice());
    const std::vector<float> heard = HeardByDisk(folder.Path() / "heard", 1);
    Audio::StopAll();
    Audio::CloseDevice();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Judged by the second half of the recording, by when the loop must be sounding steadily.
    EXPECT_GE(Peak({heard.begin() + heard.size() / 2, heard.end()}), 0.02f);
}

}  // namespace
}  // namespace brambleton
