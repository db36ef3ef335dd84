# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Compresses a file as Debian's tools do (gzip -9n: best compression, no
# name or time stamp inside, so the result is reproducible).
function(klopfomat_gzip target input output)
    find_program(KLOPFOMAT_GZIP gzip REQUIRED)
    add_custom_command(OUTPUT ${output}
        COMMAND ${KLOPFOMAT_GZIP} -9nc ${input} > ${output}
        DEPENDS ${input} VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

# The release date in the form Debian's changelog wants it, for example
# "Fri, 11 Dec 2026 12:00:00 +0000", from an ISO date.
function(klopfomat_rfc2822_date iso_date out_var)
    string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" ok "${iso_date}")
    if(NOT ok)
        message(FATAL_ERROR "Release date '${iso_date}' is not YYYY-MM-DD")
    endif()
    math(EXPR year "${CMAKE_MATCH_1}")
    math(EXPR month "${CMAKE_MATCH_2}")
    math(EXPR day "${CMAKE_MATCH_3}")
    # Sakamoto's day of the week, 0 = Sunday.
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET offsets ${index} offset)
    set(y ${year})
    if(month LESS 3)
        math(EXPR y "${y} - 1")
    endif()
    math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET weekdays ${weekday} weekday_name)
    list(GET months ${index} month_name)
    if(day LESS 10)
        set(day "0${day}")
    endif()
    set(${out_var} "${weekday_name}, ${day} ${month_name} ${year} 12:00:00 +0000" PARENT_SCOPE)
endfunction()
