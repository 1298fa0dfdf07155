/*
 * Decides, using a light tokenizer, whether a SELECT reads exactly one table or view with nothing
 * that merges or multiplies rows, and rewrites such queries into helper queries. allTokens turns
 * the text into words, unquoted identifiers and symbols, each with its end offset and parenthesis
 * depth, and topLevel keeps only the depth-0 ones. singleSource checks the whole query shape and
 * returns the source's name, qualifier and keyword offsets. rowOrder builds on it to split the
 * ORDER BY into terms. rowOrderQuery, rowPairOrderQuery and filterAndOrderQuery then splice a new
 * select list or a WHERE into the original text at those offsets.
 */
#include "platform/db/sql_source.h"

#include <QStringList>

#include <algorithm>

namespace tessarine::db::detail {

namespace {

// end is the offset just past the token, so for a Word or a one-character Symbol its start is end
// minus the text length; singleSource and rowOrder use that to locate keywords in the text.
struct Token {
    enum Kind { Word, Quoted, Symbol } kind;
    QString text;  // the word or the unquoted identifier
    int end = 0;
    int depth = 0;  // parentheses around the token; a parenthesis has the depth outside it
};

// Digits count as word characters, so 12 is one Word, while 1.5 splits into the Word 1, the Symbol
// . and the Word 5.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Every token at every depth; quoted strings become a "'" symbol and comments are skipped.
std::vector<Token> allTokens(const QString& sql)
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
            // A line comment runs up to the newline, which the whitespace branch then skips.
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int close = int(sql.indexOf(u"*/", i + 2));
            i = close < 0 ? n : close + 2;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            // A [ identifier ends at ] and has no escape, while for the other quotes a doubled
            // closing character stands for one, so "a""b" yields a"b.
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
            // With no closing quote, j reaches n and i becomes n + 1, which ends the loop.
            i = j + 1;
            // A string literal keeps none of its text, so it can never match a keyword or be taken
            // as a table name.
            if (c != u'\'')
                tokens.push_back({Token::Quoted, text, i, depth});
            else
                tokens.push_back({Token::Symbol, QStringLiteral("'"), i, depth});
        } else if (isWordChar(c)) {
            int j = i;
            while (j < n && isWordChar(sql[j]))
                ++j;
            tokens.push_back({Token::Word, sql.mid(i, j - i), j, depth});
            i = j;
        } else {
            // Decrementing before the push and incrementing after it give both parentheses the
            // depth outside them: in f(a), ( and ) are at 0 and a is at 1.
            if (c == u')')
                --depth;
            tokens.push_back({Token::Symbol, QString(c), i + 1, depth});
            if (c == u'(')
                ++depth;
            ++i;
        }
    }
    return tokens;
}

bool isParenthesis(const Token& t)
{
    return t.kind == Token::Symbol && (t.text == u"(" || t.text == u")");
}

// The tokens at parenthesis depth 0, parentheses left out.
std::vector<Token> topLevel(const std::vector<Token>& tokens)
{
    std::vector<Token> top;
    for (const Token& t : tokens) {
        if (t.depth == 0 && !isParenthesis(t))
            top.push_back(t);
    }
    return top;
}

bool is(const Token& t, QStringView word)
{
    return t.kind == Token::Word && t.text.compare(word, Qt::CaseInsensitive) == 0;
}

bool isClauseKeyword(const Token& t)
{
    static const QStringList keywords = {
        QStringLiteral("WHERE"),     QStringLiteral("ORDER"),   QStringLiteral("LIMIT"),
        QStringLiteral("GROUP"),     QStringLiteral("HAVING"),  QStringLiteral("WINDOW"),
        QStringLiteral("JOIN"),      QStringLiteral("LEFT"),    QStringLiteral("RIGHT"),
        QStringLiteral("INNER"),     QStringLiteral("OUTER"),   QStringLiteral("CROSS"),
        QStringLiteral("NATURAL"),   QStringLiteral("FULL"),    QStringLiteral("UNION"),
        QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"),  QStringLiteral("ON"),
        QStringLiteral("USING"),     QStringLiteral("INDEXED"), QStringLiteral("NOT")};
    return t.kind == Token::Word && keywords.contains(t.text, Qt::CaseInsensitive);
}

