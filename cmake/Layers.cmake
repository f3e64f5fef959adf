# The layers of the sources, lowest first, and the check that every include goes downward.
#
# Included by the top-level CMakeLists.txt, this file adds the target velmor_layers, which
# every library depends on, so a build stops before compiling anything when a file includes
# one of a higher layer, or of a sibling layer (the two programs' own parts never use each
# other). Run as a script (cmake -DVELMOR_SOURCE_DIR=<tree> -P Layers.cmake) it checks that
# tree and fails with one line per wrong include.
#
# Each entry: rank|layer|path prefixes. A file belongs to the layer of its longest matching
# prefix (shell/CLog.h is platform, shell/CatalogueLoader.h is shell). Includes are written
# from the source root ("engine/CScene.h"); an include without a known prefix (Qt, QuaZip,
# a file beside the includer) is not checked. Layers of equal rank are siblings.
set(VELMOR_LAYERS
    "0|platform|platform/ shell/CLog shell/CLogWorkerThread shell/CUserNotices shell/CMessageBox shell/WindowFinder"
    "1|engine|engine/"
    "2|viewmodels|shell/CChildProgram models/ catalogue/ playlists/ studio/CScenePreview"
    "3|studio|studio/"
    "3|config|config/"
    "4|shell|shell/"
)
set(VELMOR_LAYER_FOLDERS platform engine models catalogue playlists studio config shell)

# Sets <rank_var> and <layer_var> for the source-root-relative `path` (empty when no layer).
function(velmor_layer_of path rank_var layer_var)
    set(best_length 0)
    set(rank "")
    set(layer "")
    foreach(entry ${VELMOR_LAYERS})
        string(REPLACE "|" ";" fields "${entry}")
        list(GET fields 0 entry_rank)
        list(GET fields 1 entry_layer)
        list(GET fields 2 prefixes)
        string(REPLACE " " ";" prefixes "${prefixes}")
        foreach(prefix ${prefixes})
            string(LENGTH "${prefix}" length)
            string(FIND "${path}" "${prefix}" at)
            if(at EQUAL 0 AND length GREATER best_length)
                set(best_length ${length})
                set(rank ${entry_rank})
                set(layer ${entry_layer})
            endif()
        endforeach()
    endforeach()
    set(${rank_var} "${rank}" PARENT_SCOPE)
    set(${layer_var} "${layer}" PARENT_SCOPE)
endfunction()

function(velmor_check_layers root)
    set(globs "")
    foreach(folder ${VELMOR_LAYER_FOLDERS})
        list(APPEND globs "${root}/${folder}/*.h" "${root}/${folder}/*.cpp")
    endforeach()
    file(GLOB files RELATIVE "${root}" ${globs})
    list(SORT files)
    set(wrong "")
    foreach(file ${files})
        velmor_layer_of("${file}" rank layer)
        file(STRINGS "${root}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line ${includes})
            string(REGEX MATCH "\"([^\"]+)\"" ignored "${line}")
            set(included "${CMAKE_MATCH_1}")
            velmor_layer_of("${included}" included_rank included_layer)
            if(included_layer STREQUAL "" OR included_layer STREQUAL layer)
                continue()
            endif()
            if(NOT included_rank LESS rank)
                string(APPEND wrong "\n  ${file} (${layer}) includes ${included} (${included_layer})")
            endif()
        endforeach()
    endforeach()
    if(wrong)
        message(FATAL_ERROR "Includes that reach upward or sideways across the layers of cmake/Layers.cmake:${wrong}")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    velmor_check_layers("${VELMOR_SOURCE_DIR}")
else()
    add_custom_target(velmor_layers ALL
        COMMAND ${CMAKE_COMMAND} -DVELMOR_SOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_FILE}
        COMMENT "Checking that includes go downward only"
        VERBATIM)
endif()
