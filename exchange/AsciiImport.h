#pragma once

#include "core/clsMyCRC32.h"
#include "core/EntryBoxLimits.h"
#include "core/modCOE.h"
#include "exchange/ColumnValue.h"

#include <QBuffer>
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <functional>

class clsGlobalParam;

namespace tv::csv {
class Reader;
}

namespace tv {
class Connection;
}

// The ASCII import without widgets: a comma-separated file of one form's rows (the ASCII export's
// layout, quoted fields allowed) is read and checked whole against the logon's county, LEAs, the
// report year and period, the column types, the boxes of the form's screens and the form's rules
// before anything is written; the overwrite questions are answered before the write begins, and
// an accepted file is then written in one transaction, rows whole with keys made here, with the
// form's status row and certificate number per LEA and the dependent forms' check status reset.
namespace tv::exchange {

struct AsciiImportContext {
    int logonUserGroup = 0;  // 2 county office, 3 district, 4 charter school, 5 SELPA, 7 county auditor
    qint64 countyId = 0;     // the logon county
    qint64 districtId = 0;   // the logon district
    int reportYear = 0, reportPeriod = 0;
    // The LEAs the logon's LEA list offers, as leaKey() gives them.
    QSet<QString> leas;
};

QString leaKey(qint64 county, qint64 district, qint64 school);

// The open LEAs of the report year the logon's LEA list offers.
QSet<QString> leasOfLogon(Connection& connection, int logonUserGroup, const clsGlobalParam& logonContext,
                          const clsGlobalParam& context);

class AsciiImport {
public:
    AsciiImport(Connection& connection, AsciiImportContext context);
    AsciiImport(const AsciiImport&) = delete;
    AsciiImport& operator=(const AsciiImport&) = delete;

    // Reads and checks the whole file; false when it must not be imported (line() and reason()
    // say where and why). Writes nothing. importRows() reads the file again, so a device handed
    // to check() must stay open until importRows() has returned.
    bool check(const QByteArray& file);
    // The same, reading the file from an open device a piece at a time.
    bool check(QIODevice& file);
    int line() const { return m_refusedLine; }
    const QString& reason() const { return m_reason; }
    // The criteria message followed by the line and the reason; for a file refused because stored
    // rows changed while the questions were open, the line and that reason alone, as the file
    // itself is sound.
    QString refusalText() const;
    // The criteria message alone.
    static QString criteriaMessage();

    // Fields of one record's text as the file reader reads them (a quoted comma is data): their
    // number, 0 for blank text or text the reader refuses; and the field at a 1-based position,
    // a null text when there is none or it is empty.
    static int CountColumns(const QString& text);
    static QString GetColValue(const QString& text, int position);

    // Checks the file in one pass, holding its rows in a temporary table of the connection as they
    // are read; when the whole file has passed, the stored rows of its keys are read and the
    // questions about them asked, with no transaction open. Then, in one transaction, the stored
    // rows asked about are compared with what was read (a row changed, removed or added meanwhile
    // refuses the file), and the rows, child sections, certificate numbers and status rows are
    // written; another group of the form whose certificate covers rows written (the county
    // office's GATE over a charter school's row) is left changed after its check, as the certified
    // import leaves it. A refused file answers false (line() and reason() say where and why) and a
    // failed write throws; the database is as it was in both cases. importGroup() then holds the
    // log's block, which names each group so left.
    bool importFile(QIODevice& file);
    const QString& importGroup() const { return m_group; }

    // Imports the file that check() accepted, reading it again (importFile()). Throws (after the
    // rollback) when a write fails or the file no longer passes, with refusalText() when stored
    // rows changed while the questions were open; nothing is written then. Answers the import
    // group block of the log.
    QString importRows();

    QString displayName() const { return m_display; }
    int skipped() const { return m_skipped; }
    int copied() const { return m_copied; }
    int overwritten() const { return m_overwritten; }

    // The four-answer question: 6 Yes, 7 No, 1 Yes to All, 2 No to All. Unset: No.
    std::function<int(const QString& message, const QString& caption)> ask;
    // Told the bytes of the file read so far, for the screen to show its progress.
    std::function<void(qint64 bytesRead)> progress;
    // Tests inject a failure at a named stage: "row" (after each row written), "status", "commit".
    std::function<void(const QString& stage)> faultHook;
    // Called once the questions are answered, before the write begins: the screen's backup.
    // False stops the import with nothing written; stopped() then says so.
    std::function<bool()> beforeWrite;
    bool stopped() const { return m_stopped; }

