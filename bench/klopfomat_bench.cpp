// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Benchmarks of the game, each figure printed as a median beside a baseline
// measured in the same run. Runs on Qt's offscreen platform unless another
// is given. Usage: klopfomat_bench [--quick]
#include "chart/ratechart.h"
#include "desktop/formstyle.h"
#include "formkit/readonlyedit.h"
#include "support/programwindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTimer>
#include <QVBoxLayout>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Set once in main from --quick; each figure reads it to shrink its run counts, batch counts or
// durations.
bool g_quick = false;

// Takes its argument by value, so sorting leaves the caller's vector as it was. An odd count gives
// the middle element, an even count the mean of the two middle ones: {1, 3, 5, 9} gives (3 + 5) /
// 2 = 4.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Nearest-rank percentile: index ceil(p * n) - 1, clamped to the last element. For 12500 samples
// and p = 0.99, ceil(12375) - 1 = 12374, the 12375th smallest value.
double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(std::ceil(p * v.size())) - 1)];
}

// The memory figures read Linux's /proc; elsewhere they are 0 (only the
// tick timing is run there).
long residentKiB()
{
#ifdef Q_OS_LINUX
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The first two fields of statm are total size and resident set, both counted in pages.
    statm >> pages >> resident;
    // Pages are converted to KiB by the page size in KiB: 5000 pages at 4096 bytes give 5000 * 4 =
    // 20000 KiB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
#else
    return 0;
#endif
}

// The peak of this process image (getrusage's maximum would carry over the
// parent's across exec).
long peakResidentKiB()
{
    // The VmHWM line holds the resident high-water mark in kB after its label; stol skips the
    // padding and stops at the unit. With no such file or line the result is 0.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// One printed table row; every field is preformatted text, and met fills the last column and
// decides the exit status.
struct Row {
    std::string figure, measured, baseline, ratio, goal;
    bool met;
};
std::vector<Row> g_rows;

// Formats a single number with a printf pattern; snprintf truncates to the 64-byte buffer rather
// than writing past it.
std::string fmt(const char *format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The program's windows as the main block creates them, with the real
// one-second timers.
constexpr int RealTicks = os::Timer::DefaultInterval;

// A minimal window of the same make: a menu, three fields and a status bar.
struct BaselineWindow {
    // The menu bar, central widget, layout and fields are owned through Qt's parent chain, so
    // fields only points at them.
    QMainWindow window;
    QLineEdit *fields[3];
    BaselineWindow()
    {
        window.menuBar()->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("&Neu"));
        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        for (auto *&field : fields) {
            field = new QLineEdit(QStringLiteral("0"));
            field->setReadOnly(true);
            layout->addWidget(field);
        }
        window.setCentralWidget(central);
        window.statusBar()->showMessage(QStringLiteral("Bereit"));
    }
};

// Builds letter keys only: the key code is Key_A offset by the letter's distance from 'a', so 's'
// gives Key_A + 18. Only a press is sent, synchronously, so the target has handled it when this
// returns.
void sendKey(QWidget *target, char c)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QChar(c)));
    QApplication::sendEvent(target, &press);
}

// --- tick timing ----------------------------------------------------------

