#pragma once

#include <QWidget>

namespace ui::main {

// The three tabs above the place the forum and stock-pool boxes share: "股票池1" (Label51),
// "股票池2" (Label46) and "股民论坛" (Label47).
class PoolTabs final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PoolTabs)

public:
    explicit PoolTabs(QWidget& column);

signals:
    // A left-button release inside a tab; `control` is the tab's component name.
    void tabClicked(const QString& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace ui::main
