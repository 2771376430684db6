#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "backoffice/registrations/taxdata/imendes_cadastro.h"
#include "backoffice/registrations/taxdata/imendes_product.h"
#include "backoffice/registrations/taxdata/imendes_simulator.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "taxdata_fixture.h"

namespace tavil::test {
namespace {

using backoffice::TCadastroProduto;
using backoffice::TConsultaIMendesProduto;

class ConsultaProdutoTest : public TaxDataTest
{
protected:
    // Builds a form with one goods item, returned by value so that each test can alter its own
    // copy. The defaults are chosen to be visible in results: the CST starts with 2, so keeping
    // that digit can be told from copying the answer, and the description has accents and a slash,
    // which the outgoing text drops.
    static TCadastroProduto Cadastro(const QString &codBarra, const QString &cst = "200")
    {
        TCadastroProduto c;
        c.estoque.idEstoque = 1;
        c.estoque.idTipoItem = 0;
        c.estoque.descricao = "Açúcar 1kg/un";
        backoffice::TItemProduto item;
        item.idIdentificador = 1;
        item.codBarra = codBarra;
        item.cst = cst;
        item.consultarImendes = "S";
        c.itens.push_back(item);
        return c;
    }
};

// The first call queries and fills the form. The second finds the same bar code and still returns
// true, but the request count has to stay at one.
TEST_F(ConsultaProdutoTest, LeavingAnUnchangedBarCodeTwiceSendsOneRequest)
{
    emitente(true);
    taxa("018", "Trib. 18", "18", "100", "0");
    standIn().setRespostaProduto([](const QJsonObject &) {
        return QJsonObject{{"ncm", "17019900"}, {"cest", ""},         {"cst", "060"}, {"csosn", "500"},
                           {"simbPDV", "T"},    {"pICMSPDV", 18},     {"pICMS", 18},  {"pFCP", 0},
                           {"cstSai", "06"},    {"cfopVenda", "5405"}};
    });
    TCadastroProduto c = Cadastro("7891000100103");
    TConsultaIMendesProduto consulta(conexao());
    ASSERT_TRUE(consulta.AoSairCodigoBarras(c));
    ASSERT_TRUE(consulta.AoSairCodigoBarras(c));
    EXPECT_EQ(standIn().saneamentos().size(), 1u);

    const auto &item = c.atual();
    // The first digit of the CST belongs to the product and the last two come from the answer: 200
    // with an answered 060 gives 260. The field checked next takes the answer whole, as 060.
    EXPECT_EQ(item.cst, "260");
    EXPECT_EQ(item.cstCfe, "060");
    EXPECT_EQ(item.statusImendes, "C");
    // The answer carries 06 with no "nri" key, and the form ends with 49 rather than 06.
    EXPECT_EQ(c.estoque.cstPis, "49");
    EXPECT_EQ(c.estoque.cfop, "5405");
    // The expected text is built from the item's own date, so the check doesn't depend on the day
    // the test runs.
    EXPECT_EQ(backoffice::MostraStatusIMendes(item).texto,
              "Consultado - " + item.dataImendes.toString("dd/MM/yyyy"));
    const QJsonObject enviado = standIn().saneamentos()[0].value("produto").toArray()[0].toObject();
    // Accented letters are dropped, not replaced by plain ones: "Açúcar" loses two letters and
    // becomes "Acar". The slash goes too, while the space stays.
    EXPECT_EQ(enviado.value("descricao").toString(), "Acar 1kgun");
    EXPECT_EQ(enviado.value("ean").toString(), "7891000100103");
    EXPECT_EQ(enviado.value("id").toString(), "1");
}

TEST_F(ConsultaProdutoTest, AScaleCodeIsNotSent)
{
    // A short code starting with 2 counts as a scale code. The call returns false before any
    // request is made, so the whole request list is checked here and not just the sanitation ones.
    TCadastroProduto c = Cadastro("2000123");
    TConsultaIMendesProduto consulta(conexao());
    EXPECT_FALSE(consulta.AoSairCodigoBarras(c));
    EXPECT_TRUE(standIn().servidor().requests().empty());
}

TEST_F(ConsultaProdutoTest, ATransportErrorIsShownAsItCame)
{
    standIn().setStatusSaneamento(500);
    TCadastroProduto c = Cadastro("7891000100103");
    TConsultaIMendesProduto consulta(conexao());
    // A failed transport gives false, one message with the HTTP status line after two carriage
    // returns, and an item whose status stays empty. The batch run differs here: there the product
    // is already marked P when the service fails.
    EXPECT_FALSE(consulta.AoSairCodigoBarras(c));
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_EQ(hook->texts()[0],
              "Erro ao consultar tributação do(s) produto(s).\r\rHTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(c.atual().statusImendes, "");
}

// The login and the password are never sent to a plain http address: the query is refused naming the setting.
TEST_F(ConsultaProdutoTest, APlainAddressIsRefusedAndNothingIsSent)
{
    // Passing nullopt hands back the configuration that was set before, and this is the value put
    // back further down. The test alters a copy, so the original https address is still there to
    // restore.
    const auto config = backoffice::setConfigIMendes(std::nullopt);
    ASSERT_TRUE(config.has_value());
    backoffice::TConfigIMendes http = *config;
    http.endereco.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    backoffice::setConfigIMendes(http);
    TCadastroProduto c = Cadastro("7891000100103");
    TConsultaIMendesProduto consulta(conexao());
    EXPECT_FALSE(consulta.AoSairCodigoBarras(c));
    // Restored before the checks, because a failing ASSERT leaves the test at once and would
    // otherwise keep the http address for whatever runs next.
    backoffice::setConfigIMendes(config);
    EXPECT_TRUE(standIn().servidor().requests().empty());
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].contains("O endereço [IMENDES] ENDERECO do tavil.ini não é https"))
        << hook->texts()[0].toStdString();
}

TEST_F(ConsultaProdutoTest, NotReturnedMarksThePendingStateAndKeepsTheDate)
{
    // An empty answer object makes the product count as sent but not returned. That is not a
    // failure: the call returns true, the status becomes P and the date is filled.
    standIn().setRespostaProduto([](const QJsonObject &) { return QJsonObject(); });
    TCadastroProduto c = Cadastro("7891000100103");
    TConsultaIMendesProduto consulta(conexao());
    ASSERT_TRUE(consulta.AoSairCodigoBarras(c));
    EXPECT_EQ(c.atual().statusImendes, "P");
    EXPECT_TRUE(c.atual().dataImendes.isValid());
    EXPECT_TRUE(hook->texts().last().startsWith("Produto enviado mas não retornado."));
}

TEST_F(ConsultaProdutoTest, DescriptionQueryWithAKnownServiceCodeGoesByCode)
{
    standIn().setRespostaProduto([](const QJsonObject &) {
        return QJsonObject{{"cst", "000"}, {"simbPDV", "F"}};
    });
    TCadastroProduto c = Cadastro("");
    // With a service code already on the item there is nothing to choose, so the callback must not
    // run and the code itself goes out in the request. It is sent as a JSON string here, since
    // toString() would give an empty text for a number.
    c.atual().codigoImendes = "4711";
    TConsultaIMendesProduto consulta(conexao());
    bool escolheu = false;
    ASSERT_TRUE(consulta.ConsultaDescricao(c, [&](const auto &) {
        escolheu = true;
        return qint64(0);
    }));
    EXPECT_FALSE(escolheu);
    ASSERT_EQ(standIn().saneamentos().size(), 1u);
    EXPECT_EQ(
        standIn().saneamentos()[0].value("produto").toArray()[0].toObject().value("codIMendes").toString(),
        "4711");
}

TEST_F(ConsultaProdutoTest, DescriptionQueryOffersTheCandidates)
{
    standIn().setRespostaServico("DESCRPRODUTOS",
                                 R"({"cabecalho": {"mensagem": "Parcial", "produtosRetornados": 2},
        "produto": [{"id": 11, "descricao": "ACUCAR 1KG"}, {"id": 12, "descricao": "ACUCAR 5KG"}]})");
    standIn().setRespostaProduto([](const QJsonObject &) { return QJsonObject{{"cst", "000"}}; });
    TCadastroProduto c = Cadastro("");
    TConsultaIMendesProduto consulta(conexao());
    std::vector<backoffice::TProdutoIMendes> vistos;
    // The callback receives the candidates and returns the service id of the chosen one, not its
    // position: 12 is the second entry. That id is then stored on the item as text.
    ASSERT_TRUE(consulta.ConsultaDescricao(c, [&](const auto &candidatos) {
        vistos = candidatos;
        return qint64(12);
    }));
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[1].descricao, "ACUCAR 5KG");
    EXPECT_EQ(c.atual().codigoImendes, "12");
}