void tickTiming()
{
    ProgramWindows program(RealTicks);
    F_Main->show();
    std::vector<double> ticks, coarse;
    QElapsedTimer clock;
    // Stamps are milliseconds since clock.start(), so the k-th tick (from 1) is ideally at 1000 *
    // k ms.
    auto stamp = [&](std::vector<double> &into) { into.push_back(clock.nsecsElapsed() / 1e6); };
    // A tick counts when its handler starts: stamp first, then the handler.
    for (os::Timer *timer : {&F_Main->Timer1, &F_Main->Timer2}) {
        // Qt calls slots in connection order, so the window's own handlers are removed, the stamp
        // connected, and the handlers connected again after it. Both timers stamp into one vector,
        // which the loop below waits to fill with 35 ticks.
        QObject::disconnect(timer, &os::Timer::OnTimer, F_Main, nullptr);
        QObject::connect(timer, &os::Timer::OnTimer, [&] { stamp(ticks); });
    }
    QObject::connect(&F_Main->Timer2, &os::Timer::OnTimer, F_Main, [] { F_Main->Timer2Timer(&F_Main->Timer2); });
    QObject::connect(&F_Main->Timer1, &os::Timer::OnTimer, F_Main, [] { F_Main->Timer1Timer(&F_Main->Timer1); });
    // Stops itself at 35 stamps, the same count as the program's ticks.
    QTimer baseline; // Qt's default: a coarse timer
    QObject::connect(&baseline, &QTimer::timeout, [&] {
        stamp(coarse);
        if (coarse.size() == 35)
            baseline.stop();
    });
    std::vector<double> precise; // and Qt's precise one, the portable fallback
    QTimer preciseTimer;
    preciseTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&preciseTimer, &QTimer::timeout, [&] {
        stamp(precise);
        if (precise.size() == 35)
            preciseTimer.stop();
    });

    // The match is prepared before the clock starts; the click and both Qt timers then start from
    // the same zero.
    F_Main->NeuesSpiel1Click(nullptr);
    clock.start();
    F_Main->B_Go->click();
    baseline.start(1000);
    preciseTimer.start(1000);
    // Waits inside the event loop until all three series hold 35 stamps; WaitForMoreEvents sleeps
    // between events instead of spinning.
    while (ticks.size() < 35 || coarse.size() < 35 || precise.size() < 35)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);

    // Absolute distance of each stamp from its ideal time: a second stamp at 2000.4 ms gives 0.4.
    auto offsets = [](const std::vector<double> &at) {
        std::vector<double> off;
        for (std::size_t k = 0; k < at.size(); ++k)
            off.push_back(std::abs(at[k] - 1000.0 * (k + 1)));
        return off;
    };
    const auto ours = offsets(ticks), theirs = offsets(coarse);
    const double med = median(ours), worst = *std::max_element(ours.begin(), ours.end());
    // Signed drift of the last tick against 35 s: a stamp at 35002.1 ms gives +2.1, a late tick.
    const double last = ticks.back() - 35000.0;
    const double baseMed = median(theirs);
    // A ratio below 1 means the program's ticks land closer to the whole second than the coarse
    // timer's.
    g_rows.push_back({"tick timing: median offset", fmt("%.3f ms", med), fmt("%.3f ms", baseMed),
                      fmt("%.3f", med / baseMed), "<= 0.5 ms", med <= 0.5});
    g_rows.push_back({"tick timing: worst offset", fmt("%.3f ms", worst),
                      fmt("%.3f ms", *std::max_element(theirs.begin(), theirs.end())), "", "<= 3 ms", worst <= 3});
    g_rows.push_back({"tick timing: 30th play tick vs 35 s", fmt("%+.3f ms", last),
                      fmt("%+.3f ms", coarse.back() - 35000.0), "", "within 5 ms", std::abs(last) <= 5});
    const double preciseMed = median(offsets(precise));
    g_rows.push_back({"tick timing: median offset vs Qt's precise timer", fmt("%.3f ms", med),
                      fmt("%.3f ms", preciseMed), fmt("%.3f", med / preciseMed), "below the precise timer's",
                      med < preciseMed});
    g_rows.push_back({"tick timing: 30th play tick vs 35 s, vs Qt's precise timer", fmt("%+.3f ms", last),
                      fmt("%+.3f ms", precise.back() - 35000.0), "", "within 5 ms", std::abs(last) <= 5});
}

// --- keystrokes -----------------------------------------------------------

void keystrokes()
{
    // Each pass types n keystrokes into each window; the figures are medians over the passes.
    const int n = g_quick ? 50000 : 200000;
    const int repeats = g_quick ? 3 : 7;
    std::vector<double> rates, baseRates, latencies, baseLatencies;
    bool lost = false;

    ProgramWindows program(RealTicks);
    // A day-long interval keeps this timer from firing during the measurement.
    F_Main->Timer1.setInterval(24 * 3600 * 1000);
    F_Main->show();
    BaselineWindow base;
    base.window.show();
    // Lets both windows be shown and laid out before any timing starts.
    QApplication::processEvents();

    for (int r = 0; r < repeats; ++r) {
        // Each pass puts the match back into its Running phase so that the keystrokes count.
        ProgramWindows::driveTo(klopfomat::MatchPhase::Running);
        // n keystrokes into the focused field of window; every 16th timed alone.
        auto type = [n](QWidget *window, QWidget *field, std::vector<double> &rates, std::vector<double> &latencies) {
            // The window is made active before setting focus, so that focusWidget returns the
            // chosen field.
            QApplication::setActiveWindow(window);
            field->setFocus();
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < n; ++i) {
                QElapsedTimer one;
                one.start();
                // Alternating a and s makes each press the next key of player 1's pair (the fuzz
                // model's "as"), so every press should add one to player 1's total.
                sendKey(QApplication::focusWidget(), i % 2 ? 's' : 'a');
                // Every 16th keystroke's latency is kept, in microseconds: 200000 keys give 12500
                // samples per pass.
                if (i % 16 == 0)
                    latencies.push_back(one.nsecsElapsed() / 1e3);
            }
            // Keystrokes per second for the whole pass: 200000 keys in 0.8 s give 250000 /s.
            rates.push_back(n / (clock.nsecsElapsed() / 1e9));
        };
        type(F_Main, F_Main->E_ScorePlayer2, rates, latencies);
        // Accumulated with |=, so a shortfall in any pass marks the figure as lost.
        lost |= F_Main->E_TotalPlayer1->text().toInt() != n;
        type(&base.window, base.fields[0], baseRates, baseLatencies);
    }
    const double rate = median(rates), baseRate = median(baseRates);
    g_rows.push_back({"keystrokes through the whole path", fmt("%.0f /s", rate), fmt("%.0f /s", baseRate),
                      fmt("%.2f", rate / baseRate), ">= 200000 /s, none lost", rate >= 200000 && !lost});
    g_rows.push_back({"keystrokes lost", lost ? "some" : "0", "", "", "0", !lost});
    const double p99 = percentile(latencies, 0.99), baseP99 = percentile(baseLatencies, 0.99);
    g_rows.push_back({"keystroke latency p99", fmt("%.2f us", p99), fmt("%.2f us", baseP99), fmt("%.2f", p99 / baseP99),
                      "<= 50 us", p99 <= 50});
    g_rows.push_back({"keystroke latency median", fmt("%.2f us", median(latencies)),
                      fmt("%.2f us", median(baseLatencies)), "", "", true});
}

