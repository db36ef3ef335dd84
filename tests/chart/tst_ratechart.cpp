// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The rate chart, pixel by pixel, on the 169 × 65 panel of the main window.
#include "chart/chartlayout.h"
#include "chart/ratechart.h"

#include <QBackingStore>
#include <QTest>

#include <optional>

using chart::Pixel;

Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(std::vector<Pixel>)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

const QRgb Face = qRgb(240, 240, 240);
const QRgb Light = qRgb(255, 255, 255);
const QRgb Shadow = qRgb(160, 160, 160);
const QRgb Black = qRgb(0, 0, 0);
const QRgb Red = qRgb(255, 0, 0);

// A row whose pixels are checked only where it names them.
const std::optional<int> NotCounted;

struct Chart {
    chart::RateChart widget;
    explicit Chart(const std::vector<double> &values = {})
    {
        QPalette palette;
        palette.setColor(QPalette::Button, Face);
        palette.setColor(QPalette::Light, Light);
        palette.setColor(QPalette::Dark, Shadow);
        widget.setPalette(palette);
        widget.resize(169, 65);
        for (double v : values)
            widget.series().AddY(v);
    }
    QImage picture() const { return widget.picture(1.0); }
};

QList<QPoint> redPixels(const QImage &image)
{
    QList<QPoint> found;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column)
            if (image.pixel(column, row) == Red)
                found << QPoint(column, row);
    return found;
}

} // namespace

class tst_RateChart : public QObject {
    Q_OBJECT

private slots:
    void plotArea();
    void placement_data();
    void placement();
    void emptyChartIsPanelBevelAndFrame();
    void line_data();
    void line();
    void lineNeverPaintsTheFrame();
    void emptyingStartsAgainAtTheLeft();
    void fullResolutionOnDenseScreens();
    void drawnOnTheDevicePaintedOn_data();
    void drawnOnTheDevicePaintedOn();
    void paintedInItsWindow_data();
    void paintedInItsWindow();
};

void tst_RateChart::plotArea() { QCOMPARE(chart::plotAreaFor(169, 65), (chart::PlotArea{5, 3, 164, 62})); }

void tst_RateChart::placement_data()
{
    QTest::addColumn<std::vector<double>>("counts");
    QTest::addColumn<std::vector<Pixel>>("expected");
    QTest::newRow("single point in the middle") << std::vector<double>{7} << std::vector<Pixel>{{84, 32}};
    QTest::newRow("rising") << std::vector<double>{1, 9} << std::vector<Pixel>{{5, 62}, {164, 3}};
    QTest::newRow("falling") << std::vector<double>{9, 1} << std::vector<Pixel>{{5, 3}, {164, 62}};
    QTest::newRow("level: middle row, not the bottom")
        << std::vector<double>{0, 0, 0} << std::vector<Pixel>{{5, 32}, {85, 32}, {164, 32}};
    QTest::newRow("0 4 1 4") << std::vector<double>{0, 4, 1, 4}
                             << std::vector<Pixel>{{5, 62}, {58, 3}, {111, 47}, {164, 3}};
    QTest::newRow("0 4: 4 on the top edge") << std::vector<double>{0, 4} << std::vector<Pixel>{{5, 62}, {164, 3}};
    QTest::newRow("0 4 5: a new highest rescales")
        << std::vector<double>{0, 4, 5} << std::vector<Pixel>{{5, 62}, {85, 15}, {164, 3}};
    std::vector<double> thirty;
    std::vector<Pixel> spread;
    for (int i = 0; i < 30; ++i) {
        thirty.push_back(i % 2);
        spread.push_back({5 + int(std::lround(i * 159.0 / 29)), i % 2 ? 3 : 62});
    }
    QTest::newRow("thirty points span the width") << thirty << spread;
}

void tst_RateChart::placement()
{
    QFETCH(std::vector<double>, counts);
    QFETCH(std::vector<Pixel>, expected);
    chart::FastLineSeries series;
    for (double c : counts)
        series.AddY(c);
    const auto placed = chart::placePoints(chart::plotAreaFor(169, 65), series.points());
    QCOMPARE(placed.size(), expected.size());
    for (std::size_t i = 0; i < placed.size(); ++i)
        QVERIFY2(placed[i] == expected[i],
                 qPrintable(QStringLiteral("point %1 at (%2, %3)").arg(i).arg(placed[i].column).arg(placed[i].row)));
}

