# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack on the staged files, after CMake's strip: removes the compiler's
# version notes as Debian's dh_strip does, which plain strip leaves behind.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/games/*")
foreach(binary IN LISTS staged)
    execute_process(COMMAND "${CPACK_KLOPFOMAT_OBJCOPY}" --remove-section=.comment ${binary}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
