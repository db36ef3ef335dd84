// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readout.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

#include <emscripten/val.h>

namespace browser {

namespace {

// The handler that was installed before ours, if any; each event goes to it after the page has
// been told.
QAccessible::UpdateHandler g_before = nullptr;

// Callers give either one argument (announce) or three (show); a single value is passed alone, and
// any other count passes the first three.
void callPage(const char *function, std::initializer_list<QString> arguments)
{
    const emscripten::val page = emscripten::val::global("klopfomatPage");
    // A page without a klopfomatPage object, or without this function on it, gets no call at all.
    if (page.isUndefined() || page[function].isUndefined())
        return; // a page of its own, such as Qt's: nothing to tell
    std::vector<emscripten::val> values;
    for (const QString &argument : arguments)
        values.push_back(emscripten::val(argument.toStdString()));
    if (values.size() == 1)
        page.call<void>(function, values[0]);
    else
        page.call<void>(function, values[0], values[1], values[2]);
}

void tellThePage(QAccessibleEvent *event)
{
    QObject *object = event->object();
    switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
        if (auto *field = qobject_cast<QLineEdit *>(object)) {
            const QAccessibleInterface *accessible = event->accessibleInterface();
            // The field's accessible name serves as its label, and is empty when Qt gives no
            // interface.
            callPage("show", {field->objectName(), accessible ? accessible->text(QAccessible::Name) : QString(),
                              field->text()});
        }
        break;
    case QAccessible::NameChanged:
        // A label counts as the status line only when its direct parent is a status bar; its text
        // goes out under the fixed name "status".
        if (auto *panel = qobject_cast<QLabel *>(object); panel && qobject_cast<QStatusBar *>(panel->parent()))
            callPage("show", {QStringLiteral("status"), QStringLiteral("Statuszeile"), panel->text()});
        break;
    case QAccessible::ObjectShow:
        // Only notifications, such as the announcer, are spoken, with their name as the text.
        if (const QAccessibleInterface *accessible = event->accessibleInterface();
            accessible && accessible->role() == QAccessible::Notification)
            callPage("announce", {accessible->text(QAccessible::Name)});
        break;
    default: break;
    }
}

void tellThePageFirst(QAccessibleEvent *event)
{
    // The page is told before the earlier handler or the platform, so nothing passed on can hold
    // back the page.
    tellThePage(event);
    if (g_before) {
        g_before(event);
        return;
    }
    // Without a handler Qt hands the event to the platform: the handlers step
    // aside while it is passed on, and whichever was installed is put back.
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(installed);
}

} // namespace

void tellThePageWhatAScreenReaderIsTold()
{
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(tellThePageFirst);
    // On a second call the previous handler is ours; storing it would make tellThePageFirst call
    // itself for ever.
    if (before != tellThePageFirst)
        g_before = before;
}

} // namespace browser
