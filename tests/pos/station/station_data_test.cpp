// Loading the emitter and the station data: the company's state decides the document kind, the files sit
// in this user's local folder, a missing or unreadable file gives the defaults.
#include <gtest/gtest.h>

#include <QDir>

#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"
#include "pos/station/station_files.h"
#include "station_fixture.h"
#include "support/recording_message_hook.h"

namespace {

using namespace tavil::pos;
using namespace estacao_teste;

constexpr const char *kCNPJ = "12.345.678/0001-95";
constexpr const char *kArquivoEmpresa = "tavilcfe_12345678000195.ini";

class DadosEstacao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PastaLocalTeste::pasta();
        PastaLocalTeste::limpa();
        tavil::test::TestDatabase::instance().emptyTables({"TB_EMITENTE", "TB_PARAMETRO"});
        TEmitente::Limpar();
        TCFeDados::Limpar();
    }

    static void empresa(const QString &uf) { empresaTeste(uf, QString::fromLatin1(kCNPJ)); }
    static QString arquivoEmpresa() { return QDir(PastaLocalTeste::pasta()).filePath(kArquivoEmpresa); }
};

TEST_F(DadosEstacao, EmitenteCarregaCadaColunaDaView)
{
    empresa(QStringLiteral("SC"));
    TEmitente::Carregar(&conexao());
    EXPECT_EQ(TEmitente::UF, "SC");
    EXPECT_EQ(TEmitente::ID_CIDADE, 4205407);
    EXPECT_EQ(TEmitente::CIDADE, "CIDADE SC");
    EXPECT_EQ(TEmitente::CNPJ, kCNPJ);
    EXPECT_EQ(TEmitente::INSC_ESTAD, "255555555");
    EXPECT_EQ(TEmitente::INSC_MUNIC, "9876");
    EXPECT_EQ(TEmitente::NOME, "LOJA MODELO LTDA");
    EXPECT_EQ(TEmitente::NOME_FANTA, "LOJA MODELO");
    EXPECT_EQ(TEmitente::DDD_COMER, "48");
    EXPECT_EQ(TEmitente::FONE_COMER, "32221111");
    EXPECT_EQ(TEmitente::END_CEP, "88010-000");
    EXPECT_EQ(TEmitente::END_TIPO, "RUA");
    EXPECT_EQ(TEmitente::END_LOGRAD, "DAS FLORES");
    EXPECT_EQ(TEmitente::END_NUMERO, "120");
    EXPECT_EQ(TEmitente::END_COMPLE, "SALA 2");
    EXPECT_EQ(TEmitente::END_BAIRRO, "CENTRO");
    EXPECT_EQ(TEmitente::CNAE, "4712100");
    EXPECT_TRUE(TEmitente::SIMPLES);

    executa(QStringLiteral("update TB_EMITENTE set SIMPLES = 'N'"));
    TEmitente::Carregar(&conexao());
    EXPECT_FALSE(TEmitente::SIMPLES);
}

TEST_F(DadosEstacao, SemEmitenteTudoVazio)
{
    empresa(QStringLiteral("SP"));
    TEmitente::Carregar(&conexao());
    ASSERT_EQ(TEmitente::UF, "SP");
    executa(QStringLiteral("delete from TB_EMITENTE"));
    TEmitente::Carregar(&conexao()); // a second load leaves nothing of the first
    for (const QString *campo :
         {&TEmitente::UF, &TEmitente::CIDADE, &TEmitente::CNPJ, &TEmitente::INSC_ESTAD,
          &TEmitente::INSC_MUNIC, &TEmitente::NOME, &TEmitente::NOME_FANTA, &TEmitente::DDD_COMER,
          &TEmitente::FONE_COMER, &TEmitente::END_CEP, &TEmitente::END_TIPO, &TEmitente::END_LOGRAD,
          &TEmitente::END_NUMERO, &TEmitente::END_COMPLE, &TEmitente::END_BAIRRO, &TEmitente::CNAE})
        EXPECT_TRUE(campo->isEmpty()) << campo->toStdString();
    EXPECT_EQ(TEmitente::ID_CIDADE, 0);
    EXPECT_FALSE(TEmitente::SIMPLES);

    // The station without a company: NFC-e, no company file (its keys in the general file), no certificate
    // number.
    TCFeDados::Carregar(false, QStringLiteral("NFCE_DESKTOP"), &conexao());
    EXPECT_EQ(TCFeDados::sTipoCFe, "NFCE");
    EXPECT_EQ(TCFeDados::sArquivoIniEmpresa, PastaLocalTeste::pasta() + "tavilcfe.ini");
    EXPECT_TRUE(TCFeDados::sNumCertificado.isEmpty());
}

