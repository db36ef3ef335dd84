// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a person sees, read from the pixels of the real screen: every window
// shown in an X server with a window manager and grabbed from the screen as
// the server holds it. Runs once per theme and scale (see tests/CMakeLists).
// Every grab is kept as a PNG in KLOPFOMAT_LOOKS_DIR for a person to look at.
#include "support/programwindows.h"

#include "desktop/formstyle.h"
#include "forms/hilfe.h"
#include "forms/info.h"
#include "forms/main.h"
#include "os/timer.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#if defined(KLOPFOMAT_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#define KLOPFOMAT_X11
#endif

namespace {

// The window with the frame that the window manager drew around it, where
// the X server has it: the window's top-level ancestor below the root, in
// root coordinates. Elsewhere the frame as Qt knows it.
QRect frameOnScreen(QWidget *window)
{
#ifdef KLOPFOMAT_X11
    if (const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t *connection = x11->connection();
        xcb_window_t frame = xcb_window_t(window->winId());
        for (;;) {
            xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr);
            if (!tree)
                return {};
            const bool top = tree->parent == tree->root;
            if (!top)
                frame = tree->parent;
            std::free(tree);
            if (top)
                break;
        }
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr);
        if (!geometry)
            return {};
        const QRect pixels(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                           geometry->height + 2 * geometry->border_width);
        std::free(geometry);
        const qreal ratio = window->devicePixelRatio();
        return QRect(QPoint(qRound(pixels.x() / ratio), qRound(pixels.y() / ratio)),
                     QSize(qRound(pixels.width() / ratio), qRound(pixels.height() / ratio)));
    }
#endif
    return window->frameGeometry();
}

// Sets the window manager's record of the window's frame, as a window
// manager that frames a window late does. False where there is no X server.
bool recordFrameExtents(QWidget *window, const QMargins &extents)
{
#ifdef KLOPFOMAT_X11
    if (const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t *connection = x11->connection();
        static constexpr char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, sizeof name - 1, name), nullptr);
        if (!atom)
            return false;
        const qreal ratio = window->devicePixelRatio();
        const uint32_t values[] = {uint32_t(qRound(extents.left() * ratio)), uint32_t(qRound(extents.right() * ratio)),
                                   uint32_t(qRound(extents.top() * ratio)), uint32_t(qRound(extents.bottom() * ratio))};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), atom->atom,
                            XCB_ATOM_CARDINAL, 32, 4, values);
        xcb_flush(connection);
        std::free(atom);
        return true;
    }
#endif
    Q_UNUSED(window);
    Q_UNUSED(extents);
    return false;
}

int lum(QRgb pixel) { return qGray(pixel); }

// The colour most pixels of the area have: the background of a text.
QRgb commonest(const QImage &image, const QRect &area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto &a, const auto &b) { return a.second < b.second; })
        ->first;
}

