/*
 * Checks how passwords are hashed, stored and verified: salted hashes handled in memory, and the
 * supervisor password kept in the PWD column of RDB$SUP. The supervisor tests turn the typed text
 * into bytes, hash it, write the digest with gravaPwd and then ask SenhaSupervisorCorreta for a
 * verdict. That function is passed no connection, so the fixture sets the global ConexaoPrincipal
 * first. The table row outlives a single test, so whatever a test writes there has to be undone
 * before the next one.
 */
#include "shared/routines/security/password_hash.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QStringList>

#include "platform/core/cp1252.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/security/supervisor_password.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;

TEST(PasswordHash, SaltedAndChecked)
{
    const QString a = GeraHashSenha("segredo", 1000);
    const QString b = GeraHashSenha("segredo", 1000);
    EXPECT_NE(a, b); // a new salt each time
    const QStringList partes = a.split(u'$');
    // An ASSERT, because reading at(0) and at(1) from a shorter list would be out of range. The
    // four fields are algorithm, iteration count, salt and digest.
    ASSERT_EQ(partes.size(), 4);
    EXPECT_EQ(partes.at(0), QStringLiteral("pbkdf2-sha256"));
    EXPECT_EQ(partes.at(1), QStringLiteral("1000"));
    EXPECT_TRUE(ConfereHashSenha("segredo", a));
    // Both hashes match although their texts differ, so the check has to take the salt from the
    // stored text.
    EXPECT_TRUE(ConfereHashSenha("segredo", b));
    EXPECT_FALSE(ConfereHashSenha("Segredo", a));
    EXPECT_FALSE(ConfereHashSenha("", a));
}

TEST(PasswordHash, KnownVectorAndForeignForms)
{
    // RFC 7914's PBKDF2-HMAC-SHA256 vector: P = "passwd", S = "salt", c = 1
    const QString vetor =
        QStringLiteral("pbkdf2-sha256$1$%1$%2")
            .arg(QString::fromLatin1(QByteArray("salt").toBase64()),
                 QString::fromLatin1(
                     QByteArray::fromHex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc")
                         .toBase64()));
    // The vector is assembled by hand, so this result does not depend on GeraHashSenha. In the
    // list below, the values ending in vetor.section(u'$', 3) carry the correct digest, which
    // leaves the count of 0 or the algorithm name as the reason for refusal.
    EXPECT_TRUE(ConfereHashSenha("passwd", vetor));
    // an MD5 digest, clear text, damaged values: never right
    for (const QString &armazenado :
         {QStringLiteral("5F9706BFAF87B74CDA08AE7B830DC6D0"), QStringLiteral("passwd"), QString(),
          QStringLiteral("pbkdf2-sha256$x$c2FsdA==$AAAA"), QStringLiteral("pbkdf2-sha256$1$c2FsdA==$AAAA"),
          QStringLiteral("pbkdf2-sha256$0$c2FsdA==$") + vetor.section(u'$', 3),
          QStringLiteral("pbkdf2-sha1$1$c2FsdA==$") + vetor.section(u'$', 3)})
        EXPECT_FALSE(ConfereHashSenha("passwd", armazenado)) << armazenado.toStdString();
}

TEST(SupervisorPassword, TextIsUpperCasedWindows1252)
{
    // The prefix SUPERVISOR goes before the password, and the accented letters are capitalised
    // too. In Windows-1252 the result has 14 bytes, 10 for the prefix and 4 for the password; in
    // UTF-8 it would have 16 and give another digest.
    EXPECT_EQ(TextoSenhaSupervisor(QStringLiteral("ação")),
              platform::toCp1252(QStringLiteral("SUPERVISORAÇÃO")));
    EXPECT_EQ(TextoSenhaSupervisor(QStringLiteral("abc")), TextoSenhaSupervisor(QStringLiteral("ABC")));
}

// Gives each test the shared test database as the main connection, and leaves the stored digest
// empty afterwards.
class SupervisorPasswordDb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The connection belongs to TestDatabase; the global only borrows it and must not delete
        // it.
        auto &tdb = test::TestDatabase::instance();
        ConexaoPrincipal = &tdb.connection();
    }
    void TearDown() override
    {
        // Must come before the pointer is reset, because gravaPwd dereferences ConexaoPrincipal.
        gravaPwd(QVariant());
        ConexaoPrincipal = nullptr;
    }
    static void gravaPwd(const QVariant &valor)
    {
        // Without a where clause this updates whatever row exists, and it creates none when the
        // table is empty.
        platform::db::Query q(*ConexaoPrincipal, QStringLiteral("update RDB$SUP set PWD = :PWD"));
        // An invalid QVariant leaves :PWD unset, which is how the tests ask for no digest.
        if (valor.isValid())
            q.param(QStringLiteral("PWD")).setString(valor.toString());
        q.execute();
    }
};

TEST_F(SupervisorPasswordDb, ChecksTheStoredDigestIgnoringCase)
{
    gravaPwd(HashSenhaSupervisor(QStringLiteral("Chefe123")));
    EXPECT_TRUE(SenhaSupervisorCorreta(QStringLiteral("Chefe123")));
    EXPECT_TRUE(SenhaSupervisorCorreta(QStringLiteral("chefe123")));
    EXPECT_TRUE(SenhaSupervisorCorreta(QStringLiteral("CHEFE123")));
    EXPECT_FALSE(SenhaSupervisorCorreta(QStringLiteral("chefe12")));
    EXPECT_FALSE(SenhaSupervisorCorreta(QString()));
}