TEST_F(DadosEstacao, ArquivosNaPastaLocalECertificadoDoParametro)
{
    empresa(QStringLiteral("SC"));
    parametro(QStringLiteral("NUMCERTIFICADO12345678000195"), QStringLiteral("3A5F0C21"));
    parametro(QStringLiteral("NUMCERTIFICADO"), QStringLiteral("OUTRO"));
    TEmitente::Carregar(&conexao());
    TCFeDados::Carregar(false, QStringLiteral("NFCE_DESKTOP"), &conexao());
    // Without the company's file its keys are the general file's.
    EXPECT_EQ(TCFeDados::sArquivoIniEmpresa, PastaLocalTeste::pasta() + "tavilcfe.ini");
    escreve(arquivoEmpresa(), "");
    TCFeDados::Carregar(false, QStringLiteral("NFCE_DESKTOP"), &conexao());
    EXPECT_EQ(TCFeDados::sTipoDispositivo, "NFCE_DESKTOP");
    EXPECT_EQ(TCFeDados::sArquivoIni, PastaLocalTeste::pasta() + "tavilcfe.ini");
    EXPECT_EQ(TCFeDados::sArquivoIniEmpresa, arquivoEmpresa());
    EXPECT_EQ(ArquivoIniEstacao(), TCFeDados::sArquivoIni);
    EXPECT_EQ(TCFeDados::sNumCertificado, "3A5F0C21");

    TCFeDados::Limpar();
    EXPECT_TRUE(TCFeDados::sArquivoIni.isEmpty());
    EXPECT_TRUE(TCFeDados::sNumCertificado.isEmpty());
    EXPECT_TRUE(TCFeDados::sTipoCFe.isEmpty());
}

// The document kind and the SAT layout by the company's state and its station file.
TEST_F(DadosEstacao, TipoDeDocumentoPorEstadoEArquivo)
{
    struct Caso
    {
        const char *uf;
        const char *arquivo; // null: no company file
        const char *tipo;
        const char *layout;
        const char *arquivoDepois; // null: as before
    };
    const Caso casos[] = {
        // Outside SP and CE: always NFC-e and no layout, whatever the file says (the file is not touched).
        {"SC", "[CAIXA]\r\nTIPOCFE=SAT\r\n[SAT]\r\nLAYOUT=0,08\r\n", "NFCE", "", nullptr},
        {"MG", nullptr, "NFCE", "", nullptr},
        // SP without TIPOCFE: "NFCE" is written into the company's file (without one, into the general
        // file: no company file is created).
        {"SP", nullptr, "NFCE", "0,07", nullptr},
        {"SP", "[SAT]\r\nLAYOUT=0,08\r\n", "NFCE", "0,08",
         "[SAT]\r\nLAYOUT=0,08\r\n\r\n[CAIXA]\r\nTIPOCFE=NFCE\r\n"},
        {"SP", "[CAIXA]\r\nTIPOCFE=  \r\n", "NFCE", "0,07", "[CAIXA]\r\nTIPOCFE=NFCE\r\n"},
        {"SP", "[CAIXA]\r\nTIPOCFE=SAT\r\n", "SAT", "0,07", nullptr},
        // CE reads the SAT layout, "0,07" when the file gives none.
        {"CE", "[CAIXA]\r\nTIPOCFE=SAT\r\n[SAT]\r\nLAYOUT=0,08\r\n", "SAT", "0,08", nullptr},
        {"CE", "[CAIXA]\r\nTIPOCFE=SAT\r\n", "SAT", "0,07", nullptr},
        {"CE", "[CAIXA]\r\nTIPOCFE=NFCE\r\n[SAT]\r\nLAYOUT=\r\n", "NFCE", "0,07", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.uf) + " " + (c.arquivo ? c.arquivo : "(sem arquivo)"));
        SetUp();
        empresa(QString::fromLatin1(c.uf));
        if (c.arquivo)
            escreve(arquivoEmpresa(), c.arquivo);
        TEmitente::Carregar(&conexao());
        TCFeDados::sSatLayout = QStringLiteral("de antes");
        TCFeDados::Carregar(false, QStringLiteral("NFCE_DESKTOP"), &conexao());
        EXPECT_EQ(TCFeDados::sTipoCFe, c.tipo);
        EXPECT_EQ(TCFeDados::sSatLayout, c.layout);
        const char *depois = c.arquivoDepois ? c.arquivoDepois : c.arquivo;
        if (depois)
            EXPECT_EQ(le(arquivoEmpresa()), QByteArray(depois));
        else
            EXPECT_FALSE(QFile::exists(arquivoEmpresa()));
        if (!c.arquivo && QString::fromLatin1(c.uf) == QLatin1String("SP")) {
            EXPECT_EQ(le(PastaLocalTeste::pasta() + "tavilcfe.ini"),
                      QByteArray("[CAIXA]\r\nTIPOCFE=NFCE\r\n"));
        }
    }
}

TEST_F(DadosEstacao, ArquivoDaEmpresaIlegivelDaPadroesSemQuebrar)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    empresa(QStringLiteral("SP"));
    // A folder where the company's file should be: nothing can be read or written there.
    ASSERT_TRUE(QDir().mkpath(arquivoEmpresa()));
    TEmitente::Carregar(&conexao());
    TCFeDados::Carregar(false, QStringLiteral("NFCE_DESKTOP"), &conexao());
    EXPECT_EQ(TCFeDados::sTipoCFe, "NFCE");
    EXPECT_EQ(TCFeDados::sSatLayout, "0,07");
    EXPECT_EQ(hook->texts(), QStringList{"Não foi possível gravar o parâmetro"});
}

} // namespace
