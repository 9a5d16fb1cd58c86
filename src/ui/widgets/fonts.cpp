/*
 * Builds the 宋体 font at a pixel size, with Qt trying the listed families in order and using the
 * first one installed.
 */
#include "ui/widgets/fonts.h"

#include <QStringList>

namespace ui {

QFont songFont(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                      QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace ui
