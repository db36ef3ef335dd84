// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of a match, driven without any window.
#include "engine/match.h"
#include "support/matchdriver.h"
#include "support/recordingview.h"

#include <QTest>

#include <algorithm>
#include <numeric>
#include <random>

using klopfomat::Course;
using klopfomat::Match;
using klopfomat::MatchPhase;
using klopfomat::NumberField;
using klopfomat::StatusMoment;

// Registering MatchPhase with the meta-type system is what lets the data functions below use it as
// a column type with QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(MatchPhase)

namespace {

// New game, start button and the five countdown ticks: the keys are open.
void openKeys(Match &match, RecordingView &view)
{
    // A fresh EngineEvents is wrapped around the same match and view on each call, so openKeys can
    // be called again after a newGame in the middle of a match, as togglesCarryOverANewGame does.
    EngineEvents events{match, view};
    klopfomat::driveTo(events, MatchPhase::Running);
}

// Each call wraps a temporary EngineEvents around the match and view and passes the keys to it in
// order, one keystroke per character.
void type(Match &match, RecordingView &view, std::string_view keys) { EngineEvents{match, view}.type(keys); }

// The phase as the events helper reads it from the match and view; randomEventsKeepTheInvariants
// requires a value after every event, and courseOfAMatch shows that Over reads as Idle here.
std::optional<MatchPhase> phaseShown(Match &match, RecordingView &view) { return EngineEvents{match, view}.phase(); }

} // namespace

class tst_Match : public QObject {
    Q_OBJECT

private slots:
    void counting_data();
    void counting();
    void keysClosedOutsidePlay_data();
    void keysClosedOutsidePlay();
    void togglesCarryOverANewGame();
    void courseOfAMatch();
    void keystrokesBeforeTheFirstPlayTickCountForTheFirstSecond();
    void verdict_data();
    void verdict();
    void verdictOfWholeMatches_data();
    void verdictOfWholeMatches();
    void newGameInEveryPhase_data();
    void newGameInEveryPhase();
    void refusedTimerLeavesTheMatchLeavable_data();
    void refusedTimerLeavesTheMatchLeavable();
    void randomEventsKeepTheInvariants_data();
    void randomEventsKeepTheInvariants();
};

// A toggle of true means the player's next counting key is the second of the pair (s for player 1,
// k for player 2). Example "axsxaxlxkxl": a, s, a count 3 for player 1 and end expecting s; l, k,
// l count 3 for player 2 and end expecting k; every x is ignored and breaks no alternation.
void tst_Match::counting_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<int>("total1");
    QTest::addColumn<int>("total2");
    QTest::addColumn<bool>("toggle1");
    QTest::addColumn<bool>("toggle2");

    QTest::newRow("s first earns nothing") << QByteArray("s") << 0 << 0 << false << false;
    // s is ignored, then a=1, s=2, a=3, s=4, ending on s, so the toggle is false again.
    QTest::newRow("then a, s, a, s each count") << QByteArray("sasas") << 4 << 0 << false << false;
    // The first a counts and flips the toggle; the repeats find it already expecting s and are
    // ignored, just as 40 held-down repeats are.
    QTest::newRow("a three times counts once") << QByteArray("aaa") << 1 << 0 << true << false;
    QTest::newRow("a held and repeating") << QByteArray(40, 'a') << 1 << 0 << true << false;
    QTest::newRow("a, l, s, k") << QByteArray("alsk") << 2 << 2 << false << false;
    // The leading k is ignored, then l, k, l count 3 and player 2 ends expecting k.
    QTest::newRow("player 2 starts with l") << QByteArray("klkl") << 0 << 3 << false << true;
    QTest::newRow("upper case counts for nobody") << QByteArray("ASLKASLK") << 0 << 0 << false << false;
    QTest::newRow("upper case breaks no alternation") << QByteArray("aAsSlLkK") << 2 << 2 << false << false;
    QTest::newRow("other characters") << QByteArray("xyz 1\r\x1b\t\x08") << 0 << 0 << false << false;
    // Bytes above 0x7F are negative as a signed char and must count for nobody either.
    QTest::newRow("Western bytes beyond ASCII") << QByteArray("\xe4\xf6\xfc\xe1\x80") << 0 << 0 << false << false;
    QTest::newRow("wrong key costs nothing") << QByteArray("axsxaxlxkxl") << 3 << 3 << true << true;
}

