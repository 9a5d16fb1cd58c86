/*
 * Creates the letters panel as an empty white frame at its fixed place, hidden until something
 * shows it.
 */
#include "ui/main/letterspanel.h"

#include "ui/widgets/widgetparts.h"

namespace ui::main {

LettersPanel::LettersPanel(QWidget& parent) : QFrame(&parent)
{
    place(*this, "Panel16", QRect(0, 56, 929, 546));
    setStyleSheet(QStringLiteral("#Panel16 { background: white; }"));
    hide();
}

} // namespace ui::main
