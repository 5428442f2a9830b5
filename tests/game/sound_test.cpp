#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <map>
#include <numeric>
#include <set>

#include "engine/audio/audio.h"
#include "engine/audio/sound_recorder.h"
#include "engine/audio/synth/mixer.h"
#include "engine/render/images/picture.h"
#include "engine/scene/frame/frame.h"
#include "engine/scene/frame/time.h"
#include "engine/system/os/build_info.h"
#include "game/core/levels/level_table.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/net/lobby_manager.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/placeable.h"
#include "game/saves/profile/save_file_data.h"
#include "support/match_test.h"

// Every sound the game can ask for, and what a whole match sounds like.

namespace brambleton {
namespace {

namespace fs = std::filesystem;

using testing::IsEmpty;

/// Where each name was found, for the message of a failure.
using Names = std::map<std::string, std::string>;

std::string Read(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

std::vector<fs::path> FilesUnder(const fs::path& folder, std::initializer_list<std::string_view> extensions) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() &&
            std::ranges::find(extensions, entry.path().extension().string()) != extensions.end()) {
            files.push_back(entry.path());
        }
    }
    return files;
}

bool Has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool IsWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

/// A whole event name, as the tables write them: words joined by underscores, ending in a word.
bool LooksLikeEvent(std::string_view text) {
    return text.size() > 2 && std::isupper(static_cast<unsigned char>(text[0])) && Has(text, "_") &&
           !text.ends_with('_') && std::ranges::all_of(text, IsWordCharacter);
}

/// The string literals of a source file, with the line each stands on and what follows it.
struct Literal {
    std::string_view text, line, after;
};

std::vector<Literal> LiteralsOf(std::string_view source) {
    std::vector<Literal> literals;
    for (size_t open = source.find('"'); open != std::string_view::npos; open = source.find('"', open + 1)) {
        if (open > 0 && source[open - 1] == '\'') continue;  // '"'
        const size_t close = source.find('"', open + 1);
        if (close == std::string_view::npos) break;
        const size_t lineStart = source.rfind('\n', open) + 1;
        const size_t lineEnd = std::min(source.find('\n', close), source.size());
        const size_t next = source.find_first_not_of(" \t\n", close + 1);
        literals.push_back({source.substr(open + 1, close - open - 1), source.substr(lineStart, lineEnd - lineStart),
                            next == std::string_view::npos ? "" : source.substr(next, 1)});
        open = close;
    }
    return literals;
}

bool StartsWithAny(std::string_view text, std::initializer_list<std::string_view> prefixes) {
    return std::ranges::any_of(prefixes, [&](std::string_view prefix) { return text.starts_with(prefix); });
}

/// What the code can post by name: the literals given to `Audio::Post` and those that look like the names of effects,
/// music and interface sounds wherever they stand, such as in tables of them. A literal that is joined to more text
/// only begins a name, and the composed families are gathered apart.
struct CodeSounds {
    Names events;
    std::set<std::string> animalSuffixes;       ///< After "SFX_<animal>", with or without a ghost's or zombie's word.
    std::set<std::string> plainAnimalSuffixes;  ///< After "SFX_<animal>" alone.
};

CodeSounds GatherFromCode() {
    CodeSounds found;
    for (const fs::path& file : FilesUnder(BuildInfo::SourceFolder() / "src", {".cpp", ".h"})) {
        const std::string source = Read(file);
        const std::string where = fs::relative(file, BuildInfo::SourceFolder()).string();
        for (const Literal& literal : LiteralsOf(source)) {
            const bool posted = Has(literal.line, "Audio::Post(");
            if (literal.text.starts_with("SFX_{}") && LooksLikeEvent("S" + std::string(literal.text.substr(6)))) {
                found.plainAnimalSuffixes.emplace(literal.text.substr(6));
            } else if (literal.text.starts_with('_') && LooksLikeEvent(literal.text.substr(1)) &&
                       (Has(literal.line, "audioEvent(") || Has(literal.line, "Sounds[]"))) {
                found.animalSuffixes.emplace(literal.text);
            } else if (LooksLikeEvent(literal.text) && literal.after != "+" &&
                       (posted || StartsWithAny(literal.text, {"SFX_", "UI_", "MUS_"}))) {
                found.events.emplace(literal.text, where);
            }
        }
    }
    // Parameters, not events.
    found.events.erase(std::string(Audio::MusicVolume));
    found.events.erase(std::string(Audio::EffectsVolume));
    return found;
}

