// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readonlyedit.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>

namespace formkit {

namespace {

// The field as a screen reader reads it: its text in one run of attributes.
// Qt's line edit (6.4, 6.8) answers with runs of no length, and Orca then
// reads the field without its last character ("228" as "22", "6" as
// nothing). Report: none found. Check: e2e_screenreader, "player 1's total
// read whole"; tst_formkit's fieldReadWhole asks Qt's own answer on every
// build and fails once it comes right, when this interface can go.
class ReadOnlyEditAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReadOnlyEditAccessible(ReadOnlyEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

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
    ReadOnlyEdit *edit() const { return static_cast<ReadOnlyEdit *>(widget()); }
};

QAccessibleInterface *readOnlyEditFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("formkit::ReadOnlyEdit") && object->isWidgetType())
        return new ReadOnlyEditAccessible(static_cast<ReadOnlyEdit *>(object));
    return nullptr;
}

// The field whose focus is changing: the selection it makes as it takes the
// focus (Qt selects a line edit's text on Tab) and drops as it loses it is
// told with the focus itself, which a screen reader reads with the field's
// selection ("228 selected"). Told apart as well, Orca 43 said "selected"
// twice and "Text unselected" at every Tab.
const QObject *g_focusChanging = nullptr;
QAccessible::UpdateHandler g_updateBefore = nullptr;

void tellWithoutFocusSelections(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::TextSelectionChanged && event->object() == g_focusChanging)
        return;
    if (g_updateBefore) {
        g_updateBefore(event);
        return;
    }
    // Without a handler Qt hands the event to the platform: done so here.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(tellWithoutFocusSelections);
}

// While alive, the field's focus is changing.
class FocusChange {
public:
    explicit FocusChange(const QObject *field) { g_focusChanging = field; }
    ~FocusChange() { g_focusChanging = nullptr; }
    FocusChange(const FocusChange &) = delete;
    FocusChange &operator=(const FocusChange &) = delete;
};

} // namespace

ReadOnlyEdit::ReadOnlyEdit(QWidget *parent) : QLineEdit(parent)
{
    static const bool installed = (QAccessible::installFactory(readOnlyEditFactory),
                                   g_updateBefore = QAccessible::installUpdateHandler(tellWithoutFocusSelections),
                                   true);
    Q_UNUSED(installed);
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        if (hasFocus())
            restartBlinking();
    });
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

QVariant ReadOnlyEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

void ReadOnlyEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    // A change of the read-only state sets Qt's own answer again.
    if (event->type() == QEvent::ReadOnlyChange)
        setAttribute(Qt::WA_InputMethodEnabled, false);
}

void ReadOnlyEdit::focusInEvent(QFocusEvent *event)
{
    const FocusChange change(this);
    QLineEdit::focusInEvent(event);
    restartBlinking();
}

void ReadOnlyEdit::focusOutEvent(QFocusEvent *event)
{
    const FocusChange change(this);
    QLineEdit::focusOutEvent(event);
    stopBlinking();
}

void ReadOnlyEdit::restartBlinking()
{
    m_caretShown = true;
    m_phasesLeft = 2 * blinksBeforeRest;
    // The platform's flash time is a whole on-off cycle; 0 means no blinking.
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (flashTime > 0)
        m_blink.start(flashTime / 2, this);
    else
        m_blink.stop();
    update();
}

void ReadOnlyEdit::stopBlinking()
{
    m_blink.stop();
    m_caretShown = false;
    update();
}

void ReadOnlyEdit::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_blink.timerId()) {
        QLineEdit::timerEvent(event);
        return;
    }
    m_caretShown = !m_caretShown;
    // Each cycle ends shown, so the caret rests where it can be seen.
    if (--m_phasesLeft <= 0 && m_caretShown)
        m_blink.stop();
    update(cursorRect());
}

void ReadOnlyEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!m_caretShown || !isReadOnly() || !hasFocus())
        return;
    // Where an editable field would draw its caret: a vertical bar through
    // the middle of the cursor rectangle, in the text colour.
    const QRect around = cursorRect();
    const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    QPainter painter(this);
    painter.fillRect(QRect(around.center().x(), around.top(), qMax(1, width), around.height()),
                     palette().color(QPalette::Text));
}

} // namespace formkit
