# Turns the map of cmake/layers.cmake into one object library a layer, brambleton-<layer>. A layer's include path is a
# folder of links under the build folder that shows only its own source folders; it links the layer below it, whose
# path comes along, and so on down. A header of a higher layer is not there to be found, so an include that goes up a
# layer does not compile. The last layer holds the programs, which see everything.

list(GET BRAMBLETON_LAYERS -1 BRAMBLETON_PROGRAM_LAYER)
set(BRAMBLETON_LIBRARY_LAYERS ${BRAMBLETON_LAYERS})
list(REMOVE_ITEM BRAMBLETON_LIBRARY_LAYERS ${BRAMBLETON_PROGRAM_LAYER})

set(layer_below "")
foreach(layer IN LISTS BRAMBLETON_LIBRARY_LAYERS)
    set(view "${PROJECT_BINARY_DIR}/layers/${layer}")
    file(REMOVE_RECURSE "${view}")
    set(sources "")
    foreach(folder IN LISTS BRAMBLETON_LAYER_${layer})
        if(NOT EXISTS "${PROJECT_SOURCE_DIR}/src/${folder}")
            continue()
        endif()
        get_filename_component(parent "${view}/${folder}" DIRECTORY)
        file(MAKE_DIRECTORY "${parent}")
        file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${view}/${folder}" SYMBOLIC)
        glob_sources(folder_sources src/${folder})
        list(APPEND sources ${folder_sources})
    endforeach()

    set(target brambleton-${layer})
    add_library(${target} OBJECT ${sources})
    target_include_directories(${target} PUBLIC "${view}")
    if(layer_below)
        target_link_libraries(${target} PUBLIC brambleton-${layer_below})
        target_precompile_headers(${target} REUSE_FROM brambleton-${layer_below})
    else()
        target_link_libraries(${target} PUBLIC libraries)
        target_precompile_headers(${target} PRIVATE ${PRECOMPILED_HEADERS})
    endif()
    set(layer_below ${layer})
endforeach()

# Links every layer's objects into a program. An object library's objects reach only the targets that link it directly,
# so each one is named here.
function(link_all_layers target)
    target_include_directories(${target} PRIVATE src)
    foreach(layer IN LISTS BRAMBLETON_LIBRARY_LAYERS)
        target_link_libraries(${target} PRIVATE brambleton-${layer})
    endforeach()
endfunction()