// Files the client opens with their associated programs, instead of opening them.
class AbridorGravado : public shared::LancadorDesktop
{
public:
    // Kept in the order of opening, which the test relies on: the request file comes first and the
    // answer file second.
    QStringList abertos;
    // Reports success without recording anything, so only files opened through abreComAplicativo
    // show up in the list.
    bool iniciaPrograma(const QString &, const QStringList &, const QString &) override { return true; }
    bool abreComAplicativo(const QString &alvo) override
    {
        abertos << alvo;
        return true;
    }
};

TEST_F(ConsultaProdutoTest, WithDiagnosticsTheRequestAndTheAnswerAreKeptAndOpened)
{
    standIn().setRespostaServico("DESCRPRODUTOS",
                                 R"({"cabecalho": {"mensagem": "OK", "produtosRetornados": 1},
        "produto": [{"id": 11, "descricao": "ACUCAR 1KG"}]})");
    backoffice::TConfigIMendes config = backoffice::ConfigIMendes();
    config.diagnostico = true;
    // Both setters return what was installed before. The two values are kept so that configuration
    // and launcher can be put back before the first check that may end the test.
    const auto anterior = backoffice::setConfigIMendes(config);
    auto abridor = std::make_shared<AbridorGravado>();
    const auto lancadorAnterior = shared::instalaLancadorDesktop(abridor);
    std::vector<backoffice::TProdutoIMendes> produtos;
    const QString erro =
        backoffice::ConsultaDescricaoProdutoIMendes(QStringLiteral("12345678000195"), "ACUCAR", produtos);
    shared::instalaLancadorDesktop(lancadorAnterior);
    backoffice::setConfigIMendes(anterior);
    // An empty text means success; otherwise the returned text is the error, which is why it is
    // printed when the check fails.
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    ASSERT_EQ(abridor->abertos.size(), 2) << abridor->abertos.join(", ").toStdString();
    const QString envio = QFileInfo(abridor->abertos[0]).fileName();
    const QString retorno = QFileInfo(abridor->abertos[1]).fileName();
    EXPECT_TRUE(envio.startsWith("JSONEnvio_")) << envio.toStdString();
    EXPECT_TRUE(retorno.startsWith("JSORetorno_")) << retorno.toStdString();
    QFile pedido(abridor->abertos[0]);
    ASSERT_TRUE(pedido.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pedido.readAll().contains("DESCRPRODUTOS"));
    QFile resposta(abridor->abertos[1]);
    ASSERT_TRUE(resposta.open(QIODevice::ReadOnly));
    EXPECT_TRUE(resposta.readAll().contains("ACUCAR 1KG"));
    // Without diagnostics nothing is kept or opened.
    abridor->abertos.clear();
    // The recorder goes back in while diagnostics are off again. Without it, a file opened by
    // mistake would go to the previous launcher and the empty list would prove nothing.
    shared::instalaLancadorDesktop(abridor);
    backoffice::ConsultaDescricaoProdutoIMendes(QStringLiteral("12345678000195"), "ACUCAR", produtos);
    shared::instalaLancadorDesktop(lancadorAnterior);
    EXPECT_TRUE(abridor->abertos.isEmpty());
}

