#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace market {

// The skeleton every web panel page shares (GBK once encoded): plain HTML and CSS, no scripts and
// nothing fetched from elsewhere, at most `width` px wide. Texts passed as `text` are escaped;
// content and cells are the page's own markup.
class PanelPage final {
public:
    struct Frame {
        QString title;
        int width = 929;
        int band = 0;     // px of heading band above the content (0: a plain heading)
        QString bandText; // what the band shows
    };

    static QString render(const Frame& frame, const QString& content);
    // A table: the headings, then one row of cells each.
    static QString table(const QStringList& headings, const std::vector<QStringList>& rows);
    static QString heading(const QString& text);
    static QString paragraph(const QString& text);
    static QString escaped(const QString& text);
    // A figure coloured by its sign as the Chinese market does: red up, green down.
    static QString signedCell(const QString& text, double value);
    static QString price(double yuan);
};

} // namespace market