// All keys fall into the running second before any play tick, so each score equals its total.
void tst_Match::counting()
{
    QFETCH(QByteArray, keys);
    QFETCH(int, total1);
    QFETCH(int, total2);
    QFETCH(bool, toggle1);
    QFETCH(bool, toggle2);

    Match match;
    RecordingView view;
    openKeys(match, view);
    type(match, view, keys.toStdString());

    // Both the counters in the state and the number fields the view shows are checked; the field
    // for a total must already read the new count.
    const auto &s = match.state();
    QCOMPARE(s.Counters.TotalPlayer1, total1);
    QCOMPARE(s.Counters.TotalPlayer2, total2);
    QCOMPARE(s.Counters.ScorePlayer1, total1);
    QCOMPARE(s.Counters.ScorePlayer2, total2);
    QCOMPARE(s.Player1Toggle, toggle1);
    QCOMPARE(s.Player2Toggle, toggle2);
    QCOMPARE(view.field(NumberField::TotalPlayer1), std::to_string(total1));
    QCOMPARE(view.field(NumberField::TotalPlayer2), std::to_string(total2));
    // Only the totals change at a keystroke; the rest waits for the tick.
    QCOMPARE(view.field(NumberField::ScorePlayer1), "0");
    QCOMPARE(view.field(NumberField::BestResultPlayer1), "0");
}

// After four countdown ticks the fifth would open the keys, so this row is the last moment they
// must still be closed.
void tst_Match::keysClosedOutsidePlay_data()
{
    QTest::addColumn<MatchPhase>("phase");
    QTest::addColumn<int>("ticks");
    QTest::newRow("before the first match") << MatchPhase::Idle << 0;
    QTest::newRow("ready") << MatchPhase::Ready << 0;
    QTest::newRow("countdown, after four ticks") << MatchPhase::Countdown << 4;
    QTest::newRow("after the verdict") << MatchPhase::Over << 0;
}

void tst_Match::keysClosedOutsidePlay()
{
    QFETCH(MatchPhase, phase);
    QFETCH(int, ticks);
    Match match;
    RecordingView view;
    EngineEvents events{match, view};
    match.formCreate(view);
    // driveTo brings the match to the phase, typing "al" along the way, so keys typed in the
    // phases that count would have changed a counter.
    klopfomat::driveTo(events, phase, Course{.ticks = ticks, .typed = "al"});

    // Snapshots of the whole state and of every shown field: a closed key may change neither, not
    // even a toggle.
    const auto stateBefore = match.state();
    const auto fieldsBefore = view.fields;
    type(match, view, "aslkaslk");
    QVERIFY(match.state() == stateBefore);
    QVERIFY(view.fields == fieldsBefore);
}

void tst_Match::togglesCarryOverANewGame()
{
    Match match;
    RecordingView view;
    openKeys(match, view);
    type(match, view, "al"); // both now expect their second key
    // newGame keeps both toggles, so in the next match player 1 must start with s and player 2
    // with k.
    match.newGame(view);     // in the middle of the match
    QCOMPARE(match.state().Player1Toggle, true);
    QCOMPARE(match.state().Player2Toggle, true);

    openKeys(match, view);
    // a and l now find their players expecting s and k, so nothing counts until "sk".
    type(match, view, "al");
    QCOMPARE(match.state().Counters.TotalPlayer1, 0);
    QCOMPARE(match.state().Counters.TotalPlayer2, 0);
    type(match, view, "sk");
    QCOMPARE(match.state().Counters.TotalPlayer1, 1);
    QCOMPARE(match.state().Counters.TotalPlayer2, 1);
}

