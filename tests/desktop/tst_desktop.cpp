// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The adaptation to the desktop, wired as the program wires it: the one
// placement of the question box, a number field as a screen reader and an
// input method read it, a menu opened by keys under a screen reader, and
// the help window's show operation after a menu.
#include "desktop/adaptation.h"
#include "desktop/formstyle.h"
#include "desktop/placement.h"
#include "formkit/modelessform.h"
#include "formkit/readonlyedit.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>

class tst_Desktop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { desktop::adaptToDesktop(); }
    void placedOnceAndLeftWhereMoved();
    void fieldReadWhole();
    void fieldTakesNoInputMethodText();
    void menuStaysOpenForTheLateAlt();
    void showOnTopWaitsOutEachMenuOnItsOwn();
    void focusMarkKeptAsAPictureLandsOnItsDots_data();
    void focusMarkKeptAsAPictureLandsOnItsDots();
};

// Centred on the screen; a place reported while the window system frames
// the window, before it is on the screen, is no move; moved once shown, it
// stays where it was put.
void tst_Desktop::placedOnceAndLeftWhereMoved()
{
    QWidget window;
    window.resize(200, 100);
    window.winId(); // the native window, not yet on the screen
    desktop::ScreenCentrePlacement placement;
    placement.start(&window);
    const auto clientPlace = [&] { return window.geometry().topLeft(); };
    const QMargins frame = window.windowHandle()->frameMargins();
    const QRect screen = window.screen()->geometry();
    const QPoint centred(screen.left() + (screen.width() - 200 - frame.left() - frame.right()) / 2 + frame.left(),
                         screen.top() + (screen.height() - 100 - frame.top() - frame.bottom()) / 2 + frame.top());
    QCOMPARE(clientPlace(), centred);

    // Framing in progress: the client's place inside a frame not yet placed.
    window.setGeometry(QRect(QPoint(0, 0), window.size()));
    QMoveEvent framing(QPoint(0, 0), centred);
    QCoreApplication::sendEvent(&window, &framing);
    QCOMPARE(clientPlace(), centred);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(clientPlace(), centred);
    window.setGeometry(QRect(QPoint(10, 20), window.size())); // by a person, once shown
    QTest::qWait(50);
    QCOMPARE(clientPlace(), QPoint(10, 20));
}

// A screen reader reads a field's text by its runs of attributes: the
// number field answers one run across its whole text. Qt's own line edit
// answers runs of no length (Qt 6.4 and 6.8), and Orca then reads "228" as
// "22"; the day its answer comes right, the expected failure below passes
// (and fails the test): the field's own accessible interface can then go.
void tst_Desktop::fieldReadWhole()
{
    const auto run = [](QLineEdit &edit, int offset) {
        int start = -1;
        int end = -1;
        QAccessible::queryAccessibleInterface(&edit)->textInterface()->attributes(offset, &start, &end);
        return std::pair(start, end);
    };
    formkit::ReadOnlyEdit field;
    field.setText(QStringLiteral("228"));
    for (int offset : {0, 2, 3})
        QCOMPARE(run(field, offset), std::pair(0, 3));

    QLineEdit plain(QStringLiteral("228"));
    QEXPECT_FAIL("", "Qt's line edit answers a run of no length: the number field still needs its own interface",
                 Continue);
    QCOMPARE(run(plain, 2), std::pair(0, 3));
}

// The number field takes no text and tells the input method so, asked as
// an input method asks (the query event to the focus object), in whatever
// read-only state it was put.
void tst_Desktop::fieldTakesNoInputMethodText()
{
    const auto takesText = [](QWidget &field) {
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QCoreApplication::sendEvent(&field, &query);
        return query.value(Qt::ImEnabled).toBool();
    };
    formkit::ReadOnlyEdit field;
    field.setReadOnly(true);
    QVERIFY(!takesText(field));
    field.setReadOnly(false);
    field.setReadOnly(true);
    QVERIFY(!takesText(field));
}

// Under a screen reader Qt delivers the Alt press of Alt+D after the
// shortcut has opened the menu; the menu stays open for it, and for the
// releases that follow, and closes on a lone Alt typed afterwards, as a
// menu does.
void tst_Desktop::menuStaysOpenForTheLateAlt()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    QMainWindow window;
    QMenu *menu = window.menuBar()->addMenu(QStringLiteral("&Datei"));
    menu->addAction(QStringLiteral("&Neues Spiel"));
    window.setCentralWidget(new QLineEdit);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QTest::keyPress(window.centralWidget(), Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(menu->isVisible());
    QKeyEvent lateAlt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(menu, &lateAlt);
    QVERIFY2(menu->isVisible(), "the Alt press that began Alt+D closed the menu it opened");
    QTest::keyRelease(menu, Qt::Key_D, Qt::AltModifier);
    QVERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Alt);
    QTRY_VERIFY(!menu->isVisible());
