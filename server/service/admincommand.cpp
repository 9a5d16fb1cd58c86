/*
 * Runs the operator's admin subcommands against the service database. run parses the options and
 * requires exactly one known command plus --data or --database. It then opens ServiceStore, which
 * fills a new database with default content, and hands a Context to the handler found in
 * commands(). Each writing handler fills in defaults and checks every field for length, marks and
 * GBK. It then asks the client payload builder whether the record would come out as given, and
 * only then stores it. Exit code 0 means done, 1 a failure to open or store, and 2 a usage error.
 */
#include "service/admincommand.h"

#include "app/clock.h"
#include "app/servicestatus.h"
#include "info/digestrecord.h"
#include "info/stockpick.h"
#include "market/stockcatalog.h"
#include "service/databaseurl.h"
#include "service/defaultcontent.h"
#include "service/fieldrules.h"
#include "service/gbk.h"
#include "service/servicestore.h"
#include "video/channellist.h"

#include <QCommandLineParser>
#include <QFile>

#include <functional>
#include <map>

namespace service {

namespace {

// 2 is returned for bad input, which is caught before anything is written; 1 is returned when the
// database refuses.
constexpr int kUsageError = 2;
constexpr int kFailure = 1;

// These are references into run's frame; a Context lives only for one handler call.
struct Context {
    QCommandLineParser& parser;
    ServiceStore& store;
    const app::Clock& clock;
    FILE* out;
    FILE* err;
};

void print(FILE* stream, const QString& text)
{
    // qPrintable gives the local 8-bit form, so non-ASCII output follows the locale's encoding.
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
}

int refuse(const Context& c, const QString& message)
{
    print(c.err, QStringLiteral("lantuo-server admin: ") + message);
    return kUsageError;
}

int stored(const Context& c, bool ok, const QString& what)
{
    // The store's own error text is passed on. On success, "<what> stored" goes to out.
    if (!ok) {
        print(c.err, QStringLiteral("lantuo-server admin: cannot store the %1: %2")
                         .arg(what, c.store.errorText()));
        return kFailure;
    }
    print(c.out, QStringLiteral("%1 stored").arg(what));
    return 0;
}

// Texts shown by the client must be writable in GBK and free of the reply marks.
bool isPublishable(const QString& text, int maxChars)
{
    // Gbk::encode gives no value when a character has no GBK form, so both the text rules and the
    // encoding must pass.
    return FieldRules::isSafeText(text, maxChars) && Gbk::encode(text).has_value();
}

// "{base}" as a typical service address, for the checks made before the real one is known.
QString withTypicalBase(QString address)
{
    // The address is taken by value, so the caller's copy keeps {base}; every occurrence is
    // replaced.
    return address.replace(QLatin1String("{base}"), QLatin1String("http://127.0.0.1:8856"));
}

bool isPublishableAddress(const QString& address)
{
    return FieldRules::isSafeAddress(withTypicalBase(address));
}

// The client reads back exactly what is stored: no blank at a trimmed end, no mark.
int unreadable(const Context& c, const QString& what)
{
    return refuse(c, QStringLiteral("the %1 would not reach the client as given").arg(what));
}

bool isStatusCharacter(const QString& text)
{
    // Accepts exactly one printable ASCII character other than space. & is refused because it
    // begins the reply marks &1 to &4.
    return text.size() == 1 && text[0].unicode() > 0x20 && text[0].unicode() < 0x7F
        && text != QLatin1String("&");
}

int status(const Context& c)
{
    // Starts from the stored status and overlays only the options given, so a partial update keeps
    // the other fields. Validation then covers the merged status, including values that were
    // already stored.
    app::ServiceStatus s = c.store.status();
    const auto& p = c.parser;
    if (p.isSet(QStringLiteral("start")))
        s.startStatus = p.value(QStringLiteral("start"));
    if (p.isSet(QStringLiteral("run")))
        s.runStatus = p.value(QStringLiteral("run"));
    if (p.isSet(QStringLiteral("page")))
        s.pageUrl = p.value(QStringLiteral("page"));
    if (p.isSet(QStringLiteral("notice-url")))
        s.noticeUrl = p.value(QStringLiteral("notice-url"));
    const bool changed = p.isSet(QStringLiteral("start")) || p.isSet(QStringLiteral("run"))
                      || p.isSet(QStringLiteral("page")) || p.isSet(QStringLiteral("notice-url"));
    if (!changed) {
        print(c.out, QStringLiteral("startStatus=%1\nrunStatus=%2\npageUrl=%3\nnoticeUrl=%4")
                         .arg(s.startStatus, s.runStatus, s.pageUrl, s.noticeUrl));
        return 0;
    }
    if (!isStatusCharacter(s.startStatus) || !isStatusCharacter(s.runStatus))
        return refuse(c, QStringLiteral("a status is one printable character"));
    if (!isPublishableAddress(s.pageUrl) || !isPublishableAddress(s.noticeUrl))
        return refuse(c, QStringLiteral("addresses must be plain http(s) addresses"));
    // The payload is tried with {base} filled in, but the status is stored with the placeholder
    // still in place.
    app::ServiceStatus sent = s;
    sent.pageUrl = withTypicalBase(sent.pageUrl);
    sent.noticeUrl = withTypicalBase(sent.noticeUrl);
    if (!app::serviceStatusPayload(sent))
        return unreadable(c, QStringLiteral("status"));
    return stored(c, c.store.setStatus(s), QStringLiteral("status"));
}

int digest(const Context& c)
{
    const QDateTime now = c.clock.now();
    info::DigestRecord record{c.parser.value(QStringLiteral("text")), c.parser.value(QStringLiteral("title")),
                        c.parser.value(QStringLiteral("extra3")), c.parser.value(QStringLiteral("extra4"))};
    // A missing extra3 or extra4 defaults to the clock's date as yyyy-M-d or its time as HH:mm:ss.
    if (record.extra3.isEmpty())
        record.extra3 = now.toString(QStringLiteral("yyyy-M-d"));
    if (record.extra4.isEmpty())
        record.extra4 = now.toString(QStringLiteral("HH:mm:ss"));
    // The limits in characters are 2000 for the text and 60 for the title and each extra.
    if (!isPublishable(record.text, 2000) || !isPublishable(record.title, 60)
        || !isPublishable(record.extra3, 60) || !isPublishable(record.extra4, 60))
        return refuse(c, QStringLiteral("digest needs --text and --title without markup or reply marks"));
    if (!info::digestPayload(record))
        return unreadable(c, QStringLiteral("digest"));
    return stored(c, c.store.addDigest(record, now), QStringLiteral("digest"));
}

int pick(const Context& c)
{
    const QDateTime now = c.clock.now();
    info::StockPick pick{c.parser.value(QStringLiteral("code")), c.parser.value(QStringLiteral("name")),
                   c.parser.value(QStringLiteral("date")), c.parser.value(QStringLiteral("time"))};
    // The code is checked first because it also keys the catalog lookup for a missing name.
    if (!FieldRules::isStockCode(pick.code))
        return refuse(c, QStringLiteral("pick needs --code with six digits"));
    // Without --name the catalog supplies the name, so a code the catalog lacks then needs --name.
    if (pick.name.isEmpty()) {
        const market::StockInfo* stock = market::StockCatalog::find(pick.code);
        if (!stock)
            return refuse(c, QStringLiteral("the market has no stock %1: give --name").arg(pick.code));
        pick.name = stock->name;
    }
    if (pick.date.isEmpty())
        pick.date = now.toString(QStringLiteral("yyyy-M-d"));
    if (pick.time.isEmpty())
        pick.time = now.toString(QStringLiteral("HH:mm:ss"));
    if (!isPublishable(pick.name, 16) || !isPublishable(pick.date, 20) || !isPublishable(pick.time, 20))
        return refuse(c, QStringLiteral("name, date and time may not carry markup or reply marks"));
    // An empty payload for a one-pick list is taken to mean the client could not read the pick.
    if (info::stockPicksPayload({pick}).isEmpty())
        return unreadable(c, QStringLiteral("pick"));
    return stored(c, c.store.addPick(pick), QStringLiteral("pick"));
}

int notice(const Context& c)
{
    QString html;
    // --html-file wins when both are given. The file is read as UTF-8 and refused above 262144
    // bytes.
    if (c.parser.isSet(QStringLiteral("html-file"))) {
        QFile file(c.parser.value(QStringLiteral("html-file")));
        if (!file.open(QIODevice::ReadOnly) || file.size() > 256 * 1024)
            return refuse(c, QStringLiteral("cannot read the notice file (at most 256 KiB)"));
        html = QString::fromUtf8(file.readAll());
    } else if (c.parser.isSet(QStringLiteral("text"))) {
        // Plain text is HTML-escaped, and each newline becomes <br> inside one 12px paragraph.
        html = QStringLiteral("<p style=\"font-size:12px\">")
             + c.parser.value(QStringLiteral("text")).toHtmlEscaped().replace(QLatin1String("\n"), QLatin1String("<br>"))
             + QStringLiteral("</p>");
    } else {
        return refuse(c, QStringLiteral("notice needs --text or --html-file"));
    }
    // Only the GBK check applies here; the notice is HTML, so the markup rules used for the other
    // texts are not checked.
    if (!Gbk::encode(html))
        return refuse(c, QStringLiteral("the notice holds characters GBK cannot write"));
    return stored(c, c.store.setNotice(html), QStringLiteral("notice"));
}

int channelAdd(const Context& c)
{
    const video::ChannelRecord entry{c.parser.value(QStringLiteral("caption")), c.parser.value(QStringLiteral("address")),
                             c.parser.value(QStringLiteral("category")), c.parser.value(QStringLiteral("group")),
                             c.parser.value(QStringLiteral("level"))};
    if (!isPublishable(entry.caption, 30) || !isPublishable(entry.category, 10)
        || !isPublishable(entry.group, 10) || !isPublishable(entry.level, 10))
        return refuse(c, QStringLiteral("channel-add needs --caption, --category, --group and --level"));
    // An empty address is accepted and skips the address check.
    if (!entry.address.isEmpty() && !isPublishableAddress(entry.address))
        return refuse(c, QStringLiteral("the address must be a plain http(s) address"));
    // As with the status, the fit is checked with {base} filled in, while the entry is stored
    // unchanged.
    video::ChannelRecord sent = entry;
    sent.address = withTypicalBase(sent.address);
    if (!video::fitsChannelList(sent))
        return unreadable(c, QStringLiteral("channel"));
    return stored(c, c.store.addChannel(entry), QStringLiteral("channel"));
}

int channelClear(const Context& c)
{
    return stored(c, c.store.clearChannels(), QStringLiteral("empty channel list"));
}

int show(const Context& c)
{
    const app::ServiceStatus s = c.store.status();
    print(c.out, QStringLiteral("status: start %1, run %2, page %3, notice %4")
                     .arg(s.startStatus, s.runStatus, s.pageUrl, s.noticeUrl));
    // Only the newest digest and at most 20 picks are listed; every channel is listed.
    if (const auto d = c.store.latestDigest())
        print(c.out, QStringLiteral("latest digest: %1 | %2").arg(d->title, d->text));
    for (const info::StockPick& p : c.store.latestPicks(20))
        print(c.out, QStringLiteral("pick: %1 %2 %3 %4").arg(p.code, p.name, p.date, p.time));
    for (const video::ChannelRecord& e : c.store.channels())
        print(c.out, QStringLiteral("channel: %1 %2 %3 %4 %5").arg(e.caption, e.address, e.category, e.group, e.level));
    // With --sn the phone's stored copy is looked up; the line shows the remote switch and the
    // sizes of wave1, wave2 and wave3.
    if (c.parser.isSet(QStringLiteral("sn"))) {
        const auto copy = c.store.watchCopy(c.parser.value(QStringLiteral("sn")));
        if (!copy) {
            print(c.out, QStringLiteral("phone: not registered"));
        } else {
            print(c.out, QStringLiteral("phone: remote %1, %2/%3/%4 stocks")
                             .arg(copy->remoteOn ? QStringLiteral("on") : QStringLiteral("off"))
                             .arg(copy->wave1.size())
                             .arg(copy->wave2.size())
                             .arg(copy->wave3.size()));
        }
    }
    return 0;
}

// One line per message: time, phone, stock ("-" for none), kind, delivered or waiting, text.
int outbox(const Context& c)
{
    const QString phone = c.parser.value(QStringLiteral("phone"));
    // An empty --phone is passed on to the store as it is, and since stays empty without --since.
    if (!phone.isEmpty() && !FieldRules::isPhoneNumber(phone))
        return refuse(c, QStringLiteral("--phone wants an 11-digit number"));
    QString since;
    if (c.parser.isSet(QStringLiteral("since"))) {
        const QDateTime at = QDateTime::fromString(c.parser.value(QStringLiteral("since")),
                                                   QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!at.isValid())
            return refuse(c, QStringLiteral("--since wants \"yyyy-MM-dd HH:mm:ss\""));
        // The parsed instant is handed to the store in the text form outboxTime produces.
        since = outboxTime(at);
    }
    for (const OutboxEntry& e : c.store.outbox(phone, since)) {
        // An empty deliveredAt shows as waiting, with the attempts field in brackets.
        const QString state = e.deliveredAt.isEmpty()
            ? QStringLiteral("waiting(%1)").arg(e.attempts)
            : QStringLiteral("delivered");
        print(c.out, QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(e.createdAt, e.message.phone,
                              e.message.stock.isEmpty() ? QStringLiteral("-") : e.message.stock,
                              e.message.kind, state, e.message.text));
    }
    return 0;
}

const std::map<QString, std::function<int(const Context&)>>& commands()
{
    // Built once on first use. The keys are the command words run accepts, and every handler takes
    // a Context.
    static const std::map<QString, std::function<int(const Context&)>> all = {
        {QStringLiteral("status"), status},   {QStringLiteral("digest"), digest},
        {QStringLiteral("pick"), pick},       {QStringLiteral("notice"), notice},
        {QStringLiteral("channel-add"), channelAdd},
        {QStringLiteral("channel-clear"), channelClear},
        {QStringLiteral("show"), show},       {QStringLiteral("outbox"), outbox},
    };
    return all;
}

} // namespace

QString AdminCommand::usage()
{
    // Also printed after a parse error and whenever the command or the data option is missing or
    // unknown.
    return QStringLiteral(
        "Operator commands (write the server's database: its SQLite file in --data DIR, or the\n"
        "PostgreSQL database of --database URL, which may stand in place of --data DIR and wins\n"
        "over it; a running server sees them at once):\n"
        "  lantuo-server admin --data DIR status [--start C] [--run C] [--page URL] [--notice-url URL]\n"
        "      startStatus \"2\" opens the page at client start; runStatus other than \"8\" asks for\n"
        "      an upgrade. Addresses may use {base} for the server's own address. Without options:\n"
        "      prints the status.\n"
        "  lantuo-server admin --data DIR digest --text T --title T [--extra3 X] [--extra4 Y]\n"
        "  lantuo-server admin --data DIR pick --code C [--name N] [--date D] [--time T]\n"
        "  lantuo-server admin --data DIR notice (--text T | --html-file FILE)\n"
        "  lantuo-server admin --data DIR channel-add --caption C [--address URL] --category K\n"
        "      --group G --level L      (category \"0\": a category whose key is --group)\n"
        "  lantuo-server admin --data DIR channel-clear\n"
        "  lantuo-server admin --data DIR show [--sn PHONE]\n"
        "  lantuo-server admin --data DIR outbox [--phone N] [--since \"yyyy-MM-dd HH:mm:ss\"]\n"
        "      the messages for the phones, oldest first, one a line: time, phone, stock (- for\n"
        "      none), kind, delivered or waiting(attempts), text\n"
        "Texts are UTF-8 on the command line; they may not contain < > or the reply marks\n"
        "&1 &2 &3 &4 $a0-$a4 ***.\n");
}

int AdminCommand::run(const QStringList& arguments, const app::Clock& clock, FILE* out, FILE* err)
{
    QCommandLineParser parser;
    // ParseAsLongOptions lets -data mean the same as --data rather than a cluster of one-letter
    // flags.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const char* name : {"data", "database", "start", "run", "page", "notice-url", "text", "title", "extra3",
                             "extra4", "code", "name", "date", "time", "html-file", "caption",
                             "address", "category", "group", "level", "sn", "phone", "since"}) {
        // Every option takes a value; options a command does not read are accepted and left
        // unused.
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    }
    parser.addPositionalArgument(QStringLiteral("command"), QString());
    // QCommandLineParser::parse treats the first element as the program name, so one is put in
    // front of the real arguments.
    if (!parser.parse(QStringList{QStringLiteral("lantuo-server-admin")} + arguments)) {
        print(err, parser.errorText() + QLatin1Char('\n') + usage());
        return kUsageError;
    }
    const QStringList positional = parser.positionalArguments();
    const bool hasData = parser.isSet(QStringLiteral("data"));
    const bool hasDatabase = parser.isSet(QStringLiteral("database"));
    // There must be exactly one positional argument naming a known command, plus --data or
    // --database; anything else prints the usage and returns 2.
    if (positional.size() != 1 || !commands().count(positional.front()) || (!hasData && !hasDatabase)) {
        print(err, usage());
        return kUsageError;
    }
    const QString databaseUrl = parser.value(QStringLiteral("database"));
    // The URL is checked here so that a malformed one is a usage error instead of a failed open.
    if (hasDatabase && !DatabaseUrl::parse(databaseUrl)) {
        print(err, QStringLiteral("lantuo-server admin: --database wants postgresql://USER@HOST/NAME"));
        return kUsageError;
    }
    // now is read once and captured, so the default content is published with the instant run
    // started.
    const QDateTime now = clock.now();
    // A new database gets the first content in the transaction that creates it.
    ServiceStore store(parser.value(QStringLiteral("data")), databaseUrl,
                       [now](ServiceStore& s) { return DefaultContent::publish(s, now); });
    // A failed open returns 1 with the store's error before any handler runs.
    if (!store.isOpen()) {
        print(err, QStringLiteral("lantuo-server admin: cannot open the database: ") + store.errorText());
        return kFailure;
    }
    // at cannot throw here because the command was found above; the Context's references stay
    // valid until the handler returns.
    return commands().at(positional.front())({parser, store, clock, out, err});
}

} // namespace service
