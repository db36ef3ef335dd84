// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The form behaviours: error texts, the character set, the routing of
// typed characters, the form settings.
#include "formkit/errorreport.h"
#include "formkit/formsettings.h"
#include "formkit/keyrouter.h"
#include "formkit/windows1252.h"

#include <QAccessible>

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

class tst_FormKit : public QObject {
    Q_OBJECT

private slots:
    void fullStopRule_data();
    void fullStopRule();
    void windows1252_data();
    void windows1252();
    void eachCharacterReachesTheHandlerOnce_data();
    void eachCharacterReachesTheHandlerOnce();
    void keysThatAreNoCharacters();
    void aCharacterSetToZeroIsSwallowed();
    void unknownFormSettingsAreErrors_data();
    void unknownFormSettingsAreErrors();
};

void tst_FormKit::fullStopRule_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // A row a line: clang-format would break between the two texts.
    // clang-format off
    QTest::newRow("plain") << "Nicht genügend Timer verfügbar" << "Nicht genügend Timer verfügbar.";
    QTest::newRow("full stop") << "Fertig." << "Fertig.";
    QTest::newRow("exclamation") << "Halt!" << "Halt!";
    QTest::newRow("blank") << "Ende " << "Ende ";
    QTest::newRow("comma") << "eins," << "eins,";
    QTest::newRow("slash is above the full stop") << "a/" << "a/.";
    QTest::newRow("umlaut") << "Tür" << "Tür.";
    QTest::newRow("empty") << "" << ".";
    // clang-format on
}

void tst_FormKit::fullStopRule()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(formkit::withFullStop(message), shown);
}

void tst_FormKit::windows1252_data()
{
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<int>("byte"); // -1: none
    QTest::newRow("a") << uint('a') << int('a');
    QTest::newRow("carriage return") << 13u << 13;
    QTest::newRow("escape") << 27u << 27;
    QTest::newRow("a umlaut") << 0xE4u << 0xE4;
    QTest::newRow("y diaeresis") << 0xFFu << 0xFF;
    QTest::newRow("euro") << 0x20ACu << 0x80;
    QTest::newRow("left double quote") << 0x201Cu << 0x93;
    QTest::newRow("C1 control") << 0x81u << -1;
    QTest::newRow("cyrillic a") << 0x430u << -1;
    QTest::newRow("emoji") << 0x1F600u << -1;
}

void tst_FormKit::windows1252()
{
    QFETCH(uint, codePoint);
    QFETCH(int, byte);
    const auto mapped = formkit::toWindows1252(char32_t(codePoint));
    QCOMPARE(mapped ? int(*mapped) : -1, byte);
}

namespace {

// A window with two read-only fields and a default button, routed like the
// main window.
struct RoutedWindow {
    QWidget window;
    QLineEdit *first = new QLineEdit(&window);
    QLineEdit *second = new QLineEdit(&window);
    QPushButton *button = new QPushButton(QStringLiteral("Go"), &window);
    QLabel *label = new QLabel(QStringLiteral("no tab stop"), &window);
    QByteArray received;
    int clicks = 0;

    RoutedWindow()
    {
        window.setObjectName(QStringLiteral("window"));
        first->setObjectName(QStringLiteral("first"));
        second->setObjectName(QStringLiteral("second"));
        button->setObjectName(QStringLiteral("button"));
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : std::initializer_list<QWidget *>{first, second, button, label})
            layout->addWidget(w);
        first->setReadOnly(true);
        second->setReadOnly(true);
        QObject::connect(button, &QPushButton::clicked, [this] {
            ++clicks;
            router->parkFocusOnWindow();
            button->setEnabled(false);
        });
        router = new formkit::KeyRouter(&window, button, [this](QObject *, char &key) { received += key; });
        window.show();
        window.activateWindow();
    }
    formkit::KeyRouter *router;
};

} // namespace

void tst_FormKit::eachCharacterReachesTheHandlerOnce_data()
{
    QTest::addColumn<QString>("holder"); // the object name of what holds the focus
    QTest::newRow("first field") << "first";
    QTest::newRow("second field") << "second";
    QTest::newRow("button") << "button";
    QTest::newRow("window") << "window";
}

