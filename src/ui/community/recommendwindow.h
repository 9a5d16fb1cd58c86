#pragma once

#include "app/resourcegates.h"
#include "community/recommendationentry.h"
#include "community/recommendationlist.h"
#include "net/httpclient.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {
class Prompter;
struct Sites;
} // namespace app

namespace net {
class BrowserOpener;
}

namespace ui {

class PageFrame;
class TForm17;
struct Services;

// "我想荐股": the latest ten recommendations shared by all users, and the form that posts one.
// While the pointer rests on a recommendation, the holdings popup shows that stock beside the
// window. The window keeps the run's list of recommendations; every opening reloads it.
class TForm16 final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm16)

public:
    explicit TForm16(const Services& services, QWidget* parent = nullptr);

    // ToolButton11 and N14 open the window; its rows show the stocks in the holdings popup.
    void serve(QAction& openCommand, TForm17& holdingsPopup);

    // ToolButton11Click, N14Click: nothing when the window is open already. The list is loaded
    // first; when that fails the window stays closed, silently (the load's silent abort goes on
    // to the caller).
    void openExchange();
    // BitBtn1Click, "确定".
    void BitBtn1Click();

    net::HttpClient& client() { return m_client; }
    const community::RecommendationList& recommendations() const { return m_list; }
    // The record rows of this opening, top first.
    const QList<QLabel*>& rows() const { return m_rows; }

signals:
    // The window opened or closed: the main window takes no input in between.
    void opened();
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildEntryRows();
    void buildHeader();
    void buildRows();
    void removeRows();
    void Edit1Change();
    void lookUpCode();
    void Edit2Change(const QString& typed);
    void msin1(QLabel& row);
    void msout1(QLabel& row);
    void showHoveredStock();
    void hideHoldingsPopup();

    const app::Sites& m_sites;
    app::Prompter& m_prompter;
    net::BrowserOpener& m_browserOpener;
    net::HttpClient m_client{QStringLiteral("IdHTTP1")};
    // The opening, the code lookup and the hover fetches wait while the client is busy.
    app::ResourceGates m_gates;
    community::RecommendationList m_list;
    community::RecommendationEntry m_entry;
    TForm17* m_holdingsPopup = nullptr;
    QLineEdit* m_codeBox = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_reasonBox = nullptr;
    QPushButton* m_confirm = nullptr;
    PageFrame* m_adStrip = nullptr;
    QList<QLabel*> m_rows;
    // The row under the pointer; null once it has left (or the rows were removed).
    QPointer<QLabel> m_hovered;
};

} // namespace ui
