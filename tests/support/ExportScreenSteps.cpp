/*
 * Drives the export screen from tests: one helper finds a tree node by the start of its key and
 * ticks it, the other queues a handler that fills in and confirms the certification dialog. The
 * answers are queued, not given at once, so they belong before the step that opens the dialog.
 */
#include "support/ExportScreenSteps.h"

#include "certification/frmQuestions.h"
#include "exchange/frmExport.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace tvtest {

void tickExportNode(frmExport& screen, QTreeWidget* tree, const QString& keyStart)
{
    // A tree other than tvwLEA is looked up in the program model; the index found there also picks
    // the item to tick.
    const ExportTree& model = tree == screen.tvwLEA ? screen.leaTree() : screen.programTree();
    for (int i = 0; i < model.count(); ++i) {
        if (model.node(i).key.startsWith(keyStart)) {
            screen.itemOf(tree, i)->setCheckState(0, Qt::Checked);
            return;
        }
    }
    ADD_FAILURE() << "no node " << keyStart.toStdString();
}

void answerCertificationQuestions(ScriptedPrompts& prompts, const QString& firstComment)
{
    // The comment is captured by value because the handler can outlive this call's arguments.
    prompts.queueDialog([firstComment](QDialog& dialog) {
        auto& q = static_cast<frmQuestions&>(dialog);
        q.show();
        QCoreApplication::processEvents();
        frmQuestions::Kind* kind = q.logonKind();
        QTest::mouseClick(kind->verifyYes, Qt::LeftButton);
        for (int i = 0; i < kind->questions.size(); ++i) {
            frmQuestions::Question& question = kind->questions[i];
            if (i == 0 && !firstComment.isEmpty()) {
                EXPECT_TRUE(question.yes->isChecked());
                question.comments->setFocus();
                // Ctrl+A selects the text already there, so the typing replaces it instead of
                // adding to it.
                QTest::keyClick(question.comments, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(question.comments, firstComment);
            } else {
                QTest::mouseClick(question.no, Qt::LeftButton);
            }
        }
        QTest::mouseClick(q.cmdOK, Qt::LeftButton);
        return q.result();
    });
}

}  // namespace tvtest
