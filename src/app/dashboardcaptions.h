#pragma once

#include <QString>

namespace app {

// The caption the dashboard load gives the holdings box for the stock.
QString holdingsBoxCaption(const QString& stockName);

} // namespace app
