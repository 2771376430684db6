/*
 * Drives the order client against a test HTTP server and checks both ends of a call: the request
 * that arrived, and the code and text the client keeps about it. The fixture's temporary program
 * folder also holds the file of pending orders. Creating an order adds its id there, a successful
 * close takes it out, and the start-up sweep works through the ids that are left. An answer forced
 * for an address stays in force until it is replaced or lifted, so the order of forcing and
 * calling matters.
 */
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include "shared/payments/acquirer/stone_settings.h"
#include "shared/payments/acquirer/stoneconnect_manager.h"
#include "stone_test_apoio.h"

using namespace tavil;
using namespace tavil::shared::acquirer;
using platform::Currency;

using test::StoneStandIn;

namespace {

// The source directory is compiled in, so the expected bodies are found whatever the working
// directory is. The macro has to expand to a string literal, because it is joined to the text
// after it.
const QString kGolden = QStringLiteral(TAVIL_SOURCE_DIR "/tests/shared/payments/acquirer/golden/pedidos/");

class Pedidos : public test::StoneTest
{
protected:
    // Code and message of the last request are state of the client. A new client for each case
    // keeps the result of one case from being mistaken for that of the next.
    TStoneConnect_Manager cliente()
    {
        TStoneConnect_Manager c;
        c.Stone2_0_ChavePrivada(QStringLiteral("sk_test_0123456789abcdef"));
        return c;
    }
    // The description carries quotes and an accented letter, so each expected body also covers
    // JSON escaping and UTF-8. As the cases pair them with their files, tipo 1 is debit, 2 is
    // credit and 3 is voucher.
    static TPreTransacao_Pag pagamento(int tipo, int parcelas, Currency valor)
    {
        TPreTransacao_Pag p;
        p.tipo = tipo;
        p.parcelamento = parcelas;
        p.tipo_parcelamento = 2;
        p.descricao = QStringLiteral("Venda 15 \"balcão\"");
        p.valor = valor;
        return p;
    }
    // The bodies are compared byte for byte, so a line end at the end of the file is trimmed away.
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns one. A file that cannot be opened gives empty bytes, so the comparison
    // fails as well.
    static QByteArray golden(const QString &nome)
    {
        QFile f(kGolden + nome);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        return f.readAll().trimmed();
    }
    // Parses the body and writes it again without spacing, for checks where the layout of the JSON
    // sent does not matter.
    static QByteArray compacto(const QByteArray &corpo)
    {
        return QJsonDocument::fromJson(corpo).toJson(QJsonDocument::Compact);
    }
};

TEST_F(Pedidos, BodiesOfNewOrders)
{
    struct Caso
    {
        const char *arquivo;
        TStone2_0_TipoIntegracao tipo;
        TPreTransacao_Pag pagamento;
        QStringList seriais;
        bool imprime;
    };
    // Raw 500 is 0,05, so this case also covers an amount below ten cents. It is the one case with
    // customer data; the others leave those fields unset.
    TPreTransacao_Pag comCliente = pagamento(1, 1, Currency::fromRaw(500));
    comCliente.sNome_Cliente = QStringLiteral("Maria José");
    comCliente.sEmail_Cliente = QStringLiteral("maria@exemplo.com.br");
    // None of these may be refused, including the two odd ones: credit with zero instalments,
    // which is compared with the body named for one, and a voucher that arrives with four.
    const std::vector<Caso> casos{
        {"listagem_credito_12.json", ts2tp_ListagemPedido, pagamento(2, 12, Currency(100)), {}, false},
        {"direto_credito_12.json",
         ts2tp_PgtoDireto,
         pagamento(2, 12, Currency::fromRaw(1234000)),
         {QStringLiteral("12345678"), QStringLiteral("ABCDEFGH10")},
         true},
        {"direto_credito_1.json", ts2tp_PgtoDireto, pagamento(2, 0, Currency(1)), {}, false},
        {"direto_debito_cliente.json", ts2tp_PgtoDireto, comCliente, {}, false},
        {"direto_voucher.json", ts2tp_PgtoDireto, pagamento(3, 4, Currency::fromRaw(1000)), {}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arquivo);
        auto stoneCliente = cliente();
        // The serial numbers go in as a pointer. Here it points to a list even when that list is
        // empty, while other tests pass nullptr.
        const auto pedido = stoneCliente.Stone2_0_CriarPedido(c.tipo, c.pagamento, &c.seriais, c.imprime);
        ASSERT_TRUE(pedido) << stoneCliente.MsgUltimoRetorno().toStdString();
        const auto enviados = stone.requests("/core/v5/orders");
        // The server's log grows with each pass, so back() is the request of the current case. The
        // ASSERT has to come first, since back() on an empty container is undefined.
        ASSERT_FALSE(enviados.empty());
        // This compares raw bytes, so the order of the fields and the spacing are part of what is
        // fixed, not just the values.
        EXPECT_EQ(enviados.back().body, golden(QString::fromLatin1(c.arquivo)));
        EXPECT_EQ(enviados.back().method, "POST");
        EXPECT_EQ(enviados.back().path, "/core/v5/orders/");
    }
    const auto primeiro = stone.requests("/core/v5/orders").front();
    // In Basic authentication the key stands as the user name with an empty password, hence the
    // colon at its end before the Base64 step.
    EXPECT_EQ(primeiro.header("Authorization"),
              "Basic " + QByteArray("sk_test_0123456789abcdef:").toBase64());
    EXPECT_EQ(primeiro.header("ServiceRefererName"), "c3e81f0d4b26e95a6d0c8f14");
    EXPECT_EQ(primeiro.header("Content-Type"), "application/json; charset=utf-8");
}

// Raw amounts count ten-thousandths, so a cent is 100 of them. The last case, 123450, is 12,345 or
// 1234.5 cents and has to round up to 1235; cutting off the fraction would give 1234.
TEST_F(Pedidos, AmountsInCents)
{
    EXPECT_EQ(TStoneConnect_Manager::ValorEmCentavos(Currency::fromRaw(500)), 5);   // 0,05
    EXPECT_EQ(TStoneConnect_Manager::ValorEmCentavos(Currency::fromRaw(1000)), 10); // 0,10
    EXPECT_EQ(TStoneConnect_Manager::ValorEmCentavos(Currency(1)), 100);
    EXPECT_EQ(TStoneConnect_Manager::ValorEmCentavos(Currency::fromRaw(123400)), 1234);
    EXPECT_EQ(TStoneConnect_Manager::ValorEmCentavos(Currency::fromRaw(123450)), 1235);
}

TEST_F(Pedidos, RefusalsBeforeAnyRequest)
{
    struct Caso
    {
        TPreTransacao_Pag pagamento;
        QString mensagem;
    };
    // Currency() is zero, the first amount refused, and 13 is one instalment above the highest
    // accepted number.
    const std::vector<Caso> casos{
        {pagamento(2, 1, Currency()), QStringLiteral("Valor da transação com POS deve ser maior que zero.")},
        {pagamento(2, 13, Currency(10)),
         QStringLiteral("Número de parcelas inválido.\r\nPara CRÉDITO PARCELADO use parcelas entre 2 e 12.")},
    };
    for (const auto &c : casos) {
        auto stoneCliente = cliente();
        EXPECT_FALSE(stoneCliente.Stone2_0_CriarPedido(ts2tp_PgtoDireto, c.pagamento, nullptr, false));
        // Code 999 marks a failure found by the client itself, so it cannot be confused with an
        // HTTP status.
        EXPECT_EQ(stoneCliente.RetornoUltimaReq().Codigo, 999);
        EXPECT_EQ(stoneCliente.RetornoUltimaReq().Retorno, QStringLiteral("Erro do sistema"));
        EXPECT_EQ(stoneCliente.RetornoUltimaReq().ErrorMessage, c.mensagem);
    }
    auto stoneCliente = cliente();
    EXPECT_FALSE(stoneCliente.Stone2_0_FecharPedido(QString(), ts2sf_Pago));
    EXPECT_EQ(stoneCliente.MsgUltimoRetorno(),
              QStringLiteral("999 - Informe o ID do pedido que será fechado na Stone."));
    // An id made of a blank alone counts as missing.
    EXPECT_FALSE(stoneCliente.Stone2_0_ObterPedido(QStringLiteral(" ")));
    EXPECT_EQ(stoneCliente.MsgUltimoRetorno(),
              QStringLiteral("999 - Informe o ID do pedido que será buscado na Stone."));
    // The test never creates x.png, yet the message is about the id: the id is checked before the
    // file.
    EXPECT_FALSE(stoneCliente.Stone2_0_ImprimirNota(QString(), ts2di_NFe, QStringLiteral("x.png")));
    EXPECT_EQ(stoneCliente.MsgUltimoRetorno(),
              QStringLiteral("999 - Informe o ID do pedido que será impresso."));
    // The log is read without an address filter, so it shows that no request at all left the
    // client.
    EXPECT_TRUE(stone.requests().empty());
}

TEST_F(Pedidos, AnEmptyKeyFailsEveryCall)
{
    TStoneConnect_Manager semChave;
    const QString esperado = QStringLiteral("999 - Chave Privada não definida.");
    EXPECT_FALSE(
        semChave.Stone2_0_CriarPedido(ts2tp_ListagemPedido, pagamento(1, 1, Currency(5)), nullptr, false));
    EXPECT_EQ(semChave.MsgUltimoRetorno(), esperado);
    // Unlike the refusals of a wrong amount or instalment count, a missing key leaves Retorno
    // empty although the code is 999 as well.
    EXPECT_TRUE(semChave.RetornoUltimaReq().Retorno.isEmpty());
    EXPECT_FALSE(semChave.Stone2_0_ObterPedido(QStringLiteral("or_1")));
    EXPECT_EQ(semChave.MsgUltimoRetorno(), esperado);
    EXPECT_FALSE(semChave.Stone2_0_FecharPedido(QStringLiteral("or_1"), ts2sf_Cancelado));
    EXPECT_EQ(semChave.MsgUltimoRetorno(), esperado);
    // A real picture is saved first, so that the missing key is the one reason left for the
    // refusal. Without the file the message could be about the file instead.
    QImage(4, 4, QImage::Format_RGB32).save(pasta.filePath(QStringLiteral("nota.png")));
    EXPECT_FALSE(semChave.Stone2_0_ImprimirNota(QStringLiteral("or_1"), ts2di_Cupom,
                                                pasta.filePath(QStringLiteral("nota.png"))));
    EXPECT_EQ(semChave.MsgUltimoRetorno(), esperado);
    EXPECT_TRUE(stone.requests().empty());
}

TEST_F(Pedidos, ErrorAnswersCarryStatusLineBodyAddressAndArguments)
{
    struct Caso
    {
        int status;
        QByteArray corpo;
        QString inicio;
    };
    const std::vector<Caso> casos{
        {500, R"({"message":"Erro interno"})",
         QStringLiteral("500 - HTTP/1.1 500 Internal Server Error\r\n")},
        {401, R"({"message":"Authorization has been denied for this request."})",
         QStringLiteral("401 - HTTP/1.1 401 Unauthorized\r\n")},
        // a long answer is kept whole, to its last character
        {400, "{\"message\":\"" + QByteArray(900, 'x') + "fim\"}",
         QStringLiteral("400 - HTTP/1.1 400 Bad Request\r\n")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.status);
        // Each pass replaces the answer forced by the pass before it, for the same address.
        stone.forca("/core/v5/orders", StoneStandIn::Answer{c.status, c.corpo, "application/json"});
        auto stoneCliente = cliente();
        EXPECT_FALSE(stoneCliente.Stone2_0_CriarPedido(ts2tp_ListagemPedido, pagamento(1, 1, Currency(7)),
                                                       nullptr, false));
        const QString msg = stoneCliente.MsgUltimoRetorno();
        EXPECT_TRUE(msg.startsWith(c.inicio)) << msg.toStdString();
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.corpo)));
        // The failure text has a fixed layout: code and status line, the answer's body, then the
        // address and the arguments, each under its own label after an empty line. This address is
        // short enough to stay in one piece, unlike the one checked after the loop.
        EXPECT_TRUE(msg.contains(QStringLiteral("\r\n\r\nURL: \r\n") + stone.baseUrl() +
                                 QStringLiteral("/core/v5/orders/")));
        EXPECT_TRUE(msg.contains(QStringLiteral("\r\n\r\nArgumentos: \r\n{\"customer\"")));
        EXPECT_FALSE(msg.contains(QLatin1String("sk_test"))) << "the key never reaches a failure text";
        EXPECT_EQ(stoneCliente.RetornoUltimaReq().Codigo, c.status);
    }
    // a long address is broken after the orders base; a GET sends no arguments
    stone.forca("/core/v5/orders", StoneStandIn::Answer{500, "falhou", "text/plain"});
    auto stoneCliente = cliente();
    // The id has 34 characters. The expected text puts it on a line of its own, with the line
    // break right after "/core/v5/orders/".
    EXPECT_FALSE(stoneCliente.Stone2_0_ObterPedido(QStringLiteral("or_0123456789012345678901234567890")));
    const QString msg = stoneCliente.MsgUltimoRetorno();
    EXPECT_TRUE(msg.contains(QStringLiteral("URL: \r\n") + stone.baseUrl() +
                             QStringLiteral("/core/v5/orders/\r\nor_0123456789012345678901234567890")))
        << msg.toStdString();
    EXPECT_FALSE(msg.contains(QLatin1String("Argumentos")));
}