void tst_RateChart::emptyChartIsPanelBevelAndFrame()
{
    const QImage image = Chart().picture();
    QCOMPARE(image.size(), QSize(169, 65));
    QCOMPARE(image.pixel(1, 0), Light);  // top edge
    QCOMPARE(image.pixel(0, 30), Light); // left edge
    QCOMPARE(image.pixel(168, 30), Shadow);
    QCOMPARE(image.pixel(80, 64), Shadow);
    QCOMPARE(image.pixel(1, 1), Face); // between bevel and frame
    QCOMPARE(image.pixel(4, 30), Face);
    for (QPoint corner : {QPoint(5, 3), QPoint(164, 3), QPoint(5, 62), QPoint(164, 62), QPoint(80, 3), QPoint(80, 62),
                          QPoint(5, 30), QPoint(164, 30)})
        QCOMPARE(image.pixel(corner), Black);
    QCOMPARE(image.pixel(6, 4), Face); // the frame is not filled
    QCOMPARE(image.pixel(163, 61), Face);
    QCOMPARE(image.pixel(165, 30), Face);
    QVERIFY(redPixels(image).isEmpty());
}

void tst_RateChart::line_data()
{
    QTest::addColumn<std::vector<double>>("counts");
    QTest::addColumn<QList<QPoint>>("onLine");
    QTest::addColumn<std::optional<int>>("count"); // red pixels in all
    QTest::newRow("one point draws nothing") << std::vector<double>{5} << QList<QPoint>{} << std::optional(0);
    // A diagonal across the plot area, one pixel per column; its ends fall
    // on the frame's rows and are not seen.
    QTest::newRow("rising") << std::vector<double>{0, 4} << QList<QPoint>{{7, 61}, {84, 33}, {162, 4}}
                            << std::optional(156);
    QTest::newRow("falling") << std::vector<double>{4, 0} << QList<QPoint>{{7, 4}, {84, 32}, {162, 61}}
                             << std::optional(156);
    // Level: the middle row from the first column inside to the last.
    QTest::newRow("level") << std::vector<double>{3, 3} << QList<QPoint>{{6, 32}, {163, 32}} << std::optional(158);
    // 0 4 1 4: the stretch along the top edge is not seen, the rest is.
    QTest::newRow("0 4 1 4") << std::vector<double>{0, 4, 1, 4} << QList<QPoint>{{57, 4}, {59, 4}, {111, 47}, {112, 46}}
                             << NotCounted;
}

void tst_RateChart::line()
{
    QFETCH(std::vector<double>, counts);
    QFETCH(QList<QPoint>, onLine);
    QFETCH(std::optional<int>, count);
    const QImage image = Chart(counts).picture();
    const QList<QPoint> red = redPixels(image);
    for (QPoint p : onLine)
        QVERIFY2(red.contains(p), qPrintable(QStringLiteral("no line at (%1, %2)").arg(p.x()).arg(p.y())));
    if (count)
        QCOMPARE(red.size(), *count);
    if (counts.size() == 2 && counts[0] == counts[1])
        for (QPoint p : red)
            QCOMPARE(p.y(), 32);
}

void tst_RateChart::lineNeverPaintsTheFrame()
{
    std::vector<double> jagged;
    for (int i = 0; i < 30; ++i)
        jagged.push_back((i * 7) % 11);
    const QImage image = Chart(jagged).picture();
    const QList<QPoint> red = redPixels(image);
    QVERIFY(red.size() > 200);
    for (QPoint p : red)
        QVERIFY(p.x() > 5 && p.x() < 164 && p.y() > 3 && p.y() < 62);
    // The frame stays whole.
    for (int column = 5; column <= 164; ++column)
        QVERIFY(image.pixel(column, 3) == Black && image.pixel(column, 62) == Black);
}

void tst_RateChart::emptyingStartsAgainAtTheLeft()
{
    Chart chart({2, 8, 3});
    chart.widget.series().Clear();
    QCOMPARE(chart.widget.series().Count(), 0);
    QVERIFY(redPixels(chart.picture()).isEmpty());
    QCOMPARE(chart.widget.series().AddY(4), 0);
    QCOMPARE(chart.widget.series().points().front().x, 0.0);
    QCOMPARE(chart.widget.series().AddY(6), 1);
    QVERIFY(redPixels(chart.picture()).contains(QPoint(84, 33)));
}

// At a device pixel ratio of 2 the chart is drawn on the device's own
// pixels: twice the pixels each way, a one-pixel frame and line, no blur.
void tst_RateChart::fullResolutionOnDenseScreens()
{
    const QImage image = Chart({3, 3}).widget.picture(2.0);
    QCOMPARE(image.size(), QSize(338, 130));
    QCOMPARE(image.devicePixelRatio(), 2.0);
    QCOMPARE(chart::plotAreaFor(338, 130), (chart::PlotArea{10, 5, 328, 125}));
    QCOMPARE(image.pixel(10, 5), Black);
    QCOMPARE(image.pixel(328, 125), Black);
    QCOMPARE(image.pixel(11, 6), Face);
    const QList<QPoint> red = redPixels(image);
    QCOMPARE(red.size(), 328 - 10 - 1);
    for (QPoint p : red)
        QCOMPARE(p.y(), 65); // the middle row, one pixel thick
}

