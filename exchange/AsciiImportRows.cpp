#include "exchange/AsciiImport.h"

#include "core/CsvFile.h"
#include "core/DateOnly.h"
#include "exchange/AsciiExport.h"
#include "exchange/AsciiImportShared.h"
#include "exchange/ColumnValue.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"

#include <QHash>

namespace tv::exchange {

namespace {

using asciiImport::childTables;

const QStringList kRecordKeys{"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"};

// Tables whose rows only ever come as the child section of their parent.
const QStringList kChildOnly{"INFANTFUNDINGALLOCATION", "INFANTFUNDINGTRANSFER", "ROCPSCHOOLADA", "ATTCSBGCOEADA",
                             "AECOE", "SCICSTRACK"};

// Date columns that may also hold the empty date mask.
bool dateRuleColumn(const QString& upperTable, const QString& column)
{
    const QString c = column.toUpper();
    if (upperTable == QLatin1String("ATT_CS_BG_U") || upperTable == QLatin1String("ATT_CS_RL")
        || upperTable == QLatin1String("ATTCSBGCOE"))
        return c == QLatin1String("DATER");
    if (upperTable == QLatin1String("SCICS"))
        return c == QLatin1String("DATER");
    if (upperTable == QLatin1String("BRL_SD_NSCHS_ADA"))
        return c == QLatin1String("DATERAPPROVED");
    if (upperTable == QLatin1String("SECOSTPOOL"))
        return c == QLatin1String("STUDENTBIRTHDATE") || c == QLatin1String("STUDENTPLACEMENTDATE");
    return false;
}

const QString kEmptyDateMask = QStringLiteral("__/__/____");

bool hasNul(const QStringList& fields, const csv::Reader& reader)
{
    if (!reader.lastRecordHasNul())
        return false;
    for (const QString& f : fields)
        if (f.contains(QChar(0)))
            return true;
    return false;
}

// The row a value refusal names: its table and, as far as the line has given them before the
// value refused, its county, district and school.
QString rowNamed(const AsciiImport::Section& section, const QVariant* values, qsizetype filled)
{
    QStringList lea;
    for (const auto& [column, name] : {std::pair{"COUNTY_ID", "county"}, {"SCHOOL_DISTRICT_ID", "district"}, {"SCHOOL_ID", "school"}}) {
        for (qsizetype i = 0; i < filled; ++i)
            if (section.columns[i].name.compare(QLatin1String(column), Qt::CaseInsensitive) == 0 && values[i].isValid())
                lea << QLatin1String(name) + QLatin1Char(' ') + values[i].toString();
    }
    return QStringLiteral(" in the %1 row").arg(section.table)
           + (lea.isEmpty() ? QString() : QStringLiteral(" of ") + lea.join(QStringLiteral(", ")));
}

} // namespace

bool AsciiImport::convertRow(const Section& section, const QStringList& f, int line, Row& row)
{
    row.line = line;
    const qsizetype count = section.columns.size();
    // A row filled again (the main section's, row after row) keeps the value of the row before
    // where its column's text is the same; any other row is filled afresh.
    if (row.values.size() != count) {
        row.values.clear();
        row.values.resize(count);
        for (const Section::Rule& rule : section.rules)
            rule.held = false;
    }
    QVariant* values = row.values.data();
    for (qsizetype i = 0; i < count; ++i) {
        const FileColumn& col = section.columns[i];
        const Section::Rule& rule = section.rules[i];
        const QString& label = section.labels[i];
        const QString& text = f.at(i + 1);
        // A column mostly repeats its value from row to row: a text taken in the row before is
        // taken again as it was. The reader shares a text that repeats the line before.
        if (!rule.took.isNull()
            && ((text.constData() == rule.took.constData() && text.size() == rule.took.size()) || text == rule.took)) {
            if (!rule.held) {
                values[i] = rule.tookValue;
                rule.held = true;
            }
            continue;
        }
        rule.held = false;
        const QStringView trimmed = QStringView(text).trimmed();
        if (trimmed.isEmpty()) {
            // A text of a row's key may be empty, as a screen stores it (a user-added facility
            // without a licence number): the export writes it as an empty field.
            if (rule.emptyKeyText) {
                values[i] = QStringLiteral("");  // not null: the empty text
                continue;
            }
            if (rule.recordKey)
                return refuse(line, QStringLiteral("The key column %1 is empty.").arg(label));
            values[i] = QVariant();
            continue;
        }
        if (rule.certKey) {
            values[i] = QVariant();
            continue;
        }
        if (rule.dateMask) {
            if (trimmed == kEmptyDateMask) {
                values[i] = QVariant();
                continue;
            }
            QString why;
            FileColumn asDate = col;
            asDate.type = FieldType::Date;
            if (!columnValue(text, asDate, &why).isValid())
                return refuse(line, QStringLiteral("%1 for column %2%3.").arg(why, label, rowNamed(section, values, i)));
            // A date-only column keeps the day alone, however the file spells it.
            if (rule.dayOnly) {
                const QDate day = readDay(text);
                if (!day.isValid())
                    return refuse(line, QStringLiteral("\"%1\" is no date (yyyy-MM-dd or MM/dd/yyyy) for column %2%3.")
                                            .arg(text, label, rowNamed(section, values, i)));
                values[i] = dayText(day);
                rule.took = text;
                rule.tookValue = values[i];
                rule.held = true;
                continue;
            }
        }
        QString why;
        QVariant v = columnValue(text, col, &why);
        if (!v.isValid())
            return refuse(line, QStringLiteral("%1 for column %2%3.").arg(why, label, rowNamed(section, values, i)));
        // The rule the certified import holds the same column to, quoting the file's text.
        if (rule.figure) {
            const bool whole = v.typeId() == QMetaType::LongLong;
            const QString why = whole ? figureRefusal(rule.figures, qint64(v.toLongLong()), text)
                                      : figureRefusal(rule.figures, v.toDouble(), text);
            if (!why.isEmpty())
                return refuse(line, QStringLiteral("%1 for column %2%3.").arg(why, label, rowNamed(section, values, i)));
        }
        rule.took = text;
        rule.tookValue = v;
        values[i] = std::move(v);
        rule.held = true;
    }
    return true;
}

bool AsciiImport::readHeader(Section& section, const QStringList& f, int line)
{
    QStringList names;
    for (const FileColumn& c : section.columns)
        names << c.name;
    const QStringList labels = asciiHeaderLabels(m_c, m_formNo, names);
    // The export writes the form's labels; a file that names the columns themselves is taken too.
    for (int i = 0; i < section.columns.size(); ++i) {
        const QString given = f.value(i + 1).trimmed();
        if (given.compare(labels[i], Qt::CaseInsensitive) != 0 && given.compare(names[i], Qt::CaseInsensitive) != 0)
            return refuse(line, QStringLiteral("The line is not the header line of %1: its field %2 is \"%3\" where the "
                                               "label \"%4\" belongs.")
                                    .arg(section.table)
                                    .arg(i + 2)
                                    .arg(f.value(i + 1), labels[i]));
    }
    if (f.size() - 1 != section.columns.size())
        return refuse(line, QStringLiteral("The header line has %1 labels for the %2 columns of %3.")
                                .arg(f.size() - 1)
                                .arg(section.columns.size())
                                .arg(section.table));
    section.labels = f.mid(1);
    for (QString& label : section.labels)
        label = label.trimmed();
    const QString upper = section.table.toUpper();
    const QHash<QString, FigureRule> figures = figureRules(m_upper, section.table, section.columns);
    section.rules.clear();
    for (const FileColumn& col : section.columns) {
        Section::Rule rule;
        const QString name = col.name.toUpper();
        rule.recordKey = col.key || kRecordKeys.contains(name);
        rule.emptyKeyText = col.key && !kRecordKeys.contains(name)
                            && (col.type == FieldType::Text || col.type == FieldType::Memo);
        rule.certKey = name == QLatin1String("CERT_KEY");
        rule.dateMask = dateRuleColumn(upper, col.name);
        rule.dayOnly = rule.dateMask && col.type != FieldType::Date
                       && isDateOnlyColumn(col.name, QStringLiteral("TEXT"));
        // A figure the form's box would refuse is refused here too, in a child section as in the
        // main one.
        if (const auto figure = figures.constFind(name); figure != figures.cend()) {
            rule.figure = true;
            rule.figures = *figure;
        }
        section.rules << rule;
    }
    return true;
}

bool AsciiImport::readSections(csv::Reader& reader, const std::function<bool(Row&)>& mainRow)
{
    QStringList f;
    if (!reader.next(f))
        return refuse(reader.failed() ? reader.line() : 1, reader.failed() ? reader.error() : QStringLiteral("The file is empty."));
    if (hasNul(f, reader))
        return refuse(reader.line(), QStringLiteral("The line holds a NUL character."));
    const QString name = f.value(0);
    if (f.size() < 2 || name.trimmed().isEmpty())
        return refuse(1, QStringLiteral("The first line does not name a table and its columns."));
    m_upper = name.toUpper();
    if (kChildOnly.contains(m_upper))
        return refuse(1, QStringLiteral("%1 is a child table: its rows come only after the rows of its form.").arg(name));
    // Only the entry table of a form that some kind of LEA enters.
    Recordset form = m_c.query(QStringLiteral("SELECT FORM_NO, FORM_NAME, FORM_DISPLAY_NAME FROM ZAV_VELK_FORMS WHERE "
                                              "FORM_NAME = ? COLLATE NOCASE AND (COE = 'Y' OR SCHD = 'Y' OR CHARTER = 'Y' "
                                              "OR SELPA = 'Y')"),
                               {name});
    const QString table = form.isEmpty() ? QString() : m_c.canonicalTable(form.storedValue(0, 1).toString());
    if (table.isEmpty())
        return refuse(1, QStringLiteral("%1 is not the table of a form entered here.").arg(name));
    m_formNo = form.storedValue(0, 0).toInt();
    m_display = form.storedValue(0, 2).toString();
    m_main.table = table;
    m_main.columns = fileColumns(m_c, table);
    m_main.headerLine = 1;
    if (!readHeader(m_main, f, 1))
        return false;

    const QStringList expected = childTables().value(m_upper);
    Row mainRowValues;
    int nextChild = 0;
    Section* current = &m_main;
    bool wantHeader = false;
    bool ended = false;  // an end line after which no further section is expected
    while (reader.next(f)) {
        const int line = reader.line();
        if (progress && (line & 0x3ff) == 0)
            progress(reader.bytesRead());
        if (hasNul(f, reader))
            return refuse(line, QStringLiteral("The line holds a NUL character."));
        if (f.size() == 1 && f[0] == QLatin1String("End")) {
            if (current != &m_main && current->rows.isEmpty())
                return refuse(line, QStringLiteral("The section of %1 has no data lines.").arg(current->table));
            if (wantHeader)
                return refuse(line, QStringLiteral("An end line follows an end line."));
            wantHeader = true;
            continue;
        }
        if (f.size() == 1 && f[0].trimmed().isEmpty())
            return refuse(line, QStringLiteral("The line is empty."));
        if (ended)
            return refuse(line, QStringLiteral("Text follows the last section."));
        if (wantHeader) {
            int k = -1;
            for (int i = nextChild; i < expected.size(); ++i) {
                // The writer leaves out a child table without rows, so a later one may come first.
                if (f[0].compare(expected[i], Qt::CaseInsensitive) == 0) {
                    k = i;
                    break;
                }
            }
            if (k < 0)
                return refuse(line, expected.isEmpty() || nextChild >= expected.size()
                                        ? QStringLiteral("%1 has no further section; the line names %2.").arg(m_main.table, f[0])
                                        : QStringLiteral("%1 is not a child table of %2 expected here.").arg(f[0], m_main.table));
            const QString child = m_c.canonicalTable(expected[k]);
            if (child.isEmpty())
                return refuse(line, QStringLiteral("The database has no table %1.").arg(expected[k]));
            nextChild = k + 1;
            Section section;
            section.table = child;
            section.columns = fileColumns(m_c, child);
            section.headerLine = line;
            m_children.append(section);
            current = &m_children.last();
            if (!readHeader(*current, f, line))
                return false;
            wantHeader = false;
            continue;
        }
        // Mostly spelt as the schema spells it, which is quicker to tell.
        if (f[0] != current->table && f[0].compare(current->table, Qt::CaseInsensitive) != 0)
            return refuse(line, QStringLiteral("The line names table %1 among the rows of %2.").arg(f[0], current->table));
        if (f.size() - 1 != current->columns.size())
            return refuse(line, QStringLiteral("The line has %1 values for the %2 columns of %3.")
                                    .arg(f.size() - 1)
                                    .arg(current->columns.size())
                                    .arg(current->table));
        if (current == &m_main) {
            // One row filled again and again: it keeps what repeats.
            if (!convertRow(m_main, f, line, mainRowValues))
                return false;
            ++m_mainRows;
            if (mainRow && !mainRow(mainRowValues))
                return false;
            continue;
        }
        Row row;
        if (!convertRow(*current, f, line, row))
            return false;
        current->rows << row;
    }
    if (reader.failed())
        return refuse(reader.line(), reader.error());
    if (current != &m_main && current->rows.isEmpty())
        return refuse(current->headerLine, QStringLiteral("The section of %1 has no data lines.").arg(current->table));
    return true;
}

} // namespace tv::exchange