TEST_F(Pedidos, CreatedOrdersWaitInThePendingFileUntilClosed)
{
    auto stoneCliente = cliente();
    const auto criado =
        stoneCliente.Stone2_0_CriarPedido(ts2tp_ListagemPedido, pagamento(1, 1, Currency(3)), nullptr, false);
    ASSERT_TRUE(criado);
    // The amount comes back in cents, so the 3,00 sent is 300.
    EXPECT_EQ(criado->id, QStringLiteral("or_1"));
    EXPECT_EQ(criado->amount, 300);
    EXPECT_EQ(stoneCliente.RetornoUltimaReq().Codigo, 200);
    // The file's path and the list of ids are static functions that depend on the program folder
    // and not on a client, so another client in the same folder works on the same list.
    EXPECT_TRUE(
        TStoneConnect_Manager::ArquivoPendentes().startsWith(pasta.path() + QStringLiteral("/Stone_")));
    EXPECT_TRUE(TStoneConnect_Manager::ArquivoPendentes().endsWith(QLatin1String(".txt")));
    EXPECT_EQ(TStoneConnect_Manager::PedidosPendentes(), QStringList{QStringLiteral("or_1")});
    // the same id twice stays one line
    stone.forca("/core/v5/orders",
                StoneStandIn::Answer{200, R"({"id":"or_1","amount":300})", "application/json"});
    ASSERT_TRUE(stoneCliente.Stone2_0_CriarPedido(ts2tp_ListagemPedido, pagamento(1, 1, Currency(3)), nullptr,
                                                  false));
    EXPECT_EQ(TStoneConnect_Manager::PedidosPendentes(), QStringList{QStringLiteral("or_1")});
    // Lifts the forced answer. Otherwise the read and the close below would get that fixed body
    // instead of the order the server keeps.
    stone.forca("/core/v5/orders", std::nullopt);

    const auto lido = stoneCliente.Stone2_0_ObterPedido(QStringLiteral("or_1"));
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->status, QStringLiteral("pending"));
    // A close that succeeds has two effects, both checked below: the PATCH sent to the order's own
    // address and the removal of its id from the pending file.
    const auto fechado = stoneCliente.Stone2_0_FecharPedido(QStringLiteral("or_1"), ts2sf_Cancelado);
    ASSERT_TRUE(fechado);
    EXPECT_EQ(fechado->status, QStringLiteral("canceled"));
    EXPECT_EQ(stone.requests("/core/v5/orders/or_1/closed").back().method, "PATCH");
    EXPECT_EQ(compacto(stone.requests("/core/v5/orders/or_1/closed").back().body),
              R"({"status":"canceled"})");
    EXPECT_TRUE(TStoneConnect_Manager::PedidosPendentes().isEmpty());
    // closing it again: the API says it is closed
    EXPECT_FALSE(stoneCliente.Stone2_0_FecharPedido(QStringLiteral("or_1"), ts2sf_Pago));
    EXPECT_TRUE(TConst_Stone::Pedido_JaCancelado(stoneCliente.MsgUltimoRetorno()));
    EXPECT_TRUE(stoneCliente.MsgUltimoRetorno().startsWith(QLatin1String("400 - ")));
}

