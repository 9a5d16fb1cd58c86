#pragma once

#include <QString>
#include <QStringList>

namespace market {

// A plain article page (GBK once encoded, lines ended by CR LF): the pages behind the links of
// the forum, the company page, the notice list and the news flash. Every text is escaped.
class ArticlePage final {
public:
    static QString render(const QString& title, const QString& byline, const QStringList& paragraphs);
};

} // namespace market
