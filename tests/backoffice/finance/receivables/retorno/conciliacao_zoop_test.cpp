// "Maquininha" without a screen: the platform's settings, the day's transfers read from an HTTPS stand-in of the
// maker's data API (paged by offset, canceled, commission and instalment transactions, a failure midway), the
// answers kept, and the transfers matched with the open card receivables.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "contas_fixture.h"
#include "linha_fixa.h"

#include "backoffice/finance/receivables/retorno/conciliacao_zoop.h"
#include "standins/bank_standins.h"
#include "standins/test_pki.h"

namespace tavil::test {

using namespace backoffice::contas;
using namespace backoffice::retorno;
using shared::TZoopDados;

namespace {

// Scripts the answers of a local HTTPS server, reads a day's card transfers through the real API
// client, and checks the rows, totals, requests and saved answers that result. Routes must be set
// before the read, and address changes made before the client is built from the settings. The
// seller, key and derived authorisation sit in static members of TZoopDados, so the set-up loads
// them again for each test. The last test skips the server and feeds transfers straight into the
// matching with receivables in the database.
HttpsStandIn::Answer json(const QJsonObject &o, int status = 200)
{
    return {status, QJsonDocument(o).toJson(QJsonDocument::Compact)};
}

int ultimoSegmento(const QByteArray &caminho)
{
    // Takes the number after the last slash, which in the list requests is the offset: a path
    // ending in "/50" gives 50. Text that is not a number gives 0, the same as the first page.
    return caminho.mid(caminho.lastIndexOf('/') + 1).toInt();
}

} // namespace

// Each test gets its own server, settings, output folder and receivables list; only the static
// TZoopDados values outlive a test.
class ConciliacaoZoopTest : public ContasTest
{
protected:
    void SetUp() override
    {
        ContasTest::SetUp();
        lista.Limpa();
        contexto.conexao = &conexao();
        // The request path is appended after this slash, so the server sees "/ZoopPay/..." with a
        // single one.
        configuracao.endereco = servidor.baseUrl() + QStringLiteral("/");
        configuracao.plataformaId = QStringLiteral("0123456789abcdef0123456789abcdef");
        configuracao.marketplaceId = QStringLiteral("fedcba9876543210fedcba9876543210");
        // The client checks the server's certificate against this bundle, so the reads go through
        // real certificate verification.
        configuracao.opcoesHttp.caBundle = servidor.caBundle();
        configuracao.opcoesHttp.timeoutMilliseconds = 3000;
        TZoopDados::Carregar(
            [](const QString &chave) {
                // Any other setting asked for comes back empty, as if it had not been filled in.
                return chave == QLatin1String("ZOOP_SELLER_ID")         ? QStringLiteral("seller-9")
                       : chave == QLatin1String("ZOOP_PUBLISHABLE_KEY") ? QStringLiteral("zpk_live_ABC")
                                                                         : QString();
            },
            configuracao);
        // Only the path is made here, not the folder; the reader has to create it before it can
        // save the answers.
        opcoes.pastaRespostas = pasta.filePath(QStringLiteral("Rec. Zoop"));
        // A fixed clock makes the saved file's name predictable, since the name carries the moment
        // of reading.
        opcoes.agora = [] { return QDateTime(QDate(2026, 12, 31), QTime(9, 15)); };
    }

