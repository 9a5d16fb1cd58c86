#pragma once

#include <QWidget>

#include <functional>

class QWebEngineView;

namespace net {
class HttpClient;
}

namespace ui {

class HoldingsLines;

// "实时走势": beside a recommended stock while the pointer rests on it, the stock's page and its
// holdings lines.
class TForm17 final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm17)

public:
    explicit TForm17(QWidget* parent = nullptr);

    // getcc1: the stock's holdings lines through the recommendation window's client. Throws on
    // failure; the charts keep what they had reached.
    void getcc1(net::HttpClient& client, const QString& site, const QString& code);

    // msin1: the lines and page of the label's stock ("name(code)"), the window placed with its
    // right edge on the recommendation window's left edge and its bottom at the pointer's height.
    // The fetch waits for its reply while events go on; stillWanted, when given, is asked once it
    // is back, and false there (the pointer has left the label meanwhile) leaves the window
    // hidden. False, and nothing shown, when the label names no code, the fetch failed or the
    // popup is no longer wanted.
    bool showFor(const QString& labelText, net::HttpClient& client, const QString& holdingsSite,
                 const QString& serviceBase, const QRect& recommendationWindow, int pointerY,
                 const std::function<bool()>& stillWanted = {});

    HoldingsLines& lines() { return *m_lines; }

private:
    QWebEngineView* m_stockPage;
    HoldingsLines* m_lines;
};

} // namespace ui