// --- start-up -------------------------------------------------------------

int startupChild(const QString &which)
{
    // Entry of a child process: builds either the program's windows or the baseline window, shows
    // it and reports its first paint.
    std::unique_ptr<ProgramWindows> program;
    std::unique_ptr<BaselineWindow> base;
    QWidget *window;
    if (which == u"klopfomat") {
        program = std::make_unique<ProgramWindows>(RealTicks);
        window = F_Main;
    } else {
        base = std::make_unique<BaselineWindow>();
        window = &base->window;
    }
    struct PaintWatch : QObject {
        // Returns false so the paint still happens; the zero-delay single shot reports only once
        // the current event has been handled.
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                QTimer::singleShot(0, [] {
                    // Flushed at once so that the parent's waitForReadyRead sees the line.
                    std::printf("painted %ld\n", peakResidentKiB());
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                });
            return false;
        }
    } watch;
    window->installEventFilter(&watch);
    window->show();
    return QApplication::exec();
}

// self is argv[0]: the benchmark starts itself again with --child-startup for each measurement.
void startupTime(const char *self)
{
    const int runs = g_quick ? 5 : 25;
    std::vector<double> times[2], memory[2];
    // Program and baseline children alternate within each run, so both series are sampled across
    // the same span of time.
    for (int r = 0; r < runs; ++r)
        for (int which = 0; which < 2; ++which) {
            QProcess child;
            QElapsedTimer clock;
            clock.start();
            child.start(QString::fromLocal8Bit(self), {"--child-startup", which == 0 ? "klopfomat" : "baseline"});
            child.waitForReadyRead(10000);
            // The time from launch until the first output is readable, which covers process start,
            // window creation and the first paint.
            const double ms = clock.nsecsElapsed() / 1e6;
            const QByteArray line = child.readLine();
            child.waitForFinished(10000);
            // A child that printed nothing within 10 s or printed something else adds to neither
            // series.
            if (!line.startsWith("painted "))
                continue;
            times[which].push_back(ms);
            // The text after the eight characters of "painted " is the child's peak resident
            // memory in KiB.
            memory[which].push_back(line.mid(8).trimmed().toDouble());
        }
    const double t = median(times[0]), bt = median(times[1]);
    const double m = median(memory[0]), bm = median(memory[1]);
    g_rows.push_back({"start-up to painted window", fmt("%.1f ms", t), fmt("%.1f ms", bt), fmt("%.2f", t / bt),
                      "<= 1.3 x baseline", t / bt <= 1.3});
    g_rows.push_back({"start-up peak resident memory", fmt("%.0f KiB", m), fmt("%.0f KiB", bm), fmt("%.2f", m / bm),
                      "<= 1.15 x baseline", m / bm <= 1.15});
}

// --- idle -----------------------------------------------------------------

struct TimerCounter : QObject {
    // Installed on the application, it counts Timer events delivered to any object; returning
    // false lets each one through.
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        count += e->type() == QEvent::Timer;
        return false;
    }
};

// Timer events per second while nothing happens, counted over ms.
double timerEventsPerSecond(int ms)
{
    TimerCounter counter;
    qApp->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    qApp->removeEventFilter(&counter);
    // Six timer events over 3000 ms give 2 per second.
    return counter.count * 1000.0 / ms;
}

