# Removes what `cmake --install` put under a prefix, exactly: the files its manifest lists (kept
# with the installed resources), then the folders of the resources that are left empty. Files not
# in the list, and anything outside the prefix, stay; the player's data folder is never touched.
#   cmake -DPREFIX=... -P Uninstall.cmake

if(NOT PREFIX OR NOT IS_ABSOLUTE "${PREFIX}")
    message(FATAL_ERROR "give the install prefix as an absolute path: -DPREFIX=...")
endif()
# The data folder is one or two levels down: share/..., share/games/...
file(GLOB manifests LIST_DIRECTORIES false "${PREFIX}/*/com.roadmend.game/install_manifest.txt"
     "${PREFIX}/*/*/com.roadmend.game/install_manifest.txt")
list(LENGTH manifests count)
if(count EQUAL 0)
    message(FATAL_ERROR "nothing of Roadmend is installed under ${PREFIX} (no install_manifest.txt)")
endif()

set(removed 0)
foreach(manifest ${manifests})
    get_filename_component(resources "${manifest}" DIRECTORY)
    file(STRINGS "${manifest}" files)
    foreach(f ${files})
        string(FIND "${f}" "${PREFIX}/" at)
        if(NOT at EQUAL 0 OR f MATCHES "/\\.\\./")
            message(WARNING "left alone, outside ${PREFIX}: ${f}")
        elseif(EXISTS "${f}" OR IS_SYMLINK "${f}")
            file(REMOVE "${f}")
            math(EXPR removed "${removed} + 1")
        endif()
    endforeach()
    # The resources' own folders, deepest first, when nothing else is in them.
    file(GLOB_RECURSE dirs LIST_DIRECTORIES true "${resources}/*")
    list(APPEND dirs "${resources}")
    list(SORT dirs ORDER DESCENDING)
    foreach(d ${dirs})
        if(IS_DIRECTORY "${d}")
            file(GLOB left "${d}/*")
            if(NOT left)
                file(REMOVE_RECURSE "${d}")
            endif()
        endif()
    endforeach()
endforeach()
message(STATUS "removed ${removed} installed files from ${PREFIX}")
