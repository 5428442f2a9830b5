# `cmake --install` lays out the game and the server in the standard places, and `cpack` makes a Debian package of
# each: brambleton (the game, its assets, a menu entry and an icon) and brambleton-server (with a systemd unit).
include(GNUInstallDirs)

set(data_folder "${CMAKE_INSTALL_DATADIR}/brambleton")
# The installed game finds its data from its own place, so that the tree can be installed under any prefix.
file(RELATIVE_PATH installed_data "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/brambleton")
set_property(SOURCE src/engine/system/os/build_info.cpp TARGET_DIRECTORY brambleton-engine APPEND PROPERTY
    COMPILE_DEFINITIONS "INSTALLED_DATA=\"${installed_data}\"")

# The icon is the portrait of the game's own vuzurez on the sky, drawn by the preview tool.
set(icon "${PROJECT_BINARY_DIR}/dist/brambleton.png")
add_custom_command(OUTPUT "${icon}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/dist"
    COMMAND "$<TARGET_FILE:brambleton-preview>" animals/vuzurez@portrait "${icon}" --size 256x256 --scale 256
            --background "#a8dcf0"
    DEPENDS brambleton-preview "${PROJECT_SOURCE_DIR}/assets/art/animals/vuzurez.svg"
    COMMENT "Drawing the game's icon"
    VERBATIM)
add_custom_target(brambleton-icon ALL DEPENDS "${icon}")
# The tests install the game as a package lays it out.
add_dependencies(brambleton-tests brambleton-icon)

install(TARGETS brambleton RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT game)
install(DIRECTORY assets/ DESTINATION "${data_folder}/assets" COMPONENT game)
# Each tune goes with the count of the voices that it sounds at once, which sizes its synthesiser.
install(DIRECTORY "${PROJECT_BINARY_DIR}/music/" DESTINATION "${data_folder}/music" COMPONENT game
    FILES_MATCHING PATTERN "*.mid" PATTERN "*.voices")
install(FILES dist/game/brambleton.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT game)
install(FILES "${icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps" COMPONENT game)

install(TARGETS brambleton-server RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT server)
# The unit names the program by the prefix of the install itself, which for a package is not the configured one.
install(CODE "
    set(unit_folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/system\")
    set(BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    configure_file(\"${PROJECT_SOURCE_DIR}/dist/server/brambleton-server.service.in\"
        \"\${unit_folder}/brambleton-server.service\" @ONLY)
    message(STATUS \"Installing: \${unit_folder}/brambleton-server.service\")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${unit_folder}/brambleton-server.service\")"
    COMPONENT server)

# The game's packages beyond the libraries that it links: those that packages.txt lists as needed while it runs.
file(STRINGS packages.txt package_lines)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packages.txt)
list(FIND package_lines "# Needed while the game runs" run_time_start)
if(run_time_start EQUAL -1)
    message(FATAL_ERROR "packages.txt has no line \"# Needed while the game runs\"")
endif()
list(SUBLIST package_lines ${run_time_start} -1 run_time_lines)
list(FILTER run_time_lines EXCLUDE REGEX "^#|^$")
list(JOIN run_time_lines ", " game_run_time_packages)

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_PACKAGE_NAME brambleton)
set(CPACK_PACKAGE_VENDOR "Brambleton")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Brambleton developers <developers@brambleton.invalid>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME brambleton)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "${game_run_time_packages}")
# The first line is the synopsis; the packager indents the others.
set(CPACK_DEBIAN_GAME_DESCRIPTION "Party platform game for one to four players
Everyone takes a piece from the party box and adds it to the level, then
everyone races to the goal. Points go to whoever gets through while someone
else does not. Up to four play on one machine, or online.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME brambleton-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS adduser)
set(CPACK_DEBIAN_SERVER_DESCRIPTION "Servers for Brambleton's online play
The back end (sign-in, shared levels, challenge records, lobbies and
moderation), the region service and the relay, run by one systemd unit on
SQLite, or on PostgreSQL when given a connection string.")
# They make the server's user and data folder, and start and stop the service with the package.
set(server_scripts postinst prerm postrm)
list(TRANSFORM server_scripts PREPEND "${PROJECT_SOURCE_DIR}/dist/server/")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA ${server_scripts})
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
