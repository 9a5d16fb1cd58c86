/*
 * Factories that create child widgets of a given parent, name them, place them and give them the
 * look the interface expects. namedFrame, namedBrowser and namedChart all name and position their
 * widget through place. Each widget is owned by its parent. The table item that centredItem makes
 * has no owner until a table takes it.
 */
#include "ui/widgets/widgetparts.h"

#include "ui/widgets/fonts.h"

#include <QChartView>
#include <QGraphicsScene>
#include <QFrame>
#include <QLabel>
#include <QTableWidgetItem>
#include <QWebEngineView>

namespace ui {

QLabel* plainLabel(QWidget& parent, const LabelShape& shape)
{
    // Each optional part of the shape is applied only when set. A null name, a zero font size and
    // the default (invalid) QRect leave the label without a name, with the parent's font and with
    // its default geometry.
    auto* label = new QLabel(shape.text, &parent);
    if (shape.name)
        label->setObjectName(QString::fromLatin1(shape.name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(shape.alignment);
    if (shape.fontPixels > 0)
        label->setFont(songFont(shape.fontPixels, shape.bold));
    if (shape.geometry.isValid())
        label->setGeometry(shape.geometry);
    return label;
}

void place(QWidget& widget, const char* name, const QRect& geometry)
{
    widget.setObjectName(QString::fromLatin1(name));
    widget.setGeometry(geometry);
}

QFrame* namedFrame(const char* name, QWidget& parent, const QRect& geometry)
{
    auto* frame = new QFrame(&parent);
    place(*frame, name, geometry);
    return frame;
}

QWebEngineView* namedBrowser(const char* name, QWidget& parent, const QRect& geometry)
{
    auto* browser = new QWebEngineView(&parent);
    place(*browser, name, geometry);
    return browser;
}

QChartView* namedChart(const char* name, QWidget& parent, const QRect& geometry)
{
    auto* chart = new QChartView(&parent);
    place(*chart, name, geometry);
    chart->chart()->legend()->hide();
    chart->chart()->setBackgroundRoundness(0);
    // Two pixels on every side instead of the chart's default margins.
    chart->chart()->setMargins(QMargins(2, 2, 2, 2));
    chart->setFrameShape(QFrame::NoFrame);
    chart->setBackgroundBrush(Qt::white);
    // A chart's items are replaced at every redraw; keeping a spatial index of a few dozen items
    // costs more than it saves.
    chart->scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
    return chart;
}

QTableWidgetItem* centredItem(const QString& text)
{
    // Made without an owner: the caller must insert it into a table or delete it.
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace ui
