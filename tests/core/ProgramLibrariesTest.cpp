#include "support/ShippedProgram.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The program at its painted logon holds none of the libraries that only an upload or the keyring
// needs. The fault: they were linked into it, and mapping them cost memory and start-up time.
TEST(ProgramLibrariesTest, TheLogonMapsNoNetworkTlsOrKeyringLibrary)
{
    tvtest::ShippedProgram program;
    ASSERT_TRUE(QFileInfo::exists(program.programFolder() + "/libtvftp.so")) << "the FTP module ships beside the program";
    ASSERT_TRUE(program.startToLogon()) << program.output().toStdString();
    const QStringList mapped = program.mappedFiles();
    ASSERT_EQ(mapped.filter(QRegularExpression("/libQt6Widgets\\.so")).size(), 1) << mapped.join('\n').toStdString();
    const QRegularExpression onlyForUploads(
        "/lib(curl|ssl|crypto|gnutls|nettle|gssapi_krb5|krb5|ldap|ssh2|rtmp|nghttp2|Qt6Network|qt6keychain|tvftp|tvkeyring)[.-]");
    EXPECT_EQ(mapped.filter(onlyForUploads).join('\n').toStdString(), "");
}

}  // namespace