// The arguments of the call whose "(" is tokens[open]: the commas directly inside it, plus one.
int argumentCount(const std::vector<Token>& tokens, size_t open)
{
    // The scan stops at the first token shallower than the inside, which is the matching ). For
    // max(a, f(b, c)) there is one comma at depth 1, so the count is 2, because the comma inside f
    // is at depth 2; min() with nothing inside also counts 1.
    const int inside = tokens[open].depth + 1;
    int count = 1;
    for (size_t i = open + 1; i < tokens.size() && tokens[i].depth >= inside; ++i) {
        if (tokens[i].depth == inside && tokens[i].kind == Token::Symbol && tokens[i].text == u",")
            ++count;
    }
    return count;
}

// Whether the result columns (the tokens before the top-level FROM) call an aggregate, which
// folds many rows into one: any aggregate function, min() and max() with one argument only.
bool selectsAggregate(const std::vector<Token>& tokens)
{
    static const QStringList aggregates = {
        QStringLiteral("count"), QStringLiteral("sum"),          QStringLiteral("total"),
        QStringLiteral("avg"),   QStringLiteral("group_concat"), QStringLiteral("string_agg"),
        QStringLiteral("min"),   QStringLiteral("max")};
    // Tokens of every depth are checked, so an aggregate inside a parenthesised result expression
    // counts too; only a depth-0 FROM ends the scan.
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.depth == 0 && is(t, u"FROM"))
            break;
        const Token& next = tokens[i + 1];
        if (t.kind != Token::Word || !aggregates.contains(t.text, Qt::CaseInsensitive)
            || next.kind != Token::Symbol || next.text != u"(")
            continue;
        // min(a, b) and max(a, b) with two arguments give one value per row, so only their
        // one-argument forms fold rows.
        if (!(is(t, u"min") || is(t, u"max")) || argumentCount(tokens, i + 1) == 1)
            return true;
    }
    return false;
}

}

std::optional<SqlSource> singleSource(const QString& sql)
{
    const std::vector<Token> all = allTokens(sql);
    // This runs on all tokens, before topLevel drops the parenthesised parts where aggregate
    // arguments sit.
    if (selectsAggregate(all))
        return std::nullopt;
    const std::vector<Token> tokens = topLevel(all);
    if (tokens.empty() || !is(tokens[0], u"SELECT"))
        return std::nullopt;
    // Under DISTINCT one result row can stand for several source rows; ALL right after SELECT is
    // refused as well.
    if (tokens.size() > 1 && (is(tokens[1], u"DISTINCT") || is(tokens[1], u"ALL")))
        return std::nullopt;
    size_t from = 0;
    // Any depth-0 compound operator, GROUP, VALUES or second SELECT refuses the query, and only
    // the first FROM is kept.
    for (size_t i = 1; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (is(t, u"UNION") || is(t, u"INTERSECT") || is(t, u"EXCEPT") || is(t, u"GROUP")
            || is(t, u"VALUES") || is(t, u"SELECT"))
            return std::nullopt;
        if (!from && is(t, u"FROM"))
            from = i;
    }
    // No FROM, or FROM as the last top-level token, means there is no source.
    if (!from || from + 1 >= tokens.size())
        return std::nullopt;
    size_t i = from + 1;
    const Token& nameToken = tokens[i];
    // A symbol here (a string literal, a comma) or a clause keyword such as WHERE means FROM names
    // no table.
    if (nameToken.kind == Token::Symbol || isClauseKeyword(nameToken))
        return std::nullopt;
    SqlSource source;
    source.name = nameToken.text;
    // Without an alias the qualifier is the name itself, so a rowid can always be qualified with
    // it.
    source.qualifier = nameToken.text;
    ++i;
    // A schema-qualified name (main.Firearm) is not expected here.
    if (i < tokens.size() && tokens[i].kind == Token::Symbol && tokens[i].text == u".")
        return std::nullopt;
    if (i < tokens.size() && is(tokens[i], u"AS")) {
        if (++i >= tokens.size() || tokens[i].kind == Token::Symbol)
            return std::nullopt;
        source.qualifier = tokens[i++].text;
    } else if (i < tokens.size() && tokens[i].kind != Token::Symbol
               && !isClauseKeyword(tokens[i])) {
        source.qualifier = tokens[i++].text;
    }
    // Only WHERE, ORDER, LIMIT or ; may follow the source, which refuses comma joins, JOIN chains,
    // INDEXED BY and NOT INDEXED.
    if (i < tokens.size()) {
        const Token& next = tokens[i];
        const bool clause = is(next, u"WHERE") || is(next, u"ORDER") || is(next, u"LIMIT");
        const bool end = next.kind == Token::Symbol && next.text == u";";
        if (!clause && !end)
            return std::nullopt;
    }
    // For "SELECT * FROM t ORDER BY a", selectEnd is 6 and fromStart is 9.
    source.selectEnd = tokens[0].end;
    source.fromStart = tokens[from].end - int(tokens[from].text.size());
    return source;
}

