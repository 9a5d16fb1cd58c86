// The client: makes the shared objects, then every window in the start-up order, then runs the
// message loop. Everything is destroyed in reverse when main returns. A start while the user's
// client already runs only brings that client's main window forward.
#include "app/clock.h"
#include "app/lifecycle.h"
#include "app/singleinstance.h"
#include "app/sites.h"
#include "ui/desktopbrowseropener.h"
#include "ui/guiprocess.h"
#include "ui/messageboxprompter.h"
#include "ui/windowset.h"

#include <QApplication>
#include <QSystemTrayIcon>

#include <cstdio>

int main(int argc, char** argv)
{
    ui::prepareGuiProcess();
    QApplication application(argc, argv);
    ui::configureGuiApplication(QStringLiteral("lantuo"));

    // "--tray": the start at login, straight into the tray. Should the user's client already
    // run, it is left as it is rather than brought forward.
    const bool startInTray = application.arguments().contains(QStringLiteral("--tray"));

    // Before any window: the main window's first show starts the engine and the timers.
    app::SingleInstance instance(app::SingleInstance::defaultSocketPath());
    if (!instance.claim(startInTray ? app::SingleInstance::Request::Nothing
                                    : app::SingleInstance::Request::Raise)) {
        std::fprintf(stderr, startInTray ? "lantuo: already running\n"
                                         : "lantuo: already running; its main window was brought forward\n");
        return 0;
    }

    const app::Sites sites = app::Sites::fromFile(app::Sites::defaultIniPath());
    app::Clock clock;
    ui::MessageBoxPrompter prompter;
    ui::DesktopBrowserOpener browserOpener;
    app::Lifecycle lifecycle;
    ui::WindowSet windows({sites, clock, prompter, browserOpener, lifecycle,
                           [] { return QSystemTrayIcon::isSystemTrayAvailable(); }});
    if (startInTray)
        windows.mainWindow.minimiseToTray();
    instance.setRaiseHandler([&windows] {
        std::fprintf(stderr, "lantuo: another start asked for the main window\n");
        windows.mainWindow.showMainWindow();
    });

    return lifecycle.runMessageLoop([] { return QApplication::exec(); });
}
