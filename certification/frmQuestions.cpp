/*
 * Asks the certification questions of the logon's group and keeps the answers in one VelkLeaNotes
 * row. A static table describes each kind of user; the constructor builds a hidden frame for each
 * entry, and the first show reveals the logon's own frame and fills it from the stored row. The
 * radio handlers keep each comment box in step with its answer. OK checks every question, writes
 * all answers in one transaction and accepts only if that succeeded. The county, district, school,
 * year and period members form the row's key, so they must be set before the dialog is first
 * shown.
 */
#include "certification/frmQuestions.h"

#include "core/ErrorReport.h"
#include "core/NoteKinds.h"
#include "core/PromptService.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Twips.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

// Outlives the dialog, so a caller can still read it afterwards. Each click on OK clears it, even
// one that a check then turns down, so it tells the outcome only once the dialog has closed.
bool bQuestionsCancelled = false;

namespace {

// The tooltip belongs to the comment box, and the refusal is the message shown when Yes is chosen
// without a comment. The three names become Qt object names.
struct QuestionText {
    const char* caption;
    const char* yesName;
    const char* noName;
    const char* boxName;
    const char* tooltip;
    const char* refusal;
};

// The order of the questions decides where they are stored: the first goes to Qn1, the second to
// Qn2 and so on. Reordering them would attach stored answers to other questions. The left edge is
// in twips.
struct KindText {
    int group;
    const char* frameName;
    const char* frameCaption;
    int frameLeft;
    const char* statement;
    const char* verification;
    const char* verifyYes;
    const char* verifyNo;
    QVector<QuestionText> questions;
};

const char* const kExceptions = "Please provide details of any exceptions to the data you are certifying and submitting";
const char* const kExceptionsQuestion = "2. Do you wish to note any exceptions to the data you are certifying and submitting?";
const char* const kExceptionsTip = "1. Do you wish to note any exceptions to the data you are certifying and submitting?";

const QVector<KindText>& kinds()
{
    // An entry's place here is also its place in m_kinds, which logonKind relies on. The captions
    // start at 2 because the verification question is number 1; its answer only enables OK and is
    // not stored. A kind can have at most four questions, as the row has four pairs of answer and
    // comment columns.
    static const QVector<KindText> table = {
        {2, "Frame1", "County Superintendent/Designee", 500,
         "As the County Superintendent, I hereby certify in accordance with Education Code sections 41601 and 42129, "
         "that to the best of my knowledge and belief, and with any exceptions noted, the data submitted herein are "
         "true and correct and that all data have been reported in accordance with state and federal laws and "
         "regulations.",
         "1. Have you verified the certificate numbers for all school districts, charters, county auditor, or SELPAs?",
         "Option1", "Option2",
         {{"2. Have you modified any of the data received from a school district or SELPA or County Auditor?",
           "optYes1County", "optNo1County", "txtQn1CommentsCounty",
           "1. Have you modified any of the data received from a School district or SELPA or County Auditor?",
           "Please provide details of any modification of data received from a school district or SELPA or County "
           "Auditor"},
          {"3. Do you wish to note any exceptions to the data you are certifying and submitting?", "optYes2County",
           "optNo2County", "txtQn2CommentsCounty",
           "2. Do you wish to note any exceptions to the data you are certifying and submitting?", kExceptions},
          {"4. Has any school district modified the data received from any charter school?", "optYes3County",
           "optNo3County", "txtQn3CommentsCounty",
           "3. Has any school district modified the data received from any charter school?",
           "Please provide details of school district modified the data received from any charter school"},
          {"5. Have you modified any of the data received from any chartering entity or any charter school?",
           "optYes4County", "optNo4County", "txtQn4CommentsCounty",
           "4. Have you modified any of the data received from any chartering entity or any school?",
           "Please provide details of any data modified by you received from any chartering entity or any charter "
           "school"}}},
        {3, "Frame2", "School District Superintendent/Designee", 700,
         "As the School district superintendent, I hereby certify in accordance with Education Code Section 41601 and "
         "42129, that to the best of my knowledge and belief, and with any exceptions noted, the data submitted herein "
         "are true and correct and that all data have been reported in accordance with state and federal laws and "
         "regulations.",
         "1. Have you verified the certificate numbers for all charter schools or SELPAs?", "Option4", "Option3",
         {{kExceptionsQuestion, "optYes1District", "optNo1District", "txtQn1CommentsDistrict", kExceptionsTip,
           kExceptions},
          {"3. Have you modified any of the data received from any charter school?", "optYes2District",
           "optNo2District", "txtQn2CommentsDistrict",
           "2. Has you modified any of the data received from any charter school?",
           "Please provide details of any data modified by you received from any charter school"}}},
        {4, "Frame3", "Charter School Administrator/Designee", 650,
         "As an official of the charter school who is responsible for reporting attendance, I hereby certify in "
         "accordance with 5 QRG 11966, that to the best of my knowledge and belief, and with any exceptions noted, "
         "the data submitted herein are true and correct and that all data submitted herein are reported for pupils "
         "whose attendance is eligible for public funding.",
         "1. Have you verified the certificate numbers for each program?", "Option5", "Option6",
         {{kExceptionsQuestion, "optYes1Charter", "optNo1Charter", "txtQn1CommentsCharter", kExceptionsTip,
           kExceptions}}},
        {5, "Frame4", "SELPA Administrator/Designee", 650,
         "As the SELPA Administrator, I hereby certify that to the best of my knowledge and belief, and with any "
         "exceptions noted, the data submitted herein are true and correct and that all data have been reported in "
         "accordance with state and federal laws and regulations.",
         "1. Have you verified the certificate numbers for each program?", "Option9", "Option10",
         {{kExceptionsQuestion, "optYes1SELPA", "optNo1SELPA", "txtQn1CommentsSELPA", kExceptionsTip, kExceptions}}},
        {7, "Frame12", "County Auditor/Designee", 650,
         "As the County Auditor, I hereby certify that to the best of my knowledge and belief, and with any "
         "exceptions noted, the data submitted herein are true and correct and that all data have been reported in "
         "accordance with state and federal laws and regulations.",
         "1. Have you verified the certificate numbers for each program?", "Option8", "Option7",
         {{kExceptionsQuestion, "optYes1Tax", "optNo1Tax", "txtQn1CommentsTax", kExceptionsTip, kExceptions}}},
    };
    return table;
}

// Gives -1 for a group without an entry; logonKind turns that into a null pointer.
int kindIndex(int group)
{
    for (int i = 0; i < kinds().size(); ++i)
        if (kinds()[i].group == group)
            return i;
    return -1;
}

} // namespace

