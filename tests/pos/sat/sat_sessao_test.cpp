// The session checks of the command frame, as a table, and a call that does not come back in time.
#include <QCoreApplication>
#include <QThread>

#include "cfe_fixture.h"
#include "sat_fixture.h"

namespace tavil::pos::sat::testes {
namespace {

class Sessao : public SatFixture
{
protected:
    void SetUp() override
    {
        SatFixture::SetUp();
        // sessions 100, 200, 300 ... in order
        sat.OnGetNumeroSessao = [this](int &n) { n = (++m_sorteios) * 100; };
        sat.ConfigArquivos.SalvarCFe = true;
        sat.Inicializar();
    }
    int m_sorteios = 0;
};

struct CasoSessao
{
    const char *nome;
    bool validar;
    const char *respostaVenda;    // the answer to the sale (session 100)
    const char *respostaConsulta; // the answer to the query (session 200); "VENDA": the sale's document
    const char *erro;             // the failure, empty: none
    int consultas;
    QStringList linhas; // log lines expected, in order
};

TEST_F(Sessao, ChecksAsATable)
{
    const CasoSessao casos[] = {
        {"outra sessão, uma nova consulta",
         true,
         "555|06001|1999|Rejeitado|0|",
         "VENDA",
         "",
         1,
         {QStringLiteral("   ERRO: Sessao retornada pelo SAT [555], diferente da enviada [100]."),
          QStringLiteral("   Consultando Sessao [100], tentativa: 1"),
          QStringLiteral("   Sessao [100] recuperada com sucesso")}},
        {"opção desligada",
         false,
         "555|06001|1999|Rejeitado|0|",
         "",
         "",
         0,
         {QStringLiteral("   ERRO: Sessao retornada pelo SAT [555], diferente da enviada [100].")}},
        {"segunda divergência",
         true,
         "555|06001|1999|Rejeitado|0|",
         "777|06001|1999|Rejeitado|0|",
         "ERRO: Sessao retornada pelo SAT [777], diferente da enviada [200].",
         1,
         {QStringLiteral("   Consultando Sessao [100], tentativa: 1")}},
        {"sessão 0", true, "0|06001|1999|Rejeitado|0|", "", "", 0, {}},
        {"consulta sem resposta",
         true,
         "555|06001|1999|Rejeitado|0|",
         "200|11003|Sessão não existe|0|",
         "ERRO: SAT nao respondeu a sessao [100]",
         1,
         {}},
    };
    for (const CasoSessao &c : casos) {
        SCOPED_TRACE(c.nome);
        standin.reiniciar();
        log.clear();
        m_sorteios = 0;
        sat.ValidarNumeroSessaoResposta = c.validar;
        PreparaVenda(sat);
        const QString dados = sat.CFe.GerarXML(true);
        standin.responder("EnviarDadosVenda", QString::fromUtf8(c.respostaVenda));
        const QString consulta = QString::fromUtf8(c.respostaConsulta);
        if (consulta == QLatin1String("VENDA")) // the device remembers the sale it signed
            standin.lembrarSessao(100, test::RespostaVendaDispositivoSAT(100, dados));
        else if (!consulta.isEmpty())
            standin.responder("ConsultarNumeroSessao", consulta);
        QString erro, retorno;
        try {
            retorno = sat.EnviarDadosVenda(dados);
        } catch (const EFscSATErro &e) {
            erro = e.Mensagem();
        }
        EXPECT_EQ(erro, QString::fromUtf8(c.erro));
        EXPECT_EQ(standin.chamadas("ConsultarNumeroSessao"), c.consultas);
        EXPECT_FALSE(sat.AguardandoResposta());
        int de = 0;
        for (const QString &l : c.linhas) {
            const int i = int(log.indexOf(l, de));
            EXPECT_GE(i, 0) << l.toStdString() << "\n" << log.join(QLatin1Char('\n')).toStdString();
            de = i < 0 ? de : i + 1;
        }
        if (c.linhas.isEmpty() && erro.isEmpty())
            EXPECT_TRUE(linhasCom(QStringLiteral("ERRO:")).isEmpty());
        if (consulta == QLatin1String("VENDA")) {
            // the operation answers the first text; Resposta holds the queried session's, decoded and filed
            EXPECT_EQ(retorno, QString::fromUtf8(c.respostaVenda));
            EXPECT_EQ(sat.Resposta.numeroSessao, 100);
            EXPECT_EQ(sat.Resposta.codigoDeRetorno, 6000);
            EXPECT_EQ(sat.CFe.infCFe.ID, test::ChaveDispositivoSAT(1));
            EXPECT_FALSE(
                LeBytes(pasta(QStringLiteral("Vendas/AD") + sat.CFe.infCFe.ID + QStringLiteral(".xml")))
                    .isEmpty());
        }
    }
}

TEST_F(Sessao, LastFiscalSessionAnswersItsOwnNumber)
{
    sat.ValidarNumeroSessaoResposta = true;
    standin.responder("ConsultarUltimaSessaoFiscal", QStringLiteral("4321|06001|1999|Rejeitado|0|"));
    sat.ConsultarUltimaSessaoFiscal();
    EXPECT_EQ(sat.Resposta.numeroSessao, 4321);
    EXPECT_TRUE(linhasCom(QStringLiteral("ERRO:")).isEmpty());
    EXPECT_TRUE(linhasCom(QStringLiteral("Sessao [")).isEmpty());
    EXPECT_EQ(standin.chamadas("ConsultarNumeroSessao"), 0);
}

TEST_F(Sessao, CallThatHangsEndsWithNoAnswerAndTheLateAnswerIsTaken)
{
    sat.TempoLimiteResposta = std::chrono::milliseconds(200);
    bool mudou = false;
    sat.OnAguardandoRespostaChange = [&](TFscSAT &) { mudou = true; };
    standin.segurar("ConsultarSAT");
    standin.responder("ConsultarSAT", QStringLiteral("{sessao}|08000|SAT em operação||"));
    EXPECT_TRUE(sat.ConsultarSAT().isEmpty());
    EXPECT_TRUE(mudou);
    EXPECT_TRUE(sat.AguardandoResposta());
    EXPECT_EQ(sat.numeroSessao(), 100);
    EXPECT_EQ(
        linhasCom(QStringLiteral("NumeroSessao: 100 - Sem resposta do SAT em 0,200 segundos")).size() +
            linhasCom(QStringLiteral("NumeroSessao: 100 - Sem resposta do SAT em 0.200 segundos")).size(),
        1);
    try {
        sat.ConsultarStatusOperacional();
        FAIL();
    } catch (const EFscSATErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("SAT ocupado!\r\nAguardando resposta da sessão 100"));
    }
    EXPECT_EQ(standin.chamadas("ConsultarStatusOperacional"), 0);

    int argc = 1;
    char nome[] = "test";
    char *argv[] = {nome, nullptr};
    QCoreApplication app(argc, argv);
    standin.liberar();
    // the late answer is taken through the event loop
    for (int i = 0; i < 3000 && sat.AguardandoResposta(); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_FALSE(sat.AguardandoResposta());
    EXPECT_EQ(linhasCom(QStringLiteral("NumeroSessao: 100 - Resposta recebida após o tempo limite")).size(),
              1);
    EXPECT_EQ(linhasCom(QStringLiteral("NumeroSessao: 100 - Resposta:100|08000|SAT em operação||")).size(),
              1);
    EXPECT_EQ(sat.Resposta.codigoDeRetorno, 8000);

    standin.responder("ConsultarSAT", QStringLiteral("{sessao}|08000|SAT em operação||"));
    EXPECT_EQ(sat.ConsultarSAT(), QStringLiteral("200|08000|SAT em operação||"));
}

} // namespace
} // namespace tavil::pos::sat::testes
