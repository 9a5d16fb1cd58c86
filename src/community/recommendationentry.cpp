/*
 * Checks and shapes what the recommendation window sends. Reasons are normalised by sentReason,
 * which turns control characters into blanks. The GBK byte limit is applied by keptReason while
 * typing and by reasonRefusal on confirm. RecommendationEntry ties a found name to the code it was
 * looked up for. The expected order of calls is setCode, then lookUpCode (which calls lookedUp),
 * then setReason, then refusal, and only then post.
 */
#include "community/recommendationentry.h"

#include "alerts/watchedits.h"
#include "app/prompter.h"
#include "net/market.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace community {

namespace {

QByteArray gbk(QStringView text)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

// Whether GBK carries the text unchanged (an encoder puts a stand-in for what it cannot carry).
bool gbkCarries(QStringView text)
{
    QStringEncoder encoder("GBK");
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return false;
    QStringDecoder decoder("GBK");
    const QString back = decoder.decode(bytes);
    return !decoder.hasError() && back == text;
}

QString noReasonMessage()
{
    return QStringLiteral("必须输入荐股理由!");
}

QString reasonTooLongMessage()
{
    return QStringLiteral("推荐理由（最多30个字）");
}

} // namespace

QString sentReason(const QString& typed)
{
    QString sent = typed;
    for (QChar& c : sent) {
        // Line feeds, carriage returns and tabs all fall in this category. Each becomes a single
        // blank, so the length in characters does not change.
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return sent;
}

QString keptReason(const QString& text)
{
    const QString sent = sentReason(text);
    QString kept;
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < sent.size()) {
        // A character outside the basic plane is two UTF-16 units and goes whole or not at all.
        const qsizetype length = sent[i].isHighSurrogate() && i + 1 < sent.size() ? 2 : 1;
        const QStringView character = QStringView(sent).sliced(i, length);
        i += length;
        // A character that GBK cannot carry is dropped, and the scan goes on with the next one.
        if (!gbkCarries(character))
            continue;
        bytes += gbk(character).size();
        // Chinese characters take 2 bytes each, so 30 fit and the 31st reaches 62 and stops the
        // scan; ASCII takes 1 byte, so 60 ASCII characters fit. The scan stops outright here, so
        // no later character is kept even if it would fit.
        if (bytes > reasonMaxBytes)
            break;
        kept += character;
    }
    return kept;
}

std::optional<QString> reasonRefusal(const QString& reason)
{
    const QString sent = sentReason(reason);
    // The test runs on the sent form, so a reason made only of line feeds counts as blank.
    if (sent.trimmed().isEmpty())
        return noReasonMessage();
    if (!gbkCarries(sent))
        return QStringLiteral("the reason holds characters GBK cannot carry");
    if (gbk(sent).size() > reasonMaxBytes)
        return reasonTooLongMessage();
    return std::nullopt;
}

bool RecommendationEntry::setCode(const QString& text)
{
    m_code = text;
    // The code is stored whatever its form; the return value only says whether a lookup should
    // run.
    return net::isStockCode(text);
}

void RecommendationEntry::lookedUp(const QString& code, const QString& name)
{
    m_name = name;
    // An empty name leaves no owning code, so refusal() rejects the entry until a later lookup
    // finds a name.
    m_nameCode = name.isEmpty() ? QString() : code;
}

std::optional<EntryRefusal> RecommendationEntry::refusal() const
{
    if (!net::isStockCode(m_code))
        return EntryRefusal{alerts::codeLengthMessage(), EntryField::Code};
    // For example, if the name was found for 600000 and the field is then edited to 600001, the
    // entry is refused until the new code is looked up.
    if (m_name.isEmpty() || m_nameCode != m_code)
        return EntryRefusal{QStringLiteral("必须输入正确的股票代码!"), EntryField::Code};
    if (const std::optional<QString> message = reasonRefusal(m_reason))
        return EntryRefusal{*message, EntryField::Reason};
    return std::nullopt;
}

RecommendationPost RecommendationEntry::post() const
{
    // The post carries the reason in its sent form, with control characters already turned into
    // blanks, not the raw typed text.
    return {m_code, m_name, sentReason(m_reason)};
}

bool lookUpCode(RecommendationEntry& entry, net::HttpClient& client, const QString& quoteSite,
                app::Prompter& prompter)
{
    // The code is read before the lookup, so the name is recorded against the code that was
    // actually looked up.
    const QString code = entry.code();
    const QString name = alerts::lookupWatchName(client, quoteSite, code, prompter);
    entry.lookedUp(code, name);
    if (name.isEmpty())
        prompter.error(alerts::unknownCodeMessage());
    return !name.isEmpty();
}

} // namespace community