// About 300 ms of event handling lets the activity of showing a window die down before anything is
// counted.
void settle()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The program's window as it starts: no match, the caret in a field. The
// caret blinks (two timer events a second) until it rests after ten blinks;
// from then on nothing wakes the program. The baseline window has no focused
// field and so no caret.
void idle()
{
    const int ms = g_quick ? 1000 : 3000;
    int gameTicks = 0;
    double blinking = 0, resting = 0, baseline = 0;
    {
        ProgramWindows program(RealTicks);
        F_Main->show();
        // Any tick of either game timer counts; with no match started, the goal is none.
        QObject::connect(&F_Main->Timer1, &os::Timer::OnTimer, [&] { ++gameTicks; });
        QObject::connect(&F_Main->Timer2, &os::Timer::OnTimer, [&] { ++gameTicks; });
        QElapsedTimer sinceShown;
        sinceShown.start();
        settle();
        blinking = timerEventsPerSecond(ms);
        // If the focused widget is not a ReadOnlyEdit, the cast gives null and the wait for a
        // resting caret is skipped; otherwise the wait ends at most 20 s after showing.
        auto *field = qobject_cast<formkit::ReadOnlyEdit *>(QApplication::focusWidget());
        while (field && field->caretBlinking() && sinceShown.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        resting = timerEventsPerSecond(ms);
    }
    {
        BaselineWindow base;
        base.window.show();
        settle();
        baseline = timerEventsPerSecond(ms);
    }
    g_rows.push_back(
        {"idle: game timer ticks per second", fmt("%.1f", gameTicks * 1000.0 / ms), "", "", "0", gameTicks == 0});
    g_rows.push_back({"idle: all timer events per second, caret blinking", fmt("%.1f", blinking), "", "",
                      "<= 2 (its blink)", blinking <= 2.0 + 1000.0 / ms}); // one more may fall in the window
    g_rows.push_back({"idle: all timer events per second, caret resting", fmt("%.1f", resting), fmt("%.1f", baseline),
                      "", "0", resting == 0});
}

// --- chart repaint --------------------------------------------------------

void chartRepaint()
{
    chart::RateChart widget;
    widget.resize(169, 65);
    // The values (i * 7) % 11 run 0, 7, 3, 10, 6, 2, and so on, all within 0..10.
    for (int i = 0; i < 30; ++i)
        widget.series().AddY((i * 7) % 11);
    QImage target(169, 65, QImage::Format_RGB32);
    const int batch = 1000, batches = g_quick ? 5 : 21;
    std::vector<double> ours, theirs;
    for (int b = 0; b < batches; ++b) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < batch; ++i)
            widget.render(&target);
        // Microseconds per render, averaged over the batch.
        ours.push_back(clock.nsecsElapsed() / 1e3 / batch);

        // Baseline: the same picture the plain QPainter way.
        QPolygon line;
        for (int i = 0; i < 30; ++i)
            line << QPoint(5 + i * 159 / 29, 62 - ((i * 7) % 11) * 59 / 10);
        clock.restart();
        for (int i = 0; i < batch; ++i) {
            // A fresh painter for each picture, as a paint event would create one.
            QPainter p(&target);
            p.fillRect(target.rect(), QColor(240, 240, 240));
            p.setPen(Qt::black);
            p.drawRect(5, 3, 159, 59);
            // Clipped to the inside of the frame, so the line cannot paint over the border.
            p.setClipRect(6, 4, 158, 58);
            p.setPen(Qt::red);
            p.drawPolyline(line);
        }
        theirs.push_back(clock.nsecsElapsed() / 1e3 / batch);
    }
    const double m = median(ours), bm = median(theirs);
    g_rows.push_back(
        {"chart repaint (30 points)", fmt("%.1f us", m), fmt("%.1f us", bm), fmt("%.2f", m / bm), "< 50 us", m < 50});
}

// --- button paints ----------------------------------------------------------

