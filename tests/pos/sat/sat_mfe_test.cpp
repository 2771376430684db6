// The MF-e driver against a folder-exchange integrator played by a thread: method names and parameters,
// the sale as one line, nrDocumento equal to the session, codes masked in the log.
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "fiscal/webservices/integrador.h"
#include "sat_fixture.h"
#include "standins/integrador_standin.h"

namespace tavil::pos::sat::testes {
namespace {

// The integrator's answer to a command: its number, "AP" and the SAT text in "retorno".
QString respostaMFe(const QString &comando, QString retorno)
{
    const QString numero = test::IntegradorStandin::NumeroDe(comando);
    retorno.replace(QStringLiteral("{sessao}"), numero);
    return QStringLiteral("<Integrador><Identificador><Valor>") + numero +
           QStringLiteral("</Valor></Identificador><IntegradorResposta><Codigo>AP</Codigo><Valor>ok</Valor>"
                          "</IntegradorResposta><Resposta><retorno>") +
           retorno.toHtmlEscaped() + QStringLiteral("</retorno></Resposta></Integrador>");
}

// The parameters of a command, in order: name and value.
QList<QPair<QString, QString>> parametros(const QString &comando)
{
    QList<QPair<QString, QString>> r;
    static const QRegularExpression p(
        QStringLiteral("<Parametro><Nome>(.*?)</Nome><Valor>(.*?)</Valor></Parametro>"),
        QRegularExpression::DotMatchesEverythingOption);
    for (auto it = p.globalMatch(comando); it.hasNext();) {
        const auto m = it.next();
        r << qMakePair(m.captured(1), m.captured(2));
    }
    return r;
}

QString metodo(const QString &comando)
{
    return QRegularExpression(QStringLiteral("<Metodo Nome=\"([^\"]*)\"")).match(comando).captured(1);
}

class MFe : public SatFixture
{
protected:
    void SetUp() override
    {
        SatFixture::SetUp();
        integrador.UsarPastasPadrao(dir.path());
        QDir().mkpath(dir.filePath(QStringLiteral("integrador/input")));
        QDir().mkpath(dir.filePath(QStringLiteral("integrador/output")));
        responder =
            std::make_unique<test::IntegradorStandin>(dir.filePath(QStringLiteral("integrador/input")),
                                                      dir.filePath(QStringLiteral("integrador/output")));
        sat.setModelo(TFscSATModelo::satNenhum);
        sat.setIntegrador(&integrador);
        sat.setModelo(TFscSATModelo::mfe_Integrador_XML);
        sat.Inicializar();
    }
    void TearDown() override
    {
        sat.DesInicializar();
        sat.setModelo(TFscSATModelo::satNenhum);
        responder.reset();
        SatFixture::TearDown();
    }
    fiscal::TFscIntegrador integrador;
    std::unique_ptr<test::IntegradorStandin> responder;
    void responde(const QString &retorno)
    {
        responder->responde([retorno](const QString &c) { return respostaMFe(c, retorno); });
    }
};

TEST_F(MFe, SaleGoesAsOneLineWithTheSessionAsDocumentNumber)
{
    EXPECT_EQ(sat.ModeloStr(), QStringLiteral("MFe_Integrador_XML"));
    responde(QStringLiteral("{sessao}|06001|1999|Rejeitado|0|"));
    const QString venda =
        QStringLiteral("<CFe>\r\n   <infCFe versaoDadosEnt=\"0.08\">\n      <ide>  <CNPJ>1</CNPJ>\n"
                       "      </ide>\r   </infCFe>\n</CFe>");
    const QString r = sat.EnviarDadosVenda(venda);
    const int s = sat.numeroSessao();
    EXPECT_EQ(r, QStringLiteral("%1|06001|1999|Rejeitado|0|").arg(s));
    ASSERT_EQ(responder->comandos().size(), 1);
    const QString comando = responder->comandos().at(0);
    EXPECT_TRUE(comando.contains(QStringLiteral("<Identificador><Valor>%1</Valor>").arg(s)));
    EXPECT_TRUE(comando.contains(QStringLiteral("<Componente Nome=\"MF-e\">")));
    EXPECT_EQ(metodo(comando), QStringLiteral("EnviarDadosVenda"));
    const auto p = parametros(comando);
    ASSERT_EQ(p.size(), 4);
    EXPECT_EQ(p.at(0), qMakePair(QStringLiteral("numeroSessao"), QString::number(s)));
    EXPECT_EQ(p.at(1), qMakePair(QStringLiteral("codigoDeAtivacao"), QStringLiteral("12345678")));
    EXPECT_EQ(p.at(2).first, QStringLiteral("dadosVenda"));
    EXPECT_EQ(p.at(2).second,
              QStringLiteral("<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe "
                             "versaoDadosEnt=\"0.08\"><ide><CNPJ>1</CNPJ></ide></infCFe></CFe>]]>"));
    EXPECT_EQ(p.at(3), qMakePair(QStringLiteral("nrDocumento"), QString::number(s)));
    // the integrator's lines went to the SAT log, and the activation code to none of them
    EXPECT_FALSE(linhasCom(QStringLiteral("Sessão: %1, Dados:").arg(s)).isEmpty());
    EXPECT_FALSE(log.join(QLatin1Char('\n')).contains(QStringLiteral("12345678")));
    EXPECT_FALSE(linhasCom(QStringLiteral("<Nome>codigoDeAtivacao</Nome><Valor>********</Valor>")).isEmpty());
}

struct CasoMetodo
{
    const char *metodo;
    std::function<void(TFscSAT &)> chamada;
    QStringList nomes;
};

TEST_F(MFe, MethodNamesAndParameters)
{
    const CasoMetodo casos[] = {
        {"AssociarAssinatura",
         [](TFscSAT &s) {
             s.AssociarAssinatura(QStringLiteral("11.222.333/0001-81"), QStringLiteral("ass"));
         },
         {"numeroSessao", "codigoDeAtivacao", "cnpjValue", "assinaturaCNPJs"}},
        {"AtivarMFe",
         [](TFscSAT &s) { s.AtivarSAT(1, QStringLiteral("11222333000181"), 35); },
         {"numeroSessao", "subComando", "codigoDeAtivacao", "CNPJ", "cUF"}},
        {"AtualizarSoftwareMFe",
         [](TFscSAT &s) { s.AtualizarSoftwareSAT(); },
         {"numeroSessao", "codigoDeAtivacao"}},
        {"BloquearMFe", [](TFscSAT &s) { s.BloquearSAT(); }, {"numeroSessao", "codigoDeAtivacao"}},
        {"DesbloquearMFe", [](TFscSAT &s) { s.DesbloquearSAT(); }, {"numeroSessao", "codigoDeAtivacao"}},
        {"CancelarUltimaVenda",
         [](TFscSAT &s) {
             s.CancelarUltimaVenda(QStringLiteral("CFe3524"), QStringLiteral("<CFeCanc>\n <x/></CFeCanc>"));
         },
         {"numeroSessao", "codigoDeAtivacao", "chave", "dadosCancelamento"}},
        {"ComunicarCertificadoICPBRASIL",
         [](TFscSAT &s) { s.ComunicarCertificadoICPBRASIL(QStringLiteral("MIIC")); },
         {"numeroSessao", "codigoDeAtivacao", "certificado"}},
        {"ConfigurarInterfaceDeRedeMFE",
         [](TFscSAT &s) { s.ConfigurarInterfaceDeRede(); },
         {"numeroSessao", "codigoDeAtivacao", "dadosConfiguracao"}},
        {"ConsultarNumeroSessao",
         [](TFscSAT &s) { s.ConsultarNumeroSessao(77); },
         {"numeroSessao", "codigoDeAtivacao", "cNumeroDeSessao"}},
        {"ConsultarMFe", [](TFscSAT &s) { s.ConsultarSAT(); }, {"numeroSessao"}},
        {"ConsultarStatusOperacionalMFE",
         [](TFscSAT &s) { s.ConsultarStatusOperacional(); },
         {"numeroSessao", "codigoDeAtivacao"}},
        {"ExtrairLogs",
         [](TFscSAT &s) {
             QByteArray b;
             s.ExtrairLogs(b);
         },
         {"numeroSessao", "codigoDeAtivacao"}},
        {"TesteFimAFim",
         [](TFscSAT &s) { s.TesteFimAFim(QStringLiteral("<CFe/>")); },
         {"numeroSessao", "codigoDeAtivacao", "dadosVenda"}},
        {"TrocarCodigoDeAtivacao",
         [](TFscSAT &s) { s.TrocarCodigoDeAtivacao(QString(), 1, QStringLiteral("novo-cod")); },
         {"numeroSessao", "codigoDeAtivacao", "opcao", "novoCodigo", "confNovoCodigo"}},
    };
    responde(QStringLiteral("{sessao}|00000|ok|0|"));
    for (const CasoMetodo &c : casos) {
        SCOPED_TRACE(c.metodo);
        const qsizetype antes = responder->comandos().size();
        c.chamada(sat);
        ASSERT_EQ(responder->comandos().size(), antes + 1);
        const QString comando = responder->comandos().last();
        EXPECT_EQ(metodo(comando), QLatin1String(c.metodo));
        QStringList nomes;
        for (const auto &p : parametros(comando))
            nomes << p.first;
        EXPECT_EQ(nomes, c.nomes);
        const auto p = parametros(comando);
        if (!qstrcmp(c.metodo, "CancelarUltimaVenda")) {
            EXPECT_EQ(p.at(2).second, QStringLiteral("3524"));
            EXPECT_EQ(p.at(3).second,
                      QStringLiteral(
                          "<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc><x/></CFeCanc>]]>"));
        }
        if (!qstrcmp(c.metodo, "ConfigurarInterfaceDeRedeMFE")) {
            EXPECT_TRUE(p.at(2).second.startsWith(QStringLiteral("<![CDATA[<?xml")));
            EXPECT_TRUE(p.at(2).second.endsWith(QStringLiteral("</config>|||]]>")));
        }
        if (!qstrcmp(c.metodo, "TrocarCodigoDeAtivacao")) {
            EXPECT_EQ(p.at(1).second, QStringLiteral("12345678"));
            EXPECT_EQ(p.at(4).second, QStringLiteral("novo-cod"));
        }
        if (!qstrcmp(c.metodo, "AtivarMFe"))
            EXPECT_EQ(p.at(4).second, QStringLiteral("35"));
    }
    EXPECT_FALSE(log.join(QLatin1Char('\n')).contains(QStringLiteral("novo-cod")));
    EXPECT_FALSE(log.join(QLatin1Char('\n')).contains(QStringLiteral("12345678")));
    // not offered by the MF-e
    try {
        sat.ConsultarUltimaSessaoFiscal();
        FAIL();
    } catch (const EFscSATErro &e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral(
            "Procedure: ConsultarUltimaSessaoFiscal \r\n não implementada para o SAT: MFe_Integrador_XML")));
    }
    EXPECT_FALSE(sat.AguardandoResposta());
}