/// The sound fields of templates and scenes: any attribute whose name speaks of sound and whose value is a name.
Names GatherFromContent() {
    Names events;
    const fs::path assets = BuildInfo::SourceFolder() / "assets";
    for (const fs::path& file : FilesUnder(assets, {".xml"})) {
        const fs::path folder = fs::relative(file, assets).begin()->string();
        if (folder == "sound" || folder == "text") continue;
        const std::string text = Read(file);
        for (size_t equals = text.find("=\""); equals != std::string::npos; equals = text.find("=\"", equals + 2)) {
            size_t nameStart = equals;
            while (nameStart > 0 && IsWordCharacter(text[nameStart - 1])) --nameStart;
            const std::string_view attribute = std::string_view(text).substr(nameStart, equals - nameStart);
            const size_t close = text.find('"', equals + 2);
            const std::string value = text.substr(equals + 2, close - equals - 2);
            std::string lowered(attribute);
            std::ranges::transform(lowered, lowered.begin(), [](char c) { return std::tolower(c); });
            const bool aboutSound = Has(lowered, "sound") || Has(lowered, "sfx") || Has(lowered, "audio");
            if (aboutSound && LooksLikeEvent(value)) events.emplace(value, fs::relative(file, assets).string());
        }
    }
    return events;
}

bool HasScene(std::string_view scene) {
    return fs::exists(BuildInfo::SourceFolder() / "assets" / "scenes" / (std::string(scene) + ".xml"));
}

class SoundTest : public MatchTest {
protected:
    ~SoundTest() override {
        GameSettings::GetInstance() = kept;
        Audio::SetParameter(Audio::EffectsVolume, 100);
        Audio::SetParameter(Audio::MusicVolume, 100);
        Audio::StopAll();
    }

    GameSettings& rules = GameSettings::GetInstance();
    const GameSettings kept = GameSettings::GetInstance();
};

TEST_F(SoundTest, EverySoundTheCodeAndContentCanAskForIsInATable) {
    CodeSounds code = GatherFromCode();
    Names names = GatherFromContent();

    // The levels still to be made have their names in the table already; those that exist must sound.
    for (const LevelEntry& level : BuiltInLevels()) {
        for (std::string_view event : {level.musicEvent, level.ambienceEvent}) {
            if (HasScene(level.scene)) {
                names.emplace(event, fmt::format("level {}", level.scene));
            } else {
                code.events.erase(std::string(event));
            }
        }
    }
    names.insert(code.events.begin(), code.events.end());

    const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
    for (int index = 0; index < catalogue.AllBlockListLength(); ++index) {
        const Placeable& piece = *catalogue.GetPlaceableByIndex(index);
        for (std::string_view action : {"ScrollOn", "Select", "Drop"}) {
            names.emplace(fmt::format("UI_Inventory_{}_{}", action, piece.SFXEventName), "piece " + piece.Name);
        }
    }

    // The placement clock counts its last seconds aloud, down to nought.
    for (int second = 0; second <= 5; ++second) names.emplace(fmt::format("UI_Placement_Countdown_0{}", second), "hud");

    // Each animal, plain and in its skin, says each of its words.
    StartMatch(GameMode::FREEPLAY);
    Character& character = CharacterOf(1);
    std::vector<int>& outfits = PlayerOf(1).characterOutfitsList;
    outfits.resize(std::max<size_t>(outfits.size(), 4), -1);
    std::set<std::string> stems;
    for (int animal = 1; animal < AnimalSlotCount; ++animal) {
        character.CharacterSprite = static_cast<Animals>(animal);
        for (int skin : {-1, 0}) {
            outfits[3] = skin;
            stems.emplace(character.CharacterSFXNameNoCustom());
        }
    }
    outfits[3] = -1;
    stems.emplace("HoverboardSnake");  // The snake on the board that one of its outfits gives it.
    EXPECT_GT(stems.size(), static_cast<size_t>(AnimalSlotCount - 1)) << "a skin of its own voice";
    ASSERT_FALSE(code.animalSuffixes.empty());
    for (const std::string& stem : stems) {
        for (const std::string& suffix : code.animalSuffixes) {
            for (std::string_view state : {"", "_Ghost", "_Zombie"}) {
                names.emplace(fmt::format("SFX_{}{}{}", stem, state, suffix), "animal");
            }
        }
        for (const std::string& suffix : code.plainAnimalSuffixes) {
            names.emplace(fmt::format("SFX_{}{}", stem, suffix), "animal");
        }
    }

    EXPECT_GT(names.size(), 800u) << "the gathering missed most names";
    std::vector<std::string> unknown;
    for (const auto& [name, where] : names) {
        if (!Audio::IsKnown(name)) unknown.push_back(name + " (" + where + ")");
    }
    EXPECT_THAT(unknown, IsEmpty());
}

