#pragma once

// Posting a recommendation: a form post to "/gpjg.asp" with the fields gpdm (the code), gpmc (the
// name shown after the lookup) and tjly (the reason), in that order. The service answers with a
// page that the client tests only for two words: "超过" (the day's limit of two per address was
// hit) before "成功" (stored).

#include "community/recommendationentry.h"
#include "net/httpclient.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace app {
class Prompter;
}

namespace community {

QString recommendationPostAddress(const QString& serviceBase);
net::FormFields recommendationFields(const RecommendationPost& post);

enum class PostOutcome {
    Posted,       // "成功"
    LimitReached, // "超过"
    NoAnswer,     // neither word: the window stays open without a message
};

PostOutcome postOutcome(QStringView reply);
// The box an outcome shows: an error box for the limit, a message for success, none otherwise.
std::optional<QString> outcomeMessage(PostOutcome outcome);
// Both answers close the window.
inline bool closesWindow(PostOutcome outcome)
{
    return outcome != PostOutcome::NoAnswer;
}

QString postFailedMessage();

// Sends the post and shows its outcome's box. A post that fails (no connection, time-out, a
// refused request, a reply that is not GBK) shows "网络故障，请稍后再试" and ends with a silent
// abort; nothing is stored locally either way.
PostOutcome postRecommendation(net::HttpClient& client, const QString& serviceBase,
                               const RecommendationPost& post, app::Prompter& prompter);

// What "确定" did: a refusal (its box shown, nothing sent) or the post's outcome.
struct Confirmation {
    std::optional<EntryRefusal> refusal;
    PostOutcome outcome = PostOutcome::NoAnswer;
    bool closesWindow() const { return !refusal && community::closesWindow(outcome); }
};

// "确定": the entry's checks, the first refusal shown as an error box; otherwise the post.
Confirmation confirmRecommendation(const RecommendationEntry& entry, net::HttpClient& client,
                                   const QString& serviceBase, app::Prompter& prompter);

} // namespace community