    // `quantas` transfers of the day for the store, `porPagina` a page; transfer i holds transaction "T<i>" of
    // 10,00 (the 7th canceled).
    void transferenciasDiretas(int quantas, int porPagina, int falhaNaPagina = -1)
    {
        // The values are captured by copy because the route runs during the read, after this
        // method has returned.
        servidor.rota("/ZoopPay/transfers/1/", [=](const ReceivedRequest &r) {
            const int desde = ultimoSegmento(r.path);
            // Pages count from 0, so offset 50 with 50 a page is page 1. The default of -1 matches
            // no page and nothing fails.
            if (desde / porPagina == falhaNaPagina)
                return json(QJsonObject{{"erro", "indisponivel"}}, 500);
            QJsonArray itens;
            // Offset 100 of 120 gives the 20 left; offset 120 gives an empty list, which tells the
            // reader to stop.
            for (int i = desde; i < std::min(quantas, desde + porPagina); ++i)
                itens.append(QJsonObject{{"id", QStringLiteral("TR%1").arg(i)}});
            return json(QJsonObject{{"items", itens}});
        });
        servidor.rota("/ZoopPay/transaction/1/", [](const ReceivedRequest &r) {
            const QString tr = QString::fromUtf8(r.path.mid(r.path.lastIndexOf('/') + 1));
            // Drops the "TR" prefix: "TR7" gives 7, which leads to transaction "T7".
            const int i = tr.mid(2).toInt();
            // Numbers start at 0, so 3 is the commission and 7 the canceled one. Both fall in the
            // first page when a page holds 50.
            QJsonObject x{{"id", QStringLiteral("T%1").arg(i)},
                          {"status", i == 7 ? "canceled" : "succeeded"},
                          {"amount", "10.00"},
                          {"payment_type", i == 3 ? "commission" : "credit"},
                          {"card", QJsonObject{{"number", "5555444433332222"}}}};
            return json(QJsonObject{{"transactions", QJsonObject{{"items", QJsonArray{x}}}}});
        });
    }

