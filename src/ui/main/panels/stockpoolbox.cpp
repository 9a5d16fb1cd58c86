/*
 * The stock-pool group box and its embedded browser; load() sets the browser's address only when
 * net::isOpenableAddress accepts it.
 */
#include "ui/main/panels/stockpoolbox.h"

#include "info/webpanels.h"
#include "net/browseropener.h"
#include "ui/widgets/widgetparts.h"

#include <QUrl>
#include <QWebEngineView>

namespace ui::main {

StockPoolBox::StockPoolBox(QWidget& column)
    : QGroupBox(info::paneltexts::stockPoolCaption, &column),
      m_browser(namedBrowser("WebBrowser7", *this, QRect(2, 14, 517, 149)))
{
    place(*this, "GroupBox7", QRect(6, 43, 521, 165));
}

void StockPoolBox::load(const QString& address)
{
    // The check runs on the untrimmed address, but the trimmed one is loaded.
    if (net::isOpenableAddress(address))
        m_browser->setUrl(QUrl(address.trimmed()));
}

} // namespace ui::main
