// "QRCode PIX" without a screen: the open charges sent to the PIX service's stand-in page by page, the paid ones
// added, the account picker, and a service that answers nothing or garbage leaving the rows and the wait closed.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "contas_fixture.h"
#include "linha_fixa.h"

#include "backoffice/finance/receivables/retorno/pagamentos_pix.h"
#include "standins/bank_standins.h"
#include "standins/test_pki.h"

namespace tavil::test {

using namespace backoffice::contas;
using namespace backoffice::retorno;

class PagamentosPixTest : public ContasTest
{
protected:
    void SetUp() override
    {
        ContasTest::SetUp();
        // With the accounts gone, the bank name in a result can only come from an account that the
        // test itself inserts.
        exec(QStringLiteral("delete from TB_BANCO_CTA"));
        lista.Limpa();
        contexto.conexao = &conexao();
        opcoes.configuracao.endereco = servidor.baseUrl();
        opcoes.configuracao.identificadorInstalacao = [] { return QStringLiteral("NSE-1"); };
        opcoes.configuracao.opcoesHttp.caBundle = servidor.caBundle();
        opcoes.configuracao.opcoesHttp.timeoutMilliseconds = 800;
        // Showing the wait records its message and hiding it records "-", whatever text comes with
        // the hiding. A run that closed its wait therefore ends with "-" in esperas.
        opcoes.aguarde = [this](bool mostra, const QString &m) { esperas << (mostra ? m : QStringLiteral("-")); };
    }

    // Inserts consecutive charges, number i being worth 10 + i and carrying TXi, so charge 1 is
    // worth 11,00. A second call in one test needs a primeira beyond the ids already used. `conta`
    // is the bank account the service knows, while ID_CONTA is fixed at 5.
    void cobrancas(int quantas, const char *conta = "77", int primeira = 1)
    {
        for (int i = primeira; i < primeira + quantas; ++i)
            exec(QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
                                "VLR_CTAREC, TIP_CTAREC, ID_CLIENTE, TXID_QRCODE_PIX, ID_BANK_ACCOUNT, ID_CONTA) values "
                                "(%1, 'PIX-%1', 'Venda', current_date, current_date, %2, 'D', 123, 'TX%1', '%3', 5)")
                     .arg(i)
                     .arg(10 + i)
                     .arg(QLatin1String(conta)));
    }

    TestPki pki;
    PixStandIn servidor{pki};
    TListaRecebimento lista;
    TContextoRecebimento contexto;
    TOpcoesPix opcoes;
    QStringList esperas;
};

TEST_F(PagamentosPixTest, OneHundredTwentyChargesGoInThreePagesOfFiftyAndOnlyThePaidEnter)
{
    cobrancas(120);
    // The id 5 is the ID_CONTA that cobrancas() writes, which is how the result comes to carry
    // this account's description.
    exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, DESCRICAO) values (5, 120, 'A', "
                        "'BANCO PIX')"));
    const TResultadoPix r = ConsultaPagamentosPix(lista, contexto, opcoes);
    EXPECT_TRUE(r.consultou);
    EXPECT_EQ(r.paginas, 3);
    const auto pedidos = servidor.requests("/api/pix/get/all");
    // This has to be an ASSERT, because the next lines index the requests and would read past the
    // end if there were fewer than three.
    ASSERT_EQ(pedidos.size(), 3u);
    // 120 charges less two full pages of 50 leave 20 for the last one.
    EXPECT_EQ(QJsonDocument::fromJson(pedidos[2].body).array().size(), 20);
    EXPECT_EQ(QJsonDocument::fromJson(pedidos[0].body).array().first().toObject(),
              (QJsonObject{{"idBankAccount", 77}, {"txId", "TX1"}}));
    // the stand-in pays every other charge of a page: 25 + 25 + 10
    EXPECT_EQ(lista.TotalItens(), 60);
    lista.contas().first();
    EXPECT_EQ(lista.contas().fieldByName(QStringLiteral("DOCUMENTO")).asString(), "PIX-1");
    EXPECT_EQ(FormataValorVirgula(lista.contas().fieldByName(QStringLiteral("VLR_RECEB")).asCurrency()), "11,00");
    EXPECT_EQ(r.contaBancaria, "BANCO PIX");
    // One opening and one closing are expected for all three pages: the wait spans the whole query
    // and is not shown again per page.
    EXPECT_EQ(esperas, (QStringList{"Aguarde, consultando dados...", "-"}));
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(PagamentosPixTest, NothingPaidOrNoChargeShowsNoValueFound)
{
    // The table holds no charge yet, so this run ends before anything can be paid. Its message has
    // no full stop, unlike the one for charges found but unpaid further down, and the exact
    // comparison keeps the two cases apart.
    EXPECT_FALSE(ConsultaPagamentosPix(lista, contexto, opcoes).consultou);
    EXPECT_EQ(mensagens(), QStringList{"Nenhum valor encontrado"});
    EXPECT_EQ(esperas, (QStringList{"Aguarde, consultando dados...", "-"}));

    cobrancas(3);
    servidor.rota("/api/pix/get/all", [](const ReceivedRequest &r) {
        QJsonArray itens = QJsonDocument::fromJson(r.body).array();
        // Iterating a QJsonArray yields a reference proxy, and toObject() returns a copy. The
        // changed object must be assigned back to i, or the answer would go out without paidOut.
        for (auto &&i : itens) {
            QJsonObject o = i.toObject();
            o[QStringLiteral("paidOut")] = false;
            i = o;
        }
        return HttpsStandIn::Answer{200, QJsonDocument(itens).toJson(QJsonDocument::Compact)};
    });
    // Drops the message of the first run, so that the comparison below sees just what the second
    // one says.
    hook->clear();
    ConsultaPagamentosPix(lista, contexto, opcoes);
    EXPECT_EQ(mensagens(), QStringList{"Nenhum valor encontrado."});
    EXPECT_EQ(lista.TotalItens(), 0);
}