TEST_F(Pedidos, AnEmptyAnswerIsAFailureWithItsOwnText)
{
    // The status says success but there is no order to hand back, so the call has to fail. The
    // message keeps the code 200 and explains the failure in words.
    stone.forca("/core/v5/orders", StoneStandIn::Answer{200, "", "application/json"});
    auto stoneCliente = cliente();
    EXPECT_FALSE(stoneCliente.Stone2_0_ObterPedido(QStringLiteral("or_5")));
    EXPECT_TRUE(
        stoneCliente.MsgUltimoRetorno().startsWith(QStringLiteral("200 - A Stone não retornou dados")))
        << stoneCliente.MsgUltimoRetorno().toStdString();
    // a print answered with nothing was accepted
    QImage(4, 4, QImage::Format_RGB32).save(pasta.filePath(QStringLiteral("nota.png")));
    // Printing needs nothing from the answer, so here an empty body does not count as a failure.
    EXPECT_TRUE(stoneCliente.Stone2_0_ImprimirNota(QStringLiteral("or_5"), ts2di_Cupom,
                                                   pasta.filePath(QStringLiteral("nota.png"))));
}

TEST_F(Pedidos, ThePictureSentForPrintingIsDecodedAndWrittenAgain)
{
    QImage imagem(8, 6, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    ASSERT_TRUE(imagem.save(pasta.filePath(QStringLiteral("cupom.png"))));
    auto stoneCliente = cliente();
    ASSERT_TRUE(stoneCliente.Stone2_0_ImprimirNota(QStringLiteral("or_3"), ts2di_Recibo,
                                                   pasta.filePath(QStringLiteral("cupom.png"))));
    const auto enviado = stone.requests("/posconnect/v1/orders/or_3/prints");
    ASSERT_EQ(enviado.size(), 1u);
    const QJsonObject corpo = QJsonDocument::fromJson(enviado[0].body).object();
    EXPECT_EQ(corpo.value(QStringLiteral("type")).toString(), QStringLiteral("RECEIPT"));
    // The two sizes do not follow the picture: one of 8 by 6 pixels is sent with 1500 and 388.
    EXPECT_EQ(corpo.value(QStringLiteral("size_v")).toInt(), 1500);
    EXPECT_EQ(corpo.value(QStringLiteral("size_h")).toInt(), 388);
    EXPECT_EQ(corpo.value(QStringLiteral("format")).toString(), QStringLiteral("png"));
    QImage recebida;
    // Decoding the content and loading it as a picture proves that the bytes sent are a whole
    // image. Its size must be that of the file, so the picture was not scaled on the way.
    ASSERT_TRUE(recebida.loadFromData(
        QByteArray::fromBase64(corpo.value(QStringLiteral("content")).toString().toLatin1())));
    EXPECT_EQ(recebida.size(), QSize(8, 6));
    // Some Base64 encoders break their output into lines; the content has to go out as one
    // unbroken string.
    EXPECT_FALSE(corpo.value(QStringLiteral("content")).toString().contains(QLatin1Char('\n')));

    struct Caso
    {
        QString arquivo;
        QString inicio;
    };
    // The extension is an accepted one, so nothing but the attempt to decode the content can
    // reject this file.
    QFile falso(pasta.filePath(QStringLiteral("falso.jpg")));
    ASSERT_TRUE(falso.open(QIODevice::WriteOnly));
    falso.write("isto não é uma imagem");
    falso.close();
    // The file is a valid PNG and is refused for the casing of its extension alone.
    imagem.save(pasta.filePath(QStringLiteral("maiuscula.PNG")), "PNG");
    const std::vector<Caso> casos{
        {pasta.filePath(QStringLiteral("nenhum.png")), QStringLiteral("999 - Arquivo \"") +
                                                           pasta.filePath(QStringLiteral("nenhum.png")) +
                                                           QStringLiteral("\" não encontrado.")},
        {pasta.filePath(QStringLiteral("maiuscula.PNG")),
         QStringLiteral(
             "999 - Tipo de arquivo \".PNG\" não é permitido.\r\nTipos permitidos: png, jpg ou jpeg.")},
        {pasta.filePath(QStringLiteral("falso.jpg")),
         QStringLiteral("999 - Não foi possível ler a imagem \"") +
             pasta.filePath(QStringLiteral("falso.jpg")) + QStringLiteral("\": ")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        EXPECT_FALSE(stoneCliente.Stone2_0_ImprimirNota(QStringLiteral("or_3"), ts2di_NFe, c.arquivo));
        // The check covers the beginning of the message only, because the text after the colon for
        // an unreadable picture is not fixed here.
        EXPECT_TRUE(stoneCliente.MsgUltimoRetorno().startsWith(c.inicio))
            << stoneCliente.MsgUltimoRetorno().toStdString();
    }
    // Counts the print at the top of this test and nothing more: the three refused files never
    // reached the server.
    EXPECT_EQ(stone.requests("/posconnect").size(), 1u);
}

TEST_F(Pedidos, TheStartUpSweepClosesWhatTheRelayKnows)
{
    // The orders are created on the server itself, not through the client, so the pending file has
    // to be written by hand.
    for (const char *id : {"or_pago", "or_aberto", "or_sumido", "or_fechado", "or_recusado"})
        stone.criaPedido(QString::fromLatin1(id), 1000);
    stone.paga(QStringLiteral("or_pago"), {1000});
    stone.paga(QStringLiteral("or_fechado"), {1000});
    {
        // The inner block matters: QFile writes out its buffer and closes when it is destroyed, so
        // the lines are on disk before the client reads them.
        QFile f(TStoneConnect_Manager::ArquivoPendentes());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("or_pago\r\nor_aberto\r\nor_sumido\r\nor_fechado\r\nor_recusado\r\n");
    }
    // the relay has never heard of one; another was closed already; the API refuses to close the last one
    stone.forca("/api/stone/pedidos/or_sumido", StoneStandIn::Answer{500, "fora do ar", "text/plain"});
    auto stoneCliente = cliente();
    ASSERT_TRUE(stoneCliente.Stone2_0_FecharPedido(QStringLiteral("or_fechado"), ts2sf_Pago));
    {
        // Closing "or_fechado" took its id out of the file. The full list is written again so that
        // the sweep meets an order that is already closed.
        QFile f(TStoneConnect_Manager::ArquivoPendentes());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("or_pago\r\nor_aberto\r\nor_sumido\r\nor_fechado\r\nor_recusado\r\n");
    }
    // Forced last and for this one order, so the earlier close of "or_fechado" was not touched by
    // it.
    stone.forca("/core/v5/orders/or_recusado", StoneStandIn::Answer{500, "erro", "text/plain"});
    // Expected for each id: "or_pago" is closed as paid, "or_aberto" as failed because nothing was
    // paid, and "or_fechado" just leaves the list. "or_sumido" is not closed without a known
    // status, and "or_recusado" is refused by the API; both stay in the file for another sweep.
    stoneCliente.Stone2_0_FecharPendentes();
    EXPECT_EQ(stone.statusPedido(QStringLiteral("or_pago")), QStringLiteral("paid"));
    EXPECT_EQ(stone.statusPedido(QStringLiteral("or_aberto")), QStringLiteral("failed"));
    EXPECT_FALSE(stone.fechado(QStringLiteral("or_sumido")));
    EXPECT_EQ(TStoneConnect_Manager::PedidosPendentes(),
              (QStringList{QStringLiteral("or_sumido"), QStringLiteral("or_recusado")}));
    // no file: nothing at all
    QFile::remove(TStoneConnect_Manager::ArquivoPendentes());
    // The log still holds the requests of the first sweep, so the check compares counts instead of
    // expecting an empty log.
    const size_t antes = stone.requests().size();
    stoneCliente.Stone2_0_FecharPendentes();
    EXPECT_EQ(stone.requests().size(), antes);
}

TEST_F(Pedidos, AnApiThatStaysSilentEndsTheRequestAtTheTimeLimit)
{
    QFile ini(pasta.filePath(QStringLiteral("tavil.ini")));
    // Opened for appending because SetUp has already had the service addresses written to this
    // file. Truncating it would lose them, and the client would no longer find the server.
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("TEMPO_LIMITE=1\n");
    ini.close();
    // The silence has to outlast the limit written above, or the answer would arrive in time and
    // the call would succeed.
    stone.silencio("/core/v5/orders", 2500);
    auto stoneCliente = cliente();
    EXPECT_FALSE(stoneCliente.Stone2_0_CriarPedido(ts2tp_ListagemPedido, pagamento(1, 1, Currency(2)),
                                                   nullptr, false));
    const QString msg = stoneCliente.MsgUltimoRetorno();
    // Code 0 stands for a request that got no HTTP status at all, unlike 999 for the client's own
    // refusals.
    EXPECT_TRUE(msg.startsWith(QStringLiteral("0 - Falha na comunicação"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("\r\n\r\nArgumentos: \r\n")));
    // With no answer there is no id to note, so the pending file stays empty.
    EXPECT_TRUE(TStoneConnect_Manager::PedidosPendentes().isEmpty());
    stone.silencio("/core/v5/orders", 0);
}

TEST(PedidosTextos, MessagesOfTheClient)
{
    // The wording depends on the kind of integration: with direct payment the operator can cancel
    // on the terminal, with order listing there is just the wait until the order leaves the list.
    EXPECT_EQ(TStoneConnect_Manager::Msg_Cancelada2_0(ts2tp_PgtoDireto),
              QStringLiteral(
                  "A transação foi cancelada no POS Stone.\r\n\r\nClique em Cancelar no POS ou aguarde até a "
                  "transação não ser mais exibida."));
    EXPECT_EQ(TStoneConnect_Manager::Msg_Cancelada2_0(ts2tp_ListagemPedido),
              QStringLiteral(
                  "A transação foi cancelada no POS Stone.\r\n\r\nAguarde alguns segundos para a transação "
                  "deixar de ser listada no POS."));
}

} // namespace
