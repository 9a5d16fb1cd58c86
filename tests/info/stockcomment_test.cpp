// The stock comment page: the comment cut out of it and the two labels of the comment box.
#include "info/stockcomment.h"
#include "support/fixturepage.h"
#include "support/namedcase.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using info::CommentLabels;
using testsupport::fixturePage;
using testsupport::PrintTo;

TEST(StockCommentTest, AddressAndAPage)
{
    // The code goes into the "zqdm" query parameter.
    EXPECT_EQ(info::stockCommentAddress(u"http://p5w.example"_s, u"600036"_s),
              u"http://p5w.example/data/qgqp.asp?zqdm=600036"_s);
    // The comment keeps its surrounding blanks.
    EXPECT_EQ(info::readStockComment(fixturePage(u"p5w/qgqp-600036.htm"_s)),
              u" 短线有望延续反弹，可适当关注 "_s);
}

struct PageCase {
    const char* name;
    QString page;
    std::optional<QString> comment;
};

class StockCommentReadTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(StockCommentReadTest, TheTextOfTheFontTagAfterTheCell)
{
    EXPECT_EQ(info::readStockComment(GetParam().page), GetParam().comment);
}

// The cell marker whose end quote and bracket can themselves open the comment.
const QString cell = u"<td width=\"156\">&nbsp;"_s;

// The comment is the text between the last `">` and the first "</font>" after the cell, searching
// from the cell marker. A "</font>" before the cell is ignored. With no end there is no comment,
// an empty tag gives an empty string, and only the first cell is read.
INSTANTIATE_TEST_SUITE_P(
    Pages, StockCommentReadTest,
    ::testing::Values(
        PageCase{"AnEmptyPage", QString(), std::nullopt},
        PageCase{"WithoutTheCell", u"<td width=\"60\">&nbsp;<font color=\"red\">评</font>"_s, std::nullopt},
        PageCase{"AFontTag", cell + u"<font color=\"#000080\"> 评论 </font></td>"_s, u" 评论 "_s},
        // The cell marker's own quote and bracket open the comment.
        PageCase{"TextRightAfterTheCell", cell + u"评论</font>"_s, u"&nbsp;评论"_s},
        PageCase{"TheLastQuoteAndBracketBeforeTheEndWins",
                 cell + u"<font color=\"a\"><b class=\"x\">评论</font>"_s, u"评论"_s},
        PageCase{"AFontEndBeforeTheCellDoesNotCount",
                 u"<font color=\"x\">旧</font>"_s + cell + u"<font color=\"a\">新</font>"_s, u"新"_s},
        PageCase{"TheCellWithoutAFontEnd", cell + u"<font color=\"a\">评论"_s, std::nullopt},
        PageCase{"AnEmptyComment", cell + u"<font color=\"a\"></font>"_s, QString()},
        PageCase{"OnlyTheFirstCommentCounts",
                 cell + u"<font color=\"a\">一</font>"_s + cell + u"<font color=\"a\">二</font>"_s, u"一"_s}),
    testsupport::CaseName());

// A stock name and a read result, with the two labels expected for them.
struct LabelsCase {
    const char* name;
    QString stockName;
    std::optional<QString> comment;
    CommentLabels labels;
};

class CommentLabelsTest : public ::testing::TestWithParam<LabelsCase> {};

TEST_P(CommentLabelsTest, NameAndComment)
{
    EXPECT_EQ(info::commentLabels(GetParam().stockName, GetParam().comment), GetParam().labels);
}

// Fixed texts for both labels, shown whenever the stock name is empty.
const CommentLabels failed{u"获取失败"_s, u"获取数据失败......"_s};

// With a name and a comment, both are shown as they are, untrimmed. With a name but no comment,
// both labels are empty. With no name, the failed texts appear even if a comment was read.
INSTANTIATE_TEST_SUITE_P(
    Results, CommentLabelsTest,
    ::testing::Values(
        LabelsCase{"AComment", u"招商银行"_s, u" 评论 "_s, {u"招商银行"_s, u" 评论 "_s}},
        // The comment belongs to the stock it was read for: a page without one clears both.
        LabelsCase{"NoComment", u"招商银行"_s, std::nullopt, {}},
        LabelsCase{"NoStockNameEvenWithAComment", QString(), u"评论"_s, failed},
        LabelsCase{"NoStockNameAndNoComment", QString(), std::nullopt, failed}),
    testsupport::CaseName());

TEST(CommentLabelsTest, AFailedFetch)
{
    EXPECT_EQ(info::commentFailedLabels(), failed);
}

} // namespace
