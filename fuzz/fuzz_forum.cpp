// Forum pages of any content through the row reader and today's comment rows: every post is cut
// from the page after its header, each link is kept once however often a page is read, and the
// grid and the latest-comment line agree with what was kept.
#include "info/forumcomments.h"
#include "net/browseropener.h"

#include "fuzzchecks.h"

#include <QSet>

#include <cstdint>

using fuzzcheck::check;

namespace {

// Every post link must begin with this site followed by '/'.
const QString site = QStringLiteral("http://guba.example");

void checkPosts(const QString& page, const std::vector<info::ForumPost>& posts)
{
    // Posts are read only after the first date header. Without that header the reader must return
    // nothing.
    const qsizetype header = page.indexOf(QStringLiteral("发表日期"));
    if (header < 0) {
        check(posts.empty());
        return;
    }
    // There can be no more posts than "<li class=l5>" markers in the page.
    check(qsizetype(posts.size()) <= page.count(QStringLiteral("<li class=l5>")));
    for (const info::ForumPost& post : posts) {
        check(post.link.startsWith(site + u'/'));
        // The path after the site prefix must appear in the page after the header, so it was cut
        // from the posts, not from earlier text.
        check(page.indexOf(post.link.sliced(site.size() + 1), header) >= 0);
        check(page.indexOf(post.title, header) >= 0);
        check(post.counts.contains(u'/'));
        check(post.date.startsWith(QStringLiteral("2026-")));
        check(post.author.isEmpty()
              || (post.author.front().unicode() > 32 && post.author.back().unicode() > 32));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString page = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QDateTime now(QDate(2026, 3, 5), QTime(10, 0));
    const std::vector<info::ForumPost> posts = info::readForumPage(page, site, 2026);
    checkPosts(page, posts);

    info::ForumComments comments;
    const info::ForumRefresh first = comments.refresh(page, site, now);
    const auto& rows = comments.commentRows();
    // A first refresh adds every comment row it keeps, and it keeps at most as many rows as
    // readForumPage found.
    check(first.added == int(rows.size()) && rows.size() <= posts.size());
    // latest is set even when no row was kept. When there are rows, it names the first one.
    check(first.latest.has_value());
    if (!rows.empty())
        check(first.latest->link == rows.front().link && first.latest->hint == rows.front().title);
    // Reading the same page again adds nothing, because links already kept are not added twice.
    check(comments.refresh(page, site, now).added == 0);

    QSet<QString> links;
    for (const info::CommentRow& row : rows) {
        check(!links.contains(row.link));
        links.insert(row.link);
    }

    const info::CommentGridAppend append = comments.appendToGrid();
    // rowCount is two more than the appended rows, the rows are numbered from 1, and the last row
    // ends up selected.
    check(append.rows.size() == rows.size() && append.rowCount == int(rows.size()) + 2);
    check(append.selectedRow == append.rowCount - 1);
    for (std::size_t i = 0; i < append.rows.size(); ++i)
        check(append.rows[i].row == int(i) + 1 && append.rows[i].title == rows[i].title);
    // A second append finds nothing new to add.
    check(comments.appendToGrid().rows.empty());

    // Rows -1 and rowCount lie outside the grid on both sides. A selection that opens something
    // must give an openable address and mark that row read.
    for (int row = -1; row <= append.rowCount; ++row) {
        const std::optional<QString> opened = comments.selectCell(1, row);
        check(!opened || net::isOpenableAddress(*opened));
        check(!opened || comments.isRead(row));
    }
    // Even after selectCell has run over every row, the selected last row still reports unread.
    check(!comments.isRead(append.selectedRow));
    return 0;
}
