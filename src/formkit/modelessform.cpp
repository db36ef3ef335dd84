// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelessform.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace formkit {

ModelessForm::ModelessForm(QWidget *parent) : QWidget(parent, Qt::Window) {}

namespace {
bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }
} // namespace

void ModelessForm::showOnTop()
{
    if (isVisible() && !isActiveWindow() && onWayland())
        hide();
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void ModelessForm::closeEvent(QCloseEvent *event)
{
    // Refusing the close keeps the native window; hiding is all a close does.
    event->ignore();
    hide();
}

void ModelessForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_sizeHeld || !onWayland() || !windowHandle())
        return;
    m_minimum = minimumSize();
    m_maximum = maximumSize();
    setFixedSize(size());
    m_sizeHeld = true;
    windowHandle()->installEventFilter(this);
}

bool ModelessForm::eventFilter(QObject *watched, QEvent *event)
{
    // The first exposure draws and commits the window: it is mapped, and
    // floated, once the exposure has been handled.
    if (m_sizeHeld && watched == windowHandle() && event->type() == QEvent::Expose
        && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        QTimer::singleShot(0, this, &ModelessForm::releaseSize);
    }
    return QWidget::eventFilter(watched, event);
}

void ModelessForm::releaseSize()
{
    setMinimumSize(m_minimum);
    setMaximumSize(m_maximum);
    m_sizeHeld = false;
}

} // namespace formkit
