/*
 * Builds the newsletter panel: five buttons at fixed left edges that report their component name
 * through buttonClicked, a red title, and a boxed page frame whose browser area placeBrowser can
 * move. The panel starts hidden, and load hands an address to the frame.
 */
#include "ui/main/panels/letterspanel.h"

#include "info/webpanels.h"
#include "ui/widgets/labelcolours.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/pageframe.h"
#include "ui/widgets/widgetparts.h"

#include <QPushButton>

namespace ui::main {

namespace {

constexpr int buttonTop = 10;
constexpr QSize buttonSize(75, 25);
constexpr int buttonFontPixels = 12;
constexpr int browserLeft = 1;
constexpr int browserWidth = 927;

} // namespace

LettersPanel::LettersPanel(QWidget& parent) : QFrame(&parent)
{
    place(*this, "Panel16", QRect(0, 56, 929, 546));
    setStyleSheet(QStringLiteral("#Panel16 { background: white; }"));
    addButtons();
    QLabel* title = plainLabel(*this, {.name = "newsletterTitle",
                                       .text = info::paneltexts::newsletterTitle,
                                       .geometry = QRect(464, 14, 80, 18),
                                       .fontPixels = 16});
    setTextColour(*title, Qt::red);
    // The browser area starts 2 px down with a height of 498 px inside the 500 px frame.
    m_frame = new PageFrame("newsletterFrame", "WebBrowser9", *this, QRect(0, 45, 929, 500),
                            QRect(browserLeft, 2, browserWidth, 498));
    m_frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    hide();
}

void LettersPanel::addButtons()
{
    struct Button {
        const char* name;
        const char* text;
        int left;
    };
    // The left edges are fixed, not running: with 75 px buttons the gaps come to 13, 12, 14 and 14
    // px.
    for (const Button& b : {Button{"Button1", "私募密函", 8}, Button{"Button2", "昨日财经", 96},
                            Button{"Button3", "恒富内参", 183}, Button{"Button5", "机构内参", 272},
                            Button{"Button4", "返回", 361}}) {
        auto* button = new QPushButton(QString::fromUtf8(b.text), this);
        place(*button, b.name, QRect(QPoint(b.left, buttonTop), buttonSize));
        // Set, not inherited: the panel's style sheet keeps the window's font from its buttons.
        button->setFont(songFont(buttonFontPixels));
        const QString control = button->objectName();
        connect(button, &QPushButton::clicked, this, [this, control] { emit buttonClicked(control); });
    }
    // The institutional briefing stands out: yellow bold text.
    auto* institution = findChild<QPushButton*>(QStringLiteral("Button5"));
    QPalette yellow = institution->palette();
    yellow.setColor(QPalette::ButtonText, Qt::yellow);
    institution->setPalette(yellow);
    // The bold font replaces the plain one the loop set on this button.
    institution->setFont(songFont(buttonFontPixels, true));
}

void LettersPanel::placeBrowser(int top, int height)
{
    // Only the top and height change; the browser keeps its 1 px left edge and 927 px width.
    m_frame->setBrowserGeometry(QRect(browserLeft, top, browserWidth, height));
}

void LettersPanel::load(const QString& address)
{
    m_frame->load(address);
}

} // namespace ui::main
