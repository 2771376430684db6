// The component of each operation as the station configures it: the makers' libraries under the program
// folder (each replaceable from the station file), the MF-e library path that must be given, the
// activation code (the station's, else the installation's) that never reaches the log.
#include <QDir>
#include <QFile>

#include "../../nfce/gravacao_apoio.h"
#include "fiscal/webservices/integrador.h"
#include "platform/core/currency.h"
#include "platform/core/program_folder.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/sat/sat.h"
#include "pos/station/cfe_dados.h"
#include "tsat_fixture.h"

using namespace tavil;
using namespace tavil::pos::sat;
using namespace tavil::pos::sat::testes;

namespace {
using TSatConfiguracaoTest = TSatFixture;
}

// One TSat serves all the lookups, including the one made after the station file has changed. This
// holds BibliotecaDoModelo to reading the file at the call, so a path remembered from construction
// would fail the last check.
TEST_F(TSatConfiguracaoTest, BibliotecasDosModelosSobAPastaDoPrograma)
{
    TSat s(1, &conexao());
    const QDir programa(platform::programFolder());
    const struct
    {
        const char *modelo;
        const char *caminho;
    } casos[] = {{"Bematech", "BemaSAT32.so"},       {"Control ID", "sat/control id/SAT.so"},
                 {"Daruma", "sat/daruma/dllsat.so"}, {"Elgin II", "sat/elgin II/dllsat.so"},
                 {"Epson", "sat/epson/GERSAT.so"},   {"Sweda", "sat/sweda/SATDLL.so"},
                 {"Urano", "sat/urano/SAT.so"}};
    for (const auto &c : casos)
        EXPECT_EQ(s.BibliotecaDoModelo(QString::fromUtf8(c.modelo)),
                  programa.filePath(QString::fromUtf8(c.caminho)))
            << c.modelo;
    // A model outside the table gives an empty string, not the bare program folder, so a caller
    // can tell that no library is known. QString compares null and empty as equal, so either one
    // passes.
    EXPECT_EQ(s.BibliotecaDoModelo(QStringLiteral("Desconhecido")), QString());
    // the station file names the maker's Linux library
    estacao(QStringLiteral("SAT_BIBLIOTECAS"), QStringLiteral("Daruma"),
            QStringLiteral("sat/daruma/libdarumasat.so"));
    // The path from the station file is still taken relative to the program folder:
    // sat/daruma/libdarumasat.so takes the place of sat/daruma/dllsat.so from the table above.
    EXPECT_EQ(s.BibliotecaDoModelo(QStringLiteral("Daruma")),
              programa.filePath(QStringLiteral("sat/daruma/libdarumasat.so")));
}

TEST_F(TSatConfiguracaoTest, DllMFeSemCaminhoRecusadaComMensagem)
{
    // Replaces the model "Emulador" that SetUp wrote and leaves the DLL key unset. The ini file
    // lies in this test's own temporary folder, so no path can be left over from another test.
    estacao(QStringLiteral("SAT"), QStringLiteral("MODELO"), QStringLiteral("DLL MFe"));
    TSat s(1, &conexao());
    // The call has to fail on the missing path alone: no device answer is queued here, and the
    // comparison with the whole list below allows exactly one message.
    EXPECT_FALSE(s.ConsultarStatusOperacional(false));
    EXPECT_EQ(mensagens(), QStringList({QStringLiteral(
                               "O caminho da biblioteca do MFe não foi informado.\r\nInforme-o "
                               "nas configurações do SAT (tavilcfe.ini, seção SAT, chave DLL).")}));
}