// The median brightness of the area: its background where text covers less
// than half of it, even on a shaded face.
int medianLum(const QImage &image, const QRect &area)
{
    std::vector<int> values;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            values.push_back(lum(image.pixel(x, y)));
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The pixels that stand out from the area's background by more than half of
// the strongest contrast in it: the cores of the glyphs, whatever the colours.
QList<QPoint> inkIn(const QImage &image, const QRect &area)
{
    const int background = medianLum(image, area);
    int strongest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            strongest = std::max(strongest, std::abs(lum(image.pixel(x, y)) - background));
    QList<QPoint> ink;
    if (strongest < 40)
        return ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (std::abs(lum(image.pixel(x, y)) - background) * 2 > strongest)
                ink.append(QPoint(x, y));
    return ink;
}

// Lines of text in the area: runs of rows that hold ink.
int textLines(const QImage &image, const QRect &area)
{
    QList<bool> rows(area.height(), false);
    for (const QPoint &point : inkIn(image, area))
        rows[point.y() - area.top()] = true;
    int lines = 0;
    for (int y = 0; y < rows.size(); ++y)
        lines += rows[y] && (y == 0 || !rows[y - 1]);
    return lines;
}

// The height of the first glyph in the area: its ink up to the first column
// without any.
int firstGlyphHeight(const QImage &image, const QRect &area)
{
    const QList<QPoint> ink = inkIn(image, area);
    if (ink.isEmpty())
        return 0;
    QList<bool> columns(area.width(), false);
    int first = area.right();
    for (const QPoint &point : ink) {
        columns[point.x() - area.left()] = true;
        first = std::min(first, point.x());
    }
    int last = first;
    while (last + 1 <= area.right() && columns[last + 1 - area.left()])
        ++last;
    int top = area.bottom(), bottom = area.top();
    for (const QPoint &point : ink)
        if (point.x() >= first && point.x() <= last) {
            top = std::min(top, point.y());
            bottom = std::max(bottom, point.y());
        }
    return bottom - top + 1;
}

// Changes between dots and face along one row inside the button's caption
// area: a dotted line has many, a plain face none. Dots darker or lighter
// than the face, for light and dark palettes.
int dotsAlongRow(const QImage &image, const QRect &button, qreal ratio, int y)
{
    const QRect middle = button.adjusted(8 * ratio, 8 * ratio, -8 * ratio, -8 * ratio);
    const int face = lum(commonest(image, middle));
    int changes = 0;
    bool previous = false;
    for (int x = middle.left(); x <= middle.right(); ++x) {
        const bool dot = std::abs(face - lum(image.pixel(x, y))) > 60;
        changes += dot != previous;
        previous = dot;
    }
    return changes;
}

// The most dots along a row where a focus mark inside the caption area lies.
int dotsAlongTheTop(const QImage &image, const QRect &button, qreal ratio)
{
    int best = 0;
    for (int y = button.top() + int(3 * ratio); y <= button.top() + int(5 * ratio); ++y)
        best = std::max(best, dotsAlongRow(image, button, ratio, y));
    return best;
}

// Focus marks along the top of a button: groups of neighbouring rows with
// many dots. Two marks a pixel apart (the style's and an added one) are two
// dotted rows with a row between them or none, and read as one thick line.
int dottedRowsAlongTheTop(const QImage &image, const QRect &button, qreal ratio, int many)
{
    int rows = 0;
    for (int y = button.top() + int(1 * ratio); y <= button.top() + int(8 * ratio); ++y)
        rows += dotsAlongRow(image, button, ratio, y) >= many;
    return rows;
}

} // namespace

class tst_Looks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void textsStandWhole_data();
    void textsStandWhole();
    void greyedStartButtonLegible();
    void focusMarkOnFocusedButtons();
    void menuFontSameInBarAndDropDown();
    void closeQuestionOnOneLineCentredSharp();

private:
    struct Shot {
        QImage image;
        QWidget *window = nullptr;
        QPoint origin; // of the window's client area in the image
        qreal ratio = 1;
        QRect of(const QWidget *widget, QRect rect = {}) const
        {
            if (rect.isNull())
                rect = widget->rect();
            const QPoint topLeft = widget->mapTo(window, rect.topLeft());
            return QRect(origin + topLeft * ratio, rect.size() * ratio);
        }
    };
    // The window's client area as the screen shows it, once drawn; kept as
    // NAME.png. A null image if the window was never shown.
    Shot grab(QWidget *window, const QString &name);
    void checkTextsWhole(QWidget *window, const QString &name);
    // Runs check on the next modal window, opened by open.
    void withModal(const std::function<void()> &open, const std::function<void(QWidget *)> &check);

    std::unique_ptr<ProgramWindows> m_program;
    QDir m_artefacts;
};

void tst_Looks::initTestCase()
{
    m_program = std::make_unique<ProgramWindows>();
    QVERIFY(m_program->showMain());
    m_artefacts = QDir(qEnvironmentVariable("KLOPFOMAT_LOOKS_DIR", QDir::currentPath()));
    QVERIFY(m_artefacts.mkpath(QStringLiteral(".")));
}

void tst_Looks::cleanupTestCase() { m_program.reset(); }

tst_Looks::Shot tst_Looks::grab(QWidget *window, const QString &name)
{
    Shot shot;
    shot.window = window;
    // Mapped and framed by the window manager, then drawn once more where it
    // stands: a synchronous repaint reaches the X server before the grab,
    // which comes after it on the same connection.
    if (!QTest::qWaitForWindowExposed(window, 10000))
        return shot;
    // A busy window manager may frame a window late: the client area's place
    // is known all the same.
    if (window->windowType() != Qt::Popup
        && !QTest::qWaitFor([&] { return frameOnScreen(window).size() != window->size(); }, 10000))
        qInfo("%s: not framed after 10 s", qPrintable(name));
    // The client area alone: its place on the screen is known exactly,
    // where the frame's extents may come later.
    QRect frame;
    const auto grabNow = [&] {
        return window->screen()
            ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // Until the window stays in place and two grabs a moment apart agree.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (window->geometry() != frame) {
            frame = window->geometry();
            window->repaint();
        }
        const QImage first = grabNow();
        QTest::qWait(40);
        shot.image = grabNow();
        if (shot.image == first && window->geometry() == frame)
            break;
    }
    shot.ratio = qreal(shot.image.width()) / frame.width();
    shot.origin = QPoint(0, 0);
    shot.image.save(m_artefacts.filePath(name + QStringLiteral(".png")));
    return shot;
}

