#pragma once

#include "exchange/AsciiImport.h"
#include "platform/PreparedStatement.h"

#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <memory>

namespace tv::exchange {

// The main rows of a file being imported, held in a temporary table of this connection as the
// pass reads them (with their CERT_KEY), so that the questions can be asked about them after the
// whole file has passed, and before the write takes any lock; the write then copies the rows
// answered for into the table in one statement.
class AsciiImport::Stage {
public:
    explicit Stage(AsciiImport& run) : m_run(run) {}
    ~Stage();

    void add(Row& row);

    qint64 rows() const { return m_rows; }

    // After the whole file has passed: the stored rows of the file's keys are read and kept, to be
    // compared before the write; answers the rows the questions are about, in file order: those
    // whose key is stored or comes more than once in the file.
    struct Asked {
        qint64 seq = 0;
        int line = 0;
        QVariantList key;
        bool stored = false;
    };
    QVector<Asked> readStored();

    // The file's rows that are left out (skipped, or replaced by a later row of the same key), and
    // the keys of the stored rows the file replaces; the rows from `limit` on are all left out.
    void decide(const QVector<qint64>& skip, const QVector<QVariantList>& replace, qint64 limit);

    // Inside the write: refuses the file (false, with the line and reason) when a stored row read
    // before the questions changed or went, or a row the file adds as new is stored now.
    bool unchangedSinceAsked();

    // Before the questions: the stored rows of `table` of each LEA the file names, those whose
    // year, period, county and district are the run's and the LEA's (and its school, with
    // `bySchool`), are kept, to be compared inside the write. Every table a question rests on, its
    // own and its child tables, is held so.
    void hold(const QString& table, bool bySchool);
    // Inside the write: refuses the file (false, with the first line of the LEA and the reason)
    // when a held row of an LEA changed or went, or a row of it came, since it was held.
    bool heldUnchanged();

    // Replaces the stored rows answered for and adds the file's rows answered for.
    void write();

    // The file's rows as a table expression with the table's column names, for a query that
    // reads them as it reads the stored rows.
    QString rowsAsTable() const;

    struct Lea {
        qint64 county = 0, district = 0, school = 0;
    };
    // The LEAs with rows written, in the order the file first names them.
    QVector<Lea> writtenLeas();

private:
    void open();
    // Refuses the file for a stored row that changed while the questions were open.
    bool changedMeanwhile(int line, const QString& reason);

    // The key columns of `left` equal to those of `right`; the staged rows ("r") and keys taken
    // from them ("a") name their columns by position, the table and its stored rows ("m", "s") by name.
    QString keyJoin(const QString& left, const QString& right) const;
    static QString prefixed(const QString& alias, const QStringList& columns);

    void noteLea(const QVariantList& values);

    // What hold() kept: the table, its temporary copy and how its rows find their LEA.
    struct Held {
        QString name, table, copy, match;
    };
    QString heldRows(const Held& held) const;
    QVector<Held> m_held;

    struct FileLea {
        Lea lea;
        qint64 firstSeq = 0;
    };
    AsciiImport& m_run;
    QVector<int> m_leaColumns;
    QVector<FileLea> m_leas;  // in the order the file first names them
    QSet<QString> m_leaIndex;
    QString m_table;
    QStringList m_allColumns, m_marks, m_keyColumns, m_keyMarks;
    int m_certIndex = -1;
    std::unique_ptr<PreparedStatement> m_insert;
    QVariantList m_bound;  // the values bound to the insert's marks, from the third on
    qint64 m_rows = 0;
    qint64 m_limit = 0;
};

} // namespace tv::exchange