TEST_F(TSatConfiguracaoTest, CodigoDeAtivacaoNuncaVaiAoLog)
{
    estacao(QStringLiteral("SAT"), QStringLiteral("MODELO"), QStringLiteral("DLL MFe"));
    // The same model as in the test before, now with the path given, so the call gets as far as
    // the library.
    estacao(QStringLiteral("SAT"), QStringLiteral("DLL"), test::SatStandin::Caminho());
    statusOk();
    TSat s(1, &conexao());
    EXPECT_TRUE(s.ConsultarStatusOperacional(false));
    EXPECT_EQ(s.StatusOperacional.NSerie, QStringLiteral("900012345"));
    EXPECT_EQ(s.StatusOperacional.Estado_Operacao, QStringLiteral("0"));
    // Proves that the code really reached the library. Without this the log check below would also
    // pass if no code had been sent at all.
    EXPECT_EQ(standin.argumento("ConsultarStatusOperacional", 0), QStringLiteral("87654321"));
    const QByteArray log = LeArquivo(QDir(platform::programFolder()).filePath(QStringLiteral("ArqLog.txt")));
    // Has to be checked along with the absence below: LeArquivo gives empty bytes for a missing
    // file, and empty bytes never contain the code.
    EXPECT_TRUE(log.contains("ConsultarStatusOperacional"));
    EXPECT_FALSE(log.contains("87654321"));
    // The log lies in the program folder, which is the test database's folder and not the
    // temporary one, so it would outlive this test.
    QFile::remove(QDir(platform::programFolder()).filePath(QStringLiteral("ArqLog.txt")));

    // no code in the station file: the installation's
    estacao(QStringLiteral("SAT"), QStringLiteral("CODIGOATIVACAO"), QString());
    QByteArray codigo;
    // The same TSat was built while 87654321 was configured, so the code must be read anew at this
    // call.
    s.LeCodigoAtivacao(codigo);
    EXPECT_EQ(codigo, "12345678");
}

TEST_F(TSatConfiguracaoTest, CNPJDaSoftwareHouseDeTesteELegado)
{
    const int id = gravaVenda();
    // SetUp already stored another CNPJ in the parameter NFCE-CNPJ_SAT, so this part also shows
    // that the station's test CNPJ goes first. It is written with punctuation here and expected as
    // digits only: 08.723.218/0001-86 becomes 08723218000186.
    estacao(QStringLiteral("SAT"), QStringLiteral("TESTE"), QStringLiteral("08.723.218/0001-86"));
    statusOk();
    {
        TSat s(1, &conexao());
        EXPECT_TRUE(s.EnviarVenda(id, platform::Currency()));
    }
    EXPECT_TRUE(
        standin.argumento("EnviarDadosVenda", 1).contains(QStringLiteral("<CNPJ>08723218000186</CNPJ>")));
    // neither the test CNPJ nor the parameter: the installation's legacy one
    const int outra = gravaVenda();
    estacao(QStringLiteral("SAT"), QStringLiteral("TESTE"), QString());
    // The parameter must be emptied as well: SetUp stores the very number expected below, and the
    // check would then pass without the fallback being used.
    parametro("NFCE-CNPJ_SAT", QString());
    // The layout is a static text with a decimal comma, and the request must carry it with a
    // point: "0,07" becomes versaoDadosEnt="0.07". The next SetUp puts it back to "0,08".
    pos::TCFeDados::sSatLayout = QStringLiteral("0,07");
    // Product 3 gets an MVA and a CEST code, so the missing obsFiscoDet below cannot be put down
    // to missing product data.
    executa(QStringLiteral(
        "update TB_EST_PRODUTO set MVA = 40, COD_CEST = '0300100' where ID_IDENTIFICADOR = 3"));
    statusOk();
    TSat s(1, &conexao());
    EXPECT_TRUE(s.EnviarVenda(outra, platform::Currency()));
    const QString pedido = standin.argumento("EnviarDadosVenda", 1);
    EXPECT_TRUE(pedido.contains(QStringLiteral("<CNPJ>16716114000172</CNPJ>")));
    // layout 0.07: no item observations
    EXPECT_FALSE(pedido.contains(QStringLiteral("obsFiscoDet")));
    EXPECT_TRUE(pedido.contains(QStringLiteral("versaoDadosEnt=\"0.07\"")));
}

