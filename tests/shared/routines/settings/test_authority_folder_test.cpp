// A data folder pointed at the tax-authority stand-in's folder: its services table copied in, its test
// authority named in tavil.ini; a stand-in folder not yet written is refused with the command to run, and
// the data folder is left as it was.
#include "shared/routines/settings/test_authority_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ini/ini_file.h"

using namespace tavil;

namespace {

bool Grava(const QString &arquivo, const QByteArray &conteudo)
{
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size();
}

TEST(AutoridadeDeTeste, ATabelaEAAutoridadeDoStandInNaPastaDeDados)
{
    QTemporaryDir standIn, dados;
    ASSERT_TRUE(standIn.isValid() && dados.isValid());
    const QString ini = dados.filePath(QStringLiteral("tavil.ini"));
    ASSERT_TRUE(Grava(ini, "[CONFIG]\nDATABASE=tavil.fdb\n"));

    // Nothing written by the stand-in yet: refused, the data folder unchanged.
    const QString erro = shared::ApontaParaAutoridadeDeTeste(standIn.path(), dados.path());
    EXPECT_TRUE(erro.contains(QStringLiteral("FscNFeServicos.ini")) &&
                erro.contains(QStringLiteral("--pasta")))
        << erro.toStdString();
    EXPECT_FALSE(QFile::exists(dados.filePath(QStringLiteral("FscNFeServicos.ini"))));
    EXPECT_TRUE(
        platform::IniFile(ini).ReadString(QStringLiteral("FISCAL"), QStringLiteral("CA_BUNDLE")).isEmpty());

    ASSERT_TRUE(Grava(standIn.filePath(QStringLiteral("FscNFeServicos.ini")), "[NFCe_SP_H]\nURL-QRCode=x\n"));
    ASSERT_TRUE(Grava(standIn.filePath(QStringLiteral("ca.pem")), "-----BEGIN CERTIFICATE-----\n"));
    ASSERT_TRUE(Grava(dados.filePath(QStringLiteral("FscNFeServicos.ini")), "[velha]\n"));
    EXPECT_EQ(shared::ApontaParaAutoridadeDeTeste(standIn.path(), dados.path()), QString());
    QFile tabela(dados.filePath(QStringLiteral("FscNFeServicos.ini")));
    ASSERT_TRUE(tabela.open(QIODevice::ReadOnly));
    EXPECT_EQ(tabela.readAll(), QByteArray("[NFCe_SP_H]\nURL-QRCode=x\n"));
    platform::IniFile lido(ini);
    EXPECT_EQ(lido.ReadString(QStringLiteral("FISCAL"), QStringLiteral("CA_BUNDLE")),
              QDir(standIn.path()).filePath(QStringLiteral("ca.pem")));
    EXPECT_EQ(lido.ReadString(QStringLiteral("CONFIG"), QStringLiteral("DATABASE")),
              QStringLiteral("tavil.fdb"));
}

} // namespace