#else
    QSKIP("Qt has no screen-reader bridge that holds keys back here");
#endif
}

// The show operation waits while a menu still has the keyboard, and each
// wait has its own limit: the limit of a wait that the keyboard's return
// has already ended must not cut short a later one.
void tst_Desktop::showOnTopWaitsOutEachMenuOnItsOwn()
{
    QMainWindow window;
    window.setCentralWidget(new QLineEdit);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    formkit::ModelessForm form;
    form.resize(200, 100);
    QMenu menu;
    menu.addAction(QStringLiteral("&Hilfe"));
    const auto openMenu = [&] {
        menu.popup(window.mapToGlobal(QPoint(10, 10)));
        return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == menu.windowHandle(); });
    };

    // The first wait ends when the keyboard comes back; the second begins
    // halfway through the first one's limit. A busy machine that takes
    // longer than that gets another try.
    qint64 secondBegan = 0;
    for (int attempt = 0; attempt < 3 && !secondBegan; ++attempt) {
        form.hide();
        QVERIFY(openMenu());
        QElapsedTimer first;
        first.start();
        form.showOnTop();
        QVERIFY2(!form.isVisible(), "shown while the menu had the keyboard");
        menu.close();
        window.activateWindow(); // the keyboard back on the main window
        QVERIFY(QTest::qWaitFor([&] { return form.isVisible(); }, 3000));
        form.hide();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(openMenu());
        while (first.elapsed() < 150)
            QTest::qWait(5);
        if (first.elapsed() > 200) {
            menu.close();
            continue;
        }
        secondBegan = first.elapsed();
        QElapsedTimer waited;
        waited.start();
        form.showOnTop();
        QVERIFY(QTest::qWaitFor([&] { return form.isVisible(); }, 3000));
        // Only this wait's own limit may show it while the menu is open (a
        // coarse timer may come up to 5 % early, and the clocks differ by a
        // millisecond); the earlier wait's limit would show it at about 150.
        QVERIFY2(waited.elapsed() >= 250, qPrintable(QStringLiteral("shown %1 ms into the second wait, which began "
                                                                    "%2 ms into the first")
                                                         .arg(waited.elapsed())
                                                         .arg(secondBegan)));
        menu.close();
    }
    QVERIFY2(secondBegan, "the machine never began the second wait in time");
}

// The focus mark is drawn once per size, colour and scale and then kept as
// a picture: painted again, at a whole scale, the button is the plain
// style's with exactly the dots, one pixel on and one off four pixels inside
// its edge, every time.
void tst_Desktop::focusMarkKeptAsAPictureLandsOnItsDots_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
}

void tst_Desktop::focusMarkKeptAsAPictureLandsOnItsDots()
{
    QFETCH(int, scale);
    QPushButton button(QStringLiteral("Let's Go!!!"));
    button.resize(75, 25);
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.state |= QStyle::State_HasFocus | QStyle::State_Enabled;
    const auto painted = [&](const QStyle &style) {
        QImage image(button.size() * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        QPainter painter(&image);
        style.drawControl(QStyle::CE_PushButton, &option, &painter, &button);
        return image;
    };
    desktop::FormStyle ours;
    QImage expected = painted(*ours.baseStyle()); // the plain style it wraps
    {
        QPainter painter(&expected);
        const QColor dot = option.palette.color(QPalette::Active, QPalette::ButtonText);
        const QRect mark = option.rect.adjusted(4, 4, -5, -5);
        for (int x = mark.left(); x <= mark.right(); x += 2)
            for (int y : {mark.top(), mark.bottom()})
                painter.fillRect(x, y, 1, 1, dot);
        for (int y = mark.top() + 2; y < mark.bottom(); y += 2)
            for (int x : {mark.left(), mark.right()})
                painter.fillRect(x, y, 1, 1, dot);
    }
    for (int time = 1; time <= 2; ++time) // made, then taken as kept
        QCOMPARE(painted(ours), expected);
}

QTEST_MAIN(tst_Desktop)
#include "tst_desktop.moc"
