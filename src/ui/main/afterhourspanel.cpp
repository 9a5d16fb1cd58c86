/*
 * The after-hours group box GroupBox8 is placed under the top strip with a white ground and starts
 * hidden.
 */
#include "ui/main/afterhourspanel.h"

#include "ui/widgets/widgetparts.h"

namespace ui::main {

AfterHoursPanel::AfterHoursPanel(QWidget& parent) : QGroupBox(&parent)
{
    place(*this, "GroupBox8", QRect(0, 55, 930, 546));
    setStyleSheet(QStringLiteral("#GroupBox8 { background: white; }"));
    hide();
}

} // namespace ui::main
