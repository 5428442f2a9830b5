find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(Packages REQUIRED IMPORTED_TARGET
    sdl2 SDL2_image SDL2_ttf SDL2_mixer glesv2 box2d libenet pugixml liblzma libcrypto spdlog fmt imgui)

add_library(libraries INTERFACE)
target_link_libraries(libraries INTERFACE PkgConfig::Packages Threads::Threads)
# A vector that nobody sets is zero, as game state expects.
target_compile_definitions(libraries INTERFACE GLM_FORCE_CTOR_INIT)
