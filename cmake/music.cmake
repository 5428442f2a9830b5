# Tunes are written in ABC under assets/music/ and played from music/ in the build folder, as MIDI.
find_program(ABC2MIDI abc2midi REQUIRED)

set(tune_folder "${PROJECT_SOURCE_DIR}/assets/music")
file(GLOB tunes CONFIGURE_DEPENDS RELATIVE "${tune_folder}" "${tune_folder}/*.abc")
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/music")

# How many voices each tune sounds at once, counted by playing it through the synthesiser: the game makes a tune's
# synthesiser with that many and some to spare (engine/audio/synthesiser_voices.h).
pkg_check_modules(Fluidsynth REQUIRED IMPORTED_TARGET fluidsynth)
add_executable(brambleton-tune-voices tools/tune_voices/tune_voices.cpp)
target_link_libraries(brambleton-tune-voices PRIVATE PkgConfig::Fluidsynth)
set(sound_font /usr/share/sounds/sf2/TimGM6mb.sf2)

set(midi_files)
set(voice_files)
foreach(tune IN LISTS tunes)
    cmake_path(GET tune STEM name)
    set(midi "${PROJECT_BINARY_DIR}/music/${name}.mid")
    add_custom_command(OUTPUT "${midi}"
        COMMAND "${CMAKE_COMMAND}" "-DABC2MIDI=${ABC2MIDI}" "-DTUNE=${tune_folder}/${tune}" "-DMIDI=${midi}"
                -P "${CMAKE_CURRENT_LIST_DIR}/compile_tune.cmake"
        DEPENDS "${tune_folder}/${tune}" "${CMAKE_CURRENT_LIST_DIR}/compile_tune.cmake"
        COMMENT "Compiling the tune ${name}"
        VERBATIM)
    set(voices "${PROJECT_BINARY_DIR}/music/${name}.voices")
    # The synthesiser's libraries keep some of what they make until the end, which a sanitized build reports as leaks.
    add_custom_command(OUTPUT "${voices}"
        COMMAND "${CMAKE_COMMAND}" -E env ASAN_OPTIONS=detect_leaks=0
                "$<TARGET_FILE:brambleton-tune-voices>" "${midi}" "${sound_font}" "${voices}"
        DEPENDS "${midi}" brambleton-tune-voices
        COMMENT "Counting the voices of the tune ${name}"
        VERBATIM)
    list(APPEND midi_files "${midi}")
    list(APPEND voice_files "${voices}")
endforeach()

add_custom_target(brambleton-music DEPENDS ${midi_files})
add_dependencies(brambleton-engine brambleton-music)
# Counting takes a few seconds a tune, so the code does not wait for it; the program does.
add_custom_target(brambleton-tune-voices-counted DEPENDS ${voice_files})
