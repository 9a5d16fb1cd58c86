/*
 * Creates a bare information box with only its default caption and fixed place, no lines or
 * loaders.
 */
#include "ui/main/latestinfobox.h"

#include "ui/widgets/widgetparts.h"

namespace ui::main {

LatestInfoBox::LatestInfoBox(QWidget& column) : QGroupBox(QStringLiteral("个股最新信息"), &column)
{
    place(*this, "GroupBox6", QRect(300, 374, 227, 199));
}

} // namespace ui::main