TEST_F(ConsultaProdutoTest, DefaultFlagsAndPanel)
{
    TCadastroProduto c = Cadastro("");
    // Cadastro already sets this flag to S, so it is cleared first; otherwise the check below
    // would pass even if no default were applied.
    c.atual().consultarImendes.clear();
    backoffice::IMendes_AtribuiPadraoChecks(c);
    EXPECT_EQ(c.atual().consultarImendes, "S");
    EXPECT_EQ(c.atual().refeicaoImendes, "N");
    EXPECT_TRUE(backoffice::FuncoesIMendesHabilitadas(c));
    // The item type decides whether the functions are enabled: type 0 from Cadastro allows them,
    // type 9 doesn't.
    c.estoque.idTipoItem = 9;
    EXPECT_FALSE(backoffice::FuncoesIMendesHabilitadas(c));
    backoffice::TItemProduto item;
    item.statusImendes = "A";
    item.dataImendes = QDate(2026, 12, 1);
    EXPECT_EQ(backoffice::MostraStatusIMendes(item).texto, "Alterado pelo usuário - 01/12/2026");
    EXPECT_EQ(backoffice::MostraStatusIMendes({}).texto, "Não consultado");
}

// --- The rate-code choice --------------------------------------------------------------------------------

TEST_F(TaxDataTest, RateCodeChoiceCases)
{
    taxa("PAR", "Parametrizada", "18", "100", "0");
    taxa("018", "Trib. 18 outro estado", "0", "100", "0");
    taxa("FFF", "Substituicao", "0", "100", "0");
    taxa("FCP", "Fundo", "2", "100", "0");
    taxa("C98", "Automatica", "1", "100", "0");
    const backoffice::TContextoTaxasIMendes ctx{conexao(), nullptr, "SP", nullptr, nullptr};
    EXPECT_EQ(backoffice::AplicaTaxasIMendes(ctx, "0", "T", "0", "100", "L"), "");
    EXPECT_EQ(backoffice::AplicaTaxasIMendes(ctx, "0", "FCP", "0", "0", "L"), "");
    EXPECT_EQ(backoffice::AplicaTaxasIMendes(ctx, "0", "F", "0", "0", "L"), "FFF");
    EXPECT_EQ(backoffice::AplicaTaxasIMendes(ctx, "0", "I", "0", "0", "L"), "");
    EXPECT_EQ(backoffice::AplicaTaxasIMendes(ctx, "0", "X", "0", "0", "L"), "");
    // PAR with a full base and rate 18 gives 018 even though 018 holds another rate in SP.
    EXPECT_EQ(backoffice::AplicaTaxasIMendes(ctx, "18", "T", "0", "N", "L"), "018");
    // With a rate above zero the FCP row is reused and updated: it was created with 2 and holds 3
    // for SP after this call.
    EXPECT_EQ(backoffice::AplicaTaxasIMendes(ctx, "3", "FCP", "0", "0", "L"), "FCP");
    EXPECT_EQ(le("select UF_SP from TB_TAXA_UF where ID_CTI = 'FCP'"), "3");
    // After C98 comes C99, then C00.
    EXPECT_EQ(backoffice::AplicaTaxasIMendes(ctx, "41,67", "", "10", "N", "I"), "C99");
    EXPECT_TRUE(hook->texts().last().contains("Base ICMS = 90"));
    // Depends on the call above having created C99: numbering then wraps round to C00.
    EXPECT_EQ(backoffice::AplicaTaxasIMendes(ctx, "4", "", "0", "N", "L"), "C00");
    EXPECT_EQ(le("select DESCRICAO from TB_TAXA_UF where ID_CTI = 'C99'"),
              "Trib. Alíq. 41,67% / BC ICMS Red. 90 / BC ICMS ST Red. 0 (CI)");
}