TEST_F(MFe, PaymentValidatorMessagesRunInTheCommandFrame)
{
    responder->responde([](const QString &c) {
        return QStringLiteral("<Integrador><Identificador><Valor>") + test::IntegradorStandin::NumeroDe(c) +
               QStringLiteral(
                   "</Valor></Identificador><IntegradorResposta><Codigo>AP</Codigo><Valor>ok</Valor>"
                   "</IntegradorResposta><Resposta><retorno>ok</retorno></Resposta></Integrador>");
    });
    auto &mfe = dynamic_cast<TFscSATMFe_integrador_XML &>(sat.SAT());
    log.clear();
    fiscal::TVerificarStatusValidador pedido;
    pedido.ChaveAcessoValidador = QStringLiteral("chave");
    pedido.IDFila = 7;
    pedido.CNPJ = QStringLiteral("11222333000181");
    const auto r = mfe.VerificarStatusValidador(pedido);
    EXPECT_EQ(r.IntegradorResposta.Codigo, QStringLiteral("AP"));
    ASSERT_EQ(responder->comandos().size(), 1);
    EXPECT_TRUE(responder->comandos().at(0).contains(
        QStringLiteral("<Identificador><Valor>%1</Valor>").arg(sat.numeroSessao())));
    EXPECT_TRUE(responder->comandos().at(0).contains(QStringLiteral("VerificarStatusValidador")));
    EXPECT_EQ(log.indexOf(QStringLiteral("VerificarStatusValidador")), 0);
    EXPECT_FALSE(linhasCom(QStringLiteral("NumeroSessao: %1").arg(sat.numeroSessao())).isEmpty());
    EXPECT_FALSE(sat.AguardandoResposta());
}

TEST(MFeAjuste, FlatteningRules)
{
    EXPECT_EQ(AjustaXmlMFe(QStringLiteral("<a>\r\n  <b>x   y</b>\r <c/>\n</a>")),
              QStringLiteral("<a><b>x y</b><c/></a>"));
    EXPECT_EQ(MascaraCodigosIntegrador(QStringLiteral("<Nome>novoCodigo</Nome><Valor>abc</Valor>")),
              QStringLiteral("<Nome>novoCodigo</Nome><Valor>***</Valor>"));
}

} // namespace
} // namespace tavil::pos::sat::testes
