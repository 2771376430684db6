// The offline contingency end to end: entering and leaving, documents issued with emission type 9 and not
// sent, the resend of the very bytes saved at issue from two stations at once, the authority's refusals of a
// document changed after issue, the stock checks of the loop and the 24-hour warnings.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <QDateTime>
#include <QFile>

#include "fiscal/nfe/nota_fiscal.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "gravacao_apoio.h"
#include "nfce_envio_apoio.h"
#include "platform/core/sleeper.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/nfce_contingencia_offline.h"
#include "pos/station/emitente.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::nfce;
using platform::Currency;
using pos::TEntradaContingencia;

namespace {

// The connection of the first station, on which the tests also prepare and check their data. A
// test that needs a second station opens another with connect().
platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

// This text ends up in the xJust element of each document issued here, and the tests look for it
// there byte for byte. It has to stay within the 15 to 256 characters the NF-e layout allows for
// xJust, and it must differ from the text the altered document receives.
const QString kMotivo = QStringLiteral("Queda da internet na loja");

// Adds to the sending fixture a sleeper and a beeper that only record. The resend loop then runs
// without waiting or sounding, and its pauses and beeps can be checked afterwards.
class ContingenciaEnvioTest : public EnvioNFCeTest
{
protected:
    void SetUp() override
    {
        EnvioNFCeTest::SetUp();
        // setSleeper hands back the sleeper it replaces, kept so that TearDown can put it back.
        // The lambda holds `this`, so it must not stay installed after the fixture is gone.
        anterior =
            platform::setSleeper([this](std::chrono::milliseconds ms) { pausas.push_back(ms.count()); });
        pos::DefineBipe([this](int hz, int ms) { bipes.push_back({hz, ms}); });
    }
    void TearDown() override
    {
        // Both recorders hold `this` and come off before the base fixture is taken down. The empty
        // function removes the beep recorder.
        pos::DefineBipe({});
        platform::setSleeper(anterior);
        EnvioNFCeTest::TearDown();
    }

    // A sale issued in the open contingency: signed and linked, nothing sent.
    int emiteEmContingencia(platform::db::Connection *c = nullptr)
    {
        // The caller must have opened the contingency first, as nothing here checks it. The sale
        // is recorded without `c`; only the issue runs on that connection, which is how a test
        // makes a second station the issuer.
        const int id = gravaVenda();
        EXPECT_TRUE(nfce(c)->EnviarNFCe(id));
        return id;
    }

