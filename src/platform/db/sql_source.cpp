#include "platform/db/sql_source.h"

#include <QStringList>

namespace tessarine::db::detail {

namespace {

struct Token {
    enum Kind { Word, Quoted, Symbol } kind;
    QString text;  // the word or the unquoted identifier
    int end = 0;
};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Tokens at parenthesis depth 0; quoted strings and comments are skipped.
std::vector<Token> topLevelTokens(const QString& sql)
{
    std::vector<Token> tokens;
    int depth = 0;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int close = int(sql.indexOf(u"*/", i + 2));
            i = close < 0 ? n : close + 2;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar closing = c == u'[' ? QChar(u']') : c;
            QString text;
            int j = i + 1;
            while (j < n) {
                if (sql[j] == closing) {
                    if (closing != u']' && j + 1 < n && sql[j + 1] == closing) {
                        text += closing;
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += sql[j++];
            }
            i = j + 1;
            if (depth == 0 && c != u'\'')
                tokens.push_back({Token::Quoted, text, i});
            else if (depth == 0)
                tokens.push_back({Token::Symbol, QStringLiteral("'"), i});
        } else if (isWordChar(c)) {
            int j = i;
            while (j < n && isWordChar(sql[j]))
                ++j;
            if (depth == 0)
                tokens.push_back({Token::Word, sql.mid(i, j - i), j});
            i = j;
        } else {
            if (c == u'(')
                ++depth;
            else if (c == u')')
                --depth;
            else if (depth == 0)
                tokens.push_back({Token::Symbol, QString(c), i + 1});
            ++i;
        }
    }
    return tokens;
}

bool is(const Token& t, QStringView word)
{
    return t.kind == Token::Word && t.text.compare(word, Qt::CaseInsensitive) == 0;
}

bool isClauseKeyword(const Token& t)
{
    static const QStringList keywords = {
        QStringLiteral("WHERE"), QStringLiteral("ORDER"), QStringLiteral("LIMIT"),
        QStringLiteral("GROUP"), QStringLiteral("HAVING"), QStringLiteral("WINDOW"),
        QStringLiteral("JOIN"), QStringLiteral("LEFT"), QStringLiteral("RIGHT"),
        QStringLiteral("INNER"), QStringLiteral("OUTER"), QStringLiteral("CROSS"),
        QStringLiteral("NATURAL"), QStringLiteral("FULL"), QStringLiteral("UNION"),
        QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"), QStringLiteral("ON"),
        QStringLiteral("USING"), QStringLiteral("INDEXED"), QStringLiteral("NOT")};
    return t.kind == Token::Word && keywords.contains(t.text, Qt::CaseInsensitive);
}

}

std::optional<SqlSource> singleSource(const QString& sql)
{
    const std::vector<Token> tokens = topLevelTokens(sql);
    if (tokens.empty() || !is(tokens[0], u"SELECT"))
        return std::nullopt;
    if (tokens.size() > 1 && (is(tokens[1], u"DISTINCT") || is(tokens[1], u"ALL")))
        return std::nullopt;
    size_t from = 0;
    for (size_t i = 1; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (is(t, u"UNION") || is(t, u"INTERSECT") || is(t, u"EXCEPT") || is(t, u"GROUP")
            || is(t, u"VALUES") || is(t, u"SELECT"))
            return std::nullopt;
        if (!from && is(t, u"FROM"))
            from = i;
    }
    if (!from || from + 1 >= tokens.size())
        return std::nullopt;
    size_t i = from + 1;
    const Token& nameToken = tokens[i];
    if (nameToken.kind == Token::Symbol || isClauseKeyword(nameToken))
        return std::nullopt;
    SqlSource source;
    source.name = nameToken.text;
    source.qualifier = nameToken.text;
    ++i;
    // A schema-qualified name (main.Firearm) is not expected here.
    if (i < tokens.size() && tokens[i].kind == Token::Symbol && tokens[i].text == u".")
        return std::nullopt;
    if (i < tokens.size() && is(tokens[i], u"AS")) {
        if (++i >= tokens.size() || tokens[i].kind == Token::Symbol)
            return std::nullopt;
        source.qualifier = tokens[i++].text;
    } else if (i < tokens.size() && tokens[i].kind != Token::Symbol && !isClauseKeyword(tokens[i])) {
        source.qualifier = tokens[i++].text;
    }
    if (i < tokens.size()) {
        const Token& next = tokens[i];
        const bool clause = is(next, u"WHERE") || is(next, u"ORDER") || is(next, u"LIMIT");
        const bool end = next.kind == Token::Symbol && next.text == u";";
        if (!clause && !end)
            return std::nullopt;
    }
    source.selectEnd = tokens[0].end;
    return source;
}

QString quoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

}