void tst_Looks::withModal(const std::function<void()> &open, const std::function<void(QWidget *)> &check)
{
    bool ran = false;
    whenModalShows([&](QWidget *modal) {
        check(modal);
        ran = true;
        modal->close();
    });
    open();
    QVERIFY(ran);
}

// Each caption, label and button, shows as much ink on the screen as the
// same text drawn with room to spare: no glyph is cut by its control's edge.
void tst_Looks::checkTextsWhole(QWidget *window, const QString &name)
{
    const Shot shot = grab(window, name);
    QVERIFY(!shot.image.isNull());
    for (QLabel *label : shot.window->findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text().isEmpty() || !label->pixmap().isNull())
            continue;
        QLabel twin(label->text());
        twin.setFont(label->font());
        twin.setPalette(label->palette());
        twin.setTextFormat(label->textFormat());
        twin.resize(label->width() * 2 + 40, label->height() + 40);
        const QImage roomy = twin.grab().toImage();
        const int whole = int(inkIn(roomy, roomy.rect()).size());
        const int shown = int(inkIn(shot.image, shot.of(label)).size());
        QVERIFY2(shown >= whole - std::max(2, whole / 50),
                 qPrintable(QStringLiteral("%1: %2 of %3 pixels of ink").arg(label->text()).arg(shown).arg(whole)));
    }
    for (QPushButton *button : shot.window->findChildren<QPushButton *>()) {
        if (!button->isVisible())
            continue;
        // The caption stands clear inside the focus mark and the frames, and
        // has about the ink of the caption on a roomy button (the face's
        // shading differs with focus and default, and with it the ink).
        const QRect inside = shot.of(button, button->rect().adjusted(5, 5, -6, -6));
        const QList<QPoint> ink = inkIn(shot.image, inside);
        QRect bounds;
        for (const QPoint &point : ink)
            bounds |= QRect(point, QSize(1, 1));
        QPushButton twin(button->icon(), button->text());
        twin.setIconSize(button->iconSize());
        twin.setFont(button->font());
        twin.setEnabled(button->isEnabled());
        twin.resize(button->width() * 2 + 40, button->height());
        const QImage roomy = twin.grab().toImage();
        const qreal ratio = roomy.devicePixelRatio();
        const QRect twinInside = twin.rect().adjusted(5, 5, -6, -6);
        const int whole = int(inkIn(roomy, QRect(twinInside.topLeft() * ratio, twinInside.size() * ratio)).size());
        const QString what = QStringLiteral("button %1: ink %2 of %3 pixels, within (%4,%5 %6x%7) of (%8,%9 %10x%11)")
                                 .arg(button->text())
                                 .arg(ink.size())
                                 .arg(whole)
                                 .arg(bounds.x())
                                 .arg(bounds.y())
                                 .arg(bounds.width())
                                 .arg(bounds.height())
                                 .arg(inside.x())
                                 .arg(inside.y())
                                 .arg(inside.width())
                                 .arg(inside.height());
        QVERIFY2(whole > 0 && ink.size() * 100 >= whole * 85, qPrintable(what));
        QVERIFY2(inside.adjusted(1, 0, -1, 0).contains(bounds), qPrintable(what));
    }
}