TEST_F(TaxDataTest, HeaderHoldsTheSpecialRegimeOnlyWhenSet)
{
    parametro("IMENDES_REGIME_ESPECIAL", "7");
    // The header is compared as raw bytes, so key order and spacing count as well as the values. A
    // parameter value of 7 puts regimeEspecial in; the sanitation tests show that N leaves it out.
    const QByteArray cab = backoffice::MontaCabecalhoIMendes(conexao());
    EXPECT_EQ(cab, "{\"cabecalho\": {\"cnpj\": \"11222333000181\", \"uf\": \"SP\", \"crt\": \"3\", \"cnae\": "
                   "\"4711302\", "
                   "\"codFaixa\": \"2\", \"regimeEspecial\": \"7\", \"amb\": \"2\", \"ver\": \"2.0\"}");
    EXPECT_EQ(backoffice::EstadoIMendes().UFEmitenteIMendes, "SP");
    EXPECT_EQ(backoffice::Limpar("Açúcar 1kg/un \"x\""), "Acar 1kgun x");
}

// The store's registration carries the store's own data; a reseller and the remark only when one registers
// it.
TEST_F(TaxDataTest, RegistrationCarriesTheResellerOnlyThroughOne)
{
    // Parses the text and checks that it is valid JSON. EXPECT is used because ASSERT can't be
    // used in a function that returns a value.
    const auto objeto = [](const QByteArray &json) {
        QJsonParseError erro;
        const QJsonObject o = QJsonDocument::fromJson(json, &erro).object();
        EXPECT_EQ(erro.error, QJsonParseError::NoError) << json.constData();
        return o;
    };
    const QJsonObject direto = objeto(backoffice::MontaCadastroClienteIMendes(conexao(), std::nullopt));
    EXPECT_EQ(direto.value("cnpjcpf").toString(), "11222333000181");
    EXPECT_EQ(direto.value("uf").toString(), "SP");
    EXPECT_EQ(direto.value("status").toString(), "N");
    EXPECT_FALSE(direto.contains("revenda"));
    EXPECT_FALSE(direto.contains("observacao"));

    // The quotes in the reseller's name have to be escaped for the text to parse and for the name
    // to come back unchanged.
    const QJsonObject revenda = objeto(backoffice::MontaCadastroClienteIMendes(
        conexao(),
        backoffice::TRevendaIMendes{"99888777000166", "Revenda \"A\"", "11 3333-4444", "r@x.com"}));
    EXPECT_EQ(revenda.value("cnpjcpf").toString(), "11222333000181");
    const QJsonObject r = revenda.value("revenda").toObject();
    EXPECT_EQ(r.value("cnpjcpf").toString(), "99888777000166");
    EXPECT_EQ(r.value("nome").toString(), "Revenda \"A\"");
    EXPECT_EQ(r.value("email").toString(), "r@x.com");
    // The default "-" would come back if the key were absent or not a string, so an empty result
    // proves that the remark is present and empty.
    EXPECT_EQ(revenda.value("observacao").toString("-"), "");
}