void tst_Match::courseOfAMatch()
{
    Match match;
    RecordingView view;
    match.formCreate(view);
    // Each step checks the status text, the status moment and the phase together.
    QCOMPARE(view.status, "Starte im Menu [Datei] neues Spiel...");
    QCOMPARE(view.moment, StatusMoment::Idle);
    QCOMPARE(phaseShown(match, view), MatchPhase::Idle);

    match.newGame(view);
    QCOMPARE(view.status, "Bereit zum spielen...");
    QCOMPARE(view.moment, StatusMoment::Ready);
    QCOMPARE(phaseShown(match, view), MatchPhase::Ready);

    match.startButton(view);
    QCOMPARE(view.status, "Bereit zum spielen..."); // unchanged until the first tick
    QCOMPARE(phaseShown(match, view), MatchPhase::Countdown);

    // The first four countdown ticks show 4, 3, 2 and 1 seconds; the fifth opens the keys and
    // moves to Running without changing the text.
    for (int left = 4; left >= 1; --left) {
        match.countdownTick(view);
        QCOMPARE(view.status, "Spielbeginn in " + std::to_string(left) + "s");
        QCOMPARE(view.moment, StatusMoment::Countdown);
        QCOMPARE(phaseShown(match, view), MatchPhase::Countdown);
    }
    match.countdownTick(view);
    QCOMPARE(view.status, "Spielbeginn in 1s"); // stays during the first play second
    QCOMPARE(phaseShown(match, view), MatchPhase::Running);

    // Player 1 types one "a" in the second second, nothing else happens.
    for (int tick = 1; tick <= 29; ++tick) {
        // The "a" typed before the second play tick lands in the second second, which is why
        // series1[1] is 1 and the series sums to 1.
        if (tick == 2)
            type(match, view, "a");
        match.playTick(view);
        // The status counts down from -29s after the first tick to -1s after the twenty-ninth.
        QCOMPARE(view.status, "Spielzeit -" + std::to_string(30 - tick) + "s");
        QCOMPARE(view.moment, StatusMoment::PlaySecond);
        QCOMPARE(phaseShown(match, view), MatchPhase::Running);
    }
    match.playTick(view);
    // The thirtieth tick gives the verdict: best second 1 times total 1 is 1 point.
    QCOMPARE(view.status, "Spieler 1 hat mit 1 Punkten gewonnen!");
    QCOMPARE(view.moment, StatusMoment::Verdict);
    QCOMPARE(phaseShown(match, view), MatchPhase::Idle); // Over looks like Idle
    QVERIFY(!view.startEnabled);
    // Each series holds one value per completed play second, so thirty after a whole match.
    QCOMPARE(view.series1.size(), 30u);
    QCOMPARE(view.series2.size(), 30u);
    QCOMPARE(view.series1[1], 1.0);
    QCOMPARE(std::accumulate(view.series1.begin(), view.series1.end(), 0.0), 1.0);
    QCOMPARE(view.field(NumberField::BestResultPlayer1), "1");
    QCOMPARE(view.field(NumberField::TotalPlayer1), "1");
    QCOMPARE(view.field(NumberField::ScorePlayer1), "0"); // the thirtieth second
}

void tst_Match::keystrokesBeforeTheFirstPlayTickCountForTheFirstSecond()
{
    Match match;
    RecordingView view;
    match.newGame(view);
    match.startButton(view);
    // During the first four countdown ticks the keys are closed, so all of this typing is lost.
    for (int tick = 0; tick < 4; ++tick) {
        match.countdownTick(view);
        type(match, view, "alsk"); // too early
    }
    match.countdownTick(view);
    // Typed after the fifth countdown tick but before the first play tick, "alsk" counts 2 for
    // each player, and the first play tick records it as the first second.
    type(match, view, "alsk");
    match.playTick(view);
    QCOMPARE(view.field(NumberField::ScorePlayer1), "2");
    QCOMPARE(view.field(NumberField::ScorePlayer2), "2");
    QCOMPARE(view.series1, std::vector<double>{2.0});
}

