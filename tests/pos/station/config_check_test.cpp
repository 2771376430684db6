// The check that the station can issue its document kind: the NFC-e settings in the parameters and the
// series table, the CF-e SAT settings in the station file, RDB$SUP and the SAT server's address.
#include <gtest/gtest.h>

#include <QDir>

#include "pos/station/cfe_dados.h"
#include "pos/station/cfe_funcoes.h"
#include "pos/station/emitente.h"
#include "station_fixture.h"

namespace {

using namespace tavil::pos;
using namespace estacao_teste;

// "ok" when the check passed, else the message it raised.
QString resultado()
{
    try {
        return TCFeFuncoes::VerificaConfigCFe(&conexao()) ? QStringLiteral("ok") : QStringLiteral("false");
    } catch (const EConfiguracaoCFe &e) {
        return e.mensagem();
    }
}

class VerificaConfiguracao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PastaLocalTeste::pasta();
        PastaLocalTeste::limpa();
        tavil::test::TestDatabase::instance().emptyTables({"TB_PARAMETRO", "TB_NFVENDA_GEN_ID"});
        executa(QStringLiteral("update RDB$SUP set SIGNACSAT = null"));
        TEmitente::Limpar();
        TEmitente::CNPJ = QStringLiteral("12.345.678/0001-95");
        TCFeDados::Limpar();
        TCFeDados::sArquivoIni = QDir(PastaLocalTeste::pasta()).filePath(QStringLiteral("tavilcfe.ini"));
    }
};

TEST_F(VerificaConfiguracao, MensagensExatas)
{
    EXPECT_EQ(TCFeFuncoes::MensagemConfiguracaoNFCe,
              "As configurações para emissão da NFC-e não estão definidas.\r\rPara emitir uma NFC-e é "
              "necessário configurar o ambiente (homologação ou produção), série para ambiente de produção e "
              "informar o certificado digital.");
    EXPECT_EQ(TCFeFuncoes::MensagemConfiguracaoCFe,
              "As configurações para emissão de CF-e SAT não estão definidas.\r\rPara emitir um CF-e SAT é "
              "necessário configurar o código de ativação do equipamento e informar a assinatura fornecida "
              "pela Morvane Software e Sistemas para este sistema.\r\rCaso o equipamento SAT esteja "
              "conectado em outro computador (servidor) é necessário configurar a conexão (IP e Porta).");
}

TEST_F(VerificaConfiguracao, NFCe)
{
    struct Caso
    {
        const char *ambiente, *serie, *repositorio, *numCertificado, *caminho;
        bool ok;
    };
    // Series in the table: "1" of model 65 and "5" of model 55 only.
    const Caso casos[] = {
        {"2", "", "0", "3A5F", "", true},              // homologation needs no series
        {"2", "9", "0", "3A5F", "", true},             // nor a series that exists
        {"0", "1", "0", "3A5F", "", false},            // not in use
        {"", "1", "0", "3A5F", "", false},             // never set
        {"3", "1", "0", "3A5F", "", false},            // unknown environment
        {"1", "1", "0", "3A5F", "", true},             // production with its series
        {"1", " 1 ", "0", "3A5F", "", true},           // the series trimmed
        {"1", "", "0", "3A5F", "", false},             // production without series
        {"1", "5", "0", "3A5F", "", false},            // a series of model 55 only
        {"1", "7", "0", "3A5F", "", false},            // a series missing from the table
        {"1", "1' or '1'='1", "0", "3A5F", "", false}, // the series is a value, never SQL
        {"2", "", "0", "", "", false},                 // certificate store without the certificate number
        {"2", "", "1", "3A5F", "", false}, // certificate file without its path, even with a number
        {"2", "", "1", "", "/certificados/loja.pfx", true},
        {"1", "1", "1", "", "/certificados/loja.pfx", true},
    };
    executa(QStringLiteral(
        "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS) values ('1', '65', 'A')"));
    executa(QStringLiteral(
        "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS) values ('5', '55', 'A')"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string("ambiente ") + c.ambiente + " serie '" + c.serie + "' repositorio " +
                     c.repositorio + " certificado '" + c.numCertificado + "' caminho '" + c.caminho + "'");
        executa(QStringLiteral("delete from TB_PARAMETRO"));
        parametro(QStringLiteral("NFCE_AMBIENTE"), QString::fromLatin1(c.ambiente));
        parametro(QStringLiteral("NFCE_SERIE_PRODUCAO"), QString::fromLatin1(c.serie));
        parametro(QStringLiteral("NFCE-CERT-REPOSITORIO"), QString::fromLatin1(c.repositorio));
        parametro(QStringLiteral("NUMCERTIFICADO12345678000195"), QString::fromLatin1(c.numCertificado));
        parametro(QStringLiteral("NFCE-CERT-CAMINHO"), QString::fromLatin1(c.caminho));
        for (const char *tipo : {"NFCE", ""}) { // any kind other than "SAT" is NFC-e
            TCFeDados::sTipoCFe = QString::fromLatin1(tipo);
            EXPECT_EQ(resultado(), c.ok ? QStringLiteral("ok") : TCFeFuncoes::MensagemConfiguracaoNFCe);
        }
    }
}

TEST_F(VerificaConfiguracao, CFeSAT)
{
    struct Caso
    {
        bool local;
        const char *codigoAtivacao; // null: no station file
        const char *assinatura;     // null: RDB$SUP.SIGNACSAT null
        const char *ip, *porta;
        bool ok;
    };
    const Caso casos[] = {
        {true, "123456789", "QUJDREVG", "", "", true},
        {true, nullptr, "QUJDREVG", "", "", false},                  // no station file
        {true, "", "QUJDREVG", "", "", false},                       // without activation code
        {true, "123456789", nullptr, "", "", false},                 // without the signature
        {true, "123456789", "   ", "", "", false},                   // a blank signature
        {false, nullptr, nullptr, "192.168.0.10", "8085", true},     // server: only its address counts
        {false, "123456789", "QUJDREVG", "", "8085", false},         // server without address
        {false, "123456789", "QUJDREVG", "192.168.0.10", "", false}, // server without port
        {false, "123456789", "QUJDREVG", " ", " ", false},
    };
    // The NFC-e settings are not asked of a SAT station.
    TCFeDados::sTipoCFe = QStringLiteral("SAT");
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.local ? "local " : "servidor ") +
                     (c.codigoAtivacao ? c.codigoAtivacao : "-") + " " + (c.assinatura ? c.assinatura : "-") +
                     " " + c.ip + ":" + c.porta);
        QFile::remove(TCFeDados::sArquivoIni);
        if (c.codigoAtivacao)
            escreve(TCFeDados::sArquivoIni,
                    QByteArray("[SAT]\r\nCODIGOATIVACAO=") + c.codigoAtivacao + "\r\n");
        executa(QStringLiteral("update RDB$SUP set SIGNACSAT = :S"),
                {c.assinatura ? QVariant(QString::fromLatin1(c.assinatura)) : QVariant()});
        TCFeDados::bSatLocal = c.local;
        TCFeDados::sSatServidorIP = QString::fromLatin1(c.ip);
        TCFeDados::sSatServidorPorta = QString::fromLatin1(c.porta);
        EXPECT_EQ(resultado(), c.ok ? QStringLiteral("ok") : TCFeFuncoes::MensagemConfiguracaoCFe);
    }
}

} // namespace
