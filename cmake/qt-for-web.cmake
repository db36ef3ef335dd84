# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The toolchain of the browser build: Qt for WebAssembly's own, from the Qt
# that scripts/build-qt-for-web.sh built (KLOPFOMAT_QT_WEB, its folder).
# Qt's toolchain finds emscripten through the EMSDK environment variable,
# which is set here, so that every run of CMake (a build that finds a
# changed CMakeLists.txt, the compiler checks) finds it too.
if(DEFINED KLOPFOMAT_QT_WEB)
    set(ENV{KLOPFOMAT_QT_WEB} "${KLOPFOMAT_QT_WEB}")
endif()
if(NOT DEFINED ENV{KLOPFOMAT_QT_WEB})
    message(FATAL_ERROR "Name the Qt for WebAssembly in KLOPFOMAT_QT_WEB (scripts/make-web-release.sh does)")
endif()
set(ENV{EMSDK} "$ENV{KLOPFOMAT_QT_WEB}/emsdk")
include("$ENV{KLOPFOMAT_QT_WEB}/lib/cmake/Qt6/qt.toolchain.cmake")