// An answer is a line of fields parted by "|". The second and third make the first message, and
// the fourth and fifth, when filled, the one of SEFAZ: "225|Rejeição" is shown as "225 -
// Rejeição". Success is not plain equality with the expected code, since 04006 is accepted where
// 04000 is expected.
TEST_F(TSatConfiguracaoTest, RespostasSemDocumentoEMensagens)
{
    struct Caso
    {
        const char *esperado, *resposta;
        bool sucesso;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"04000", "11|04006|Ativado com CSR|||CSR-TEXTO", true, {QStringLiteral("04006 - Ativado com CSR")}},
        {"08000", "12|08000|SAT em operação|||", true, {QStringLiteral("08000 - SAT em operação")}},
        {"16000",
         "13|16001|Código de ativação inválido|225|Rejeição|",
         false,
         {QStringLiteral("16001 - Código de ativação inválido"),
          QStringLiteral("Atenção! Mensagem retornada pela SEFAZ:\r\r225 - Rejeição")}},
        {"13000", "", false, {QStringLiteral("Sem retorno do SAT. Tente novamente.")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.resposta);
        // The hook gathers messages until it is cleared, and the check compares the whole list, so
        // each case has to start from an empty one.
        hook->clear();
        TSat s(1, &conexao());
        EXPECT_EQ(
            s.TrataRetornoSat(QString::fromUtf8(c.esperado), QString::fromUtf8(c.resposta), nullptr, 0, true),
            c.sucesso);
        EXPECT_EQ(mensagens(), c.mensagens);
        // In the 04006 answer the CSR is the sixth field, after two empty ones.
        if (QByteArray(c.resposta).contains("04006"))
            EXPECT_EQ(s.CSR, QStringList({QStringLiteral("CSR-TEXTO")}));
    }
    // the device on another computer: gathered for the caller, nothing shown
    hook->clear();
    TSat servidor(1, &conexao());
    servidor.bSatLocal = false;
    // With code and text both empty nothing may be added: the expected text below starts with the
    // message of the next call. That one has a code but no text, so "100" appears without the " -
    // " separator.
    servidor.MostraMensagemSefaz(QString(), QString());
    servidor.MostraMensagemSefaz(QStringLiteral("100"), QString());
    servidor.AdicionaMensagemSat(QStringLiteral("segunda"));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(servidor.MensagemSat,
              QStringLiteral("Atenção! Mensagem retornada pela SEFAZ:\r\r100\r\rsegunda"));
}

TEST_F(TSatConfiguracaoTest, IntegradorMFeComAsPastasDaEmpresa)
{
    estacao(QStringLiteral("SAT"), QStringLiteral("MODELO"), QStringLiteral("Integrador MFe"));
    empresa(QStringLiteral("MFE"), QStringLiteral("INPUT"), dir.filePath(QStringLiteral("entrada")));
    empresa(QStringLiteral("MFE"), QStringLiteral("OUTPUT"), dir.filePath(QStringLiteral("saida")));
    TSat s(1, &conexao());
    TFscSAT componente;
    // The caller owns the component and TSat only fills it in. The same TSat configures a second
    // one further down, after the model has changed, so the model is read at each call.
    s.ConfiguraComponenteSat(componente);
    EXPECT_EQ(componente.Modelo(), TFscSATModelo::mfe_Integrador_XML);
    EXPECT_EQ(componente.Config.PaginaDeCodigo, 0);
    EXPECT_TRUE(componente.ValidarNumeroSessaoResposta);
    // Fatal on purpose, as the lines below dereference the pointer. The folders were written
    // without a final slash and are expected with one; the timeout of 30 is not configured here,
    // so it is the value used when none is given.
    ASSERT_NE(componente.Integrador(), nullptr);
    EXPECT_EQ(componente.Integrador()->ComandoIntegrador().PastaInput(),
              dir.filePath(QStringLiteral("entrada/")));
    EXPECT_EQ(componente.Integrador()->ComandoIntegrador().PastaOutput(),
              dir.filePath(QStringLiteral("saida/")));
    EXPECT_EQ(componente.Integrador()->ComandoIntegrador().Timeout, 30);
    // a library model: stdcall, UTF-8
    estacao(QStringLiteral("SAT"), QStringLiteral("MODELO"), QStringLiteral("Tanca"));
    TFscSAT biblioteca;
    s.ConfiguraComponenteSat(biblioteca);
    EXPECT_EQ(biblioteca.Modelo(), TFscSATModelo::satDinamico_stdcall);
    EXPECT_TRUE(biblioteca.Config.EhUTF8());
    EXPECT_TRUE(biblioteca.NomeDLL().endsWith(QStringLiteral("/sat/tanca/SAT.so")));
}