TEST_F(SoundTest, EachModeHasItsTreehouseTuneAndEachLevelItsOwn) {
    // The events that the match posts on its way back, by mode.
    const std::pair<GameMode, std::string_view> modes[] = {{GameMode::FREEPLAY, "Lobby_Freeplay"},
                                                           {GameMode::CREATIVE, "Lobby_Normal"},
                                                           {GameMode::PARTY, "Lobby_PartyMode"},
                                                           {GameMode::CHALLENGE, "Lobby_Challenge"}};
    std::set<std::string> tunes;
    // The switch is the game's for the run, and stays where the last treehouse or title put it, so it is set here
    // as the title sets it.
    Audio::SetSwitch("Menus", "Main_Menu");
    Audio::Post("MUS_Menu_Start");
    EXPECT_EQ(Audio::CurrentTune(), "title");
    for (const auto& [mode, event] : modes) {
        Audio::Post(event);
        tunes.insert(Audio::CurrentTune());
    }
    EXPECT_EQ(tunes.size(), std::size(modes));
    EXPECT_FALSE(tunes.contains("title"));

    for (const LevelEntry& level : BuiltInLevels()) {
        if (!HasScene(level.scene)) continue;
        SCOPED_TRACE(level.scene);
        Audio::Post(level.musicEvent);
        EXPECT_FALSE(Audio::CurrentTune().empty());
        Audio::Post(level.ambienceEvent);
        EXPECT_THAT(Audio::RunningLoops(), testing::ElementsAre(level.ambienceEvent));
    }
}

// ---- A match, recorded

/// What each frame of a recording was: the samples it added, and whether a run was on.
struct Take {
    std::vector<float> samples;
    std::vector<bool> running;  ///< By sample.
};

SoundRecorder* rolling = nullptr;
Take* take = nullptr;

/// Keeps the tape running with the game's clock, once a test has set `rolling`.
void RecordFrame() {
    if (!rolling) return;
    const std::vector<float> samples = rolling->Record(Time::UnscaledDelta());
    const Ref<GameControl> match = GameControl::Current();
    const bool run = match && match->Phase() == GamePhase::PLAY;
    take->samples.insert(take->samples.end(), samples.begin(), samples.end());
    take->running.insert(take->running.end(), samples.size(), run);
}

FRAME_TASK(Sound, RecordFrame);

constexpr int WindowSamples = SampleRate / 20;  // 50 milliseconds.
constexpr float SilenceDb = -60;

float Decibels(double meanSquare) {
    return meanSquare > 0 ? static_cast<float>(10 * std::log10(meanSquare)) : -200;
}

struct Analysis {
    float peak = 0;
    float loudnessDb = -200;      ///< Of the whole take, as a mean power.
    float runLoudnessDb = -200;   ///< While runs were on.
    float longestRunSilence = 0;  ///< Seconds.
    int silentSpans = 0;          ///< Of half a second or more, while runs were on.
};

Analysis Analyse(const Take& take) {
    Analysis result;
    double all = 0, run = 0;
    int runSamples = 0, silentWindows = 0;
    for (size_t start = 0; start + WindowSamples <= take.samples.size(); start += WindowSamples) {
        double sum = 0;
        for (int i = 0; i < WindowSamples; ++i) {
            const float sample = take.samples[start + i];
            result.peak = std::max(result.peak, std::abs(sample));
            sum += sample * sample;
        }
        all += sum;
        const bool running = take.running[start] && take.running[start + WindowSamples - 1];
        if (!running) {
            silentWindows = 0;
            continue;
        }
        run += sum;
        runSamples += WindowSamples;
        if (Decibels(sum / WindowSamples) < SilenceDb) {
            ++silentWindows;
            if (silentWindows == 10) ++result.silentSpans;
        } else {
            silentWindows = 0;
        }
        result.longestRunSilence =
            std::max(result.longestRunSilence, static_cast<float>(silentWindows * WindowSamples) / SampleRate);
    }
    result.loudnessDb = Decibels(all / std::max<size_t>(take.samples.size(), 1));
    result.runLoudnessDb = Decibels(run / std::max(runSamples, 1));
    return result;
}

