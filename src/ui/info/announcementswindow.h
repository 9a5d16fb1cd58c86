#pragma once

#include "info/notices.h"

#include <QWidget>

class QGroupBox;
class QModelIndex;
class QStandardItemModel;

namespace net {
class BrowserOpener;
}

namespace ui {

class SelectionGrid;

// "所有公告": every announcement found for the current stock, numbered, with its date. A click on
// a row opens the announcement. Closing only hides the window; its grid keeps its rows until the
// next opening rebuilds them.
class TForm2 final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm2)

public:
    explicit TForm2(net::BrowserOpener& opener, QWidget* parent = nullptr);

    // The grid rebuilt from the lists, the window centred, captioned for the stock and shown.
    void showNotices(const info::NoticeLists& lists, const QString& name, const QString& code);
    // ggggdraw: the header, a row for every announcement after the page's header row, and one
    // blank row.
    void ggggdraw(const info::NoticeLists& lists);

    SelectionGrid& grid() { return *m_grid; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void selectCell(const QModelIndex& index);

    net::BrowserOpener& m_opener;
    info::NoticeLists m_lists;
    QGroupBox* m_box;
    QStandardItemModel* m_model;
    SelectionGrid* m_grid;
};

} // namespace ui
