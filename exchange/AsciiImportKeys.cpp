/*
 * Computes the checksum key of one imported row by feeding the text of its column values, in
 * column order, into a running CRC-32. A plan built once per table holds the column layout and,
 * for each column, the last value with its text, so repeated values skip the conversion. Rows of
 * CS_BA take another path and get their key from certKeyOfRow.
 */
#include "exchange/AsciiImport.h"

#include "core/clsMyCRC32.h"
#include "core/modCOE.h"
#include "exchange/AsciiImportShared.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"

#include <QDateTime>
#include <bit>

namespace tv::exchange {

using asciiImport::sameKeyValue;

// The plan comes from the first section seen for a table, so later calls for that table must bring
// the same columns in the same order.
qint64 AsciiImport::certKey(const Section& s, const Row& row)
{
    KeyPlan* plan = m_lastKeyPlan;
    if (!plan || plan->table != s.table) {
        auto found = m_keyPlans.find(s.table);
        if (found == m_keyPlans.end()) {
            KeyPlan p;
            p.table = s.table;
            p.looksUp = s.table.compare(QLatin1String("CS_BA"), Qt::CaseInsensitive) == 0;
            for (int i = 0; i < s.columns.size(); ++i) {
                if (s.columns[i].name == QLatin1String("CERT_KEY"))
                    continue;
                FieldInfo field;
                field.name = s.columns[i].name;
                field.type = s.columns[i].type;
                // Keeps the position in row.values, since leaving out CERT_KEY shifts the columns
                // after it: with CERT_KEY at 2, entry 2 holds 3.
                p.columns << i;
                p.fields << field;
            }
            p.state.resize(p.columns.size());
            found = m_keyPlans.insert(s.table, p);
        }
        plan = m_lastKeyPlan = &found.value();
    }
    if (plan->looksUp) {
        // Its key text looks rows up: made by the routine the screens use, on this connection.
        if (plan->rowFields.isEmpty()) {
            for (const FileColumn& column : s.columns) {
                FieldInfo field;
                field.name = column.name;
                field.type = column.type;
                plan->rowFields << field;
            }
            // These fields include CERT_KEY, so they line up with row.values one for one.
            plan->rowPlan = certKeyPlan(m_c, s.table, plan->rowFields);
        }
        return certKeyOfRow(m_c, plan->rowPlan, plan->rowFields, row.values, m_ctx.countyId);
    }
    // The text of each value as a row set reads it back: a date column hands back a date.
    clsMyCRC32::Running crc;
    // A key text met before: what it does to the checksum is worked out the first time.
    const auto feedAgain = [&crc](KeyText& known) {
        // For a value A in three successive rows, the first feeds plain text, the second builds
        // the piece and the third reuses it.
        if (known.piece.isNull())
            known.piece = clsMyCRC32::Piece(known.text);
        crc.add(known.text, known.piece);
    };
    const int* columns = plan->columns.constData();
    const FieldInfo* fields = plan->fields.constData();
    KeyPlan::Column* state = plan->state.data();
    for (qsizetype k = 0, n = plan->columns.size(); k < n; ++k) {
        const QVariant& v = row.values[columns[k]];
        const FieldInfo& field = fields[k];
        KeyPlan::Column& column = state[k];
        // The value of the row before, mostly: its text is kept.
        if (sameKeyValue(column.lastValue, v)) {
            feedAgain(column.last);
            continue;
        }
        const int type = v.typeId();
        // From here each branch must also set column.last, or a repeat in the next row would feed
        // the text of an older value.
        column.lastValue = v;
        if (field.type == FieldType::Date && type == QMetaType::QString) {
            const QString stored = v.toString();
            auto known = m_dateKeyTexts.find(stored);
            if (known == m_dateKeyTexts.end()) {
                // Emptied before the insert, so the new text survives; column.last is a copy and
                // is unaffected.
                if (m_dateKeyTexts.size() > 4096)
                    m_dateKeyTexts.clear();
                const QDateTime when = QDateTime::fromString(stored, Qt::ISODate);
                // A text that does not parse as an ISO date goes in as it stands.
                column.last = KeyText{certKeyValueText(when.isValid() ? QVariant(when) : v, field), {}};
                m_dateKeyTexts.insert(stored, column.last);
                crc.add(column.last.text);
                continue;
            }
            // Fed before the copy below, so column.last receives the finished piece too.
            feedAgain(known.value());
            column.last = known.value();
        } else if (type == QMetaType::LongLong || type == QMetaType::Double) {
            // Doubles are looked up by exact bits, so 0.0 and -0.0 have separate entries.
            const quint64 bits = type == QMetaType::Double ? std::bit_cast<quint64>(*static_cast<const double*>(v.constData()))
                                                           : quint64(*static_cast<const qlonglong*>(v.constData()));
            auto known = column.numberTexts.find(bits);
            if (known == column.numberTexts.end()) {
                if (column.numberTexts.size() > 4096)
                    column.numberTexts.clear();
                column.last = KeyText{certKeyValueText(v, field), {}};
                column.numberTexts.insert(bits, column.last);
                crc.add(column.last.text);
                continue;
            }
            feedAgain(known.value());
            column.last = known.value();
        } else {
            column.last = KeyText{certKeyValueText(v, field), {}};
            crc.add(column.last.text);
        }
    }
    return crc.result();
}

} // namespace tv::exchange
