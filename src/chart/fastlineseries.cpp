// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fastlineseries.h"

#include "ratechart.h"

namespace chart {

int FastLineSeries::AddY(double value)
{
    // The index is the count before the push, so x runs 0, 1, 2… and starts again at 0 after
    // Clear.
    const int index = Count();
    m_points.push_back({static_cast<double>(index), value});
    changed();
    return index;
}

void FastLineSeries::Clear()
{
    m_points.clear();
    changed();
}

void FastLineSeries::changed()
{
    // With a chart, this schedules a repaint and refreshes the chart's accessible description of
    // the values.
    if (m_parentChart)
        m_parentChart->seriesChanged();
}

} // namespace chart
