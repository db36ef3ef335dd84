// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QVersionNumber>

namespace desktop::platform {

// QVersionNumber compares segment by segment, so any 6.8.x Qt passes qtAtLeast(6, 8).
bool qtAtLeast(int major, int minor) { return QLibraryInfo::version() >= QVersionNumber(major, minor); }

bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

bool underSway() { return onWayland() && qEnvironmentVariableIsSet("SWAYSOCK"); }

bool desktopIs(const char *name)
{
    // The variable is a colon-separated list compared without case, so "ubuntu:GNOME" passes
    // desktopIs("gnome").
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':').contains(QLatin1String(name), Qt::CaseInsensitive);
}

// 0 both when the variable is unset and when it is not a number.
int plasmaMajor() { return qEnvironmentVariableIntValue("KDE_SESSION_VERSION"); }

bool switchedOff(const char *workaround)
{
    // Static, so the variable is read once per process. Empty entries are dropped: "a,,b" names
    // two workarounds.
    static const QStringList off = qEnvironmentVariable("KLOPFOMAT_WITHOUT").split(u',', Qt::SkipEmptyParts);
    return off.contains(QLatin1String(workaround));
}

} // namespace desktop::platform