    struct Row {
        int line = 0;
        QVariantList values;
    };
    struct Section {
        QString table;                // as the schema spells it
        QVector<FileColumn> columns;
        QVector<Row> rows;
        int headerLine = 0;
        QStringList labels;           // the header line's label of each column, as the file has it
        // What each column's values are held to, settled once when the header is read.
        struct Rule {
            bool recordKey = false;  // must not be empty
            bool emptyKeyText = false;  // a text key column: an empty field is the empty text
            bool certKey = false;    // never kept: the import makes its own
            bool dateMask = false;   // a date that may also be the empty date mask
            bool dayOnly = false;    // kept as "yyyy-MM-dd"
            bool figure = false;     // a figure column, held to the figure rule
            FigureRule figures;
            // The last text of the column taken, and its value; whether the row being filled
            // holds that value.
            mutable QString took;
            mutable QVariant tookValue;
            mutable bool held = false;
        };
        QVector<Rule> rules;
        // The table in upper case and the lists of tables it is on, settled with its first row
        // checked.
        mutable QString upper;
        mutable int kinds = -1;
        // Column positions already looked up, by the name asked for.
        mutable QHash<QString, int> positions;
        mutable QHash<const char*, int> literalPositions;
    };

private:
    class Stage;
    bool pass(QIODevice& file, Stage* staged);
    // The row's CERT_KEY, made from its values as the table will hand them back.
    qint64 certKey(const Section& section, const Row& row);
    bool refuse(int line, const QString& reason);
    bool readSections(csv::Reader& reader, const std::function<bool(Row&)>& mainRow);
    bool convertRow(const Section& section, const QStringList& fields, int line, Row& row);
    void noteTableRules(const Row& row);
    bool readHeader(Section& section, const QStringList& fields, int line);
    bool checkRow(const Section& section, const Row& row, bool child);
    bool formAppliesTo(qint64 county, qint64 district, qint64 school);
    bool checkTableRules();
    bool lookUp(const QString& where, const QVariantList& params);
    // Whether the query yields a row; answers are kept for the rest of the check.
    bool listed(const QString& sql, const QVariantList& params);
    const QString& lookUpKey(const QString& text, const QVariantList& params);
    QVariant value(const Section& section, const Row& row, const QString& column) const;
    int columnIndex(const Section& section, const QString& column) const;
    int columnIndex(const Section& section, const char* column) const;
    void stage(const QString& name) const;

    Connection& m_c;
    AsciiImportContext m_ctx;
    int m_refusedLine = 0;
    QString m_reason;
    bool m_changedMeanwhile = false;  // refused for stored rows changed while the questions were open
    bool m_checked = false;
    int m_formNo = 0;
    QString m_display;
    QString m_upper;  // the form's table in upper case
    Section m_main;    // its rows are not kept: they are read from the file when needed
    int m_mainRows = 0;
    QIODevice* m_file = nullptr;
    QByteArray m_bytes;  // the file handed over as bytes
    QBuffer m_buffer;
    struct Grades {
        int s = 0, other = 0, firstLine = 0;
    };
    QHash<qint64, Grades> m_grades;  // class size penalties: the grades of each district
    QVector<Section> m_children;
    int m_skipped = 0, m_copied = 0, m_overwritten = 0;
    QHash<QString, bool> m_lookUps;
    QString m_lookUpKey;  // room for the key of a look-up, kept between rows
    // The last question each look-up text asked, and its answer: rows in a row mostly ask the same.
    struct Recent {
        QString text;  // held, so that no other text takes its place in memory
        QVariantList params;
        bool answer = false;
    };
    QHash<const void*, Recent> m_recent;
    // The LEA of the last main row that passed the LEA checks.
    struct LeaPassed {
        qint64 county = -1, district = -1, school = -1;
    } m_leaPassed;
    // The values of the last cost pool row whose LEA, SELPA location and school passed.
    struct CostPoolPassed {
        bool valid = false;
        qint64 county = -1, district = -1, school = -1;
        QVariant location, licence, name;
    } m_costPoolPassed;
    QHash<QString, bool> m_applies;             // by leaKey(): the form is entered for the LEA
    QSet<QString> m_mainLeas;                   // by leaKey(): the LEAs of the file's form rows
    QString m_group;
    bool m_stopped = false;
    // A value's text in a row's key, and what it does to the key's checksum once it is fed
    // again (worked out then).
    struct KeyText {
        QString text;
        clsMyCRC32::Piece piece;
    };
    // How a section's CERT_KEY is made: its fields in the table's order, CERT_KEY left out.
    struct KeyPlan {
        QString table;
        QVector<int> columns;
        QVector<FieldInfo> fields;
        bool looksUp = false;  // CS_BA: the key depends on looked-up rows
        QVector<FieldInfo> rowFields;  // for CS_BA: every column of the row, and where the key's stand
        CertKeyPlan rowPlan;
        struct Column {
            // The texts of the numbers already met, by the number's bits: a file repeats its
            // figures, and a figure's text is costly to make.
            QHash<quint64, KeyText> numberTexts;
            // The value in the row keyed before, and its text.
            QVariant lastValue;
            KeyText last;
        };
        QVector<Column> state;
    };
    QHash<QString, KeyPlan> m_keyPlans;
    KeyPlan* m_lastKeyPlan = nullptr;  // the plan of the row keyed before
    QHash<QString, KeyText> m_dateKeyTexts;  // a date's text in a key, by the text it is stored as
};

} // namespace tv::exchange
