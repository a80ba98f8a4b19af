#pragma once
// What the tests of the windows' context menus share: a chart's or the
// grid's menu as a right click opens it, its items by their texts (a
// submenu's item as "submenu > item"), the designed model's rows of a set of
// inputs, and the points a chart's graph holds.

#include <qcustomplot.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <vector>

#include "model/Carrier.h"
#include "ui/MainWindow.h"

namespace qv::test {

// The chart asks for its menu as it does on a right click without a drag
// (the main window's charts and the band window's alike).
inline QMenu* AskChartMenu(QCustomPlot* chart) {
    emit chart->customContextMenuRequested(QPoint(100, 100));
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The menu of one of the main window's charts, where its page shows.
inline QMenu* OpenChartMenu(MainWindow* window, QCustomPlot* chart) {
    window->resultPages->setCurrentWidget(chart->parentWidget());
    return AskChartMenu(chart);
}

// A right click in the grid, where the grid's page shows.
inline QMenu* OpenGridMenu(MainWindow* window) {
    window->resultPages->setCurrentWidget(window->dataPage);
    QWidget* viewport = window->ResultGrid()->viewport();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20), viewport->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(viewport, &click);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

inline QStringList ItemTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) texts << action->text();
    return texts;
}

// The item at the path, "item" or "submenu > item"; nullptr when there is
// none.
inline QAction* FindItem(const QMenu* menu, const QString& path) {
    const QString first = path.section(QStringLiteral(" > "), 0, 0);
    const QString rest = path.section(QStringLiteral(" > "), 1);
    for (QAction* action : menu->actions()) {
        if (action->text() != first) continue;
        if (rest.isEmpty()) return action;
        return action->menu() ? FindItem(action->menu(), rest) : nullptr;
    }
    return nullptr;
}

// Chooses the enabled item at the path, as a click on it does: the menu
// closes and the item is triggered. False when there is no such item or it
// is disabled.
[[nodiscard]] inline bool ChooseItem(QMenu* menu, const QString& path) {
    if (!menu) return false;
    QAction* item = FindItem(menu, path);
    if (!item || !item->isEnabled()) {
        menu->close();
        return false;
    }
    menu->close();
    item->trigger();
    return true;
}

// Opens the chart's menu and chooses the item.
[[nodiscard]] inline bool ChooseChartItem(MainWindow* window, QCustomPlot* chart, const QString& path) {
    return ChooseItem(OpenChartMenu(window, chart), path);
}

// Runs the window with these densities and the default levels.
inline void RunWithDensities(MainWindow* window, const QString& Nd,
                             const QString& Na = QStringLiteral("1e10")) {
    window->donorDensityEdit->setText(Nd);
    window->acceptorDensityEdit->setText(Na);
    window->runButton->click();
}

// The designed model's rows for T = 10, 20, ..., 1000 K.
inline std::vector<ResultRow> DesignedRows(const CarrierInputs& inputs) {
    std::vector<ResultRow> rows;
    for (int k = 1; k <= 100; ++k) rows.push_back(ComputeRow(inputs, 10.0 * k));
    return rows;
}

inline CarrierInputs DefaultLevels(double Nd, double Na = 1e10) { return {39.0, Nd, 45.0, Na}; }

// The graph's points, in its order; none without a graph.
inline std::vector<std::pair<double, double>> PointsOf(const QCPGraph* graph) {
    std::vector<std::pair<double, double>> points;
    if (!graph) return points;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        points.emplace_back(it->key, it->value);
    return points;
}

}  // namespace qv::test