namespace {

// What the row-order queries take from "SELECT * FROM <one table> ... ORDER BY ..., <name>".
struct RowOrder {
    SqlSource source;
    int fromStart = 0;
    int orderStart = 0;
    QString lastTerm;  // the last term as SQL
    QString lastColumn;  // the column it names, without quotes or qualifier
    bool readsEveryRow = true;  // no WHERE, no LIMIT
};

std::optional<RowOrder> rowOrder(const QString& sql)
{
    const std::optional<SqlSource> source = singleSource(sql);
    if (!source)
        return std::nullopt;
    const std::vector<Token> all = allTokens(sql);
    // Positions 1 and 2 of the full token list must be * and FROM, so a star mixed with other
    // columns, or t.*, is refused.
    if (all.size() < 3 || all[1].kind != Token::Symbol || all[1].text != u"*"
        || !is(all[2], u"FROM"))
        return std::nullopt;
    const auto start = [](const Token& t) { return t.end - int(t.text.size()); };
    RowOrder order;
    order.source = *source;
    order.fromStart = start(all[2]);
    size_t at = 3;
    while (at + 1 < all.size()
           && !(all[at].depth == 0 && is(all[at], u"ORDER") && is(all[at + 1], u"BY"))) {
        if (all[at].depth == 0 && (is(all[at], u"WHERE") || is(all[at], u"LIMIT")))
            order.readsEveryRow = false;
        ++at;
    }
    // Without ORDER BY there is no order to extend.
    if (at + 1 >= all.size())
        return std::nullopt;
    order.orderStart = start(all[at]);
    // Terms split only at depth-0 commas and keep their nested tokens, so ORDER BY f(a, b), c
    // gives two terms.
    std::vector<std::vector<Token>> terms(1);
    for (at += 2; at < all.size(); ++at) {
        const Token& t = all[at];
        // A LIMIT after ORDER BY also means not every row is read, while ; just ends the terms.
        if (t.depth == 0 && (is(t, u"LIMIT") || (t.kind == Token::Symbol && t.text == u";"))) {
            order.readsEveryRow = order.readsEveryRow && !is(t, u"LIMIT");
            break;
        }
        if (t.depth == 0 && t.kind == Token::Symbol && t.text == u",")
            terms.emplace_back();
        else
            terms.back().push_back(t);
    }
    const auto isNumber = [](const Token& t) {
        return t.kind == Token::Word
            && std::all_of(t.text.begin(), t.text.end(), [](QChar c) { return c.isDigit(); });
    };
    for (std::vector<Token>& term : terms) {
        // Only a trailing ASC or DESC is dropped; NULLS or COLLATE stay in the term, and on the
        // last term they fail the name check below.
        if (!term.empty() && (is(term.back(), u"ASC") || is(term.back(), u"DESC")))
            term.pop_back();
        // A lone integer names a result column by position, and those positions change once the
        // select list is rewritten.
        if (term.size() == 1 && isNumber(term[0]))
            return std::nullopt;
    }
    const std::vector<Token>& last = terms.back();
    const auto name = [](const Token& t) {
        // Quoted names are quoted again in double quotes, so [x] or `x` becomes "x" in the new
        // SQL.
        return t.kind == Token::Quoted ? quoteIdentifier(t.text) : t.text;
    };
    const auto isName = [&](const Token& t) {
        return (t.kind == Token::Quoted || t.kind == Token::Word) && !isNumber(t);
    };
    // The last term must be a column or qualifier.column: ORDER BY a, t."b c" gives lastTerm t."b
    // c" and lastColumn b c.
    if (last.size() == 1 && isName(last[0])) {
        order.lastTerm = name(last[0]);
        order.lastColumn = last[0].text;
    } else if (last.size() == 3 && isName(last[0]) && last[1].text == u"." && isName(last[2])) {
        order.lastTerm = name(last[0]) + u'.' + name(last[2]);
        order.lastColumn = last[2].text;
    } else {
        return std::nullopt;
    }
    return order;
}

// With the alias f this gives "f".rowid.
QString rowIdOf(const SqlSource& source)
{
    return quoteIdentifier(source.qualifier) + u".rowid";
}

}

