// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// reference_pictures OUT_FOLDER COUNTS1 COUNTS2 STATUS...: what the main
// window, as the program configures it on this platform, draws for the
// given texts and counts: status-N.png for the Nth status text (the whole
// status line), chart1.png and chart2.png for the players' counts per
// second (comma-separated). The end-to-end test compares the screen with
// them, pixel for pixel.
#include "support/programwindows.h"

#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: reference_pictures OUT_FOLDER COUNTS1 COUNTS2 STATUS...\n");
        return 2;
    }
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QDir out(args.at(1));
    ProgramWindows program;
    if (!program.showMain())
        return 1;
    bool saved = true;
    for (int player : {1, 2}) {
        chart::RateChart *chart = player == 1 ? F_Main->Chart_Player1 : F_Main->Chart_Player2;
        for (const QString &count : args.at(1 + player).split(u','))
            chart->series().AddY(count.toDouble());
        saved &= chart->picture().save(out.filePath(QStringLiteral("chart%1.png").arg(player)));
    }
    for (int i = 4; i < args.size(); ++i) {
        F_Main->StatusBar1->setPanelText(args.at(i));
        saved &= F_Main->StatusBar1->grab().save(out.filePath(QStringLiteral("status-%1.png").arg(i - 4)));
    }
    return saved ? 0 : 1;
}
