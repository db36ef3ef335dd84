// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// reference_pictures OUT_FOLDER COUNTS1 COUNTS2 FIELDS STATUS...: what the
// main window, as the program configures it on this platform, draws for the
// given texts and counts: chart1.png and chart2.png for the players' counts
// per second (comma-separated), NAME.png for each field of FIELDS
// (NAME=TEXT, comma-separated; the field without the focus), status-N.png
// for the Nth status text (the whole status line). The end-to-end test
// compares the screen with them, pixel for pixel.
#include "support/programwindows.h"

#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: reference_pictures OUT_FOLDER COUNTS1 COUNTS2 FIELDS STATUS...\n");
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
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus(); // no caret in the pictures
    for (const QString &field : args.at(4).split(u',')) {
        const QString name = field.section(u'=', 0, 0);
        auto *edit = F_Main->findChild<QLineEdit *>(name);
        if (!edit)
            return 2;
        edit->setText(field.section(u'=', 1));
        saved &= edit->grab().save(out.filePath(name + QStringLiteral(".png")));
    }
    for (int i = 5; i < args.size(); ++i) {
        F_Main->StatusBar1->setPanelText(args.at(i));
        saved &= F_Main->StatusBar1->grab().save(out.filePath(QStringLiteral("status-%1.png").arg(i - 5)));
    }
    return saved ? 0 : 1;
}
