// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The close operation of a window: what its close handler tells it to do.
#pragma once

namespace formkit {

enum class CloseAction {
    caNone = 0, // the close is abandoned
    caHide = 1, // proposed to every close handler
    caFree = 2,
};

} // namespace formkit
