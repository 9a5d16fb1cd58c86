/*
 * Builds the after-hours panel: a row of six buttons that report their component name through
 * buttonClicked, a two-line note starting 6 px right of the last button, and a page frame below
 * them. The panel starts hidden, and load hands an address to the frame.
 */
#include "ui/main/panels/afterhourspanel.h"

#include "info/webpanels.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/labelcolours.h"
#include "ui/widgets/pageframe.h"
#include "ui/widgets/widgetparts.h"

#include <QLabel>
#include <QPushButton>

namespace ui::main {

namespace {

constexpr int buttonTop = 7;
constexpr int buttonHeight = 25;
constexpr int buttonGap = 2;
constexpr int buttonFontPixels = 12;
constexpr int noteFontPixels = 12;
constexpr int noteLineHeight = 16;

} // namespace

AfterHoursPanel::AfterHoursPanel(QWidget& parent) : QGroupBox(&parent)
{
    place(*this, "GroupBox8", QRect(0, 55, 930, 546));
    setStyleSheet(QStringLiteral("#GroupBox8 { background: white; }"));
    // addButtons must run first, because its returned right edge is where the note starts.
    addNote(addButtons() + 6);
    m_frame = new PageFrame("afterHoursFrame", "WebBrowser8", *this, QRect(0, 38, 929, 508),
                            QRect(0, 0, 929, 508));
    hide();
}

int AfterHoursPanel::addButtons()
{
    struct Button {
        const char* name;
        const char* text;
        int width;
    };
    // Buttons run left to right from x = 6 with a 2 px gap: the widths sum to 442, so the last
    // right edge is 6 + 442 + 5 gaps of 2 = 458.
    int left = 6;
    for (const Button& b : {Button{"BitBtn1", "大盘资金流向", 96}, Button{"BitBtn2", "板块资金流向", 96},
                            Button{"BitBtn3", "沪深排行榜", 82}, Button{"BitBtn5", "资金查询", 68},
                            Button{"BitBtn6", "创业板", 56}, Button{"BitBtn4", "返回", 44}}) {
        auto* button = new QPushButton(QString::fromUtf8(b.text), this);
        place(*button, b.name, QRect(left, buttonTop, b.width, buttonHeight));
        // Set, not inherited: the panel's style sheet keeps the window's font from its buttons.
        button->setFont(songFont(buttonFontPixels));
        // The name is read after place and captured by value, so each button reports its own name.
        const QString control = button->objectName();
        connect(button, &QPushButton::clicked, this, [this, control] { emit buttonClicked(control); });
        left += b.width + buttonGap;
    }
    return left - buttonGap;
}

// Two lines: the blue bold heading and the first rule, then the second rule and its red
// exception, each piece right after the one before it.
void AfterHoursPanel::addNote(int left)
{
    struct Piece {
        const QString& text;
        QColor colour;
        bool bold;
        int line;
    };
    const Piece pieces[] = {
        {info::paneltexts::ruleHeading, Qt::blue, true, 0},
        {info::paneltexts::ruleOne, Qt::black, false, 0},
        {info::paneltexts::ruleTwo, Qt::black, false, 1},
        {info::paneltexts::ruleException, Qt::red, false, 1},
    };
    // One running x per note line; each piece starts where the previous piece on the same line
    // ended.
    int x[2] = {left, left};
    for (const Piece& p : pieces) {
        QLabel* label = plainLabel(*this, {.text = p.text, .fontPixels = noteFontPixels, .bold = p.bold});
        setTextColour(*label, p.colour);
        // Each piece is as wide as its text's advance plus 2 px, so pieces follow one another with
        // only that margin.
        const int width = label->fontMetrics().horizontalAdvance(p.text) + 2;
        label->setGeometry(x[p.line], 3 + p.line * noteLineHeight, width, noteLineHeight);
        x[p.line] += width;
    }
}

void AfterHoursPanel::load(const QString& address)
{
    m_frame->load(address);
}

} // namespace ui::main
