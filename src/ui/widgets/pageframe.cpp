/*
 * A frame placed by name and geometry that makes its web view on the first accepted load and
 * reuses that view for every later address. A browser geometry set before then is stored and
 * applied when the view is made.
 */
#include "ui/widgets/pageframe.h"

#include "net/browseropener.h"
#include "ui/widgets/widgetparts.h"

#include <QUrl>
#include <QWebEngineView>

namespace ui {

PageFrame::PageFrame(const char* name, const char* browserName, QWidget& parent,
                     const QRect& geometry, const QRect& browserGeometry)
    : QFrame(&parent), m_browserName(browserName), m_browserGeometry(browserGeometry)
{
    place(*this, name, geometry);
}

void PageFrame::setBrowserGeometry(const QRect& geometry)
{
    m_browserGeometry = geometry;
    // Before the first load there is no view yet, so only the stored rectangle changes.
    if (m_browser)
        m_browser->setGeometry(geometry);
}

void PageFrame::load(const QString& address)
{
    // Refused addresses return before any view is made, so a frame that only ever gets such
    // addresses never holds a browser.
    if (!net::isOpenableAddress(address))
        return;
    if (!m_browser) {
        // A view makes its page in the default profile, the one the hidden pages share.
        m_browser = namedBrowser(m_browserName.constData(), *this, m_browserGeometry);
        m_browser->show();
    }
    // Trimmed, so surrounding blanks do not become part of the URL.
    m_browser->setUrl(QUrl(address.trimmed()));
}

} // namespace ui