void tst_Match::verdict_data()
{
    QTest::addColumn<int>("best1");
    QTest::addColumn<int>("total1");
    QTest::addColumn<int>("best2");
    QTest::addColumn<int>("total2");
    QTest::addColumn<QString>("expected");

    // The points are the best second times the total: 7·120 = 840 loses to 6·150 = 900, 6·100 and
    // 8·75 both give 600, and 3·67 = 201 beats 2·100 = 200.
    QTest::newRow("nobody typed") << 0 << 0 << 0 << 0 << "Ihr seid beide gleich gut! (0 Punkte)";
    QTest::newRow("one stroke") << 1 << 1 << 0 << 0 << "Spieler 1 hat mit 1 Punkten gewonnen!";
    QTest::newRow("higher best second loses") << 7 << 120 << 6 << 150 << "Spieler 2 hat mit 900 Punkten gewonnen!";
    QTest::newRow("equal products") << 6 << 100 << 8 << 75 << "Ihr seid beide gleich gut! (600 Punkte)";
    QTest::newRow("player 1 by one point") << 3 << 67 << 2 << 100 << "Spieler 1 hat mit 201 Punkten gewonnen!";
    // Past 46,340 keystrokes a 32-bit product would overflow.
    QTest::newRow("true product beyond 32 bits")
        << 100000 << 100000 << 5 << 5 << "Spieler 1 hat mit 10000000000 Punkten gewonnen!";
    // 2147483647 squared is 4611686014132420609, which still fits in a signed 64-bit value.
    QTest::newRow("largest counters") << 2147483647 << 2147483647 << 0 << 0
                                      << "Spieler 1 hat mit 4611686014132420609 Punkten gewonnen!";
}

void tst_Match::verdict()
{
    QFETCH(int, best1);
    QFETCH(int, total1);
    QFETCH(int, best2);
    QFETCH(int, total2);
    QFETCH(QString, expected);
    // finalScore combines each player's best second and total, and verdictText turns the two
    // scores into the status line.
    const std::string text =
        klopfomat::verdictText(klopfomat::finalScore(best1, total1), klopfomat::finalScore(best2, total2));
    QCOMPARE(QString::fromStdString(text), expected);
}

// Whole matches through the engine: the verdict uses the best second and the
// total that the ticks and keystrokes produced.
void tst_Match::verdictOfWholeMatches_data()
{
    QTest::addColumn<int>("pairsPerSecond1"); // "as" pairs typed in each second
    QTest::addColumn<int>("pairsPerSecond2");
    QTest::addColumn<QString>("expected");
    // 3 pairs give 6 keystrokes a second, a best of 6 and a total of 180, so 6·180 = 1080 each.
    QTest::newRow("even match") << 3 << 3 << "Ihr seid beide gleich gut! (1080 Punkte)";
    // Player 2: 8·240 = 1920 against player 1's 4·120 = 480.
    QTest::newRow("player 2 faster") << 2 << 4 << "Spieler 2 hat mit 1920 Punkten gewonnen!";
    // 100,000 keystrokes in one second: all counted, the true product shown.
    QTest::newRow("automated player") << 50000 << 0 << "Spieler 1 hat mit 300000000000 Punkten gewonnen!";
}

void tst_Match::verdictOfWholeMatches()
{
    QFETCH(int, pairsPerSecond1);
    QFETCH(int, pairsPerSecond2);
    QFETCH(QString, expected);
    Match match;
    RecordingView view;
    openKeys(match, view);
    std::string second;
    // One second's keys: "as" and "lk" pairs interleaved, each pair being two counting keystrokes;
    // the pairs keep each player's alternation intact across seconds.
    for (int i = 0; i < std::max(pairsPerSecond1, pairsPerSecond2); ++i) {
        if (i < pairsPerSecond1)
            second += "as";
        if (i < pairsPerSecond2)
            second += "lk";
    }
    // The second is typed before each of the thirty play ticks, so every second, the first
    // included, gets the same count.
    for (int tick = 0; tick < 30; ++tick) {
        type(match, view, second);
        match.playTick(view);
    }
    QCOMPARE(QString::fromStdString(view.status), expected);
}

void tst_Match::newGameInEveryPhase_data()
{
    QTest::addColumn<MatchPhase>("phase");
    QTest::addColumn<int>("ticks"); // into the phase: countdown or play ticks
    QTest::newRow("idle") << MatchPhase::Idle << 0;
    QTest::newRow("ready") << MatchPhase::Ready << 0;
    QTest::newRow("countdown") << MatchPhase::Countdown << 2;
    QTest::newRow("running") << MatchPhase::Running << 12;
    QTest::newRow("over") << MatchPhase::Over << 0;
}

