// Comment pages of any content through the comment reader and the labels: a comment stands in
// the page after the cell marker and holds no end tag, and the labels are the failure texts
// exactly when the stock name is empty.
#include "info/stockcomment.h"

#include "fuzzchecks.h"

#include <cstdint>

using fuzzcheck::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString page = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QString> comment = info::readStockComment(page);
    if (comment) {
        const qsizetype cell = page.indexOf(u"\"156\">&nbsp;");
        check(cell >= 0);
        check(QStringView(page).sliced(cell + 4).contains(*comment));
        check(!comment->contains(u"</font>"));
    }
    const QString name = page.left(4);
    const info::CommentLabels labels = info::commentLabels(name, comment);
    if (name.isEmpty())
        check(labels == info::commentFailedLabels());
    else
        check(labels.name == (comment ? name : QString())
              && labels.comment == comment.value_or(QString()));
    return 0;
}
