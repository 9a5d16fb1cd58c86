/*
 * Sends a recommendation to the service and reports how it went. confirmRecommendation runs the
 * entry's checks first and posts only when none of them refuses. postRecommendation sends the form
 * fields and classifies the decoded GBK reply by keyword. It then shows the matching message
 * through the prompter.
 */
#include "community/recommendationpost.h"

#include "app/prompter.h"
#include "net/loader.h"
#include "net/pagetext.h"

namespace community {

QString recommendationPostAddress(const QString& serviceBase)
{
    return serviceBase + QStringLiteral("/gpjg.asp");
}

net::FormFields recommendationFields(const RecommendationPost& post)
{
    // The three form fields carry the code, the looked-up name and the sent reason.
    return {{QStringLiteral("gpdm"), post.code},
            {QStringLiteral("gpmc"), post.name},
            {QStringLiteral("tjly"), post.reason}};
}

PostOutcome postOutcome(QStringView reply)
{
    // The limit keyword is tested first, so a reply that contains both words counts as
    // LimitReached.
    if (reply.contains(u"超过"))
        return PostOutcome::LimitReached;
    if (reply.contains(u"成功"))
        return PostOutcome::Posted;
    // A reply with neither word gives NoAnswer, and no message is shown for it.
    return PostOutcome::NoAnswer;
}

std::optional<QString> outcomeMessage(PostOutcome outcome)
{
    switch (outcome) {
    case PostOutcome::LimitReached:
        return QStringLiteral("今日您荐股的次数超过2次，提交失败!");
    case PostOutcome::Posted:
        return QStringLiteral("本次您的荐股操作成功，感谢您的参与！");
    case PostOutcome::NoAnswer:
        break;
    }
    return std::nullopt;
}

QString postFailedMessage()
{
    return QStringLiteral("网络故障，请稍后再试");
}

PostOutcome postRecommendation(net::HttpClient& client, const QString& serviceBase,
                               const RecommendationPost& post, app::Prompter& prompter)
{
    const PostOutcome outcome = net::runLoader(
        client,
        [&] {
            const QByteArray reply =
                client.post(recommendationPostAddress(serviceBase), recommendationFields(post));
            return postOutcome(net::decodePage(reply, net::Encoding::Gbk));
        },
        [&prompter] { prompter.error(postFailedMessage()); });
    if (const std::optional<QString> message = outcomeMessage(outcome)) {
        // Only a successful post is reported as information; the limit message goes out as an
        // error.
        if (outcome == PostOutcome::Posted)
            prompter.inform(*message);
        else
            prompter.error(*message);
    }
    return outcome;
}

Confirmation confirmRecommendation(const RecommendationEntry& entry, net::HttpClient& client,
                                   const QString& serviceBase, app::Prompter& prompter)
{
    if (std::optional<EntryRefusal> refusal = entry.refusal()) {
        prompter.error(refusal->message);
        // A refused entry is reported and returned without any request being sent.
        return {std::move(refusal)};
    }
    return {std::nullopt, postRecommendation(client, serviceBase, entry.post(), prompter)};
}

} // namespace community