QString frmQuestions::kindWord(int logonUserGroup)
{
    // This word is stored in TYPE, part of the row's key, so kinds with different words keep
    // separate rows for the same LEA and period.
    return tv::noteKindWord(logonUserGroup);
}

QStringList frmQuestions::kindWords()
{
    return tv::noteKindWords();
}

frmQuestions::frmQuestions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmQuestions"));
    setWindowTitle(QStringLiteral("Data modification"));
    // A fixed dialog without minimise, maximise or close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(tv::twips::toPixels(QSize(9990, 7365), this));

    using tv::twips::toPixels;
    // A wrapped text takes the lines it needs, and at least the room laid out for it (twips).
    const auto heightFor = [this](QLabel* label, int width, int least) {
        // The label measures in pixels and the layout is in twips, so the width is converted on
        // the way in and the height on the way back, rounded up so that the last line is not cut.
        // With a least height of 1000, a need of 1234.2 gives 1235 and a need of 700 gives 1000.
        // Word wrap must be on before the call, or the text is measured unwrapped.
        const double needed = tv::twips::fromPixelsY(label->heightForWidth(tv::twips::toPixelsX(width, this)), this);
        return std::max(least, int(std::ceil(needed)));
    };
    for (const KindText& k : kinds()) {
        Kind kind;
        kind.frame = new QGroupBox(QLatin1String(k.frameCaption), this);
        kind.frame->setObjectName(QLatin1String(k.frameName));
        kind.frame->setGeometry(toPixels(QRect(k.frameLeft, 120, 8535, 6615), this));
        kind.frame->hide();
        // The running position inside the frame, in twips. Each block adds its height and a gap,
        // so a statement of 1000 puts the verification question at 300 + 1000 + 80 = 1380.
        int top = 300;
        auto* statement = new QLabel(QLatin1String(k.statement), kind.frame);
        statement->setWordWrap(true);
        const int statementHeight = heightFor(statement, 8235, 1000);
        statement->setGeometry(toPixels(QRect(150, top, 8235, statementHeight), this));
        top += statementHeight + 80;

        // A question and its pair; its height: what its text needs, at least as laid out.
        auto addPair = [&](const char* caption, const char* yesName, const char* noName, int& height) {
            auto* label = new QLabel(QLatin1String(caption), kind.frame);
            label->setWordWrap(true);
            // The height goes in as the least room and comes out as the room used; the caller
            // needs the result to place what follows.
            height = heightFor(label, 6400, height);
            label->setGeometry(toPixels(QRect(150, top, 6400, height), this));
            // All radio buttons here share the frame as parent, so without a group for each pair,
            // choosing one answer would clear those of the other questions.
            auto* group = new QButtonGroup(kind.frame);  // each question's pair is a group of its own
            auto* yes = new QRadioButton(QStringLiteral("Yes"), kind.frame);
            yes->setObjectName(QLatin1String(yesName));
            yes->setGeometry(toPixels(QRect(6700, top, 800, 280), this));
            auto* no = new QRadioButton(QStringLiteral("No"), kind.frame);
            no->setObjectName(QLatin1String(noName));
            no->setGeometry(toPixels(QRect(7550, top, 800, 280), this));
            group->addButton(yes);
            group->addButton(no);
            return std::pair<QRadioButton*, QRadioButton*>{yes, no};
        };
        int height = 480;
        std::tie(kind.verifyYes, kind.verifyNo) = addPair(k.verification, k.verifyYes, k.verifyNo, height);
        top += height + 120;
        // Four questions get lower boxes. With every text at its least height the first question
        // starts at 1980, and each takes 480 + 20 + 620 + 120 = 1240, so the frame ends at 6940
        // and must grow. Two questions with boxes of 1000 end at 1980 + 2 * 1620 = 5220 and keep
        // the designed 6615.
        const int boxHeight = k.questions.size() > 2 ? 620 : 1000;
        for (const QuestionText& qt : k.questions) {
            Question q;
            // Reset for each question, because addPair has left the previous height here and it
            // would become the next question's minimum.
            height = 480;
            std::tie(q.yes, q.no) = addPair(qt.caption, qt.yesName, qt.noName, height);
            top += height + 20;
            q.comments = new QPlainTextEdit(kind.frame);
            q.comments->setObjectName(QLatin1String(qt.boxName));
            q.comments->setToolTip(QLatin1String(qt.tooltip));
            q.comments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            q.comments->setGeometry(toPixels(QRect(150, top, 8235, boxHeight), this));
            q.comments->setEnabled(false);
            q.refusal = QLatin1String(qt.refusal);
            top += boxHeight + 120;
            kind.questions.append(q);
        }
        // The last box whole: the county office's fifth question ran past the frame's designed height.
        kind.frameHeight = std::max(6615, top);
        m_kinds.append(kind);
    }
    // The handlers, now that every question has its place.
    for (Kind& kind : m_kinds) {
        // Only the verification answer switches OK, here and in the handler for No. The signal
        // also comes when a button is turned off, hence the test. cmdOK is created further down,
        // which works because nothing is checked before the constructor ends.
        connect(kind.verifyYes, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                cmdOK->setEnabled(true);
        });
        connect(kind.verifyNo, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                cmdOK->setEnabled(false);
        });
        for (Question& q : kind.questions) {
            // The handlers keep the address of this element, so nothing may be added to or removed
            // from m_kinds or its questions once they are connected.
            Question* question = &q;
            connect(q.yes, &QRadioButton::toggled, this, [this, question](bool on) { onYes(*question, on); });
            connect(q.no, &QRadioButton::toggled, this, [this, question](bool on) { onNo(*question, on); });
        }
    }

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(toPixels(QRect(7080, 6960, 1215, 315), this));
    cmdOK->setEnabled(false);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one.
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(toPixels(QRect(8520, 6960, 1215, 315), this));
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, [this] { tv::runAction("frmQuestions", "cmdOk_Click", [this] { cmdOk_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // The size the logon's frame needs, from the start: the window opens at it.
    if (const Kind* own = logonKind())
        fitToFrame(own->frameHeight);
}

void frmQuestions::fitToFrame(int frameHeight)
{
    using tv::twips::toPixels;
    // As designed: the buttons 225 twips below a frame of 6615, the dialog 90 below them.
    const int buttons = 120 + frameHeight + 225;
    // A frame of 6615 puts the buttons at 6960 and makes the dialog 7365 high, the constructor's
    // own figures. A frame of 6940 gives 7285 and 7690. Both buttons must exist before this is
    // called.
    cmdOK->setGeometry(toPixels(QRect(7080, buttons, 1215, 315), this));
    cmdCancel->setGeometry(toPixels(QRect(8520, buttons, 1215, 315), this));
    setFixedSize(toPixels(QSize(9990, buttons + 315 + 90), this));
}

frmQuestions::Kind* frmQuestions::logonKind()
{
    const int i = kindIndex(clsGlobalParam::global().LogonUserGroup);
    // Null for a group without questions: no frame is then shown, and cmdOk_Click does nothing
    // beyond clearing the cancel flag.
    return i < 0 ? nullptr : &m_kinds[i];
}

bool frmQuestions::showQuestions()
{
    // True means that the answers are stored, since the dialog accepts only after writeAnswers has
    // succeeded.
    return tv::PromptService::instance().execDialog(*this) == QDialog::Accepted;
}

void frmQuestions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog gets a show event each time it is shown; loading again would overwrite what the
    // user has entered.
    if (!m_loaded) {
        m_loaded = true;
        tv::runAction("frmQuestions", "Form_Load", [this] { Form_Load(); });
    }
}

void frmQuestions::Form_Load()
{
    Kind* own = logonKind();
    // Valid whenever own is set, as both come from the same lookup.
    const int index = kindIndex(clsGlobalParam::global().LogonUserGroup);
    if (own) {
        const int left = kinds()[index].frameLeft;
        own->frame->setGeometry(tv::twips::toPixels(QRect(left, 120, 8535, own->frameHeight), this));
        fitToFrame(own->frameHeight);
        own->frame->show();
    }
    // Keeps onYes quiet while stored answers are set; it would otherwise enable the box, refill it
    // and take the focus. onNo does not look at this flag and still clears its box.
    m_loading = true;
    // The answers as stored (not through the column's type), each comment with its bytes.
    tv::Recordset rs = tv::sharedConnection().query(
        QStringLiteral("select +Qn1, +Qn2, +Qn3, +Qn4, Qn1Comments, Qn2Comments, Qn3Comments, Qn4Comments, "
                       "CAST(Qn1Comments AS BLOB), CAST(Qn2Comments AS BLOB), CAST(Qn3Comments AS BLOB), "
                       "CAST(Qn4Comments AS BLOB) from VelkLeaNotes where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and "
                       "FISCAL_YEAR = ? and PERIOD_ID = ? and SCHOOL_ID = ? and TYPE = ?"),
        {m_county, m_district, m_year, m_period, m_school, kindWord(clsGlobalParam::global().LogonUserGroup)});
    rs.moveFirst();
    // Remembered for writeAnswers, which inserts a row only when none was found.
    m_hasRow = !rs.isEmpty();
    if (!m_hasRow) {
        for (Kind& k : m_kinds)
            for (Question& q : k.questions) {
                // Without a stored row every question starts as No. The verification question
                // stays open, so OK is still disabled until the user answers it.
                q.no->setChecked(true);
                q.comments->clear();
                q.comments->setEnabled(false);
                q.loadedComment.clear();
            }
    } else if (own) {
        // The select gives four answers, then four comments, then the same comments as bytes, so
        // question i reads columns i, 4 + i and 8 + i. A change to the select's order must be
        // followed here.
        for (int i = 0; i < own->questions.size() && i < 4; ++i) {
            Question& q = own->questions[i];
            const QVariant answer = rs.value(i);
            // No answer reads as "No", as a new row starts; one no screen can read is left for
            // the user to give.
            const std::optional<bool> given = answer.isNull() ? std::optional<bool>(false) : tv::storedAnswer(answer);
            // The button is set before the comment is filled in, because checking No runs onNo,
            // which clears the box. In the other order a stored comment would be lost from view.
            if (given)
                (*given ? q.yes : q.no)->setChecked(true);
            else
                unanswer(q);
            const QVariant comment = rs.value(4 + i);
            const QByteArray bytes = rs.value(8 + i).toByteArray();
            q.loadedComment = comment.isNull() ? QString() : comment.toString();
            // Bytes that do not survive decoding and encoding again cannot be shown faithfully. A
            // lone byte E9, for example, decodes to the replacement character and comes back as EF
            // BF BD.
            q.unshownBytes = !comment.isNull() && QString::fromUtf8(bytes).toUtf8() != bytes;
            q.comments->setPlainText(q.loadedComment);
            // Read back from the box, not taken from loadedComment, because the editor changes
            // some text: "\r\n" comes back as "\n". writeAnswers compares against this to see
            // whether the user changed anything.
            q.shownComment = q.comments->toPlainText();
        }
    }
    // The text decides here, not the answer: a stored No with a comment opens with its box
    // enabled, and a stored Yes without one opens disabled until OK asks for the comment or Yes is
    // chosen afresh.
    for (Kind& k : m_kinds)
        for (Question& q : k.questions)
            q.comments->setEnabled(!q.comments->toPlainText().trimmed().isEmpty());
    m_loading = false;
}

void frmQuestions::unanswer(Question& q)
{
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // both are cleared and then restored for the user's next click.
    QButtonGroup* group = q.yes->group();
    group->setExclusive(false);
    q.yes->setChecked(false);
    q.no->setChecked(false);
    group->setExclusive(true);
}

void frmQuestions::onYes(Question& q, bool checked)
{
    // Also called with false when the user moves to No; onNo does the work then.
    if (!checked || m_loading)
        return;
    q.comments->setEnabled(true);
    // Brings back the stored comment after a switch to No and back to Yes. Text typed since
    // loading is not kept over such a switch.
    q.comments->setPlainText(q.loadedComment);
    q.comments->setFocus();
}

void frmQuestions::onNo(Question& q, bool checked)
{
    if (!checked)
        return;
    q.comments->clear();
    q.comments->setEnabled(false);
}

void frmQuestions::cmdOk_Click()
{
    bQuestionsCancelled = false;
    Kind* own = logonKind();
    if (!own)
        return;
    // The first question that fails stops the check, so the user sees one message at a time with
    // the focus on the place to mend.
    for (int i = 0; i < own->questions.size(); ++i) {
        Question& q = own->questions[i];
        // Neither button is checked only when the stored answer could not be read and the user has
        // not chosen since. The number goes through shownQuestionNumber because the captions call
        // the first stored question 2.
        if (!q.yes->isChecked() && !q.no->isChecked()) {
            tv::showMessage(
                QStringLiteral("Please answer question %1 with Yes or No.").arg(tv::shownQuestionNumber(i + 1)));
            q.yes->setFocus();
            return;
        }
        if (q.yes->isChecked() && q.comments->toPlainText().trimmed().isEmpty()) {
            tv::showMessage(q.refusal);
            // Enabled first, since a disabled box cannot take the focus.
            q.comments->setEnabled(true);
            q.comments->setFocus();
            return;
        }
    }
    // After a failed write the dialog stays open with the answers still in it, so the user can try
    // again or cancel.
    if (!writeAnswers(*own))
        return;
    accept();
}

bool frmQuestions::writeAnswers(const Kind& kind)
{
    tv::Connection& c = tv::sharedConnection();
    try {
        // The row and its answers are saved together: an error in any statement jumps to the catch
        // block before commit is reached.
        tv::Transaction tx(c);
        const QString word = kindWord(clsGlobalParam::global().LogonUserGroup);
        // The order matches both the first six columns of the insert and the where clauses of the
        // updates. The select in Form_Load lists the key in another order, so this list cannot be
        // used there as it stands.
        const QVariantList key{m_year, m_period, m_county, m_district, m_school, word};
        // Only the key and the names go in here; the updates below fill in the answers of new and
        // existing rows alike.
        if (!m_hasRow)
            c.execute(QStringLiteral("insert into VelkLeaNotes (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                     "SCHOOL_ID, TYPE, SCHOOL_DISTRICT_NAME, SCHOOL_NAME) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                      key + QVariantList{m_districtName, m_schoolName});
        // Every value of the kind's row is written again, the names as they are now and the
        // questions the kind does not ask left empty, so no value an earlier version stored
        // outlives the answers.
        c.execute(QStringLiteral("update VelkLeaNotes set SCHOOL_DISTRICT_NAME = ?, SCHOOL_NAME = ? where FISCAL_YEAR = ? "
                                 "and PERIOD_ID = ? and COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ? and "
                                 "TYPE = ?"),
                  QVariantList{m_districtName, m_schoolName} + key);
        // Runs over the four column pairs, not the kind's questions: a kind with two questions
        // writes null to Qn3 and Qn4 and their comments.
        for (int i = 0; i < 4; ++i) {
            const Question* q = i < kind.questions.size() ? &kind.questions[i] : nullptr;
            // A comment the box could not show keeps its bytes while the user leaves it as shown.
            const bool keep = q && q->unshownBytes && q->comments->toPlainText() == q->shownComment;
            // arg() replaces every %1, so i = 0 addresses Qn1 and Qn1Comments. When keep is 1 the
            // comment column is set to itself, and its bytes never pass through the text box.
            c.execute(QStringLiteral("update VelkLeaNotes set Qn%1 = ?, Qn%1Comments = CASE WHEN ? THEN Qn%1Comments "
                                     "ELSE ? END where FISCAL_YEAR = ? and PERIOD_ID = ? and COUNTY_ID = ? and "
                                     "SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ? and TYPE = ?")
                          .arg(i + 1),
                      QVariantList{q ? QVariant(q->yes->isChecked() ? 1 : 0) : QVariant(), keep ? 1 : 0,
                                   q ? QVariant(q->comments->toPlainText()) : QVariant()}
                          + key);
        }
        tx.commit();
        // Set only after the commit. If the first save fails the flag stays false, so the next try
        // inserts the row again before updating it.
        m_hasRow = true;
        return true;
    } catch (const tv::DbError& e) {
        // Before, a refused write closed the dialog as if the answers were stored.
        tv::showMessage(QStringLiteral("Saving the certification answers failed, so the export does not run. ") +
                            e.fullText(),
                        tv::PromptIcon::Critical);
        return false;
    }
}

void frmQuestions::cmdCancel_Click()
{
    // Goes through the override below, so the button also sets the cancel flag.
    reject();
}

void frmQuestions::reject()
{
    // Cancel, Escape or any other close counts as Cancel: nothing is written and no export runs.
    bQuestionsCancelled = true;
    // Called after the flag is set, because this ends the dialog and returns control to the
    // caller.
    QDialog::reject();
}
