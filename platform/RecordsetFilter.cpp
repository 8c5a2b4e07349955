/*
 * Turns a filter text into a predicate that tells whether a row passes. The text is first cut into
 * tokens; a recursive descent then reads them, OR over AND over NOT over a single comparison, and
 * each level wraps the closures of the level below. Syntax errors surface as DbError while the
 * predicate is built, before it sees a row. Null tests and value order come from isNullValue and
 * compareValues, so a filter ranks values as the recordset's sort does.
 */
#include "platform/Recordset.h"

#include "platform/RecordsetInternal.h"

#include <QDateTime>
#include <QRegularExpression>

namespace tv {

using recordset::isNullValue;

namespace {

struct Token {
    // Ident covers keywords as well as field names; which one is meant depends on where the parser
    // stands. Text holds the content without its quotes, brackets or # marks.
    enum Kind { Ident, Number, String, Date, Op, LParen, RParen, End } kind;
    QString text;
};

class FilterParser {
public:
    // The whole text is tokenized here, so construction itself can throw.
    explicit FilterParser(const QString& text) : m_text(text) { tokenize(); }

    std::function<bool(const RowRef&)> parse()
    {
        auto e = parseOr();
        // A complete expression can end before the text does: "A = 1 B = 2" stops after the 1, and
        // B is reported here instead of being dropped.
        if (peek().kind != Token::End)
            fail(QStringLiteral("unexpected '%1'").arg(peek().text));
        return e;
    }

private:
    using Pred = std::function<bool(const RowRef&)>;

    [[noreturn]] void fail(const QString& why) const
    {
        // Both arguments go into one arg call, so a "%1" or "%2" inside the filter text is not
        // taken for a placeholder.
        throw DbError(QStringLiteral("The filter \"%1\" is not valid: %2.").arg(m_text, why));
    }