TEST_F(PagamentosPixTest, ChargesOnTwoAccountsAskWhichAndACancelAsksNothingOfTheService)
{
    cobrancas(2, "77", 1);
    // Starting at 3 keeps the ids distinct: charges 1 and 2 belong to account 77, charges 3 and 4
    // to account 88.
    cobrancas(2, "88", 3);
    QStringList oferecidas;
    // An empty optional stands for the picker being cancelled. The accounts offered are kept so
    // that their content and order can be checked.
    opcoes.escolheConta = [&](const QStringList &c) {
        oferecidas = c;
        return std::optional<QString>();
    };
    ConsultaPagamentosPix(lista, contexto, opcoes);
    EXPECT_EQ(oferecidas, (QStringList{"77", "88"}));
    // Asked without a path, so a request for the page limit would count as well as one for the
    // charges.
    EXPECT_TRUE(servidor.requests().empty());
    opcoes.escolheConta = [](const QStringList &) { return std::optional<QString>(QStringLiteral("88")); };
    ConsultaPagamentosPix(lista, contexto, opcoes);
    const auto pedidos = servidor.requests("/api/pix/get/all");
    ASSERT_EQ(pedidos.size(), 1u);
    // Only the chosen account's charges go out: TX3 and TX4, in one page.
    EXPECT_EQ(QJsonDocument::fromJson(pedidos[0].body).array().size(), 2);
    EXPECT_EQ(QJsonDocument::fromJson(pedidos[0].body).array().first().toObject().value("txId").toString(), "TX3");
}

TEST_F(PagamentosPixTest, GarbageOrSilenceKeepsTheRowsReadAndClosesTheWait)
{
    cobrancas(4);
    int chamadas = 0;
    // The first page is echoed back as paid and later calls get text that is not JSON, so the
    // failure falls in the middle of a query that has already produced rows.
    servidor.rota("/api/pix/get/all", [&](const ReceivedRequest &r) {
        ++chamadas;
        if (chamadas > 1)
            return HttpsStandIn::Answer{200, "{isto nao e json"};
        QJsonArray itens = QJsonDocument::fromJson(r.body).array();
        for (auto &&i : itens) {
            QJsonObject o = i.toObject();
            o[QStringLiteral("paidOut")] = true;
            i = o;
        }
        return HttpsStandIn::Answer{200, QJsonDocument(itens).toJson(QJsonDocument::Compact)};
    });
    // A limit of 2 splits the four charges into two pages. Without it they would fit in one, and
    // the garbage answer would never be reached.
    servidor.rota("/api/pix/get/limit", [](const ReceivedRequest &) {
        return HttpsStandIn::Answer{200, "{\"limit\":2}"};
    });
    ConsultaPagamentosPix(lista, contexto, opcoes);
    // The two rows of the good first page stay in the list although the second page failed.
    EXPECT_EQ(lista.TotalItens(), 2);
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens().first().startsWith(QStringLiteral("Não foi possível consultar o serviço PIX.")));
    EXPECT_EQ(esperas.last(), "-");

    // List, waits and messages are all emptied, so the silent run is judged by its own results
    // alone.
    lista.Limpa();
    esperas.clear();
    hook->clear();
    servidor.setModo(RoteiroStandIn::Modo::Silencio, 1500);
    ConsultaPagamentosPix(lista, contexto, opcoes);
    EXPECT_EQ(lista.TotalItens(), 0);
    EXPECT_EQ(esperas, (QStringList{"Aguarde, consultando dados...", "-"}));
    ASSERT_EQ(mensagens().size(), 1);
    // The carriage return shows that the fixed sentence is followed by more text on a new line.
    // That text is not compared.
    EXPECT_TRUE(mensagens().first().startsWith(QStringLiteral("Não foi possível consultar o serviço PIX.\r")));
}

} // namespace tavil::test