    // Must stay declared before the server, which receives it on construction; members are
    // initialised in declaration order.
    TestPki pki;
    RoteiroStandIn servidor{pki, false};
    shared::ConfiguracaoZoop configuracao;
    TOpcoesLeituraZoop opcoes;
    QTemporaryDir pasta;
    TListaRecebimento lista;
    TContextoRecebimento contexto;
    const QDate dia{2026, 12, 30};
};

TEST_F(ConciliacaoZoopTest, SettingsNeedTheSellerAndTheKeyAndAuthoriseWithTheKeyAndAColon)
{
    EXPECT_TRUE(TZoopDados::Habilitado);
    // The colon belongs to the encoded text: Basic authorisation encodes user and password joined
    // by it, here with an empty password.
    EXPECT_EQ(TZoopDados::Autorizacao, QString::fromLatin1(QByteArray("zpk_live_ABC:").toBase64()));
    EXPECT_EQ(TZoopDados::MarketplaceID, configuracao.marketplaceId);
    // The seller alone is not enough, because the key comes back empty. This load changes the
    // static state until the next set-up.
    TZoopDados::Carregar([](const QString &c) { return c == QLatin1String("ZOOP_SELLER_ID") ? QStringLiteral("s") : QString(); },
                         shared::ConfiguracaoZoop{});
    EXPECT_FALSE(TZoopDados::Habilitado);
    // the previous authorisation and marketplace stay
    EXPECT_EQ(TZoopDados::Autorizacao, QString::fromLatin1(QByteArray("zpk_live_ABC:").toBase64()));
    EXPECT_EQ(TZoopDados::MarketplaceID, configuracao.marketplaceId);
}

TEST_F(ConciliacaoZoopTest, OneHundredTwentyTransfersArriveOverPagesAndCanceledAddsNothing)
{
    transferenciasDiretas(120, 50);
    shared::TZoopApi api(configuracao);
    TLeituraZoop l;
    EXPECT_EQ(LeTransferenciasDiretas(api, dia, l, opcoes), QString());
    // 120 less the canceled T7. The commission T3 is still counted as a row, besides giving the
    // 10,00 of the commissions total.
    EXPECT_EQ(l.totalRegistros, 119);
    EXPECT_EQ(l.transferencias.size(), 119u);
    EXPECT_EQ(FormataValorVirgula(l.comissoes), "10,00");
    EXPECT_EQ(l.transferencias.front().id, "T0");
    EXPECT_EQ(FormataValorVirgula(l.transferencias.front().valor), "10,00");
    // The server also records one request per transaction, so the loop picks the list requests by
    // their path.
    const auto paginas = servidor.requests();
    int listas = 0;
    for (const auto &r : paginas)
        if (r.path.startsWith("/ZoopPay/transfers/1/")) {
            ++listas;
            // seller, the day's first and last second as UTC, the offset
            EXPECT_TRUE(r.path.startsWith("/ZoopPay/transfers/1/seller-9/1798588800/1798675199/")) << r.path.toStdString();
            EXPECT_EQ(r.header("Authorization"), "Basic " + QByteArray("zpk_live_ABC:").toBase64());
        }
    // The short page of 20 does not end the reading; it takes an empty one.
    EXPECT_EQ(listas, 4); // 0, 50, 100 and the empty 120
    // the answers kept, owner-only, the card number masked
    QFile f(QDir(opcoes.pastaRespostas).filePath(QStringLiteral("301226_3112260915.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray guardado = f.readAll();
    EXPECT_TRUE(guardado.contains("************2222"));
    // Finding the masked number does not show that the full one is absent, so both are checked.
    EXPECT_FALSE(guardado.contains("5555444433332222"));
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST_F(ConciliacaoZoopTest, AFailureMidwayKeepsTheRowsReadAndTellsTheError)
{
    // Page 1 is the second one: offset 0 answers normally and offset 50 returns the 500.
    transferenciasDiretas(120, 50, 1);
    shared::TZoopApi api(configuracao);
    TLeituraZoop l;
    const QString erro = LeTransferenciasDiretas(api, dia, l, opcoes);
    EXPECT_EQ(erro, "A API de conciliação respondeu HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(l.totalRegistros, 49); // the first page, less the canceled one
    // garbage
    servidor.rota("/ZoopPay/transfers/1/", [](const ReceivedRequest &) { return HttpsStandIn::Answer{200, "<html>"}; });
    // A fresh result is used because the first still holds its 49 rows and would hide whether the
    // unreadable answer added any.
    TLeituraZoop g;
    EXPECT_TRUE(LeTransferenciasDiretas(api, dia, g, opcoes).startsWith(
        QStringLiteral("A resposta da API de conciliação não pôde ser lida")));
    EXPECT_TRUE(g.transferencias.empty());
}

// The Basic key goes only over https: a plain address is refused before the request, naming it.
TEST_F(ConciliacaoZoopTest, APlainAddressGetsNoKey)
{
    HttpsStandIn simples(HttpsStandIn::Protocolo::Http);
    ASSERT_TRUE(simples.isRunning());
    // Changed before the client below is built, so that the client works with the plain address.
    configuracao.endereco = simples.baseUrl() + QStringLiteral("/");
    shared::TZoopApi api(configuracao);
    TLeituraZoop l;
    const QString erro = LeTransferenciasDiretas(api, dia, l, opcoes);
    EXPECT_TRUE(
        erro.startsWith(QStringLiteral("O endereço %1/ZoopPay/transfers/1/seller-9/").arg(simples.baseUrl())))
        << erro.toStdString();
    EXPECT_TRUE(erro.endsWith(QStringLiteral(" não é https: credenciais e tokens só são enviados à API de "
                                             "conciliação por https. Nada foi enviado.")))
        << erro.toStdString();
    EXPECT_TRUE(l.transferencias.empty());
    // An error alone could come after the key had already gone out; an empty request list shows
    // that nothing reached the server.
    EXPECT_TRUE(simples.requests().empty());
}

TEST_F(ConciliacaoZoopTest, TheMakersAppGivesEachInstalmentsShare)
{
    servidor.rota("/ZoopPay/transfers/2/", [this](const ReceivedRequest &r) {
        // Any offset above 0 gets an empty object, which ends the reading after one page. Here
        // "items" is an object keyed by date, each date holding its own list, unlike the plain
        // array of the direct transfers.
        if (ultimoSegmento(r.path) > 0)
            return json(QJsonObject{{"items", QJsonObject{}}});
        const QJsonArray itens{QJsonObject{{"transaction", QJsonObject{{"id", "P1"}}}},
                               QJsonObject{{"transaction", QJsonObject{{"id", "P2"}}}},
                               QJsonObject{{"transaction", QJsonObject{{"id", "P3"}}}}};
        return json(QJsonObject{{"items", QJsonObject{{dia.toString(Qt::ISODate), QJsonObject{{"items", itens}}}}}});
    });
    servidor.rota("/ZoopPay/transaction/2/", [](const ReceivedRequest &r) {
        const QByteArray id = r.path.mid(r.path.lastIndexOf('/') + 1);
        // Amounts and fees come both as numbers and as text across these answers, and both forms
        // must be read. P1 has three instalments, so the transfer takes a third of each: 100 / 3
        // is 33,33 and 3.00 / 3 is 1,00. P2 has no plan and counts whole.
        if (id == "P1")
            return json(QJsonObject{{"id", "P1"}, {"status", "succeeded"}, {"amount", 100.0}, {"fees", "3.00"},
                                    {"installment_plan", QJsonObject{{"number_installments", 3}}}});
        if (id == "P2")
            return json(QJsonObject{{"id", "P2"}, {"status", "succeeded"}, {"amount", "12.5"}, {"fees", 0.5}});
        return json(QJsonObject{{"id", "P3"}, {"status", "canceled"}, {"amount", 9}});
    });
    shared::TZoopApi api(configuracao);
    TLeituraZoop l;
    EXPECT_EQ(LeTransferenciasPravelo(api, dia, l, opcoes), QString());
    ASSERT_EQ(l.transferencias.size(), 2u);
    EXPECT_EQ(FormataValorVirgula(l.transferencias[0].valor), "33,33");
    EXPECT_EQ(FormataValorVirgula(l.transferencias[0].taxa), "1,00");
    EXPECT_EQ(FormataValorVirgula(l.transferencias[1].valor), "12,50");
    EXPECT_EQ(FormataValorVirgula(l.transferencias[1].taxa), "0,50");
    // 33,33 + 12,50, with the fees not taken off and the canceled P3 left out.
    EXPECT_EQ(FormataValorVirgula(l.totalPravelo), "45,83");
    // This route identifies the caller by the platform id where the direct one uses the seller,
    // and the list is requested before any transaction.
    EXPECT_TRUE(servidor.requests().front().path.startsWith("/ZoopPay/transfers/2/0123456789abcdef0123456789abcdef/"));
}

TEST_F(ConciliacaoZoopTest, TransfersEnterTheListByTransactionIdAndTheUnmatchedAreReported)
{
    // The code is stored in capitals and the transfers bring it in small letters, so the match
    // must ignore case.
    exec(QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
                        "TIP_CTAREC, ID_CLIENTE, NSU_CARTAO) values (gen_id(GEN_TB_CTAREC_ID, 1), 'ZP-1', 'Venda', "
                        "current_date, current_date, 33.33, 'C', 123, 'ABC1')"));
    TLeituraZoop l;
    // The repeated transfer has a different fee, 9, to show which of the two is kept.
    l.transferencias = {{"abc1", reais("33,33"), reais("1")}, {"abc1", reais("33,33"), reais("9")},
                        {"SEM", reais("5"), reais("0")}};
    const QStringList nao = RecebeTransferenciasZoop(lista, contexto, l);
    // Only the unknown code is reported, with its value; the repeated one did find its account and
    // is not in this list.
    EXPECT_EQ(nao, QStringList{"CV não encontrado no BD: SEM - R$ 5,00"});
    EXPECT_EQ(lista.TotalItens(), 1);
    lista.contas().first();
    // The fee stays at 1,00 from the first transfer: the repeat adds no row, does not replace the
    // fee, and shows the message checked below.
    EXPECT_EQ(FormataValorVirgula(lista.TaxaCartao(lista.contas().fieldByName(QStringLiteral("ID_CTAREC")).asInteger())),
              "1,00");
    EXPECT_EQ(mensagens(), QStringList{"A conta ZP-1 já encontra-se na lista de contas a receber."});
}

} // namespace tavil::test