TEST_F(TaxDataTest, SimulationFileMatchesTheGoldenFile)
{
    taxa("018", "Trib. 18", "18", "100", "0");
    taxa("C01", "Reduzida", "12", "41.67", "0");
    // The ampersand can't stand bare in XML text, so this description needs escaping in the
    // generated file.
    produto(1, "Refrigerante & cia", "060", "7891000100103");
    produto(2, "Queijo por peso", "000", "2000123");
    produto(3, "Inativo", "000");
    exec("update TB_ESTOQUE set STATUS = 'I' where ID_ESTOQUE = 3");
    exec("update TB_ESTOQUE set ID_CTI = '018', PRC_VENDA = 5.5, CST_PIS = '04' where ID_ESTOQUE = 1");
    exec("update TB_ESTOQUE set ID_CTI = 'C01', PRC_VENDA = 39.9 where ID_ESTOQUE = 2");
    exec("update TB_EST_PRODUTO set COD_NCM = '22021000', MVA = 40, IPI = 0 where ID_IDENTIFICADOR = 1");
    exec("update TB_EST_PRODUTO set CSOSN = '102' where ID_IDENTIFICADOR = 2");

    const QByteArray xml = backoffice::GeraXmlSimuladorIMendes(conexao());
    QFile golden(QStringLiteral(TAVIL_TAXDATA_GOLDEN) + "/simulador/XML Simulador.xml");
    // With the variable set, the golden file is rewritten from the current output and the
    // comparison below reads back the same text. Such a run updates the file but checks nothing
    // about its content.
    if (qEnvironmentVariableIsSet("TAVIL_ATUALIZA_GOLDEN") && golden.open(QIODevice::WriteOnly)) {
        golden.write(xml);
        // Closing flushes the text and lets the same QFile be opened again for reading; open()
        // fails on a device that is already open.
        golden.close();
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    EXPECT_EQ(QString::fromUtf8(xml), QString::fromUtf8(golden.readAll()));
}

// The simulation file gives the sale price with two decimals, rounded.
TEST_F(TaxDataTest, SimulationFileRoundsThePriceToTwoDecimals)
{
    produto(1, "Parafuso", "000");
    // Four decimals tell rounding from cutting: 1.2375 rounds to 1.24, while cutting would give
    // 1.23.
    exec("update TB_ESTOQUE set PRC_VENDA = 1.2375 where ID_ESTOQUE = 1");
    const QString xml = QString::fromUtf8(backoffice::GeraXmlSimuladorIMendes(conexao()));
    EXPECT_TRUE(xml.contains("<vVenda>1.24</vVenda>")) << xml.toStdString();
}

} // namespace
} // namespace tavil::test
