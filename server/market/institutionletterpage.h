#pragma once

#include "market/marketmodel.h"

#include <QDateTime>
#include <QString>

namespace market {

// The institution letter site's view: the latest research report of every covered stock
// (CompanyFeed), newest first, the first kRows of them.
class InstitutionLetterPage final {
public:
    static constexpr int kRows = 15;

    static QString render(const MarketModel& model, const QDateTime& now);
};

} // namespace market
