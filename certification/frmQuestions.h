#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// Set by the certification questions: true when the user backed out (Cancel, or the window
// closed any other way), false when the answers were written. The export sets it false before it
// shows the dialog and goes on only when it is not true afterwards.
extern bool bQuestionsCancelled;

// "Data modification": the certification questions of the logon user's kind of LEA (county
// office, district, charter school, SELPA, county auditor), answered before the certified export.
// The verification question must be answered "Yes" before OK; every numbered "Yes" needs a
// comment. The answers are one VelkLeaNotes row per LEA, year, period and kind.
class frmQuestions : public QDialog {
    Q_OBJECT

public:
    explicit frmQuestions(QWidget* parent = nullptr);

    // Inputs, set before the dialog is shown.
    void setCtyId(qint64 v) { m_county = v; }
    void setDistid(qint64 v) { m_district = v; }
    void setPeriodId(qint64 v) { m_period = v; }
    void setYearId(qint64 v) { m_year = v; }
    void setSchId(qint64 v) { m_school = v; }
    void setSchDistName(const QString& v) { m_districtName = v; }
    void setSchName(const QString& v) { m_schoolName = v; }

    // Shows the dialog modally (through the prompt service); answers whether it ended with OK.
    bool showQuestions();

    // The kind word of a logon group ("COUNTY", "DISTRICT", "CHARTER", "SELPA", "TAX"); empty for others.
    static QString kindWord(int logonUserGroup);
    // Every kind word, in the order of the kinds.
    static QStringList kindWords();

    struct Question {
        QRadioButton* yes = nullptr;
        QRadioButton* no = nullptr;
        QPlainTextEdit* comments = nullptr;
        QString loadedComment;
        QString shownComment;          // the box's text as loaded
        bool unshownBytes = false;     // the stored comment is no valid text: kept unless changed
        QString refusal;  // said when "Yes" has no comment
    };
    // The frame of each kind, its verification options and its numbered questions.
    struct Kind {
        QGroupBox* frame = nullptr;
        int frameHeight = 0;  // twips: every question and its comment box whole inside the frame
        QRadioButton* verifyYes = nullptr;
        QRadioButton* verifyNo = nullptr;
        QVector<Question> questions;
    };
    // The kind of the logon group, or null.
    Kind* logonKind();
    Kind& kind(int index) { return m_kinds[index]; }

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    // The dialog as tall as the kind's frame needs, its buttons below the frame.
    void fitToFrame(int frameHeight);
    void cmdOk_Click();
    void cmdCancel_Click();
    // Writes the answers in one transaction; false (and the user told why) when the write is refused.
    bool writeAnswers(const Kind& kind);
    void onYes(Question& q, bool checked);
    // Neither Yes nor No chosen.
    void unanswer(Question& q);
    void onNo(Question& q, bool checked);

    QVector<Kind> m_kinds;  // county, district, charter, SELPA, auditor
    qint64 m_county = 0, m_district = 0, m_period = 0, m_year = 0, m_school = 0;
    QString m_districtName, m_schoolName;
    bool m_loading = false;
    bool m_hasRow = false;
    bool m_loaded = false;
};
