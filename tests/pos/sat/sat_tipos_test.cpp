// The SAT answer, the status texts, the settings and the storage-folder rule.
#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

#include "platform/core/program_folder.h"
#include "pos/sat/sat.h"

namespace tavil::pos::sat::testes {
namespace {

struct CasoResposta
{
    const char *texto;
    int sessao, retorno, erro;
    const char *mensagem;
    int codigoSEFAZ;
    const char *mensagemSEFAZ;
    int campos;
};

TEST(SatResposta, ParsesEveryFormAnswersTake)
{
    const CasoResposta casos[] = {
        {"123456|06000|0000|Emitido com sucesso|0|Autorizado|docs|mais", 123456, 6000, 0,
         "Emitido com sucesso", 0, "Autorizado", 8},
        {"123456|06000|0000|Emitido|0|Msg SEFAZ", 123456, 6000, 0, "Emitido", 0, "Msg SEFAZ", 6},
        {"22|08000|SAT em operação||", 22, 8000, 0, "SAT em operação", 0, "", 5},
        {"22|08000", 22, 8000, 0, "22|08000", 0, "", 2},
        {"texto sem separador", 0, 0, 0, "texto sem separador", 0, "", 1},
        {"7|06001|1234|Falta", 7, 6001, 1234, "7|06001|1234|Falta", 0, "", 4},
        {"7|06001|1234|Rejeição|501|Chave inválida", 7, 6001, 1234, "Rejeição", 501, "Chave inválida", 6},
        {"x|y|12|mensagem|abc|", 0, 0, 0, "12", 0, "abc", 6},
        {"", 0, 0, 0, "", 0, "", 1},
    };
    for (const CasoResposta &c : casos) {
        SCOPED_TRACE(c.texto);
        TFscSATResposta r;
        r.setRetornoStr(QString::fromUtf8(c.texto));
        EXPECT_EQ(r.RetornoStr(), QString::fromUtf8(c.texto));
        EXPECT_EQ(r.RetornoLst.size(), c.campos);
        EXPECT_EQ(r.numeroSessao, c.sessao);
        EXPECT_EQ(r.codigoDeRetorno, c.retorno);
        EXPECT_EQ(r.codigoDeErro, c.erro);
        EXPECT_EQ(r.mensagemRetorno, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r.codigoSEFAZ, c.codigoSEFAZ);
        EXPECT_EQ(r.mensagemSEFAZ, QString::fromUtf8(c.mensagemSEFAZ));
    }
}

TEST(SatStatus, TextsBothWays)
{
    bool ok = false;
    EXPECT_EQ(TFscSATStatus::StrToStatusLan(ok, QStringLiteral("conectado")), TFscSATStatusLan::lanCONECTADO);
    EXPECT_EQ(TFscSATStatus::StrToStatusLan(ok, QStringLiteral("outra coisa")),
              TFscSATStatusLan::lanNAO_CONECTADO);
    EXPECT_EQ(TFscSATStatus::StatusLanToStr(TFscSATStatusLan::lanNAO_CONECTADO),
              QStringLiteral("NAO_CONECTADO"));
    EXPECT_EQ(TFscSATStatus::StrToNivelBateria(ok, QStringLiteral("medio")), TFscSATNivelBateria::batMEDIO);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TFscSATStatus::StrToNivelBateria(ok, QStringLiteral("cheia")), TFscSATNivelBateria::batALTO);
    EXPECT_FALSE(ok);
    EXPECT_EQ(TFscSATStatus::EstadoOperacaoToStr(TFscSATEstadoOperacao::opBLOQUEIO_AUTONOMO),
              QStringLiteral("BLOQUEIO_AUTONOMO"));
    EXPECT_EQ(TFscSATStatus::StrToEstadoOperacao(ok, QStringLiteral("BLOQUEIO_SEFAZ")),
              TFscSATEstadoOperacao::opBLOQUEIO_SEFAZ);
    TFscSATStatus s;
    s.NSERIE = QStringLiteral("1");
    s.NIVEL_BATERIA = TFscSATNivelBateria::batBAIXO;
    s.DH_ATUAL = platform::TDateTime::now();
    s.Clear();
    EXPECT_TRUE(s.NSERIE.isEmpty());
    EXPECT_EQ(s.NIVEL_BATERIA, TFscSATNivelBateria::batALTO);
    EXPECT_TRUE(s.DH_ATUAL.isZero());
}

TEST(SatConfig, CodePageAndDefaults)
{
    TFscSATConfig c;
    EXPECT_EQ(c.infCFe_versaoDadosEnt, 0.07);
    EXPECT_EQ(c.emit_cRegTribISSQN, fiscal::TfscRegTribISSQN::RTISSMicroempresaMunicipal);
    c.setEhUTF8(true);
    EXPECT_EQ(c.PaginaDeCodigo, 65001);
    c.setEhUTF8(false);
    EXPECT_EQ(c.PaginaDeCodigo, 0);
    c.PaginaDeCodigo = 1252;
    c.setEhUTF8(false);
    EXPECT_EQ(c.PaginaDeCodigo, 1252);
    EXPECT_FALSE(c.EhUTF8());
}

TEST(SatConfigArquivos, FoldersDefaultsAndSeparators)
{
    TFscSATConfigArquivos a;
    EXPECT_EQ(a.PastaCFeVenda(), platform::programFolder() + QStringLiteral("/Vendas"));
    EXPECT_EQ(a.PastaCFeCancelamento(), platform::programFolder() + QStringLiteral("/Cancelamentos"));
    EXPECT_EQ(a.PastaEnvio(), platform::programFolder() + QStringLiteral("/Enviado"));
    a.setPastaCFeVenda(QStringLiteral("  /dados/cfe//  "));
    EXPECT_EQ(a.PastaCFeVenda(), QStringLiteral("/dados/cfe"));
    a.setSepararPorDia(true);
    EXPECT_TRUE(a.SepararPorMes());
    a.setSepararPorMes(false);
    EXPECT_FALSE(a.SepararPorDia());
    EXPECT_EQ(a.PrefixoArqCFe, QStringLiteral("AD"));
    EXPECT_EQ(a.PrefixoArqCFeCanc, QStringLiteral("ADC"));
}

struct CasoPasta
{
    bool cnpj, modelo, ano, mes, dia;
    const char *cnpjDado;
    const char *esperado;
};

TEST(SatConfigArquivos, CalcPathLevels)
{
    const platform::TDateTime dia = platform::TDateTime::fromDate(QDate(2024, 3, 5));
    const CasoPasta casos[] = {
        {false, false, false, true, false, "", "/base/202403/"},
        {false, false, true, true, false, "", "/base/2024/03/"},
        {false, false, true, true, true, "", "/base/2024/03/05/"},
        {false, false, false, false, false, "", "/base/"},
        {true, false, false, false, false, "11.222.333/0001-81", "/base/11222333000181/"},
        {true, false, false, false, false, "", "/base/99888777000166/"}, // the configured issuer's
        {true, true, true, false, false, "", "/base/99888777000166/CFe/2024/"},
    };
    for (const CasoPasta &c : casos) {
        SCOPED_TRACE(c.esperado);
        TFscSAT sat;
        sat.Config.emit_CNPJ = QStringLiteral("99.888.777/0001-66");
        TFscSATConfigArquivos &a = sat.ConfigArquivos;
        a.SepararPorCNPJ = c.cnpj;
        a.SepararPorModelo = c.modelo;
        a.SepararPorAno = c.ano;
        a.setSepararPorMes(c.mes);
        a.setSepararPorDia(c.dia);
        int chamadas = 0;
        QString cnpjVisto;
        sat.OnCalcPath = [&](QString &, const QString &cnpj, platform::TDateTime) {
            ++chamadas;
            cnpjVisto = cnpj;
        };
        EXPECT_EQ(a.CalcPath(QStringLiteral("/base"), QString::fromLatin1(c.cnpjDado), dia),
                  QString::fromLatin1(c.esperado));
        EXPECT_EQ(chamadas, 1);
    }
    // no issuer CNPJ at all: no level; the handler may replace the folder
    TFscSAT sat;
    sat.ConfigArquivos.SepararPorCNPJ = true;
    EXPECT_EQ(sat.ConfigArquivos.CalcPath(QStringLiteral("/base"), QString(), dia), QStringLiteral("/base/"));
    sat.OnCalcPath = [](QString &p, const QString &, platform::TDateTime) { p = QStringLiteral("/outra"); };
    EXPECT_EQ(sat.ConfigArquivos.CalcPath(QStringLiteral("/base"), QString(), dia),
              QStringLiteral("/outra/"));
}

TEST(SatComponente, LibraryNameAndModelRules)
{
    TFscSAT sat;
    EXPECT_EQ(sat.ModeloStr(), QStringLiteral("Não Definido"));
    sat.setNomeDLL(QStringLiteral("  /opt/sat/  "));
    EXPECT_EQ(sat.NomeDLL(), QStringLiteral("/opt/sat/libsat.so"));
    sat.setNomeDLL(QString());
    EXPECT_EQ(sat.NomeDLL(), QStringLiteral("libsat.so"));
    sat.setNomeDLL(QStringLiteral(" libfabricante.so "));
    EXPECT_EQ(sat.NomeDLL(), QStringLiteral("libfabricante.so"));
    try {
        sat.Inicializar();
        FAIL();
    } catch (const EFscSATErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Modelo de SAT não definido"));
    }
    try {
        sat.ConsultarSAT();
        FAIL();
    } catch (const EFscSATErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("FscSAT não foi inicializado corretamente"));
    }
    try {
        sat.setModelo(TFscSATModelo::mfe_Integrador_XML);
        FAIL();
    } catch (const EFscSATErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Componente FscIntegrador não atribuido a FscSAT"));
    }
    sat.setModelo(TFscSATModelo::satDinamico_stdcall);
    EXPECT_EQ(sat.ModeloStr(), QStringLiteral("Emulador_SAT_Dinamico"));
    sat.setModelo(TFscSATModelo::satDinamico_cdecl);
    EXPECT_EQ(sat.ModeloStr(), QStringLiteral("Emulador_SAT_Dinamico_cdecl"));
    // the empty driver offers nothing
    TFscSATClass vazio(sat);
    try {
        vazio.ConsultarSAT();
        FAIL();
    } catch (const EFscSATErro &e) {
        EXPECT_TRUE(e.Mensagem().startsWith(
            QStringLiteral("Procedure: ConsultarSAT \r\n não implementada para o SAT: Não Definido")));
    }
}

} // namespace
} // namespace tavil::pos::sat::testes
