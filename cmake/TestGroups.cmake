# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Tests that need more than a compiler and Qt (a display server, a
# compositor, the accessibility bus, packaging tools, a git checkout) come in
# groups, each chosen by a cache option KLOPFOMAT_TEST_<GROUP>:
#   AUTO (default)  on where everything it needs is found; otherwise left
#                   out, and a test named <group>_tests_skipped says why
#   ON              required: anything missing stops the configure step
#   OFF             left out
# KLOPFOMAT_REQUIRE_TESTS=ON turns every AUTO into ON (scripts/test.sh sets
# it, so that a missing tool there fails instead of thinning the suite).
option(KLOPFOMAT_REQUIRE_TESTS "Every test group not set OFF must be complete" OFF)

# klopfomat_test_group(GROUP DESCRIPTION [PROGRAMS names...] [PYTHON_MODULES code]
#                      [CONDITIONS "what" <bool>...])
# Sets KLOPFOMAT_TEST_<GROUP>_ENABLED in the caller. A PROGRAMS entry may be
# a full path (/usr/libexec/...). CONDITIONS are pairs of a description and
# a variable name that must be true.
function(klopfomat_test_group group description)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "PYTHON_IMPORTS" "PROGRAMS;CONDITIONS")
    string(TOUPPER ${group} upper)
    set(option KLOPFOMAT_TEST_${upper})
    set(${option} AUTO CACHE STRING "Tests of ${description}: AUTO, ON or OFF")
    set_property(CACHE ${option} PROPERTY STRINGS AUTO ON OFF)
    set(choice ${${option}})
    if(NOT choice MATCHES "^(AUTO|ON|OFF)$")
        message(FATAL_ERROR "${option} is '${choice}'; it takes AUTO, ON or OFF")
    endif()
    if(choice STREQUAL "AUTO" AND KLOPFOMAT_REQUIRE_TESTS)
        set(choice ON)
    endif()
    set(enabled OFF)
    if(NOT choice STREQUAL "OFF")
        set(missing "")
        foreach(program IN LISTS arg_PROGRAMS)
            string(MAKE_C_IDENTIFIER ${program} key)
            if(IS_ABSOLUTE ${program})
                if(NOT EXISTS ${program})
                    list(APPEND missing ${program})
                endif()
            else()
                find_program(KLOPFOMAT_PROGRAM_${key} ${program})
                if(NOT KLOPFOMAT_PROGRAM_${key})
                    list(APPEND missing ${program})
                endif()
            endif()
        endforeach()
        if(arg_PYTHON_IMPORTS)
            execute_process(COMMAND /usr/bin/python3 -c "${arg_PYTHON_IMPORTS}"
                            RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
            if(failed)
                string(REPLACE "\n" " / " code "${arg_PYTHON_IMPORTS}")
                list(APPEND missing "Python 3 that runs \"${code}\"")
            endif()
        endif()
        set(conditions ${arg_CONDITIONS})
        while(conditions)
            list(POP_FRONT conditions what variable)
            if(NOT ${variable})
                list(APPEND missing "${what}")
            endif()
        endwhile()
        if(missing)
            list(JOIN missing ", " missing_text)
            if(choice STREQUAL "ON")
                message(FATAL_ERROR "${option} is required, but these are missing: ${missing_text}. "
                                    "scripts/install-deps.sh installs what a Debian system needs; "
                                    "-D${option}=OFF leaves these tests out.")
            endif()
            message(STATUS "Tests of ${description}: left out, missing ${missing_text}")
            # A skipped test that says why, so that the test log shows the gap.
            add_test(NAME ${group}_tests_skipped
                     COMMAND sh -c "echo \"left out: missing $1\"; exit 77" sh "${missing_text}")
            set_tests_properties(${group}_tests_skipped PROPERTIES SKIP_RETURN_CODE 77 LABELS ${group})
        else()
            set(enabled ON)
            message(STATUS "Tests of ${description}: on")
        endif()
    else()
        message(STATUS "Tests of ${description}: off (${option})")
    endif()
    set(KLOPFOMAT_TEST_${upper}_ENABLED ${enabled} PARENT_SCOPE)
endfunction()