void tst_Looks::textsStandWhole_data()
{
    QTest::addColumn<QString>("window");
    for (const char *window : {"main", "info", "help", "confirmation", "error"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

void tst_Looks::textsStandWhole()
{
    QFETCH(QString, window);
    if (window == u"main") {
        checkTextsWhole(F_Main, QStringLiteral("main"));
    } else if (window == u"info") {
        withModal([] { F_Main->Info1->trigger(); },
                  [&](QWidget *info) { checkTextsWhole(info, QStringLiteral("info")); });
    } else if (window == u"help") {
        // Text only, wrapped to the window's width: shown from its first line.
        F_Main->Hilfe2->trigger();
        const Shot shot = grab(F_Hilfe, QStringLiteral("help"));
        QVERIFY(!shot.image.isNull());
        QPlainTextEdit *memo = F_Hilfe->Memo1;
        const QRect firstLine = memo->viewport()->rect().adjusted(
            0, 0, 0, -(memo->viewport()->height() - 3 * memo->fontMetrics().lineSpacing()));
        QVERIFY(!inkIn(shot.image, shot.of(memo->viewport(), firstLine)).isEmpty());
        checkTextsWhole(F_Hilfe, QStringLiteral("help"));
        F_Hilfe->close();
    } else if (window == u"confirmation") {
        withModal([] { F_Main->Beenden1->trigger(); },
                  [&](QWidget *box) { checkTextsWhole(box, QStringLiteral("confirmation")); });
    } else {
        F_Main->NeuesSpiel1Click(nullptr);
        m_program->timers.setCapacity(0);
        withModal([] { F_Main->B_Go->click(); }, [&](QWidget *box) { checkTextsWhole(box, QStringLiteral("error")); });
        m_program->timers.setCapacity(std::nullopt);
    }
}

// Greyed, "Let's Go!!!" stays legible: its caption stands at least 3.5:1
// against the face painted behind it, on light and dark palettes.
void tst_Looks::greyedStartButtonLegible()
{
    F_Main->NeuesSpiel1Click(nullptr);
    F_Main->B_GoClick(nullptr); // greyed until the next new game
    QVERIFY(!F_Main->B_Go->isEnabled());
    const Shot shot = grab(F_Main, QStringLiteral("start-button-greyed"));
    QVERIFY(!shot.image.isNull());
    const QRect caption = shot.of(F_Main->B_Go, F_Main->B_Go->rect().adjusted(6, 5, -6, -5));
    const QRgb face = commonest(shot.image, caption);
    double strongest = 1;
    for (const QPoint &point : inkIn(shot.image, caption))
        strongest = std::max(strongest, desktop::contrastRatio(QColor(shot.image.pixel(point)), QColor(face)));
    QVERIFY2(strongest >= 3.5, qPrintable(QStringLiteral("contrast %1 : 1").arg(strongest)));
    F_Main->NeuesSpiel1Click(nullptr);
}

// A push button with the keyboard focus shows a dotted mark in its caption
// area; without the focus, the same button shows none.
void tst_Looks::focusMarkOnFocusedButtons()
{
    F_Main->NeuesSpiel1Click(nullptr); // the start button enabled, the default button
    F_Main->E_ScorePlayer2->setFocus(Qt::OtherFocusReason);
    Shot shot = grab(F_Main, QStringLiteral("start-button-unfocused"));
    QVERIFY(!shot.image.isNull());
    QVERIFY(dotsAlongTheTop(shot.image, shot.of(F_Main->B_Go), shot.ratio) < 6);
    F_Main->B_Go->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(F_Main->B_Go->hasFocus());
    shot = grab(F_Main, QStringLiteral("start-button-focused"));
    QVERIFY(!shot.image.isNull());
    const int dots = dotsAlongTheTop(shot.image, shot.of(F_Main->B_Go), shot.ratio);
    QVERIFY2(dots >= F_Main->B_Go->width() / 4, qPrintable(QString::number(dots)));
    // One mark: the style's own or the added one, never both side by side.
    const int rows = dottedRowsAlongTheTop(shot.image, shot.of(F_Main->B_Go), shot.ratio, F_Main->B_Go->width() / 4);
    QVERIFY2(rows <= int(shot.ratio), qPrintable(QStringLiteral("%1 dotted rows").arg(rows)));

    withModal([] { F_Main->Info1->trigger(); },
              [&](QWidget *info) {
                  auto *ok = info->findChild<QPushButton *>(QStringLiteral("B_OK"));
                  QTRY_VERIFY(ok->hasFocus());
                  const Shot focused = grab(info, QStringLiteral("info-ok-focused"));
                  QVERIFY(!focused.image.isNull());
                  QVERIFY(dotsAlongTheTop(focused.image, focused.of(ok), focused.ratio) >= ok->width() / 4);
              });
    withModal([] { F_Main->Beenden1->trigger(); },
              [&](QWidget *box) {
                  auto *yes = box->findChild<QPushButton *>(QStringLiteral("Ja"));
                  auto *no = box->findChild<QPushButton *>(QStringLiteral("Nein"));
                  QTRY_VERIFY(yes->hasFocus());
                  const Shot question = grab(box, QStringLiteral("confirmation-ja-focused"));
                  QVERIFY(!question.image.isNull());
                  QVERIFY(dotsAlongTheTop(question.image, question.of(yes), question.ratio) >= yes->width() / 4);
                  QVERIFY(dottedRowsAlongTheTop(question.image, question.of(yes), question.ratio, yes->width() / 4)
                          <= int(question.ratio));
                  QVERIFY(dotsAlongTheTop(question.image, question.of(no), question.ratio) < 6);
              });
}

// "Datei" in the bar and "Neues Spiel" in its drop-down: capitals of one
// height, as one font draws them.
void tst_Looks::menuFontSameInBarAndDropDown()
{
    QMenuBar *bar = F_Main->MainMenu1;
    QMenu *file = F_Main->File1;
    bar->setActiveAction(file->menuAction());
    QTRY_VERIFY(file->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(file));
    const Shot inBar = grab(F_Main, QStringLiteral("menu-bar"));
    QVERIFY(!inBar.image.isNull());
    const Shot dropDown = grab(file, QStringLiteral("menu-drop-down"));
    QVERIFY(!dropDown.image.isNull());
    // Inside the highlight's edges.
    const int barCapital =
        firstGlyphHeight(inBar.image, inBar.of(bar, bar->actionGeometry(file->menuAction()).adjusted(2, 2, -2, -2)));
    const int menuCapital = firstGlyphHeight(
        dropDown.image, dropDown.of(file, file->actionGeometry(F_Main->NeuesSpiel1).adjusted(2, 2, -2, -2)));
    file->close();
    bar->setActiveAction(nullptr);
    QVERIFY(barCapital > 0);
    QCOMPARE(menuCapital, barCapital);
}

// The close question: one line at every scale, centred on the screen with
// its frame, and an icon with as many pixels as the screen has.
void tst_Looks::closeQuestionOnOneLineCentredSharp()
{
    withModal([] { F_Main->Beenden1->trigger(); },
              [&](QWidget *box) {
                  // The message's label by its text, the icon's by its picture.
                  QLabel *label = nullptr;
                  QLabel *icon = nullptr;
                  for (QLabel *child : box->findChildren<QLabel *>()) {
                      if (child->text() == QStringLiteral("Ist deine Tastatur wirklich schon zur Sau?"))
                          label = child;
                      else if (!child->pixmap().isNull())
                          icon = child;
                  }
                  QVERIFY(label && icon);
                  // Once framed by the window manager.
                  const Shot shot = grab(box, QStringLiteral("confirmation"));
                  QVERIFY(!shot.image.isNull());
                  QCOMPARE(textLines(shot.image, shot.of(label)), 1);

                  // The icon drawn for this screen's pixels, not a smaller picture
                  // scaled up.
                  const QPixmap picture = icon->pixmap();
                  QCOMPARE(picture.devicePixelRatio(), shot.ratio);
                  QCOMPARE(picture.width(), qRound(picture.deviceIndependentSize().width() * shot.ratio));

                  // Placed once the window manager has framed it; the frame where the
                  // X server has it. A few pixels' leeway for the frame's rounding.
                  const QPoint screenCentre = box->screen()->geometry().center();
                  const int leeway = std::max(2, box->screen()->geometry().height() / 128);
                  const auto centre = [box] { return frameOnScreen(box).center(); };
                  QTRY_VERIFY2((centre() - screenCentre).manhattanLength() <= leeway,
                               qPrintable(QStringLiteral("centre %1,%2; screen's %3,%4")
                                              .arg(centre().x())
                                              .arg(centre().y())
                                              .arg(screenCentre.x())
                                              .arg(screenCentre.y())));

                  // A frame that the window manager records only later, after the
                  // last configure event (no move, no exposure): centred again by it.
                  const QMargins late(3, 60, 3, 3);
                  if (!recordFrameExtents(box, late))
                      QSKIP("no X server: no record of the frame to change");
                  const QRect screen = box->screen()->geometry();
                  const QPoint expected(
                      screen.left() + (screen.width() - box->width() - late.left() - late.right()) / 2 + late.left(),
                      screen.top() + (screen.height() - box->height() - late.top() - late.bottom()) / 2 + late.top());
                  QTRY_VERIFY2(
                      (box->geometry().topLeft() - expected).manhattanLength() <= leeway,
                      qPrintable(QStringLiteral("client area at %1,%2 under a late frame; centred it is at %3,%4")
                                     .arg(box->x())
                                     .arg(box->y())
                                     .arg(expected.x())
                                     .arg(expected.y())));
              });
}

QTEST_MAIN(tst_Looks)
#include "tst_looks.moc"