/// The waveform, with the runs shaded, at one column for every tenth of a second.
void Plot(const Take& take, const fs::path& file) {
    constexpr int Height = 240, ColumnSamples = SampleRate / 10;
    const int width = std::max(1, Count(take.samples) / ColumnSamples);
    Picture picture({width, Height}, Color{1, 1, 1, 1});
    const auto row = [](float level) { return std::clamp(RoundToInt((1 - level) * (Height - 1) / 2), 0, Height - 1); };
    for (int column = 0; column < width; ++column) {
        float low = 0, high = 0;
        const size_t first = static_cast<size_t>(column) * ColumnSamples;
        for (size_t i = first; i < first + ColumnSamples; ++i) {
            low = std::min(low, take.samples[i]);
            high = std::max(high, take.samples[i]);
        }
        const Picture::Pixel shade =
            Picture::Pixel::From(take.running[first] ? Color{0.88f, 0.95f, 0.88f, 1} : Color{1, 1, 1, 1});
        for (int y = 0; y < Height; ++y) picture.At(column, y) = shade;
        for (float level : {1.0f, -1.0f}) picture.At(column, row(level)) = Picture::Pixel::From({0.8f, 0.1f, 0.1f, 1});
        for (float level : {Mixer::Ceiling, -Mixer::Ceiling}) {
            picture.At(column, row(level)) = Picture::Pixel::From({0.9f, 0.6f, 0.2f, 1});
        }
        for (int y = row(high); y <= row(low); ++y) picture.At(column, y) = Picture::Pixel::From({0.1f, 0.2f, 0.5f, 1});
    }
    picture.SavePng(file);
}

class RecordedMatchTest : public SoundTest {
protected:
    RecordedMatchTest() {
        rules.UsePlaceTimer = true;
        rules.PlaceTime = 3;
        rules.RunTimerLimit = 0;
        rules.SetGameLimitType(GameLimitType::ROUNDS);
        rules.SetMaxRounds(2);
    }
    ~RecordedMatchTest() override { Stop(); }

    void Roll() {
        take = &tape;
        rolling = &recorder;
    }
    static void Stop() {
        rolling = nullptr;
        take = nullptr;
    }

    /// Runs right, jumping where it is held up, until the player arrives or falls, for at most half a minute.
    void Dash(int number) {
        VirtualPad& pad = PadOf(number);
        pad.Tilt({1, 0});
        float lastX = CharacterOf(number).GetObject().Position().x;
        int stuck = 0, jumping = 0;
        (void)WaitUntil(
            [&] {
                const Character& character = CharacterOf(number);
                if (character.succeeding || character.Success() || character.Dying() || character.Dead()) return true;
                const float x = character.GetObject().Position().x;
                stuck = x - lastX < 0.01f ? stuck + 1 : 0;
                lastX = x;
                if (stuck > 5 && jumping == 0) jumping = 25;
                jumping > 0 && --jumping > 0 ? pad.Hold(AcceptButton) : pad.Release(AcceptButton);
                return false;
            },
            30);
        pad.Tilt({0, 0});
        pad.Release(AcceptButton);
    }

    /// Two rounds of party on the farm: the first player dashes for the goal, the second gives up, and then all go
    /// home.
    void PlayAMatch() {
        Gather(2);
        // As the treehouse does when its door takes everyone to the level: from something that stays behind.
        const Ref<Object> door = Object::Create("Door");
        Audio::Post(GameState::GetLevelMusString(LevelName::FARM), door);
        Audio::Post(GameState::GetLevelAmbienceString(LevelName::FARM), door);
        Launch(GameMode::PARTY, "Farm");
        ASSERT_FALSE(door) << "the door should have stayed in the scene that it left";
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
            ASSERT_TRUE(WaitUntil([] { return !CharacterOf(1).Waiting && !CharacterOf(2).Waiting; }, 20));
            RunSeconds(0.5);
            Dash(1);
            HoldUntil(2, BackButton, [] { return CharacterOf(2).Dying() || CharacterOf(2).Dead(); });
            PadOf(2).Release(BackButton);
            ASSERT_TRUE(WaitUntil([] { return Match().Phase() != GamePhase::PLAY; }, 30));
        }
        ASSERT_TRUE(WaitForPhase(GamePhase::END, 60));
        RunSeconds(3);
        Match().EndGame();
        ASSERT_TRUE(WaitUntil([] { return Scene::Name() == LobbyManager::TreehouseScene; }, 30));
        RunSeconds(2);
    }

    SoundRecorder recorder;
    Take tape;
};

