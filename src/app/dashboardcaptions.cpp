/*
 * Appends the fixed holdings-comparison caption suffix to the stock name.
 */
#include "app/dashboardcaptions.h"

namespace app {

QString holdingsBoxCaption(const QString& stockName)
{
    return stockName + QStringLiteral("-最近30日主力散户持仓对比");
}

} // namespace app
