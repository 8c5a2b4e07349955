// Starts the program the way app/main.cpp does, from the folder this file was copied to, logs on as
// a contact and makes a reconciliation file permanent through the Reconciliation dialog, as its
// menu item opens it:
//   MakePermanent <contact> <reconciliation file>
// Every message box is answered at once (OK, else Yes, else Cancel: a question about another
// copy's claim never loops) and written to standard output as
// "[<title>] <text>"; then "[made permanent]" or "[not made permanent]". Ends with 0 only when the
// file was made permanent.
#include "AnswerAtOnce.h"

#include "core/PromptService.h"
#include "core/modMain.h"
#include "shell/LogonService.h"
#include "shell/frmReconciliation.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QPushButton>

#include <cstdio>
#include <memory>

namespace {

class AnsweringPrompts : public tv::PromptService {
public:
    explicit AnsweringPrompts(QString file) : m_file(std::move(file)) {}

    tv::PromptButton ask(const tv::PromptRequest& request) override { return answerAtOnce(request); }
    int execDialog(QDialog& dialog) override
    {
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            files->selectFile(m_file);
            return QDialog::Accepted;
        }
        if (auto* reconciliation = qobject_cast<frmReconciliation*>(&dialog)) {
            reconciliation->chkPerm->setChecked(true);
            reconciliation->cmdfile->click();
            return reconciliation->result();
        }
        std::printf("[dialog] %s\n", qPrintable(dialog.windowTitle()));
        std::fflush(stdout);
        return QDialog::Rejected;
    }

private:
    QString m_file;
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: MakePermanent <contact> <reconciliation file>\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZAV-QOR"));
    const QString contact = QString::fromLocal8Bit(argv[1]);
    tv::PromptService::install(std::make_unique<AnsweringPrompts>(QString::fromLocal8Bit(argv[2])));
    bool made = false;
    const int code = Main([&] {
        tv::Recordset contacts = tv::getContactList();
        while (!contacts.eof() && contacts.value(QStringLiteral("CONTACT")).toString() != contact)
            contacts.moveNext();
        if (contacts.eof()) {
            std::printf("[no contact] %s\n", qPrintable(contact));
            return;
        }
        tv::LogOnContact(contacts);
        frmReconciliation dialog;
        made = tv::PromptService::instance().execDialog(dialog) == QDialog::Accepted;
        std::printf(made ? "[made permanent]\n" : "[not made permanent]\n");
        std::fflush(stdout);
    });
    return code != 0 ? code : made ? 0 : 4;
}
