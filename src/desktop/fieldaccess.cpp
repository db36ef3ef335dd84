// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fieldaccess.h"

#include "platform.h"

#include "formkit/readonlyedit.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QPointer>

namespace desktop {

namespace {

// The field as a screen reader reads it: its text in one run of attributes.
// Qt's line edit (6.4, 6.8) answers with runs of no length, and Orca then
// reads the field without its last character ("228" as "22", "6" as
// nothing). Report: none found. Check: e2e_screenreader, "player 1's total
// read whole"; tst_desktop's fieldReadWhole asks Qt's own answer on every
// build and fails once it comes right, when this interface can go.
// Guard: every Qt, as the check next door watches.
class ReadOnlyEditAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReadOnlyEditAccessible(formkit::ReadOnlyEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.editable = false;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return edit()->text();
        return QAccessibleWidget::text(kind);
    }

    // One run of the field's own attributes, across its whole text.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        const int length = edit()->text().size();
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = length;
        return {};
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && edit()->hasSelectedText()) {
            *startOffset = edit()->selectionStart();
            *endOffset = *startOffset + edit()->selectedText().size();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return edit()->text().size(); }
    QRect characterRect(int offset) const override
    {
        // The caret's place at the character, as wide as the character.
        const QString text = edit()->text();
        const QFontMetrics metrics = edit()->fontMetrics();
        const int left = metrics.horizontalAdvance(text.left(offset));
        const QRect caret = edit()->caretRect();
        const QRect local(edit()->contentsRect().left() + left + edit()->textMargins().left() + 2, caret.top(),
                          offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 0, caret.height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int) override { edit()->setCursorPosition(startIndex); }

private:
    formkit::ReadOnlyEdit *edit() const { return static_cast<formkit::ReadOnlyEdit *>(widget()); }
};

QAccessibleInterface *fieldFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("formkit::ReadOnlyEdit") && object->isWidgetType())
        return new ReadOnlyEditAccessible(static_cast<formkit::ReadOnlyEdit *>(object));
    return nullptr;
}

// A label marked continuesText is a further line of a text that a label
// before it holds whole, as its accessible name: a screen reader is shown
// the text once, whole, rather than its lines, of which Orca reads a dialog's
// loose ones only from three words up (a fragment of the text).
class ContinuedLineAccessible : public QAccessibleWidget {
public:
    explicit ContinuedLineAccessible(QWidget *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

QAccessibleInterface *continuedLineFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("QLabel") && object->property("continuesText").toBool())
        return new ContinuedLineAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

// The field whose focus is changing: the selection it makes as it takes the
// focus (Qt selects a line edit's text on Tab) and drops as it loses it is
// told with the focus itself, which a screen reader reads with the field's
// selection ("228 selected"). Told apart as well, Orca 43 said "selected"
// twice and "Text unselected" at every Tab. Set as the focus event reaches
// the field; cleared once that event has been handled (a call queued behind
// it), or sooner by the next key or mouse press, after which a selection is
// the player's own. Guard: every Qt (6.8 untried with Orca 48).
// Check: e2e_screenreader, "the field's selection read once, nothing of the
// field left".
QPointer<QObject> g_focusChanging;
QAccessible::UpdateHandler g_updateBefore = nullptr;

void tellWithoutFocusSelections(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::TextSelectionChanged && g_focusChanging
        && event->object() == g_focusChanging.data())
        return;
    if (g_updateBefore) {
        g_updateBefore(event);
        return;
    }
    // Without a handler Qt hands the event to the platform, so the handlers
    // step aside while the event is passed on, and whichever was installed
    // (ours, or one that passes events on to ours) is put back. An event
    // told from inside that call finds no handler and goes straight to the
    // platform too.
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(installed);
}

} // namespace

void tellScreenReadersOfFields()
{
    // Asked before Qt's own factories.
    if (!platform::switchedOff("field-interface"))
        QAccessible::installFactory(fieldFactory);
    QAccessible::installFactory(continuedLineFactory);
    if (platform::switchedOff("focus-selection"))
        return;
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(tellWithoutFocusSelections);
    if (before != tellWithoutFocusSelections) // never itself: that would call itself for ever
        g_updateBefore = before;
}

bool FieldWatch::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        if (g_focusChanging) // on the players' every key: only a read
            g_focusChanging = nullptr;
        return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (qobject_cast<formkit::ReadOnlyEdit *>(watched)) {
            g_focusChanging = watched;
            const auto focusChanged = [] { g_focusChanging = nullptr; };
            QMetaObject::invokeMethod(this, focusChanged, Qt::QueuedConnection);
        }
        return false;
    case QEvent::InputMethodQuery:
        // The field that takes no text says so to the input method: Qt 6.4's
        // read-only line edit still said it took input-method text, and an
        // input method (IBus, fcitx) then composed the players' letters.
        // Guard: every Qt (Qt 6.4 read; the field's own answer on 6.8 not
        // read without this). Check: e2e_inputmethods; tst_desktop,
        // fieldTakesNoInputMethodText (fails on Qt 6.4 without it).
        if (qobject_cast<formkit::ReadOnlyEdit *>(watched) && !platform::switchedOff("input-method")) {
            auto *query = static_cast<QInputMethodQueryEvent *>(event);
            if (query->queries() & Qt::ImEnabled) {
                watched->event(event); // the rest answered by the field
                query->setValue(Qt::ImEnabled, false);
                return true;
            }
        }
        return false;
    default: return false;
    }
}

} // namespace desktop
