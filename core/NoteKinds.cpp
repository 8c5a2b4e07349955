#include "core/NoteKinds.h"

#include <iterator>

namespace tv {

namespace {

struct Kind {
    int logonUserGroup;
    const char* word;
};

constexpr Kind kKinds[] = {{2, "COUNTY"}, {3, "DISTRICT"}, {4, "CHARTER"}, {5, "SELPA"}, {7, "TAX"}};

} // namespace

QStringList noteKindWords()
{
    QStringList words;
    for (const Kind& k : kKinds)
        words << QLatin1String(k.word);
    return words;
}

QString noteKindWord(int logonUserGroup)
{
    for (const Kind& k : kKinds)
        if (k.logonUserGroup == logonUserGroup)
            return QLatin1String(k.word);
    return {};
}

QString plainNoteKind(const QString& stored)
{
    const auto blank = [](QChar ch) { return ch.isSpace() || ch == QChar(0); };
    qsizetype begin = 0, end = stored.size();
    while (begin < end && blank(stored[begin]))
        ++begin;
    while (end > begin && blank(stored[end - 1]))
        --end;
    const QString word = stored.mid(begin, end - begin);
    for (const Kind& k : kKinds)
        if (word.compare(QLatin1String(k.word), Qt::CaseInsensitive) == 0)
            return QLatin1String(k.word);
    return {};
}

std::optional<bool> storedAnswer(const QVariant& stored)
{
    const int type = stored.typeId();
    if (stored.isNull() || (type != QMetaType::LongLong && type != QMetaType::Int))
        return std::nullopt;
    const qlonglong value = stored.toLongLong();
    if (value == 0 || value == 1)
        return value == 1;
    return std::nullopt;
}

QString storedAnswerText(const QVariant& stored)
{
    const std::optional<bool> answer = storedAnswer(stored);
    if (answer)
        return *answer ? QStringLiteral("Yes") : QStringLiteral("No");
    // A text in quotes, so that "yes" is not taken for the answer Yes.
    if (stored.typeId() == QMetaType::QString)
        return QLatin1Char('"') + stored.toString() + QLatin1Char('"');
    return stored.toString();
}

} // namespace tv
