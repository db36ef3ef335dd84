// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "page.h"

#include <QApplication>
#include <QDirIterator>
#include <QEvent>
#include <QFontDatabase>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <emscripten.h>

#include <algorithm>

namespace browser {

void addLayoutFaces()
{
    QDirIterator faces(QStringLiteral(":/faces"), QDirIterator::Subdirectories);
    while (faces.hasNext())
        if (faces.nextFileInfo().isFile())
            QFontDatabase::addApplicationFont(faces.filePath());
}

namespace {

// QCoreApplication::quit() sends the application a Quit event: the one place
// where every end of the run loop passes.
struct EndOnQuit : QObject {
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
            for (QWidget *window : QApplication::topLevelWidgets())
                window->hide();
            // Ends the runtime and calls the page's onExit with code 0.
            emscripten_force_exit(0);
        }
        return false;
    }
};

} // namespace

void endProgramWithRunLoop(QCoreApplication &app) { app.installEventFilter(new EndOnQuit(&app)); }

namespace {

// Qt puts a window that its program did not place with its client area at
// the page's top left, its title bar out of sight above the page.
struct PlaceAsAWindowManagerWould : QObject {
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() != QEvent::Show && event->type() != QEvent::Hide) || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Hide) {
            if (window->isWindow() && window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip)
                QMetaObject::invokeMethod(this, &activateWhatRemains, Qt::QueuedConnection);
            return false;
        }
        if (!window->isWindow() || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip
            || window->property(placedOnce).toBool())
            return false;
        window->setProperty(placedOnce, true);
        if (window->testAttribute(Qt::WA_Moved))
            return false; // the program chose its place
        // Once it is shown: the title bar's height is known only then.
        QMetaObject::invokeMethod(
            window, [window] { place(window); }, Qt::QueuedConnection);
        return false;
    }
    // A window that goes leaves the keyboard with none: the window it
    // belonged to takes it, else the one the player saw first.
    static void activateWhatRemains()
    {
        if (QApplication::activeWindow() && QApplication::activeWindow()->isVisible())
            return;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip) {
                window->activateWindow();
                return;
            }
    }

    static void place(QWidget *window)
    {
        const QWindow *native = window->windowHandle();
        const QMargins frame = native ? native->frameMargins() : QMargins();
        const QSize outer = window->size().grownBy(frame);
        const QRect page = window->screen()->availableGeometry();
        const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        const QRect over = owner && owner->isVisible() ? owner->frameGeometry() : page;
        QPoint corner(over.left() + (over.width() - outer.width()) / 2,
                      over.top() + (over.height() - outer.height()) / 2);
        // The title bar stays on the page, where the window can be moved.
        corner.setX(std::max(corner.x(), page.left()));
        corner.setY(std::max(corner.y(), page.top()));
        // Given as the client area's place: Qt's platform for the browser
        // takes a window's move for its client area's.
        window->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window->size()));
    }
    static constexpr const char *placedOnce = "klopfomatPlacedOnThePage";
};

} // namespace

void placeWindowsAsAWindowManagerWould(QCoreApplication &app)
{
    app.installEventFilter(new PlaceAsAWindowManagerWould(&app));
}

} // namespace browser