// The window's face around the chart in the tests of painting in a window.
const QRgb Around = qRgb(0, 0, 255);

// A window of that face with a chart in it at place.
struct ChartInWindow {
    QWidget window;
    Chart chart{{2, 7, 4, 0, 9}};
    explicit ChartInWindow(QPoint place)
    {
        window.resize(260, 260);
        QPalette around;
        around.setColor(QPalette::Window, Around);
        window.setPalette(around);
        window.setAutoFillBackground(true);
        chart.widget.setParent(&window);
        chart.widget.move(place);
    }
};

// Checks the chart in shown, the window's pixels at ratio: it took the
// pixels it covers (within a pixel at each edge), and holds there its
// picture for that many pixels, whose bevel's four edges stand.
void checkPaintedChart(const QImage &shown, qreal ratio, const chart::RateChart &widget)
{
    QRect taken;
    for (int row = 0; row < shown.height(); ++row)
        for (int column = 0; column < shown.width(); ++column)
            if (shown.pixel(column, row) != Around)
                taken |= QRect(column, row, 1, 1);
    const QRectF covered = QTransform::fromScale(ratio, ratio).mapRect(QRectF(widget.geometry()));
    QVERIFY2(
        QRectF(taken).adjusted(-1, -1, 1, 1).contains(covered)
            && covered.adjusted(-1, -1, 1, 1).contains(QRectF(taken)),
        qPrintable(
            QStringLiteral("took %1,%2 %3x%4").arg(taken.x()).arg(taken.y()).arg(taken.width()).arg(taken.height())));
    QImage drawn = shown.copy(taken).convertToFormat(QImage::Format_RGB32);
    drawn.setDevicePixelRatio(1.0);
    QCOMPARE(drawn, widget.picture(taken.size(), 1.0));
    const int right = taken.width() - 1, bottom = taken.height() - 1;
    for (int column = 0; column < right; ++column) {
        QCOMPARE(drawn.pixel(column, 0), Light);
        QCOMPARE(drawn.pixel(column, bottom), Shadow);
    }
    for (int row = 0; row < bottom; ++row) {
        QCOMPARE(drawn.pixel(0, row), Light);
        QCOMPARE(drawn.pixel(right, row), Shadow);
    }
}

void tst_RateChart::drawnOnTheDevicePaintedOn_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("place"); // in its window, where a scaled edge may fall between pixels
    for (qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0})
        for (QPoint place : {QPoint(24, 168), QPoint(33, 171), QPoint(7, 5)})
            QTest::addRow("%g at %d,%d", ratio, place.x(), place.y()) << ratio << place;
}

// Painted on pixels of any ratio from 1 to 2, whatever the ratio of the
// widget's own screen (the two differ just after the screen's scale
// changed, until the window is painted anew), the chart is drawn on the
// pixels of the device actually painted on.
void tst_RateChart::drawnOnTheDevicePaintedOn()
{
    QFETCH(qreal, ratio);
    QFETCH(QPoint, place);
    ChartInWindow in(place);
    QImage shown(in.window.size() * ratio, QImage::Format_RGB32);
    shown.setDevicePixelRatio(ratio);
    in.window.render(&shown);
    checkPaintedChart(shown, ratio, in.chart.widget);
}

void tst_RateChart::paintedInItsWindow_data()
{
    QTest::addColumn<QPoint>("place");
    // Every phase of a quarter-step scale's pixel grid: four places each way.
    for (int dx = 0; dx < 4; ++dx)
        for (int dy = 0; dy < 4; ++dy)
            QTest::addRow("at %d,%d", 24 + dx, 168 + dy) << QPoint(24 + dx, 168 + dy);
}

// The same in a real window at the screen's scale (the tests run this at
// scales from 1 to 2, fractional ones included), as the window's own
// painting clips it.
void tst_RateChart::paintedInItsWindow()
{
    QFETCH(QPoint, place);
    ChartInWindow in(place);
    in.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&in.window));
    // The window's own pixels, as the window system gets them (a grab of
    // the screen would scale them back to the window's size).
    QPaintDevice *store = in.window.backingStore()->paintDevice();
    QVERIFY(store && store->devType() == QInternal::Image);
    const QImage shown = static_cast<QImage *>(store)->convertToFormat(QImage::Format_RGB32);
    const qreal ratio = in.window.devicePixelRatioF();
    QCOMPARE(shown.size(), in.window.size() * ratio);
    checkPaintedChart(shown, ratio, in.chart.widget);
}

QTEST_MAIN(tst_RateChart)
#include "tst_ratechart.moc"
