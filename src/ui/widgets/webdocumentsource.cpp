/*
 * Loads an address into a hidden web page the source owns and reports either the page body's inner
 * HTML through bodyRead or the address through loadFailed. load marks the source busy and starts a
 * single-shot limit timer. The load ends on the page's loadFinished or on the timer's timeout,
 * whichever comes first. In every outcome end() clears busy and emits freed before the result
 * signal.
 */
#include "ui/widgets/webdocumentsource.h"

#include "net/browseropener.h"

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace ui {

WebDocumentSource::WebDocumentSource(const QString& name, QWebEngineProfile& profile,
                                     QObject* parent)
    : net::DocumentSource(parent), m_page(new QWebEnginePage(&profile, this))
{
    setObjectName(name);
    m_page->setObjectName(name);
    // Only the body's text is read: pictures and the site's icon would be fetched for nobody.
    m_page->settings()->setAttribute(QWebEngineSettings::AutoLoadImages, false);
    m_page->settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    // After loadLimitMsecs (30000 ms) without a finish, the page is stopped and the load is
    // reported failed.
    m_limit.setSingleShot(true);
    m_limit.setInterval(loadLimitMsecs);
    connect(&m_limit, &QTimer::timeout, this, [this] {
        m_page->triggerAction(QWebEnginePage::Stop);
        // The address is copied first because end() emits freed, and a slot that starts a new load
        // there would overwrite m_address.
        const QString address = m_address;
        end();
        emit loadFailed(address);
    });
    connect(m_page, &QWebEnginePage::loadFinished, this, &WebDocumentSource::finished);
}

WebDocumentSource::~WebDocumentSource() = default;

void WebDocumentSource::load(const QString& address)
{
    // An address that net::isOpenableAddress refuses fails at once, leaving busy, the timer and
    // the load count untouched.
    if (!net::isOpenableAddress(address)) {
        emit loadFailed(address);
        return;
    }
    // Bumping the count makes the callback drop any body still pending for an earlier load.
    ++m_load;
    m_address = address;
    m_busy = true;
    m_limit.start();
    m_page->load(QUrl(address));
}

void WebDocumentSource::finished(bool ok)
{
    // Only the end of the load this source started; a frame of the page finishing is not one.
    if (!m_busy)
        return;
    // Stopped first, so a timeout cannot report this load a second time.
    m_limit.stop();
    const QString address = m_address;
    if (!ok) {
        end();
        emit loadFailed(address);
        return;
    }
    const quint64 load = m_load;
    m_page->runJavaScript(QStringLiteral("document.body ? document.body.innerHTML : ''"),
                          [this, address, load](const QVariant& body) {
                              // A newer load, or a timeout that already ended this one, makes the
                              // late body be ignored.
                              if (load != m_load || !m_busy)
                                  return;
                              end();
                              emit bodyRead(address, body.toString());
                          });
}

void WebDocumentSource::end()
{
    m_busy = false;
    emit freed();
}

} // namespace ui
