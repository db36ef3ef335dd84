// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

#if defined(Q_OS_UNIX) && !defined(KLOPFOMAT_PORTABLE_FALLBACKS)
#define KLOPFOMAT_POSIX_SIGNALS 1
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace os {

namespace {

// While the application is being constructed, Qt's messages are held back:
// on success they are passed on as usual; on a fatal error (no display, no
// platform plugin) the user gets one clear line instead of Qt's abort.
QStringList g_heldMessages;
bool g_sessionEnding = false;
void (*g_quit)() = nullptr;

void endSession()
{
    g_sessionEnding = true;
    g_quit();
}
QtMessageHandler g_previousHandler = nullptr;

void holdStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        g_heldMessages.append(qFormatLogMessage(type, context, message));
        return;
    }
    // A platform asked for by name (QT_QPA_PLATFORM) that is not installed,
    // such as "wayland" without Debian's qt6-wayland.
    static const QRegularExpression missingPlugin(QStringLiteral("Could not find the Qt platform plugin \"([^\"]+)\""));
    for (const QString &held : std::as_const(g_heldMessages)) {
        const QRegularExpressionMatch found = missingPlugin.match(held);
        if (found.hasMatch()) {
            std::fprintf(stderr,
                         "Klopfomat: the display platform \"%s\" is not installed; "
                         "without QT_QPA_PLATFORM Qt picks one that is.\n",
                         found.captured(1).toLocal8Bit().constData());
            std::fflush(stderr);
            std::_Exit(1);
        }
    }
    // Every display the environment names was tried (Wayland first, then X11).
    QStringList tried;
    for (const char *variable : {"WAYLAND_DISPLAY", "DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(variable))
            tried.append(QStringLiteral("%1=%2").arg(QLatin1String(variable), qEnvironmentVariable(variable)));
    const QByteArray where = tried.isEmpty() ? QByteArray("neither WAYLAND_DISPLAY nor DISPLAY is set")
                                             : tried.join(QStringLiteral(", ")).toLocal8Bit();
    std::fprintf(stderr, "Klopfomat: no display could be opened (%s); the game needs a graphical desktop.\n",
                 where.constData());
    std::fflush(stderr);
    std::_Exit(1);
}

#ifdef KLOPFOMAT_POSIX_SIGNALS
int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] auto ignored = ::write(g_signalPipe[1], &byte, 1);
}
#endif

} // namespace

std::unique_ptr<QApplication> openApplication(int &argc, char **argv)
{
    // The game takes no command line. Qt would read its own options from it
    // (-reverse, -style, -stylesheet FILE, ...), so it sees the program's
    // name alone; the platform is still chosen by the environment.
    static int nameOnlyCount = 1;
    static char *nameOnly[] = {argc > 0 ? argv[0] : const_cast<char *>("klopfomat"), nullptr};
    g_previousHandler = qInstallMessageHandler(holdStartupMessage);
    auto app = std::make_unique<QApplication>(nameOnlyCount, nameOnly);
    qInstallMessageHandler(g_previousHandler);
    for (const QString &line : std::as_const(g_heldMessages))
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    g_heldMessages.clear();
    return app;
}

void quitOnSessionEnd(QApplication &app, void (*quit)())
{
    // The session manager asks before logging off; we agree without asking
    // the user and end.
    g_quit = quit;
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [](QSessionManager &) { endSession(); });

#ifdef KLOPFOMAT_POSIX_SIGNALS
    // Signal handlers may only write to a pipe; the run loop reads it.
    if (::pipe(g_signalPipe) != 0)
        return;
    ::fcntl(g_signalPipe[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(g_signalPipe[1], F_SETFD, FD_CLOEXEC);
    ::fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
    ::fcntl(g_signalPipe[0], F_SETFL, O_NONBLOCK);
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        // The bytes are read first: one call of quit for the signals that
        // came since the last (one, as a rule). A byte left in the pipe
        // would wake the run loop again at once, for as long as the end
        // takes.
        char bytes[64];
        while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        endSession();
    });

    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
#endif
}

bool sessionEnding() { return g_sessionEnding; }

void endProgram()
{
    // QCoreApplication::exit, unlike quit, closes no window (which an open
    // dialog may refuse) and tells every running event loop to return.
    QCoreApplication::exit(0);
}

} // namespace os