    void tokenize()
    {
        int i = 0;
        const int n = int(m_text.size());
        while (i < n) {
            const QChar c = m_text[i];
            if (c.isSpace()) {
                ++i;
            } else if (c == '(') {
                m_tokens.append({Token::LParen, "("});
                ++i;
            } else if (c == ')') {
                m_tokens.append({Token::RParen, ")"});
                ++i;
            } else if (c == '\'' || c == '"') {
                QString s;
                ++i;
                while (true) {
                    if (i >= n)
                        fail(QStringLiteral("unterminated text"));
                    if (m_text[i] == c) {
                        // A doubled quote stands for one: 'O''Brien' gives O'Brien. The other kind
                        // of quote needs no doubling.
                        if (i + 1 < n && m_text[i + 1] == c) {
                            s += c;
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    s += m_text[i++];
                }
                m_tokens.append({Token::String, s});
            } else if (c == '#') {
                const int end = int(m_text.indexOf('#', i + 1));
                if (end < 0)
                    fail(QStringLiteral("unterminated date"));
                m_tokens.append({Token::Date, m_text.mid(i + 1, end - i - 1)});
                i = end + 1;
            } else if (c == '<' || c == '>' || c == '=' || c == '!') {
                QString op(c);
                // Two-character operators are taken whole, or "<=" would leave a stray "=" behind.
                // "!=" is stored as "<>", so evaluation tests one spelling.
                if (i + 1 < n && (m_text[i + 1] == '=' || (c == '<' && m_text[i + 1] == '>')))
                    op += m_text[++i];
                ++i;
                m_tokens.append({Token::Op, op == "!=" ? QStringLiteral("<>") : op});
            } else if (c.isDigit() || ((c == '-' || c == '.') && i + 1 < n && m_text[i + 1].isDigit())) {
                int j = i + 1;
                // Gathers loosely; "1.2.3" becomes one token, and literal() refuses it when the
                // conversion fails.
                while (j < n && (m_text[j].isDigit() || m_text[j] == '.' || m_text[j] == 'e' || m_text[j] == 'E'))
                    ++j;
                m_tokens.append({Token::Number, m_text.mid(i, j - i)});
                i = j;
            } else if (c == '[') {
                const int end = int(m_text.indexOf(']', i + 1));
                if (end < 0)
                    fail(QStringLiteral("unterminated name"));
                m_tokens.append({Token::Ident, m_text.mid(i + 1, end - i - 1)});
                i = end + 1;
            } else if (c.isLetter() || c == '_') {
                int j = i + 1;
                // The dot stays in the name, so a qualified name is one token.
                while (j < n && (m_text[j].isLetterOrNumber() || m_text[j] == '_' || m_text[j] == '.'))
                    ++j;
                m_tokens.append({Token::Ident, m_text.mid(i, j - i)});
                i = j;
            } else {
                fail(QStringLiteral("unexpected character '%1'").arg(c));
            }
        }
        m_tokens.append(Token{Token::End, QString()});
    }

    // Neither peek nor next checks bounds. The closing End token makes that hold: whoever takes
    // End through next() fails at once, so nothing reads beyond it.
    const Token& peek() const { return m_tokens[m_at]; }
    Token next() { return m_tokens[m_at++]; }
    // Moves on only when the word matches, so callers can probe for one keyword after another.
    bool keyword(const char* word)
    {
        if (peek().kind == Token::Ident && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
            ++m_at;
            return true;
        }
        return false;
    }

    // OR binds loosest: A = 1 OR B = 2 AND C = 3 groups as A = 1 OR (B = 2 AND C = 3).
    Pred parseOr()
    {
        Pred left = parseAnd();
        while (keyword("OR")) {
            Pred right = parseAnd();
            // Captured by value, since left is itself replaced by the new closure.
            left = [left, right](const RowRef& r) { return left(r) || right(r); };
        }
        return left;
    }

    Pred parseAnd()
    {
        Pred left = parseNot();
        while (keyword("AND")) {
            Pred right = parseNot();
            left = [left, right](const RowRef& r) { return left(r) && right(r); };
        }
        return left;
    }

    Pred parseNot()
    {
        if (keyword("NOT")) {
            Pred inner = parseNot();
            // Logic is two-valued: X > 5 is false for a null X, so NOT X > 5 is true for it.
            return [inner](const RowRef& r) { return !inner(r); };
        }
        if (peek().kind == Token::LParen) {
            next();
            Pred inner = parseOr();
            if (next().kind != Token::RParen)
                fail(QStringLiteral("missing ')'"));
            return inner;
        }
        return parseComparison();
    }

    QVariant literal()
    {
        const Token t = next();
        switch (t.kind) {
        case Token::Number: {
            bool ok = false;
            const double d = t.text.toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("bad number '%1'").arg(t.text));
            return d;
        }
        case Token::String: return t.text;
        case Token::Date: {
            // ISO is tried first, then month before day: #3/4/2024# is 4 March at midnight.
            QDateTime dt = QDateTime::fromString(t.text, Qt::ISODate);
            if (!dt.isValid())
                dt = QDateTime::fromString(t.text, QStringLiteral("M/d/yyyy"));
            if (!dt.isValid())
                fail(QStringLiteral("bad date '%1'").arg(t.text));
            return dt;
        }
        case Token::Ident:
            if (t.text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
                return QVariant();
            if (t.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
                return -1;
            if (t.text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
                return 0;
            // Any other bare word is refused, so a field can't be compared with another field.
            break;
        default: break;
        }
        fail(QStringLiteral("a value was expected"));
    }

    Pred parseComparison()
    {
        const Token name = next();
        if (name.kind != Token::Ident)
            fail(QStringLiteral("a field name was expected"));
        const QString field = name.text;
        if (keyword("IS")) {
            const bool negate = keyword("NOT");
            if (!keyword("NULL"))
                fail(QStringLiteral("NULL was expected"));
            return [field, negate](const RowRef& r) { return isNullValue(r.value(field)) != negate; };
        }
        if (keyword("LIKE")) {
            const QVariant pattern = literal();
            // Escaping comes first so that other punctuation matches literally; it puts a
            // backslash before *, % and ? but leaves _ bare, hence the differing search texts.
            // 'A_1*' becomes A.1.*, which matches "ab123".
            QString rx = QRegularExpression::escape(pattern.toString());
            rx.replace(QLatin1String("\\*"), QLatin1String(".*"))
                .replace(QLatin1String("\\%"), QLatin1String(".*"))
                .replace(QLatin1String("_"), QLatin1String("."))
                .replace(QLatin1String("\\?"), QLatin1String("."));
            // Built once per filter, not per row. Anchoring makes the pattern cover the whole
            // value.
            const QRegularExpression re(QRegularExpression::anchoredPattern(rx),
                                        QRegularExpression::CaseInsensitiveOption);
            return [field, re](const RowRef& r) {
                const QVariant v = r.value(field);
                // A null matches no pattern; without the test its empty text would match '*'.
                return !isNullValue(v) && re.match(v.toString()).hasMatch();
            };
        }
        const Token op = next();
        if (op.kind != Token::Op)
            fail(QStringLiteral("a comparison was expected after %1").arg(field));
        const QVariant value = literal();
        const QString o = op.text;
        return [field, o, value](const RowRef& r) {
            const QVariant v = r.value(field);
            // Nulls are settled here because compareValues ranks null below everything, which
            // would make X < 5 true for a null X. Two nulls are equal, one null is unequal, and
            // ordering tests fail.
            if (isNullValue(v) || isNullValue(value))
                return o == "=" ? isNullValue(v) && isNullValue(value) : (o == "<>" && isNullValue(v) != isNullValue(value));
            // Text that reads as a number compares as one: a field holding "10" is greater than 9.
            const int c = compareValues(v, value);
            if (o == "=") return c == 0;
            if (o == "<>") return c != 0;
            if (o == "<") return c < 0;
            if (o == ">") return c > 0;
            if (o == "<=") return c <= 0;
            return c >= 0;
        };
    }

    QString m_text;
    QVector<Token> m_tokens;
    int m_at = 0;
};

} // namespace

// The closures own copies of names, values and patterns, so the predicate outlives the parser.
// Field names are looked up per row, not checked here.
std::function<bool(const RowRef&)> parseFilter(const QString& expression)
{
    FilterParser parser(expression);
    auto predicate = parser.parse();
    return predicate;
}

} // namespace tv