TEST_F(RecordedMatchTest, APartyMatchNeverClipsNeverFallsSilentWhileRunningAndLeavesNothingPlaying) {
    Roll();
    ASSERT_NO_FATAL_FAILURE(PlayAMatch());
    Stop();
    ASSERT_GT(tape.samples.size(), static_cast<size_t>(SampleRate * 10));

    const fs::path folder = BuildInfo::BuildFolder() / "sound";
    recorder.SaveWav(folder / "party_match.wav");
    Plot(tape, folder / "party_match.png");
    const Analysis analysis = Analyse(tape);
    fmt::print(
        "party match: {:.1f} s, peak {:.3f}, loudness {:.1f} dBFS, {:.1f} dBFS while running, longest silence "
        "while running {:.2f} s, {} silent spans of half a second or more\n",
        static_cast<float>(tape.samples.size()) / SampleRate, analysis.peak, analysis.loudnessDb,
        analysis.runLoudnessDb, analysis.longestRunSilence, analysis.silentSpans);

    EXPECT_LT(analysis.peak, 1.0f);
    EXPECT_LE(analysis.peak, Mixer::Ceiling + 1e-4f);
    EXPECT_GT(analysis.peak, 0.05f) << "the match is hardly heard";
    EXPECT_LT(analysis.longestRunSilence, 2.0f);

    // Back home nothing of the level or its pieces goes on, and the treehouse plays its own tune.
    EXPECT_THAT(Audio::RunningLoops(), IsEmpty());
    EXPECT_EQ(Audio::CurrentTune(), "treehouse_party");
}

double MeanSquare(const std::vector<float>& samples) {
    return std::transform_reduce(samples.begin(), samples.end(), 0.0, std::plus<>(),
                                 [](float sample) { return sample * sample; }) /
           std::max(Count(samples), 1);
}

TEST_F(RecordedMatchTest, BothVolumeSettingsChangeWhatIsHeard) {
    StartMatch(GameMode::PARTY, 2, "Farm");
    Audio::Post(GameState::GetLevelMusString(LevelName::FARM));
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    ASSERT_TRUE(WaitUntil([] { return !CharacterOf(1).Waiting && !CharacterOf(2).Waiting; }, 20));
    RunSeconds(3);  // Until the calls of the start have died away and the characters stand.
    Audio::StopAll();
    Audio::Post(GameState::GetLevelMusString(LevelName::FARM));
    // A bell over the music, at each setting, once the mix has settled to it. The recorder lays a steady tone in for
    // the tune, so the music and the effects are told apart by hearing each alone.
    const auto loudnessAt = [&](float music, float effects) {
        SaveFileData::ApplySoundVolumes(music, effects);
        Roll();
        recorder.SetMusicStandIn(1);
        RunSeconds(1);  // The mix moves to a new gain smoothly.
        tape = {};
        RunSeconds(0.5);
        const float musicAlone = Decibels(MeanSquare(tape.samples));
        recorder.SetMusicStandIn(0);
        tape = {};
        Audio::Post("UI_Countdown_Go");
        RunSeconds(0.5);
        Stop();
        return std::pair(musicAlone, Decibels(MeanSquare(tape.samples)));
    };
    const auto [musicFull, effectsFull] = loudnessAt(1, 1);
    const auto [musicHalf, effectsHalf] = loudnessAt(0.5f, 0.5f);
    const auto [musicNone, effectsNone] = loudnessAt(0, 0);
    fmt::print(
        "music at 100%: {:.1f} dBFS, at 50%: {:.1f}, at 0: {:.1f}; a bell with effects at 100%: {:.1f} dBFS, "
        "at 50%: {:.1f}, at 0: {:.1f}\n",
        musicFull, musicHalf, musicNone, effectsFull, effectsHalf, effectsNone);
    // Halfway along a slider sounds about half as loud.
    EXPECT_NEAR(musicHalf, musicFull - 9.6f, 1.5f);
    EXPECT_NEAR(effectsHalf, effectsFull - 9.6f, 1.5f);
    EXPECT_LT(musicNone, -100);
    EXPECT_LT(effectsNone, -100);
}

}  // namespace
}  // namespace brambleton
