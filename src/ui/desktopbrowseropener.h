#pragma once

#include "net/browseropener.h"

namespace ui {

// Hands an http or https address to the desktop's default browser (anything else is ignored),
// and a local file to the desktop's default handler for it.
class DesktopBrowserOpener final : public net::BrowserOpener {
public:
    void open(const QString& address) override;
    void openLocalFile(const QString& path) override;
};

} // namespace ui