void tst_Match::newGameInEveryPhase()
{
    QFETCH(MatchPhase, phase);
    QFETCH(int, ticks);

    Match match;
    RecordingView view;
    EngineEvents events{match, view};
    match.formCreate(view);
    // The course types "alsk a" along the way (the space counts for nobody), so counters, fields
    // and series have something to clear in the phases where keys are open.
    klopfomat::driveTo(events, phase, Course{.ticks = ticks, .typed = "alsk a"});
    const bool toggle1 = match.state().Player1Toggle;
    const bool toggle2 = match.state().Player2Toggle;

    match.newGame(view);
    QCOMPARE(phaseShown(match, view), MatchPhase::Ready);
    QCOMPARE(view.status, "Bereit zum spielen...");
    // A new game zeroes every counter and the play seconds and clears the series, but leaves both
    // toggles as they were.
    QVERIFY(match.state().Counters == klopfomat::MatchCounters{});
    QCOMPARE(match.state().PlaySeconds, 0);
    for (const auto &[field, text] : view.fields)
        QCOMPARE(text, "0");
    QVERIFY(view.series1.empty() && view.series2.empty());
    QCOMPARE(match.state().Player1Toggle, toggle1);
    QCOMPARE(match.state().Player2Toggle, toggle2);

    // After newGame the keys are closed again until the countdown ends.
    type(match, view, "alsk"); // keys are closed again
    QCOMPARE(view.field(NumberField::TotalPlayer1), "0");

    // The next start counts down from the beginning.
    match.startButton(view);
    match.countdownTick(view);
    QCOMPARE(view.status, "Spielbeginn in 4s");
}

void tst_Match::refusedTimerLeavesTheMatchLeavable_data()
{
    // The events of a match in order: 0 the start button, 1 to 5 the
    // countdown ticks, 6 to 35 the play ticks. From refusedFrom on, the
    // platform refuses to start any timer.
    QTest::addColumn<int>("refusedFrom");
    // Refusals from the first to the fourth countdown tick still fail only at the fifth, since no
    // earlier tick starts a timer; refusals during play make no handler fail.
    QTest::addColumn<int>("failsAt"); // the event whose handler fails, -1 for none
    QTest::newRow("start button") << 0 << 0;
    for (int tick = 1; tick <= 5; ++tick)
        QTest::newRow(qPrintable(QStringLiteral("countdown tick %1").arg(tick))) << tick << 5;
    for (int tick : {1, 2, 15, 29, 30})
        QTest::newRow(qPrintable(QStringLiteral("play tick %1").arg(tick))) << 5 + tick << -1;
}

// A timer the platform refuses leaves the rest of its handler undone. Only
// two handlers start one: the start button (the match stays Ready) and the
// fifth countdown tick, where the keys stay closed and no timer runs, so
// that no keystroke counts in a match that could never end. Either way a
// new game brings back a whole match.
void tst_Match::refusedTimerLeavesTheMatchLeavable()
{
    QFETCH(int, refusedFrom);
    QFETCH(int, failsAt);
    Match match;
    RecordingView view;
    EngineEvents events{match, view};
    match.formCreate(view);
    match.newGame(view);

    int failed = -1;
    // The loop stops after the first failing handler; an exception escaping from events is taken
    // as the failure.
    for (int event = 0; event <= 5 + klopfomat::PlayTicks && failed < 0; ++event) {
        // Refusal is switched on from event refusedFrom onward and stays on for every later event.
        view.refuseTimerStarts = event >= refusedFrom;
        try {
            if (event == 0)
                events.startButton();
            else if (event <= 5)
                events.countdownTick();
            else
                events.playTick();
        } catch (const std::runtime_error &) {
            failed = event;
        }
        // After each event that went through, "alsk" is typed, so any keys left open after a
        // failure would show up as counts.
        events.type(failed < 0 ? "alsk" : "");
    }
    QCOMPARE(failed, failsAt);
    // A failed start leaves the match Ready with its status unchanged.
    if (failsAt == 0) {
        QCOMPARE(phaseShown(match, view), MatchPhase::Ready);
        QCOMPARE(view.status, "Bereit zum spielen...");
    } else if (failsAt == 5) {
        // A failed fifth countdown tick leaves the keys closed, no timer running and the start
        // button disabled, with the last countdown text still shown.
        QVERIFY(!match.state().KeysOpen);
        QVERIFY(!view.countdownRunning && !view.playRunning && !view.startEnabled);
        QCOMPARE(view.status, "Spielbeginn in 1s");
        type(match, view, "alsk");
        QCOMPARE(view.field(NumberField::TotalPlayer1), "0");
        QCOMPARE(view.field(NumberField::TotalPlayer2), "0");
    } else {
        // No failure: a whole match was played, with one series value per play tick and a verdict.
        QCOMPARE(view.series1.size(), std::size_t(klopfomat::PlayTicks));
        QCOMPARE(view.moment, StatusMoment::Verdict);
    }

    view.refuseTimerStarts = false;
    match.newGame(view);
    QCOMPARE(phaseShown(match, view), MatchPhase::Ready);
    // A second, unhindered match must run to Over; "asas" in each second gives a best second of 4.
    klopfomat::driveTo(events, MatchPhase::Over, Course{.typed = "asas"});
    QCOMPARE(view.series1.size(), std::size_t(klopfomat::PlayTicks));
    QCOMPARE(view.field(NumberField::BestResultPlayer1), "4");
}