// A focused and a greyed start button painted through the form style (its
// focus mark and its legible greyed caption), against the same buttons
// painted by the plain style it wraps.
void buttonPaint()
{
    QPushButton button(QStringLiteral("Let's Go!!!"));
    button.resize(75, 25);
    button.setDefault(true);
    QImage target(button.size(), QImage::Format_ARGB32_Premultiplied);
    desktop::FormStyle ours;
    // A new instance of the application's style by its name, owned here and freed with the
    // unique_ptr.
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QApplication::style()->name()));
    const int batch = 500, batches = g_quick ? 5 : 21;
    for (const bool focused : {true, false}) {
        QStyleOptionButton option;
        // initFrom copies the button's state, palette and rect; focus is then set, or enabled
        // cleared, in the option by hand, since the offscreen button holds neither state.
        option.initFrom(&button);
        option.text = button.text();
        option.features = QStyleOptionButton::DefaultButton;
        if (focused)
            option.state |= QStyle::State_HasFocus | QStyle::State_Enabled;
        else
            option.state &= ~QStyle::State_Enabled;
        // Paints a batch through the given style with a fresh painter for each draw and returns
        // microseconds per draw.
        const auto paint = [&](const QStyle &style) {
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < batch; ++i) {
                QPainter painter(&target);
                style.drawControl(QStyle::CE_PushButton, &option, &painter, &button);
            }
            return clock.nsecsElapsed() / 1e3 / batch;
        };
        std::vector<double> withOurs, withPlain;
        for (int b = 0; b < batches; ++b) {
            // The two styles alternate batch by batch, so both are sampled under the same
            // conditions.
            withOurs.push_back(paint(ours));
            withPlain.push_back(paint(*plain));
        }
        const double m = median(withOurs), bm = median(withPlain);
        g_rows.push_back({focused ? "focused button paint" : "greyed button paint", fmt("%.1f us", m),
                          fmt("%.1f us", bm), fmt("%.2f", m / bm), "<= 2 x plain style", m <= 2 * bm});
    }
}

// --- soak -----------------------------------------------------------------

void soak()
{
    const int matches = g_quick ? 100 : 1000;
    ProgramWindows program(RealTicks);
    F_Main->Timer1.setInterval(24 * 3600 * 1000);
    // Both timers get a day-long interval; the loop below drives the ticks itself.
    F_Main->Timer2.setInterval(24 * 3600 * 1000);
    F_Main->show();
    QApplication::processEvents();
    long afterFirst = 0;
    for (int m = 0; m < matches; ++m) {
        ProgramWindows::driveTo(klopfomat::MatchPhase::Running);
        // Keys go straight to this field by event, whatever has the focus.
        QWidget *field = F_Main->E_TotalPlayer1;
        for (int tick = 0; tick < 30; ++tick) {
            for (int k = 0; k < 10; ++k)
                sendKey(field, "alsk"[k % 4]);
            // Called directly instead of waiting a second, thirty times per match.
            F_Main->Timer1Timer(nullptr);
        }
        QApplication::processEvents(); // the charts repaint
        if (m == 0)
            afterFirst = residentKiB();
    }
    const long afterLast = residentKiB();
    // For example 20480 KiB after the first match and 20600 after the last give +120 KiB, within
    // the 256 KiB goal.
    g_rows.push_back({"soak: resident memory, last vs first match", fmt("%+.0f KiB", double(afterLast - afterFirst)),
                      fmt("%.0f KiB", double(afterFirst)), "", "within 256 KiB",
                      std::abs(afterLast - afterFirst) <= 256});
}

} // namespace

int main(int argc, char **argv)
{
    // Set only when unset, so the caller's choice of platform wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The child mode is checked before anything else: it runs no figures and prints no table.
    if (args.size() > 2 && args.at(1) == u"--child-startup")
        return startupChild(args.at(2));
    g_quick = args.contains(QStringLiteral("--quick"));

    // --only NAME runs one figure, for profiling it.
    const qsizetype only = args.indexOf(QStringLiteral("--only"));
    // --only without a following name leaves chosen empty, and then every figure runs.
    const QString chosen = only >= 0 && only + 1 < args.size() ? args.at(only + 1) : QString();
    // The forwarding reference accepts both the plain functions and the start-up lambda.
    auto run = [&](const char *name, auto &&figure) {
        if (chosen.isEmpty() || chosen == QLatin1String(name))
            figure();
    };
    // Rows are printed in the order the figures run here.
    run("chart", chartRepaint);
    run("buttons", buttonPaint);
    run("keystrokes", keystrokes);
    run("idle", idle);
    run("soak", soak);
    run("startup", [&] { startupTime(argv[0]); });
    run("ticks", tickTiming);

    std::printf("| figure | measured (median) | baseline | ratio | goal | met |\n");
    std::printf("|---|---|---|---|---|---|\n");
    bool all = true;
    for (const Row &r : g_rows) {
        std::printf("| %s | %s | %s | %s | %s | %s |\n", r.figure.c_str(), r.measured.c_str(), r.baseline.c_str(),
                    r.ratio.c_str(), r.goal.c_str(), r.met ? "yes" : "no");
        all &= r.met;
    }
    // Exit status 1 when any row missed its goal, so a script can fail on it.
    return all ? 0 : 1;
}
