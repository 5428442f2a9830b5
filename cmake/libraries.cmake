find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(Packages REQUIRED IMPORTED_TARGET
    sdl2 SDL2_image SDL2_ttf SDL2_mixer glesv2 box2d libenet pugixml liblzma libcrypto libssl spdlog fmt imgui)
pkg_check_modules(Protobuf REQUIRED IMPORTED_TARGET protobuf)

add_library(libraries INTERFACE)
# The program compiles against these three but does not link them: each is opened at its first call
# (engine/system/os/lazy_library.h), so that the start, and the graphics driver that it loads, do not pay for them and the
# libraries that they bring. SDL_mixer opens with the sound device, SDL_ttf and SDL_image once the window is open.
get_target_property(linked PkgConfig::Packages INTERFACE_LINK_LIBRARIES)
list(FILTER linked EXCLUDE REGEX "/libSDL2_(image|ttf|mixer)\\.so$")
set_target_properties(PkgConfig::Packages PROPERTIES INTERFACE_LINK_LIBRARIES "${linked}")
target_link_libraries(libraries INTERFACE PkgConfig::Packages Threads::Threads ${CMAKE_DL_LIBS})
# The tunes' synthesiser is made through the program's own function of that name (synthesiser_voices.cpp), which
# SDL_mixer reaches only if the program exports it.
target_link_options(libraries INTERFACE LINKER:--export-dynamic-symbol=new_fluid_synth)
# libcurl's headers, not the library: the HTTP client loads it at its first request (curl_library.cpp), so that the
# start and the graphics driver that it loads do not pay for it and the thirty-odd libraries that it brings.
pkg_check_modules(Curl REQUIRED libcurl)
target_include_directories(libraries INTERFACE ${Curl_INCLUDE_DIRS})
# A vector that nobody sets is zero, as game state expects.
target_compile_definitions(libraries INTERFACE GLM_FORCE_CTOR_INIT)

# Our back end links only these: no window, sound or game code.
pkg_check_modules(ServerPackages REQUIRED IMPORTED_TARGET cpp-httplib libpq libcrypto spdlog fmt)
find_library(SOCI_CORE soci_core REQUIRED)
find_library(SOCI_SQLITE soci_sqlite3 REQUIRED)
find_library(SOCI_POSTGRESQL soci_postgresql REQUIRED)
add_library(server-libraries INTERFACE)
target_link_libraries(server-libraries INTERFACE PkgConfig::ServerPackages Threads::Threads ${SOCI_CORE} ${SOCI_SQLITE}
    ${SOCI_POSTGRESQL})
