/*
 * Runs the simulated market site on an HTTP host bound to a free localhost port and fetches its
 * pages from within the same thread. The constructor registers the site and records the port.
 * fetch freezes the shared clock at the requested instant, then spins a local event loop until the
 * reply finishes or 20 s pass. page also checks the status and content type and decodes the GBK
 * body.
 */
#include "server/sitefixture.h"

#include "net/pagetext.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace servertest {

SiteFixture::SiteFixture()
{
    site.registerOn(host);
    // Port 0 lets the system pick a free port, and base() builds every URL from the one returned.
    port = host.listenOn(QHostAddress::LocalHost, 0);
}

QString SiteFixture::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

// A GET that keeps this thread's event loop running, so the site in this process can answer.
SiteReply SiteFixture::fetch(const QString& pathAndQuery, const QDateTime& instant)
{
    clock.freezeAt(instant);
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(base() + pathAndQuery)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    SiteReply result{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                     reply->rawHeader("Content-Type"), reply->readAll()};
    reply->deleteLater();
    return result;
}

QString SiteFixture::page(const QString& pathAndQuery, const QDateTime& instant)
{
    const SiteReply reply = fetch(pathAndQuery, instant);
    EXPECT_EQ(reply.status, 200) << qPrintable(pathAndQuery);
    EXPECT_EQ(reply.contentType, "text/html; charset=gb2312") << qPrintable(pathAndQuery);
    return net::decodePage(reply.body, net::Encoding::Gbk);
}

const market::StockInfo& stockOf(const char* code)
{
    return *market::StockCatalog::find(QString::fromLatin1(code));
}

} // namespace servertest
