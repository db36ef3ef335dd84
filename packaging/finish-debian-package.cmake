# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack on the staged files of the Debian package, after CMake's
# strip. Does what Debian's own tools do for a package they build, and only
# for this package, so that a plain install (or a distribution's packaging)
# gets none of it: the machine-readable copyright and the changelog in the
# doc folder, and no compiler version notes (dh_strip removes them, plain
# strip leaves them).
# file(COPY), not file(INSTALL): CPack still has DESTDIR set to the staging folder.
set(staging "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(COPY ${CPACK_KLOPFOMAT_DOC_FILES} DESTINATION "${staging}/share/doc/klopfomat"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
if(CPACK_KLOPFOMAT_OBJCOPY)
    file(GLOB_RECURSE staged LIST_DIRECTORIES false "${staging}/games/*")
    foreach(binary IN LISTS staged)
        execute_process(COMMAND "${CPACK_KLOPFOMAT_OBJCOPY}" --remove-section=.comment ${binary}
                        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
endif()
