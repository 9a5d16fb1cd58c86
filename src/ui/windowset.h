#pragma once

#include "ui/alerts/alertsettingswindow.h"
#include "ui/info/announcementswindow.h"
#include "ui/alerts/bigorderpopup.h"
#include "ui/alerts/bigtradepopup.h"
#include "ui/analytics/capitalflowwindow.h"
#include "ui/info/digestwindow.h"
#include "ui/analytics/flowpopup.h"
#include "ui/analytics/holdingspopup.h"
#include "ui/alerts/limitpopup.h"
#include "ui/mainwindow.h"
#include "ui/alerts/phonewindow.h"
#include "ui/analytics/piewindow.h"
#include "ui/alerts/pricegridwindow.h"
#include "ui/community/recommendwindow.h"
#include "ui/alerts/risefallpopup.h"
#include "ui/info/searchnoticepopup.h"
#include "ui/info/selectedstockswindow.h"
#include "ui/splashwindow.h"
#include "ui/analytics/tendaychartwindow.h"
#include "ui/quotes/tickerwindow.h"

#include "ui/mainwindowhold.h"
#include "ui/services.h"

namespace ui {

// Every window of the client. The members are declared in the start-up order, so they are
// created in it (the splash first, then the main window, whose first show runs inside its
// creation, then the rest, hidden) and destroyed in reverse.
struct WindowSet final {
    Q_DISABLE_COPY_MOVE(WindowSet)

    explicit WindowSet(const Services& services, bool showAtCreation = true);

    TForm12 splash;
    TForm1 mainWindow;
    TForm2 announcements;
    TForm3 alertSettings;
    TForm4 phone;
    TForm5 priceGrid;
    TForm6 limitPopup;
    TForm7 bigTradePopup;
    TForm8 bigOrderPopup;
    TForm9 riseFallPopup;
    TForm10 flowPopup;
    TForm11 searchNotice;
    TForm13 tenDayChart;
    TForm14 pie;
    TForm15 ticker;
    TForm16 recommend;
    TForm17 holdingsPopup;
    TForm18 capitalFlow;
    TForm20 selectedStocks;
    TForm21 digest;

    MainWindowHold mainWindowHold{mainWindow};

private:
    // How the windows reach each other, all in one place.
    void wire();
    void wireAlertSettings();
    void endAlertSettings();
    void wireBigOrders();
    void showPie();
    void showTenDays();
    void showCapitalFlow();
    void wireAnnouncements();
    void showAnnouncements();
    void showAlert(const alerts::AlertEvent& event);
    void wireNews();
    void wireRecommendations();
};

} // namespace ui