std::optional<QString> rowOrderQuery(const QString& sql)
{
    const std::optional<RowOrder> order = rowOrder(sql);
    if (!order)
        return std::nullopt;
    // SELECT * FROM T ORDER BY a, b becomes SELECT "T".rowid, b FROM T ORDER BY a, b, and any
    // WHERE or LIMIT is kept.
    return u"SELECT " + rowIdOf(order->source) + u", " + order->lastTerm + u' '
        + sql.mid(order->fromStart);
}

std::optional<RowPairOrder> rowPairOrderQuery(const QString& sql)
{
    const std::optional<RowOrder> order = rowOrder(sql);
    // The WHERE is spliced in, so the query must have none of its own, and without a LIMIT neither
    // bound row is cut off.
    if (!order || !order->readsEveryRow)
        return std::nullopt;
    const QString rowid = rowIdOf(order->source);
    // SELECT * FROM T ORDER BY a gives SELECT "T".rowid FROM T WHERE "T".rowid IN (?, ?) ORDER BY
    // a, because the text before ORDER keeps its trailing space.
    return RowPairOrder{u"SELECT " + rowid + u' '
                            + sql.mid(order->fromStart, order->orderStart - order->fromStart)
                            + u"WHERE " + rowid + u" IN (?, ?) " + sql.mid(order->orderStart),
                        order->lastColumn};
}

std::optional<QString> filterAndOrderQuery(const QString& sql)
{
    if (!singleSource(sql))
        return std::nullopt;
    const std::vector<Token> all = allTokens(sql);
    if (all.size() < 3 || all[1].kind != Token::Symbol || all[1].text != u"*"
        || !is(all[2], u"FROM"))
        return std::nullopt;
    // Only depth-0 tokens between ORDER and LIMIT are watched; any all-digit word there, such as
    // ORDER BY 2, refuses the query because NULL becomes the only result column.
    bool inOrder = false;
    for (size_t at = 3; at < all.size(); ++at) {
        const Token& t = all[at];
        if (t.depth != 0)
            continue;
        if (is(t, u"ORDER"))
            inOrder = true;
        else if (is(t, u"LIMIT"))
            inOrder = false;
        else if (inOrder && t.kind == Token::Word
                 && std::all_of(t.text.begin(), t.text.end(), [](QChar c) { return c.isDigit(); }))
            return std::nullopt;
    }
    // Everything from FROM on is kept, so the filter, the order and any limit stay as in the
    // original.
    return u"SELECT NULL " + sql.mid(all[2].end - int(all[2].text.size()));
}

QString quoteIdentifier(const QString& name)
{
    QString quoted = name;
    // Doubling embedded quotes keeps the name one identifier: a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

}