TEST_F(SupervisorPasswordDb, NoDigestOrNoRowMakesEveryPasswordWrong)
{
    gravaPwd(QVariant());
    EXPECT_FALSE(SenhaSupervisorCorreta(QString()));
    EXPECT_FALSE(SenhaSupervisorCorreta(QStringLiteral("x")));

    // the MD5 form of the old systems is not accepted
    gravaPwd(QStringLiteral("0F359740BD1CDA994F8B55330C86D845"));
    EXPECT_FALSE(SenhaSupervisorCorreta(QStringLiteral("x")));

    // The password is first shown to be right, so the refusal after the delete can only come from
    // the missing row.
    gravaPwd(HashSenhaSupervisor(QStringLiteral("x")));
    EXPECT_TRUE(SenhaSupervisorCorreta(QStringLiteral("x")));
    // BUILD_BD is saved before the row goes, because the row has to be put back with the same
    // value.
    platform::db::Query build(*ConexaoPrincipal, QStringLiteral("select BUILD_BD from RDB$SUP"));
    build.open();
    const QString versao = build.field(0).asString();
    build.close();
    platform::db::Query(*ConexaoPrincipal, QStringLiteral("delete from RDB$SUP")).execute();
    EXPECT_FALSE(SenhaSupervisorCorreta(QStringLiteral("x")));
    // TearDown only updates, so without this insert the later tests would write their digest to no
    // row at all.
    platform::db::Query volta(*ConexaoPrincipal,
                              QStringLiteral("insert into RDB$SUP (BUILD_BD, SENTRY) values (:B, 0)"));
    volta.param(QStringLiteral("B")).setString(versao);
    volta.execute();
}

TEST(PasswordHash, TheOlderMd5FormIsRecognisedAndCheckedIgnoringCase)
{
    // MD5("password") in both cases, and values that are not 32 hexadecimal digits
    const QString md5 = QStringLiteral("5F9706BFAF87B74CDA08AE7B830DC6D0");
    EXPECT_TRUE(SenhaLegadaMD5(md5));
    EXPECT_TRUE(SenhaLegadaMD5(md5.toLower() + QStringLiteral(" ")));
    // The first value is the same digest cut to 31 digits; a salted hash and an empty text are not
    // the MD5 form either.
    for (const QString &outro : {QStringLiteral("5F4DCC3B5AA765D61D8327DEB882CF9"),
                                 QStringLiteral("password"), GeraHashSenha("password", 1000), QString()})
        EXPECT_FALSE(SenhaLegadaMD5(outro)) << outro.toStdString();
    EXPECT_TRUE(ConfereSenhaArmazenada("password", md5));
    EXPECT_TRUE(ConfereSenhaArmazenada("password", md5.toLower()));
    // Case is ignored in the hexadecimal digits, not in the password itself.
    EXPECT_FALSE(ConfereSenhaArmazenada("Password", md5));
    EXPECT_TRUE(ConfereSenhaArmazenada("password", GeraHashSenha("password", 1000)));
    EXPECT_FALSE(ConfereSenhaArmazenada("password", QString()));
}

TEST_F(SupervisorPasswordDb, AnOlderMd5DigestIsAcceptedAndUpgradedOnTheFirstSuccess)
{
    // Runs a new query at each call, so it shows what the password check left in the table.
    const auto pwd = [] {
        platform::db::Query q(*ConexaoPrincipal, QStringLiteral("select PWD from RDB$SUP"));
        q.open();
        return q.field(0).asString();
    };
    // the digest an earlier installation kept: MD5 of "SUPERVISOR" + the password in capitals, in hexadecimal
    const QString md5 = QString::fromLatin1(
        QCryptographicHash::hash(TextoSenhaSupervisor(QStringLiteral("chefe")), QCryptographicHash::Md5)
            .toHex()
            .toUpper());
    // Stored in lower case, so the comparison after the wrong password would also notice a rewrite
    // that merely changed the case.
    gravaPwd(md5.toLower());
    // a wrong password leaves it as it was
    EXPECT_FALSE(SenhaSupervisorCorreta(QStringLiteral("outra")));
    EXPECT_EQ(pwd(), md5.toLower());
    // the right one (typed in any case) is accepted and the salted form replaces it
    EXPECT_TRUE(SenhaSupervisorCorreta(QStringLiteral("Chefe")));
    const QString novo = pwd();
    EXPECT_FALSE(SenhaLegadaMD5(novo));
    EXPECT_TRUE(novo.startsWith(QStringLiteral("pbkdf2-sha256$")));
    // The new hash covers the same capitalised text as the old digest, so typing in any case still
    // works after the upgrade.
    EXPECT_TRUE(ConfereHashSenha(TextoSenhaSupervisor(QStringLiteral("CHEFE")), novo));
    EXPECT_TRUE(SenhaSupervisorCorreta(QStringLiteral("chefe")));
    EXPECT_FALSE(SenhaSupervisorCorreta(QStringLiteral("outra")));
}