void tst_Match::randomEventsKeepTheInvariants_data()
{
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed : {1u, 7u, 42u, 2001u, 1027u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

// Long random sequences of every event the window can deliver. After each:
// a total is the completed seconds plus the running one, a best second is
// the largest completed second, and the phase is one the table allows and
// the one the events lead to.
void tst_Match::randomEventsKeepTheInvariants()
{
    // A fixed seed makes each row replay the same sequence of events.
    QFETCH(unsigned, seed);
    std::mt19937 random(seed);
    // Upper-case letters, x and the carriage return count for nobody and are mixed in with the
    // counting keys.
    const std::string alphabet = "aslkASLKx\r";

    Match match;
    RecordingView view;
    match.formCreate(view);
    MatchPhase expected = MatchPhase::Idle;
    int countdownTicks = 0;

    for (int step = 0; step < 20000; ++step) {
        // Of every 100 draws, 80 are keystrokes, 2 a new game, 6 a click on start, and 12 a tick
        // of whichever timer is running, if any.
        const int event = std::uniform_int_distribution<int>(0, 99)(random);
        if (event < 80) {
            match.keyPress(view, alphabet[random() % alphabet.size()]);
        } else if (event < 82) {
            match.newGame(view);
            expected = MatchPhase::Ready;
        } else if (event < 88) {
            if (view.startEnabled) { // a disabled button cannot be clicked
                match.startButton(view);
                expected = MatchPhase::Countdown;
                countdownTicks = 0;
            }
        } else if (view.countdownRunning) {
            match.countdownTick(view);
            // The fifth countdown tick since the last start opens the keys.
            if (++countdownTicks == 5)
                expected = MatchPhase::Running;
        } else if (view.playRunning) {
            match.playTick(view);
            // The play tick that completes the thirtieth second ends the match.
            if (match.state().PlaySeconds == 30)
                expected = MatchPhase::Over;
        }

        const auto &c = match.state().Counters;
        const auto sum1 = std::accumulate(view.series1.begin(), view.series1.end(), 0.0);
        const auto sum2 = std::accumulate(view.series2.begin(), view.series2.end(), 0.0);
        // The totals equal the completed seconds plus the running second's score; the comparison
        // in double is exact for counts this small.
        QCOMPARE(double(c.TotalPlayer1), sum1 + c.ScorePlayer1);
        QCOMPARE(double(c.TotalPlayer2), sum2 + c.ScorePlayer2);
        const auto max1 = view.series1.empty() ? 0.0 : *std::max_element(view.series1.begin(), view.series1.end());
        const auto max2 = view.series2.empty() ? 0.0 : *std::max_element(view.series2.begin(), view.series2.end());
        QCOMPARE(double(c.BestResultPlayer1), max1);
        QCOMPARE(double(c.BestResultPlayer2), max2);
        QCOMPARE(int(view.series1.size()), match.state().PlaySeconds);
        // The shown total is compared only while the keys are open.
        if (match.state().KeysOpen)
            QCOMPARE(view.field(NumberField::TotalPlayer2), std::to_string(c.TotalPlayer2));
        const auto shown = phaseShown(match, view);
        QVERIFY(shown.has_value());
        // Over is shown as Idle, so the expected phase is mapped before comparing.
        QCOMPARE(*shown, expected == MatchPhase::Over ? MatchPhase::Idle : expected);
    }
}

// QTEST_APPLESS_MAIN creates no application object, since these tests drive the engine without any
// window.
QTEST_APPLESS_MAIN(tst_Match)
#include "tst_match.moc"