    // Builds the rows the resend loop takes, in the order of `ids`. `contingencia` is true for
    // documents already issued offline and false for pending sales, which the loop treats
    // differently when stock is short. The card payment flag is left as the type sets it, for a
    // test to change.
    std::vector<pos::TDocumentoReenvio> lista(const std::vector<int> &ids, bool contingencia = true)
    {
        std::vector<pos::TDocumentoReenvio> r;
        for (int id : ids) {
            pos::TDocumentoReenvio d;
            d.idNFVenda = id;
            d.numero = Valor(
                conexao(), QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1").arg(id));
            d.contingencia = contingencia;
            r.push_back(d);
        }
        return r;
    }

    platform::Sleeper anterior;
    // Milliseconds of the pauses asked for, in the order of the calls; none of them is really
    // waited.
    std::vector<qint64> pausas;
    // Frequency in hertz, then duration in milliseconds, in the order of the calls since SetUp.
    std::vector<std::pair<int, int>> bipes;
};

} // namespace

// Follows four documents from issue to authorisation. The bytes saved at issue are the yardstick:
// they are read before any send and compared with what the authority received after two stations
// resend the same list at once.
TEST_F(ContingenciaEnvioTest, EmitidasSemEnvioEReenviadasComOsBytesDaEmissao)
{
    ambiente(QStringLiteral("1"));
    ASSERT_EQ(pos::EntraContingenciaNFCe(conexao(), kMotivo, 5, QString(), QStringLiteral("A")),
              TEntradaContingencia::Aberta);
    // Entering again writes nothing.
    ASSERT_EQ(pos::EntraContingenciaNFCe(conexao(), kMotivo, 5, QString(), QStringLiteral("A")),
              TEntradaContingencia::JaAberta);
    EXPECT_EQ(Valor(conexao(), QStringLiteral("select count(*) from TB_NFCE_CONTING")), QStringLiteral("1"));

    auto outra = test::TestDatabase::instance().connect();
    // A braced list is evaluated from left to right, so the two connections take turns at issuing:
    // first, second, first, second.
    const std::vector<int> ids = {emiteEmContingencia(), emiteEmContingencia(outra.get()),
                                  emiteEmContingencia(), emiteEmContingencia(outra.get())};
    EXPECT_TRUE(sefaz->receptions().empty());
    EXPECT_TRUE(sefaz->requests().empty());
    std::map<int, QByteArray> emitidos;
    for (int id : ids) {
        SCOPED_TRACE(id);
        const QString k = chave(id);
        // An ASSERT, because the next check reads position 34 and a shorter key would be read past
        // its end.
        ASSERT_EQ(k.size(), 44);
        // The access key has 34 digits before the emission type: 2 of state, 4 of year and month,
        // 14 of CNPJ, 2 of model, 3 of series and 9 of number. Index 34, counted from zero, is
        // therefore the emission type, and it has to agree with tpEmis in the XML.
        EXPECT_EQ(k.at(34), QLatin1Char('9'));
        // An empty status means no answer from the authority is recorded; the resend fills it in.
        EXPECT_EQ(status(id), QString());
        EXPECT_EQ(
            Valor(
                conexao(),
                QStringLiteral("select count(*) from TB_NFCE_NFVENDA_CONTING where ID_NFVENDA = %1").arg(id)),
            QStringLiteral("1"));
        const QByteArray xml = arquivo(k);
        EXPECT_TRUE(xml.contains("<tpEmis>9</tpEmis>"));
        // The layout asks for the time of entry and the reason whenever a document is issued in
        // contingency, so both must already be in the signed part at issue.
        EXPECT_TRUE(xml.contains("<dhCont>"));
        EXPECT_TRUE(xml.contains("<xJust>" + kMotivo.toUtf8() + "</xJust>"));
        // Kept now, while nothing has been resent, so that the later comparison is with the issue
        // itself and not with a file a resend might have touched.
        emitidos[id] = elementoNFe(xml);
        ASSERT_FALSE(emitidos[id].isEmpty());
    }
    // No stock moved; the sale screen counts what the documents hold.
    EXPECT_EQ(estoque(1), QStringLiteral("100"));
    EXPECT_EQ(pos::TFuncoesNFCe::Qtde_Contingencia(conexao(), 1), platform::Currency(4));

    // While the contingency is open the resend sends nothing.
    {
        pos::TReenvioNFCe r(conexao());
        auto hook = test::RecordingMessageHook::install();
        // Executa returns how many documents it tried to send, not how many were authorised. Here
        // all four are tried and none gets through, so the result is 4 while Falhas and
        // NaoTransmitidas also hold 4.
        EXPECT_EQ(r.Executa(lista(ids)), 4);
        EXPECT_TRUE(sefaz->receptions().empty());
        EXPECT_EQ(r.Falhas.size(), 4);
        EXPECT_EQ(r.NaoTransmitidas.size(), 4);
        EXPECT_TRUE(pos::ResumoReenvioNFCe(r).contains(QStringLiteral("Sem resposta da SEFAZ: 4")));
    }

    EXPECT_EQ(pos::SaiContingenciaNFCe(conexao(), QStringLiteral("A")), 1);
    // Drops the pauses of the steps before, so that the last check of the test speaks of the two
    // concurrent loops alone.
    pausas.clear();
    // Both stations run the loop at once over the four documents.
    pos::TReenvioNFCe a(conexao());
    // Each station has its own loop object and its own connection, so what keeps them from sending
    // a document twice has to come from the database and not from shared memory.
    pos::TReenvioNFCe b(*outra);
    std::thread tb([&] { b.Executa(lista(ids)); });
    a.Executa(lista(ids));
    tb.join();

    // Two loops over four documents could make eight sends. Four receptions in all, with one per
    // document checked below, show that a document taken by one station is not sent again by the
    // other.
    ASSERT_EQ(sefaz->receptions().size(), 4u);
    for (int id : ids) {
        SCOPED_TRACE(id);
        // `vezes` counts the times the document was received and `diferentes` those whose bytes
        // were not the ones kept at issue.
        const Recebimentos r = recebimentos(id, emitidos[id]);
        EXPECT_EQ(r.vezes, 1);
        EXPECT_EQ(r.diferentes, 0);
        EXPECT_EQ(status(id), QStringLiteral("100"));
    }
    // Each sale takes one unit of product 1, so 100 - 4 = 96. A lower figure would mean a
    // document's stock was moved by both stations.
    EXPECT_EQ(estoque(1), QStringLiteral("96"));
    EXPECT_EQ(pos::TFuncoesNFCe::Qtde_Contingencia(conexao(), 1), platform::Currency());
    EXPECT_FALSE(pausas.empty());
}

// Changes two saved files in different places to get two different refusals. A change inside the
// signed part breaks the signature (297); a change to the QR code group, which lies outside the
// signed part, leaves the signature good but no longer matches the document (397).
TEST_F(ContingenciaEnvioTest, DocumentoAlteradoDepoisDeAssinadoE297ReassinadoComOQRImpressoE397)
{
    ASSERT_EQ(pos::EntraContingenciaNFCe(conexao(), kMotivo, 5, QString(), QStringLiteral("A")),
              TEntradaContingencia::Aberta);
    const int alterado = emiteEmContingencia();
    // The receipt printed at 10:00:00 carries that document's QR code; the document kept was built and
    // signed again at 10:00:07.
    const int reassinado = gravaVenda();
    const QDate hoje = QDate::currentDate();
    QByteArray impresso;
    {
        auto n = nfce();
        // The clock is fixed because the emission time belongs to the signed part. Seven seconds
        // of difference change the digest, and the QR code of an offline NFC-e carries that
        // digest, so the two builds of one sale get different codes.
        n->Relogio = [&] { return QDateTime(hoje, QTime(10, 0, 0)); };
        fiscal::TFscNFe nfe;
        n->ConfiguraFscNFe(nfe);
        n->AoConfigurar(nfe);
        // Goes through the steps of an issue by hand, as far as the signature and without sending.
        // The order matters: the component is configured, then the document generated, then
        // signed.
        n->GerarNFCe(reassinado, nfe, false);
        fiscal::NotaFiscal &nota = nfe.NotasFiscais.Items(0);
        nota.Assinar();
        // Copied out as bytes because `nota` is a reference into `nfe`, which ends with this
        // block.
        impresso = nota.XMLAssinado().toUtf8();
    }
    {
        // The second build goes through the normal issue, so its file is the one saved under the
        // sale's key and the one the resend will read.
        auto n = nfce();
        n->Relogio = [&] { return QDateTime(hoje, QTime(10, 0, 7)); };
        ASSERT_TRUE(n->EnviarNFCe(reassinado));
    }
    pos::SaiContingenciaNFCe(conexao(), QStringLiteral("A"));
    // Cuts out the QR code group with both its tags, or gives an empty array when there is none.
    // The 13 is the length of the closing tag: with the opening tag at 500 and the closing one at
    // 900, the cut is 900 + 13 - 500 = 413 bytes.
    const auto grupoQR = [](const QByteArray &xml) {
        const qsizetype i = xml.indexOf("<infNFeSupl>");
        return i < 0 ? QByteArray() : xml.mid(i, xml.indexOf("</infNFeSupl>") + 13 - i);
    };
    {
        const QString k = chave(reassinado);
        QByteArray guardado = arquivo(k);
        const QByteArray qr = grupoQR(guardado);
        ASSERT_FALSE(qr.isEmpty());
        // If the two groups were equal the replacement below would change nothing, and the refusal
        // expected later would have no cause.
        ASSERT_NE(qr, grupoQR(impresso));
        guardado.replace(qr, grupoQR(impresso));
        QFile f(pos::CaminhoArquivoNFCe(pastaXML(), k));
        // Truncating matters because the new content may be shorter than the old. The file is
        // flushed and closed when the block ends, before the resend reads it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(guardado);
    }
    // Altered after signing: one value of the signed part changed.
    {
        const QString k = chave(alterado);
        QByteArray xml = arquivo(k);
        ASSERT_TRUE(xml.contains("<xJust>" + kMotivo.toUtf8()));
        // The closing tag is left out of the search, so only the text changes and the XML stays
        // well formed. The digest in the signature is still that of the old text.
        xml.replace("<xJust>" + kMotivo.toUtf8(), "<xJust>Queda da internet no caixa");
        QFile f(pos::CaminhoArquivoNFCe(pastaXML(), k));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(xml);
    }
    pos::TReenvioNFCe r(conexao());
    r.Executa(lista({alterado, reassinado}));
    EXPECT_EQ(status(alterado), QStringLiteral("297"));
    EXPECT_EQ(status(reassinado), QStringLiteral("397")) << r.Falhas.join(QStringLiteral("\n")).toStdString();
    // A refused document counts in Falhas as well as in Rejeitadas, and the summary below still
    // counts it as transmitted because the authority did answer.
    EXPECT_EQ(r.Falhas.size(), 2);
    // The result names each rejection with its status and reason, and what to do.
    ASSERT_EQ(r.Rejeitadas.size(), 2);
    EXPECT_TRUE(r.Autorizadas.isEmpty());
    const QString resumo = pos::ResumoReenvioNFCe(r);
    EXPECT_TRUE(resumo.startsWith(QStringLiteral("Notas transmitidas à SEFAZ: 2\r\nAutorizadas: 0\r\nRejeitadas: 2\r\n")))
        << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(QStringLiteral(": 297 - "))) << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(QStringLiteral(": 397 - "))) << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(QStringLiteral("Corrija o motivo da rejeição e transmita a nota de novo em \"F7 - Vendas "
                                               "Emitidas\".")));
}

