# Tunes are written in ABC under assets/music/ and played from music/ in the build folder, as MIDI.
find_program(ABC2MIDI abc2midi REQUIRED)

set(tune_folder "${PROJECT_SOURCE_DIR}/assets/music")
file(GLOB tunes CONFIGURE_DEPENDS RELATIVE "${tune_folder}" "${tune_folder}/*.abc")
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/music")

set(midi_files)
foreach(tune IN LISTS tunes)
    cmake_path(GET tune STEM name)
    set(midi "${PROJECT_BINARY_DIR}/music/${name}.mid")
    add_custom_command(OUTPUT "${midi}"
        COMMAND "${CMAKE_COMMAND}" "-DABC2MIDI=${ABC2MIDI}" "-DTUNE=${tune_folder}/${tune}" "-DMIDI=${midi}"
                -P "${CMAKE_CURRENT_LIST_DIR}/compile_tune.cmake"
        DEPENDS "${tune_folder}/${tune}" "${CMAKE_CURRENT_LIST_DIR}/compile_tune.cmake"
        COMMENT "Compiling the tune ${name}"
        VERBATIM)
    list(APPEND midi_files "${midi}")
endforeach()

add_custom_target(brambleton-music DEPENDS ${midi_files})
add_dependencies(brambleton-engine brambleton-music)
