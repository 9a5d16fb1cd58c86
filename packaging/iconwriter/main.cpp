// Writes the application's icon as DIR/SIDExSIDE/apps/lantuo.png for each side given, so the
// installed hicolor icons are the very badge the client draws for its windows.
#include "ui/widgets/artwork.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: lantuo-iconwriter DIR SIDE...\n");
        return 64;
    }
    for (const QString& sideText : arguments.mid(2)) {
        bool ok = false;
        const int side = sideText.toInt(&ok);
        const QString folder = arguments.at(1) + QStringLiteral("/%1x%1/apps").arg(side);
        if (!ok || side <= 0 || !QDir().mkpath(folder)
            || !ui::applicationPicture(side).save(folder + QStringLiteral("/lantuo.png"), "PNG")) {
            std::fprintf(stderr, "lantuo-iconwriter: cannot write the %s icon\n", qPrintable(sideText));
            return 1;
        }
    }
    return 0;
}
