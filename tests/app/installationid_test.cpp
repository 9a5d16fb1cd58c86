// The installation id: made once, kept, and replaced when its file does not hold one.
#include "app/installationid.h"
#include "support/namedcase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::PrintTo;

// An empty string counts as not digits, so an empty id fails every check below. QChar::isDigit
// accepts any Unicode decimal digit, not only ASCII ones.
bool isDigits(const QString& id)
{
    if (id.isEmpty())
        return false;
    for (QChar c : id) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

// The first call makes the id and the second, on the same folder, must read the same one back:
// sixteen digits, the first not zero.
TEST(InstallationIdTest, MadeOnceThenTheSameOnEveryStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = app::installationId(dir.path());
    EXPECT_TRUE(isDigits(first)) << first.toStdString();
    EXPECT_EQ(first.size(), 16);
    EXPECT_NE(first.front(), QLatin1Char('0'));
    EXPECT_EQ(app::installationId(dir.path()), first);
}

// A path under folders that do not exist still yields an id made of digits.
TEST(InstallationIdTest, AFolderThatCannotBeWrittenStillGivesAnId)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(isDigits(app::installationId(dir.path() + QStringLiteral("/missing/folder"))));
}

struct FileCase {
    const char* name;
    QByteArray content;
    bool kept;
};

class InstallationIdFileTest : public ::testing::TestWithParam<FileCase> {};

// When kept, the id is the file's content trimmed of surrounding whitespace, so
// "4711000012345678\r\n" gives those sixteen digits. When not kept, a second call returning the
// same fresh id shows that it was written over the bad content.
TEST_P(InstallationIdFileTest, KeepsOnlyAnIdOfDigits)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("gpuserid.dat")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().content);
    file.close();
    const QString id = app::installationId(dir.path());
    EXPECT_TRUE(isDigits(id)) << id.toStdString();
    if (GetParam().kept)
        EXPECT_EQ(id.toLatin1(), GetParam().content.trimmed());
    else
        EXPECT_EQ(app::installationId(dir.path()), id) << "the fresh id replaced the file";
}

// Thirty-two digits are kept but thirty-three are not; an empty file, letters and "&" all give a
// fresh id.
INSTANTIATE_TEST_SUITE_P(
    Files, InstallationIdFileTest,
    ::testing::Values(FileCase{"Digits", "4711000012345678\r\n", true},
                      FileCase{"LongestKept", QByteArray(32, '7'), true},
                      FileCase{"Empty", "", false},
                      FileCase{"Letters", "12ab34", false},
                      FileCase{"TooLong", QByteArray(33, '7'), false},
                      FileCase{"QueryText", "1&a=b", false}),
    testsupport::CaseName());

} // namespace