void tst_FormKit::eachCharacterReachesTheHandlerOnce()
{
    QFETCH(QString, holder);
    RoutedWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // The window's tab stops are routed, in the form's order; a label is none.
    QCOMPARE(w.router->controls(), (QList<QWidget *>{w.first, w.second, w.button}));
    QWidget *target = w.window.objectName() == holder ? &w.window : w.window.findChild<QWidget *>(holder);
    QVERIFY(target);
    target->setFocus();
    w.button->setDefault(true);
    QCOMPARE(QApplication::focusWidget(), target);

    QTest::keyClicks(target, "as lk");
    QTest::keyClick(target, Qt::Key_Escape);
    QTest::keyClick(target, 'A', Qt::ShiftModifier);
    QCOMPARE(w.received, QByteArray("as lk\x1b"
                                    "A"));
    // A character outside the Western set arrives as one substitute.
    QKeyEvent cyrillic(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x430)));
    QApplication::sendEvent(target, &cyrillic);
    QCOMPARE(w.received.right(1), QByteArray("?"));
    // The blank clicked the focused button, which then handed the focus to
    // the window; no character was lost or doubled on the way.
    QCOMPARE(w.clicks, target == w.button ? 1 : 0);
}

void tst_FormKit::keysThatAreNoCharacters()
{
    RoutedWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.first->setFocus();
    QTest::keyClick(w.first, Qt::Key_A, Qt::AltModifier); // a mnemonic
    // The desktop's own shortcuts: Super, and Hyper, which X maps onto it.
    for (Qt::Key key : {Qt::Key_A, Qt::Key_S, Qt::Key_L, Qt::Key_K})
        QTest::keyClick(w.first, key, Qt::MetaModifier);
    QTest::keyClick(w.first, Qt::Key_Tab); // navigation
    QCOMPARE(QApplication::focusWidget(), w.second);
    QTest::keyClick(w.second, Qt::Key_Shift); // no text at all
    QCOMPARE(w.received, QByteArray());

    // Shift+Enter is a character; Enter clicks the enabled default button.
    QTest::keyClick(w.second, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(w.clicks, 0);
    QCOMPARE(w.received, QByteArray("\r"));
    QTest::keyClick(w.second, Qt::Key_Return);
    QCOMPARE(w.clicks, 1);
    QCOMPARE(w.received, QByteArray("\r"));
    // Disabled now: Enter is a character again.
    QTest::keyClick(w.second, Qt::Key_Return);
    QCOMPARE(w.clicks, 1);
    QCOMPARE(w.received, QByteArray("\r\r"));
}

// A handler that sets the character to zero keeps the key from the
// control; any other character, changed or not, reaches it.
void tst_FormKit::aCharacterSetToZeroIsSwallowed()
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    QByteArray received;
    new formkit::KeyRouter(&window, nullptr, [&](QObject *, char &key) {
        received += key;
        if (key == 'x')
            key = 0;
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTest::keyClicks(field, "axb");
    QCOMPARE(received, QByteArray("axb"));
    QCOMPARE(field->text(), QStringLiteral("ab"));
}

// Each setting the layout data may give, spelled right or not.
void tst_FormKit::unknownFormSettingsAreErrors_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("onLabel");
    QTest::addColumn<bool>("error");
    QTest::newRow("bsSingle") << "borderStyle" << QVariant("bsSingle") << false << false;
    QTest::newRow("bsSizeable") << "borderStyle" << QVariant("bsSizeable") << false << false;
    QTest::newRow("misspelled border") << "borderStyle" << QVariant("bsSingel") << false << true;
    QTest::newRow("all icons") << "borderIcons" << QVariant("biSystemMenu,biMinimize,biMaximize") << false << false;
    QTest::newRow("misspelled icon") << "borderIcons" << QVariant("biSystemMenu,biMinimise") << false << true;
    QTest::newRow("icon in a longer word") << "borderIcons" << QVariant("biMinimizeAll") << false << true;
    QTest::newRow("default position") << "position" << QVariant("poDefaultPosOnly") << false << false;
    QTest::newRow("designed, no point") << "position" << QVariant("poDesigned") << false << true;
    QTest::newRow("unknown position") << "position" << QVariant("poScreenCentre") << false << true;
    QTest::newRow("font height") << "fontHeight" << QVariant(-11) << false << false;
    QTest::newRow("font height no number") << "fontHeight" << QVariant("eleven") << false << true;
    QTest::newRow("autoSize on a label") << "autoSize" << QVariant(true) << true << false;
    QTest::newRow("autoSize elsewhere") << "autoSize" << QVariant(true) << false << true;
}

void tst_FormKit::unknownFormSettingsAreErrors()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(bool, onLabel);
    QFETCH(bool, error);
    QWidget form;
    QWidget *target = &form;
    if (onLabel)
        target = new QLabel(&form);
    target->setProperty(property.toLatin1(), value);
    QCOMPARE(!formkit::formSettingsErrors(&form).isEmpty(), error);
}

QTEST_MAIN(tst_FormKit)
#include "tst_formkit.moc"
