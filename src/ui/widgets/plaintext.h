#pragma once

#include <QString>

namespace ui {

// A tool tip that shows text from a page or the service exactly as it stands. Qt reads a tool
// tip as markup when it looks like markup, so the text is escaped inside a paragraph that keeps
// its blanks and line breaks.
QString plainToolTip(const QString& text);

// A chart's label or title that shows text from a page or the service exactly as it stands: the
// charts read every label and title as markup, so the text is escaped and its blanks kept.
QString plainChartText(const QString& text);

// A grid cell's text on one line: line breaks and tabs read as blanks, nothing else changes.
QString singleLine(QString text);

} // namespace ui
