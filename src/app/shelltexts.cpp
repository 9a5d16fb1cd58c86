/*
 * Returns the fixed texts of the shell; all are literals except the date caption, which formats
 * the clock's current day.
 */
#include "app/shelltexts.h"

#include "app/clock.h"

namespace app {

QString applicationTitle()
{
    return QStringLiteral("岚拓股票情报系统V3.3");
}

QString statusBarTitle()
{
    return QStringLiteral("综合股票情报系统V3.3");
}

QString splashVersion()
{
    return QStringLiteral("V3.3");
}

QString splashUpdated()
{
    return QStringLiteral("2010年7月21日更新");
}

QString codeBoxLabel()
{
    return QStringLiteral("输入股票代码：");
}

QString shanghaiIndexCaption()
{
    return QStringLiteral("上证:");
}

QString shenzhenIndexCaption()
{
    return QStringLiteral("深成：");
}

QString playerAreaTitle()
{
    return QStringLiteral("影视看台");
}

QString playerAreaSubtitle()
{
    return QStringLiteral("股票综合情报系统");
}

// The M and d patterns drop leading zeros, so month 3 and day 5 read 3-5, not 03-05, inside the
// parentheses.
QString todayCaption(const Clock& clock)
{
    return QStringLiteral("(今天是") + clock.today().toString(QStringLiteral("yyyy-M-d"))
           + QStringLiteral(")");
}

QString errorBoxTitle()
{
    return QStringLiteral("错误");
}

QString questionBoxTitle()
{
    return QStringLiteral("提示");
}

} // namespace app