// Runs the same shortage through both kinds of document. One issued in contingency is sent and its
// shortage reported in Faltas; a pending sale is held back with a message.
TEST_F(ContingenciaEnvioTest, EstoqueCurtoNaoSeguraContingenciaMasSeguraPendente)
{
    ambiente(QStringLiteral("1"));
    ASSERT_EQ(pos::EntraContingenciaNFCe(conexao(), kMotivo, 5, QString(), QStringLiteral("A")),
              TEntradaContingencia::Aberta);
    const int contingencia = emiteEmContingencia();
    pos::SaiContingenciaNFCe(conexao(), QStringLiteral("A"));
    // These two are recorded after the contingency is closed and never issued here, so they are
    // pending sales with no signed document to resend.
    const int pendente = gravaVenda();
    const int tef = gravaVenda();
    Executa(conexao(), QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 0 where ID_IDENTIFICADOR = 2"));

    pos::TReenvioNFCe r(conexao());
    EXPECT_EQ(r.Executa(lista({contingencia})), 1);
    EXPECT_EQ(status(contingencia), QStringLiteral("100"));
    ASSERT_EQ(r.Faltas.size(), 1);
    EXPECT_TRUE(r.Faltas.front().contains(QStringLiteral("Quantidade insuficiente em estoque.")));
    // The short item as the sale recorded it, with its product's stock.
    EXPECT_TRUE(
        r.Faltas.front().endsWith(QStringLiteral("Item: 2 - PRODUTO 2\r\nQuantidade em estoque: 0,00\r\n"
                                                 "Quantidade comercializada: 1,00")))
        << r.Faltas.front().toStdString();
    // The result first (sent and authorised), then the shortage.
    EXPECT_EQ(pos::ResumoReenvioNFCe(r),
              QStringLiteral("Notas transmitidas à SEFAZ: 1\r\nAutorizadas: 1\r\n\r\n") + r.Faltas.front());

    pos::TReenvioNFCe p(conexao());
    // Puts the loop in the mode for pending sales, where a shortage stops the document instead of
    // only being noted.
    p.bPendentes = true;
    auto hook = test::RecordingMessageHook::install();
    std::vector<pos::TDocumentoReenvio> docs = lista({pendente}, false);
    EXPECT_EQ(p.Executa(docs), 0);
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_TRUE(hook->entries().front().text.startsWith(
        QStringLiteral("A nota %1 não pode ser enviada.\r\n\r\nQuantidade insuficiente em estoque.")
            .arg(docs.front().numero)))
        << hook->entries().front().text.toStdString();
    // The list covers the whole test, so it also shows that the contingency document's shortage
    // made no sound: the three beeps belong to the one pending sale refused.
    EXPECT_EQ(bipes, (std::vector<std::pair<int, int>>{{500, 300}, {700, 200}, {500, 300}}));
    EXPECT_EQ(status(pendente), QString());
    EXPECT_EQ(
        pos::ResumoReenvioNFCe(p),
        QStringLiteral(
            "Nenhuma nota foi enviada.\r\nTodas possuem itens com quantidade insuficiente em estoque."));

    // With stock, an unconfirmed card payment still holds a pending document back.
    Executa(conexao(),
            QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 100 where ID_IDENTIFICADOR = 2"));
    std::vector<pos::TDocumentoReenvio> cartao = lista({tef}, false);
    // The loop learns of an unconfirmed payment from the row it is given, so whoever builds the
    // list has to set this flag. Clearing it below is all that lets the same sale go.
    cartao.front().tefNaoConfirmado = true;
    EXPECT_EQ(p.Executa(cartao), 0);
    EXPECT_TRUE(sefaz->receivedNFe(chave(tef)).isEmpty());
    cartao.front().tefNaoConfirmado = false;
    EXPECT_EQ(p.Executa(cartao), 1);
    EXPECT_EQ(status(tef), QStringLiteral("100"));
}

// A product short in stock that taking a composed product apart makes up lets the pending document go; a
// shortage beyond what dismantling yields is refused, the yield named in the refusal.
TEST_F(ContingenciaEnvioTest, EstoqueQueADesmontagemCobreLiberaOPendente)
{
    ambiente(QStringLiteral("1"));
    const int coberta = gravaVenda();
    const int curta = gravaVenda();
    Executa(conexao(), QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 0 where ID_IDENTIFICADOR = 2"));
    // Product 3 taken apart gives product 2: all of its stock, then half a percent of it.
    Executa(conexao(),
            QStringLiteral("insert into TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, "
                           "STATUS, CTRL_PERCENTUAL) values (901, 3, 'DESMONTE', 'A', 'S')"));
    // At 100 percent, all the stock of product 3 can become product 2, which covers the one unit
    // sold.
    Executa(conexao(),
            QStringLiteral("insert into TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, PERC_ITEM) "
                           "values (901, 2, 100)"));

    pos::TReenvioNFCe p(conexao());
    p.bPendentes = true;
    auto hook = test::RecordingMessageHook::install();
    EXPECT_EQ(p.Executa(lista({coberta}, false)), 1);
    EXPECT_EQ(status(coberta), QStringLiteral("100"));
    EXPECT_TRUE(hook->entries().empty());

    // The sent document took its quantity out.
    Executa(conexao(), QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 0 where ID_IDENTIFICADOR = 2"));
    // With 100 units of product 3, half a percent yields 0.50 of product 2. Stock 0.00 plus 0.50
    // is still short of the 1.00 sold, so the sale is refused.
    Executa(conexao(),
            QStringLiteral("update TB_EST_COMP_ITEM set PERC_ITEM = 0.5 where ID_COMPOSICAO = 901"));
    // Kept for the clean-up at the end, since the stock is about to be set to a round 100 that
    // makes the yield exactly 0.50.
    const QString estoque3 =
        Valor(conexao(), QStringLiteral("select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR = 3"));
    Executa(conexao(),
            QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 100 where ID_IDENTIFICADOR = 3"));
    EXPECT_EQ(p.Executa(lista({curta}, false)), 0);
    EXPECT_EQ(status(curta), QString());
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_TRUE(hook->entries().front().text.endsWith(
        QStringLiteral("Item: 2 - PRODUTO 2\r\nQuantidade em estoque: 0,00\r\nQuantidade Desmontar: %1\r\n"
                       "Quantidade comercializada: 1,00")
            .arg(QStringLiteral("0,50"))))
        << hook->entries().front().text.toStdString();

    Executa(
        conexao(),
        QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = %1 where ID_IDENTIFICADOR = 3").arg(estoque3));
    // The composition and the stock levels are taken back so that the tests after this one, on the
    // same database, find no dismantling that could cover a shortage. The item goes before the
    // composition it belongs to.
    Executa(conexao(), QStringLiteral("delete from TB_EST_COMP_ITEM where ID_COMPOSICAO = 901"));
    Executa(conexao(), QStringLiteral("delete from TB_EST_COMPOSICAO where ID_COMPOSICAO = 901"));
    Executa(conexao(),
            QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 100 where ID_IDENTIFICADOR = 2"));
}

// A station that produces compositions on its own is asked to produce what a pending document lacks: a
// production carried out lets the document go, one refused leaves the shortage refused.
TEST_F(ContingenciaEnvioTest, ProducaoDaComposicaoCobreAFaltaDoPendente)
{
    ambiente(QStringLiteral("1"));
    const int produzida = gravaVenda();
    const int recusada = gravaVenda();
    Executa(conexao(), QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 0 where ID_IDENTIFICADOR = 2"));
    std::vector<std::pair<int, Currency>> pedidos;
    // Captured by reference, so changing it later turns the callback already installed from
    // producing to refusing.
    bool produz = true;
    pos::TReenvioNFCe p(conexao());
    p.bPendentes = true;
    p.ProduzComposicao = [&](int produto, Currency quantidade) {
        // Noted before the outcome is decided, so a refused request is recorded too.
        pedidos.emplace_back(produto, quantidade);
        // The production brings the product's stock in.
        if (produz)
            Executa(conexao(), QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = QTD_ATUAL + %1 where "
                                              "ID_IDENTIFICADOR = %2")
                                   .arg(quantidade.toDouble())
                                   .arg(produto));
        return produz;
    };
    auto hook = test::RecordingMessageHook::install();
    EXPECT_EQ(p.Executa(lista({produzida}, false)), 1);
    EXPECT_EQ(status(produzida), QStringLiteral("100"));
    EXPECT_TRUE(hook->entries().empty());
    // One request for exactly what is lacking: 1 sold less 0 in stock. The other products of the
    // sale have stock and are not asked for.
    EXPECT_EQ(pedidos, (std::vector<std::pair<int, Currency>>{{2, Currency(1)}}));

    Executa(conexao(), QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 0 where ID_IDENTIFICADOR = 2"));
    produz = false;
    // Emptied so that the comparison below sees the second sale's request alone.
    pedidos.clear();
    EXPECT_EQ(p.Executa(lista({recusada}, false)), 0);
    EXPECT_EQ(status(recusada), QString());
    EXPECT_EQ(pedidos, (std::vector<std::pair<int, Currency>>{{2, Currency(1)}}));
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_TRUE(hook->entries().front().text.contains(QStringLiteral("Quantidade insuficiente em estoque.")));

    Executa(conexao(),
            QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 100 where ID_IDENTIFICADOR = 2"));
}

TEST_F(ContingenciaEnvioTest, AvisoDoPrazoDe24Horas)
{
    const QDateTime agora(QDate(2025, 3, 10), QTime(15, 0));
    // Hours passed since the issue and the warning expected; an empty text means no warning.
    struct Caso
    {
        int horas;
        QString texto;
    };
    for (const Caso &c :
         {Caso{19, QString()},
          Caso{21, QStringLiteral("Atenção: existem NFC-e emitidas em contingência há mais de 20 "
                                  "horas. Transmita-as antes de completarem 24 horas.")},
          Caso{25, QStringLiteral("Atenção: existem NFC-e emitidas em contingência há mais de 24 "
                                  "horas. Transmita-as imediatamente.")}}) {
        SCOPED_TRACE(c.horas);
        // `agora` is a fixed moment, so the result does not depend on the clock. For 21 hours,
        // 75,600 seconds before 15:00 on 10 March is 18:00 on the 9th, which is past 20 hours but
        // not 24.
        EXPECT_EQ(pos::AvisoPrazoContingencia(agora.addSecs(-3600 * c.horas), agora), c.texto);
    }
    // From the database: the oldest unsent contingency document.
    ASSERT_EQ(pos::EntraContingenciaNFCe(conexao(), kMotivo, 5, QString(), QStringLiteral("A")),
              TEntradaContingencia::Aberta);
    const int id = emiteEmContingencia();
    // Date and time are stored in separate columns. The time is cut to eight characters because
    // the format takes no fraction of a second: "14:05:09.0000" has to become "14:05:09" or the
    // parse fails.
    const QDateTime emitida(
        QDate::fromString(Valor(conexao(), QStringLiteral("select DT_EMISSAO from TB_NFVENDA "
                                                          "where ID_NFVENDA = %1")
                                               .arg(id)),
                          QStringLiteral("dd/MM/yyyy")),
        QTime::fromString(Valor(conexao(), QStringLiteral("select HR_SAIDA from TB_NFVENDA where "
                                                          "ID_NFVENDA = %1")
                                               .arg(id))
                              .left(8),
                          QStringLiteral("hh:mm:ss")));
    ASSERT_TRUE(emitida.isValid());
    // Counting from the stored issue time, and not from now, keeps the 19 and 25 hours exact
    // whenever the test runs.
    EXPECT_EQ(pos::AvisoPrazoContingencia(conexao(), emitida.addSecs(19 * 3600)), QString());
    EXPECT_TRUE(pos::AvisoPrazoContingencia(conexao(), emitida.addSecs(25 * 3600))
                    .contains(QStringLiteral("24 horas")));
    // Marks the document authorised by hand. The same 25 hours then give no warning, which shows
    // that the status decides which documents count.
    Executa(conexao(), QStringLiteral("update TB_NFE set STATUS = '100' where ID_NFVENDA = %1").arg(id));
    EXPECT_EQ(pos::AvisoPrazoContingencia(conexao(), emitida.addSecs(25 * 3600)), QString());
}

TEST_F(ContingenciaEnvioTest, AtrasadaMaisDe24HorasEAutorizadaComo100)
{
    ASSERT_EQ(pos::EntraContingenciaNFCe(conexao(), kMotivo, 5, QString(), QStringLiteral("A")),
              TEntradaContingencia::Aberta);
    const int id = emiteEmContingencia();
    pos::SaiContingenciaNFCe(conexao(), QStringLiteral("A"));
    test::SefazAuthorisationScript script;
    script.nfceCsc = kCSCEnvio;
    script.lateHours = -1; // every offline document counts as late
    sefaz->authorisation(script);
    pos::TReenvioNFCe r(conexao());
    EXPECT_EQ(r.Executa(lista({id})), 1);
    // In the NF-e standard a late authorisation has its own code, 150. The sale is kept as 100
    // like any other authorised one, and the delay is told by STATUS_DES.
    EXPECT_EQ(status(id), QStringLiteral("100"));
    EXPECT_TRUE(
        Valor(conexao(), QStringLiteral("select STATUS_DES from TB_NFE where ID_NFVENDA = %1").arg(id))
            .contains(QStringLiteral("fora de prazo")))
        << Valor(conexao(), QStringLiteral("select STATUS_DES from TB_NFE where ID_NFVENDA = %1").arg(id))
               .toStdString();
}

// The answer to a resend lost: the next resend is answered that the authority holds the document, whose
// protocol the query then takes; the sale counts as authorised and its stock moves once.
TEST_F(ContingenciaEnvioTest, ReenvioComRespostaPerdidaEDepoisDuplicidadeFicaAutorizado)
{
    ambiente(QStringLiteral("1"));
    ASSERT_EQ(pos::EntraContingenciaNFCe(conexao(), kMotivo, 5, QString(), QStringLiteral("A")),
              TEntradaContingencia::Aberta);
    const int id = emiteEmContingencia();
    const QByteArray emitido = elementoNFe(arquivo(chave(id)));
    ASSERT_FALSE(emitido.isEmpty());
    pos::SaiContingenciaNFCe(conexao(), QStringLiteral("A"));
    test::SefazAnswer queda;
    queda.kind = test::SefazAnswer::Kind::Dropped;
    sefaz->script(QStringLiteral("NFeAutorizacao4"), {queda, test::SefazAnswer{}});

    pos::TReenvioNFCe primeira(conexao());
    // The document was tried, so the result is 1, but without an answer it is neither authorised
    // nor refused. Status and stock stay as they were, which leaves it open to the next resend.
    EXPECT_EQ(primeira.Executa(lista({id})), 1);
    EXPECT_TRUE(primeira.Autorizadas.isEmpty());
    EXPECT_EQ(primeira.NaoTransmitidas.size(), 1);
    EXPECT_EQ(status(id), QString());
    EXPECT_EQ(estoque(1), QStringLiteral("100"));

    auto hook = test::RecordingMessageHook::install();
    pos::TReenvioNFCe segunda(conexao());
    EXPECT_EQ(segunda.Executa(lista({id})), 1);
    // The duplicate is settled without a word to the operator, so any message recorded here is a
    // failure.
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(segunda.Autorizadas, QStringList{lista({id}).front().numero});
    EXPECT_TRUE(segunda.Rejeitadas.isEmpty()) << qPrintable(segunda.Rejeitadas.join(QLatin1Char('\n')));
    EXPECT_TRUE(segunda.Falhas.isEmpty()) << qPrintable(segunda.Falhas.join(QLatin1Char('\n')));
    EXPECT_EQ(status(id), QStringLiteral("100"));
    EXPECT_FALSE(
        Valor(conexao(), QStringLiteral("select PROTOCOLO from TB_NFE where ID_NFVENDA = %1").arg(id))
            .isEmpty());
    // 100 - 1 = 99 although the document was sent twice: the stock follows the authorisation and
    // not the send.
    EXPECT_EQ(estoque(1), QStringLiteral("99"));
    // Both sends carried the document as signed at issue.
    const Recebimentos r = recebimentos(id, emitido);
    EXPECT_EQ(r.vezes, 2);
    EXPECT_EQ(r.diferentes, 0);
    EXPECT_EQ(pos::TFuncoesNFCe::Qtde_Contingencia(conexao(), 1), platform::Currency());
}

// A Santa Catarina emitter: the document issued in the contingency enters the PAF-NFC-e registers at issue,
// as a contingency document, with keys that check against the registers' views; its resend writes the keys
// again and enters it no second time.
TEST_F(ContingenciaEnvioTest, EmSantaCatarinaAEmitidaEmContingenciaEntraNosRegistros)
{
    // A step of 0 reads the generator without moving it, so looking at the count does not disturb
    // it.
    const auto geradorJX = [] {
        return Valor(conexao(), QStringLiteral("select gen_id(GEN_TB_JX_SIS, 0) from RDB$DATABASE")).toInt();
    };
    // The clean-up below empties both register tables, so the test goes on only if they hold
    // nothing that belongs to others.
    ASSERT_EQ(Valor(conexao(), QStringLiteral("select count(*) from TB_J1_PAF")), QStringLiteral("0"));
    // The control is made on first use: the count starts where the registers stand.
    shared::ControlaRegistrosPAF(&conexao(), QStringLiteral("JX"), 0, shared::kModoGrava);
    const int antes = geradorJX();
    // The registers go as they came, and the control's count with them.
    struct Limpa
    {
        int antes;
        std::function<int()> gerador;
        ~Limpa()
        {
            Executa(conexao(), QStringLiteral("delete from TB_J2_PAF"));
            Executa(conexao(), QStringLiteral("delete from TB_J1_PAF"));
            // The third argument is the change to apply: with 10 before and 14 now, 10 - 14 = -4
            // brings the control back to 10.
            shared::ControlaRegistrosPAF(&conexao(), QStringLiteral("JX"), antes - gerador(),
                                         shared::kModoGrava);
            pos::TEmitente::UF = QStringLiteral("SP");
        }
    } limpa{antes, geradorJX};
    pos::TEmitente::UF = QStringLiteral("SC");
    ASSERT_EQ(pos::EntraContingenciaNFCe(conexao(), kMotivo, 5, QString(), QStringLiteral("A")),
              TEntradaContingencia::Aberta);
    const int id = emiteEmContingencia();
    // Gives the rows as "documents/items". TB_J2_PAF is reached through the sale's items, so one
    // sale with three products reads "1/3".
    const auto registros = [id] {
        return Valor(conexao(),
                     QStringLiteral("select count(*) from TB_J1_PAF where ID_NFVENDA = %1").arg(id)) +
               QLatin1Char('/') +
               Valor(conexao(), QStringLiteral("select count(*) from TB_J2_PAF J join TB_NFV_ITEM I on "
                                               "I.ID_NFVITEM = J.ID_NFVITEM where I.ID_NFVENDA = %1")
                                    .arg(id));
    };
    // Has the key of each register row checked against the columns its view shows, and returns the
    // number of rows. Without that number an empty view would pass, as the loop would check
    // nothing.
    const auto conferidas = [id] {
        platform::db::Transaction t(conexao());
        int linhas = 0;
        for (const auto &[tipo, sql] :
             {std::pair{"J1", "select * from V_CUPOM_PAF_J1 where ID_MODULO = 5 and ID = %1"},
              std::pair{"J2", "select * from V_NFCE_PAF_J2 where ID_MODULO = 5 and ID_DOC = %1"}}) {
            platform::db::Query q(conexao(), QString::fromLatin1(sql).arg(id), &t);
            for (q.open(); !q.eof(); q.next()) {
                EXPECT_EQ(q.field(QStringLiteral("TIPO_DOCUMENTO")).asString(), QStringLiteral("2")) << tipo;
                EXPECT_TRUE(
                    shared::TrataChavePAFDaConsulta(&conexao(), QLatin1String(tipo), q, shared::kModoConfere))
                    << tipo;
                ++linhas;
            }
        }
        return linhas;
    };
    EXPECT_EQ(registros(), QStringLiteral("1/3"));
    EXPECT_EQ(conferidas(), 4);
    // One step for the document and one for each of its three items, 1 + 3 = 4. After the resend
    // the figure must be the same and not antes + 8.
    EXPECT_EQ(geradorJX(), antes + 4);

    pos::SaiContingenciaNFCe(conexao(), QStringLiteral("A"));
    pos::TReenvioNFCe r(conexao());
    EXPECT_EQ(r.Executa(lista({id})), 1);
    EXPECT_EQ(status(id), QStringLiteral("100"));
    EXPECT_EQ(registros(), QStringLiteral("1/3"));
    EXPECT_EQ(conferidas(), 4);
    EXPECT_EQ(geradorJX(), antes + 4);
}

TEST_F(ContingenciaEnvioTest, DuasEstacoesEntrandoAoMesmoTempoDeixamUmaLinhaAberta)
{
    // How two threads meet differs from run to run, so the race is tried three times, each from an
    // empty table.
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        Executa(conexao(), QStringLiteral("delete from TB_NFCE_CONTING"));
        auto c1 = test::TestDatabase::instance().connect();
        auto c2 = test::TestDatabase::instance().connect();
        // Takes the recording sleeper off while the two threads run; TearDown puts back the one
        // held in `anterior`.
        platform::setSleeper({});
        // Both threads spin on this flag until it is set, so that their entries overlap instead of
        // one ending before the other thread has started.
        std::atomic<bool> largada{false};
        TEntradaContingencia r1{}, r2{};
        std::thread t1([&] {
            while (!largada) {
            }
            r1 = pos::EntraContingenciaNFCe(*c1, kMotivo, 1, QString(), QStringLiteral("A"));
        });
        std::thread t2([&] {
            while (!largada) {
            }
            r2 = pos::EntraContingenciaNFCe(*c2, kMotivo, 2, QString(), QStringLiteral("B"));
        });
        largada = true;
        t1.join();
        t2.join();
        EXPECT_EQ(Valor(conexao(),
                        QStringLiteral("select count(*) from TB_NFCE_CONTING where DT_HR_SAIDA is null")),
                  QStringLiteral("1"));
        // One station opens the contingency and the other must be told something else. Equal
        // results would mean that both believe they opened it.
        EXPECT_NE(r1, r2);
    }
}

TEST_F(ContingenciaEnvioTest, SaidaManualEAutomatica)
{
    auto hook = test::RecordingMessageHook::install();
    ASSERT_EQ(pos::EntraContingenciaNFCe(conexao(), kMotivo, 5, QString(), QStringLiteral("A")),
              TEntradaContingencia::Aberta);
    // One answer, No, for the first call, which must leave the contingency open so that the second
    // call has something to close.
    hook->answers = {platform::AnswerNo};
    EXPECT_FALSE(pos::SaiContingenciaManual(conexao(), QStringLiteral("A")));
    EXPECT_TRUE(hook->entries().back().text.startsWith(
        QStringLiteral("Você está optando por sair do modo de contingência off-line")));
    EXPECT_TRUE(pos::SaiContingenciaManual(conexao(), QStringLiteral("A")));
    EXPECT_EQ(
        Valor(conexao(), QStringLiteral("select count(*) from TB_NFCE_CONTING where DT_HR_SAIDA is null")),
        QStringLiteral("0"));

    // The timer: only with the setting, and only when the service answers 107.
    ASSERT_EQ(pos::EntraContingenciaNFCe(conexao(), kMotivo, 5, QStringLiteral("A"), QStringLiteral("A")),
              TEntradaContingencia::Aberta);
    // The timer is handed the query itself and not its result, so the service can be asked afresh
    // at each attempt.
    const auto servico = [this] { return nfce()->ConsultarServidorNFCe(); };
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("NFCE_AUTOCONTINGENCIA"),
                                        QStringLiteral("N"), {}, 0, true));
    EXPECT_FALSE(pos::SaiContingenciaAutomatica(conexao(), QStringLiteral("A"), servico));
    EXPECT_EQ(pos::MinutosAutoContingencia(conexao()), 15);
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("NFCE_AUTOCONTINGENCIA"),
                                        QStringLiteral("S"), {}, 0, true));
    test::SefazAnswer parado;
    parado.cStat = 108;
    parado.xMotivo = QStringLiteral("Serviço Paralisado Momentaneamente (curto prazo)");
    sefaz->script(QStringLiteral("NFeStatusServico4"), {parado, test::SefazAnswer{}});
    EXPECT_FALSE(pos::SaiContingenciaAutomatica(conexao(), QStringLiteral("A"), servico));
    EXPECT_TRUE(pos::SaiContingenciaAutomatica(conexao(), QStringLiteral("A"), servico));
    EXPECT_EQ(
        Valor(conexao(), QStringLiteral("select count(*) from TB_NFCE_CONTING where DT_HR_SAIDA is null")),
        QStringLiteral("0"));
}

TEST(ContingenciaAutomatica, OfferedForAnInternalErrorOrAServiceStoppedInAnyCase)
{
    EXPECT_TRUE(pos::OfereceContingencia(QStringLiteral("999 - Erro Interno no servidor")));
    EXPECT_TRUE(pos::OfereceContingencia(QStringLiteral("108 - Serviço Paralisado Momentaneamente")));
    // No code and all lower case: the words alone are enough, however they are written.
    EXPECT_TRUE(pos::OfereceContingencia(QStringLiteral("erro interno")));
    EXPECT_FALSE(pos::OfereceContingencia(QStringLiteral("539 - Duplicidade de NF-e")));
    // The message breaks its lines with a lone carriage return, and the system's text comes last
    // after an empty line.
    EXPECT_EQ(pos::PerguntaContingenciaTexto(QStringLiteral("X")),
              QStringLiteral("Não foi possível emitir a NFC-e.\rDeseja alterar automaticamente para emissão em "
                             "contingência?\rMensagem do sistema: \r\rX"));
}
