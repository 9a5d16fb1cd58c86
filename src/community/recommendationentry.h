#pragma once

#include <QString>

#include <optional>

namespace app {
class Prompter;
}

namespace net {
class HttpClient;
}

namespace community {

// The reason field holds at most 60 bytes of GBK, that is 30 Chinese characters.
inline constexpr qsizetype reasonMaxBytes = 60;

// The reason as it is sent and shown: every control character (line feeds, tabs, …) becomes one
// blank, so a reason stays one line in the list and nothing in it can break a row. Markup is
// text like any other: the window shows it plain.
QString sentReason(const QString& typed);
// What the reason field keeps of typed or pasted text: the sent form, without the characters GBK
// cannot carry, cut at a character boundary where it would pass 60 bytes.
QString keptReason(const QString& text);

// Which field a refusal puts the focus in.
enum class EntryField { Code, Reason };

struct EntryRefusal {
    QString message;
    EntryField focus = EntryField::Code;
    friend bool operator==(const EntryRefusal&, const EntryRefusal&) = default;
};

// What "确定" sends.
struct RecommendationPost {
    QString code;
    QString name;
    QString reason;
    friend bool operator==(const RecommendationPost&, const RecommendationPost&) = default;
};

// The recommendation window's code field, the name found for it and the reason field.
//
// The name belongs to the code it was found for. A lookup that fails leaves the name shown, but
// once the code field holds another code that name is no longer the stock's, and "确定" refuses
// rather than post the code with another stock's name.
class RecommendationEntry final {
public:
    // Opening: both fields and the name empty.
    void clear() { *this = RecommendationEntry(); }

    // The code field's text changed; true when a lookup is due (it holds exactly six characters).
    bool setCode(const QString& text);
    const QString& code() const { return m_code; }

    // The lookup's answer for code: the name to show, empty for a code the quote feed does not
    // know (the name is cleared then).
    void lookedUp(const QString& code, const QString& name);
    // The name beside the code field.
    const QString& name() const { return m_name; }

    void setReason(const QString& text) { m_reason = text; }
    const QString& reason() const { return m_reason; }

    // The checks of "确定", in order: the code, its name, the reason. Nothing when the post may go.
    std::optional<EntryRefusal> refusal() const;
    // What is sent; meaningful once refusal() gives nothing.
    RecommendationPost post() const;

private:
    QString m_code;
    QString m_name;
    QString m_nameCode; // the code m_name was found for
    QString m_reason;
};

// Why a reason cannot be sent: "必须输入荐股理由!" when it is blank; "推荐理由（最多30个字）" past
// 60 bytes; a note when it holds characters GBK cannot carry (the field never holds those, a
// command line may). Tested on the sent form.
std::optional<QString> reasonRefusal(const QString& reason);

// The code field's lookup once it holds six characters: the alert settings window's lookup for
// the name alone (on failure its box "获取股票信息失败，请检查网络!" and a silent abort, the entry
// unchanged); for a code the feed does not know, "输入的股票代码不存在，请重新输入!" and the name
// cleared. True when a name was found.
bool lookUpCode(RecommendationEntry& entry, net::HttpClient& client, const QString& quoteSite,
                app::Prompter& prompter);

} // namespace community
