#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/core/program_folder.h"
#include "platform/crypto/secret_cipher.h"
#include "platform/db/query.h"
#include "pos/payments/qr_libraries/bancryp_qr.h"
#include "pos/payments/qr_libraries/mercado_pago_qr.h"
#include "qr_test_fixture.h"
#include "standins/https_standin.h"
#include "support/counting_sleeper.h"
#include "support/test_database.h"

using namespace tavil;
using pos::qr::EPagamentoQr;
using test::bibliotecaStandIn;
using test::kPng;
using test::QrTest;

namespace {

TEST_F(QrTest, MercadoPagoNewPointImageOrderAndPaymentAfterTwoPolls)
{
    // The two ConsultaPagamento lines answer the first and the second poll in that order.
    script({pontoNovo(), QStringLiteral("EnviaProdutos|{\"collector_id\":9}"),
            QStringLiteral("ConsultaPagamento|{\"paging\":{\"total\":0},\"results\":[]}"),
            QStringLiteral(
                "ConsultaPagamento|{\"paging\":{\"total\":1},\"results\":[{\"date_of_expiration\":null,"
                "\"id\":12345678901,\"payment_type_id\":\"account_money\"}]}")});
    test::CountingSleeper pausas;
    QStringList mensagens;
    pos::qr::TPedidoQrMercadoPago pedido(configMp(), conexao());
    // Attached before Abrir, which already reports its steps; the first text checked below is sent
    // from there.
    pedido.OnStatus = [&](const QString &t) { mensagens << t; };
    pedido.Abrir(12.50, QStringLiteral("12345678000199CX1"));

    // The reference is the till's code followed by a generated number in brackets, such as
    // 12345678000199CX1(7), so that each sale can be searched for on its own.
    EXPECT_TRUE(pedido.ExternalRef().startsWith(QLatin1String("12345678000199CX1(")));
    EXPECT_TRUE(pedido.ExternalRef().endsWith(QLatin1Char(')')));
    EXPECT_EQ(pedido.ImagemQr(), kPng);
    EXPECT_EQ(pedido.UserId(), QStringLiteral("55"));
    EXPECT_EQ(pedido.PontoId(), QStringLiteral("P1"));
    // An order left at the till is deleted before anything else, so the customer cannot pay an
    // earlier amount.
    EXPECT_EQ(mensagens.first(), QStringLiteral("Excluindo Pedido de Venda..."));
    EXPECT_TRUE(mensagens.contains(QStringLiteral("Carregando QR Code")));
    EXPECT_EQ(mensagens.last(), QStringLiteral("Aguardado pagamento do cliente..."));

    // Homolog 0: the sandbox token throughout.
    ASSERT_EQ(chamadas(QStringLiteral("DeletaPedido")).size(), 1);
    EXPECT_EQ(chamadas(QStringLiteral("DeletaPedido")).first(),
              QStringLiteral("DeletaPedido|TOKEN-SANDBOX|12345678000199CX1"));
    EXPECT_EQ(chamadas(QStringLiteral("ImagemQR")).first(),
              QStringLiteral("ImagemQR|TOKEN-SANDBOX|Caixa|12345678000199CX1"));
    const QStringList envio = chamadas(QStringLiteral("EnviaProdutos")).first().split(QLatin1Char('|'));
    // The parts are the function name, the user's id, the token, the order as JSON and one last
    // argument. Splitting at the bar works because the JSON contains none, which this count
    // confirms.
    ASSERT_EQ(envio.size(), 5);
    EXPECT_EQ(envio[1], QStringLiteral("55"));
    const auto j = nlohmann::json::parse(envio[3].toStdString());
    EXPECT_EQ(j["external_reference"].get<std::string>(), pedido.ExternalRef().toStdString());
    EXPECT_TRUE(j["notification_url"].is_null());
    EXPECT_EQ(j["items"][0]["title"], "Compras");
    EXPECT_EQ(j["items"][0]["currency_id"], "BRL");
    EXPECT_DOUBLE_EQ(j["items"][0]["unit_price"].get<double>(), 12.5);
    // These two look at the text itself: once parsed, 1 and 1.0 compare equal, so only the raw
    // JSON shows that the quantity goes out with its decimal.
    EXPECT_TRUE(envio[3].contains(QLatin1String("\"unit_price\":12.5")));
    EXPECT_TRUE(envio[3].contains(QLatin1String("\"quantity\":1.0")));

    using R = pos::qr::TPedidoQrMercadoPago::EResultado;
    // A search with total 0 means that nobody has paid yet; total 1 brings the payment and its id.
    EXPECT_EQ(pedido.Consultar(), R::Aguardando);
    EXPECT_EQ(pedido.Consultar(), R::Pago);
    // The id is larger than 32 bits can hold, so it has to stay a 64-bit number all the way.
    EXPECT_EQ(pedido.IdOperacao(), 12345678901LL);
    // The search goes with the order's token and its external reference.
    for (const auto &c : chamadas(QStringLiteral("ConsultaPagamento")))
        EXPECT_EQ(c, QStringLiteral("ConsultaPagamento|TOKEN-SANDBOX|") + pedido.ExternalRef());
    pedido.Confirmar();
    EXPECT_EQ(mensagens.last(), QStringLiteral("OK"));
    // Confirmar leaves its OK visible for two seconds; the sleeper notes the pause.
    ASSERT_EQ(pausas.count(), 1);
    EXPECT_EQ(pausas.pauses().front(), std::chrono::milliseconds(2000));
}

TEST_F(QrTest, MercadoPagoExistingPointIsReused)
{
    // Creating the point is answered with a conflict, so the existing one is fetched by a second
    // call, and its user and picture are used from then on. The picture address is filled in with
    // the local image server.
    script({QStringLiteral("ImagemQR|{\"error\":\"point already exists\",\"status\":409}"),
            QStringLiteral(
                "BuscaQrJaExistente|{\"id\":\"P9\",\"qr\":{\"image\":\"%1/qr.png\",\"template_document\":"
                "\"x\"},\"user_id\":77,\"name\":\"Caixa\"}")
                .arg(imagens.baseUrl())});
    pos::qr::TPedidoQrMercadoPago pedido(configMp(1), conexao());
    pedido.Abrir(3, QStringLiteral("CX2"));
    EXPECT_EQ(pedido.UserId(), QStringLiteral("77"));
    EXPECT_EQ(pedido.EnderecoQr(), imagens.baseUrl() + QStringLiteral("/qr.png"));
    EXPECT_EQ(pedido.ImagemQr(), kPng);
    // Homolog not 0 picks the production token.
    EXPECT_EQ(chamadas(QStringLiteral("BuscaQrJaExistente")).first(),
              QStringLiteral("BuscaQrJaExistente|TOKEN-PRODUCAO|CX2"));
    EXPECT_TRUE(chamadas(QStringLiteral("EnviaProdutos"))
                    .first()
                    .startsWith(QStringLiteral("EnviaProdutos|77|TOKEN-PRODUCAO|")));
}

TEST_F(QrTest, MercadoPagoNewPointHoldingTheDigits409IsStillANewPoint)
{
    // The image server's port, the point's id or the user's id may hold "409": the point just created is read.
    script({QStringLiteral("ImagemQR|{\"id\":\"P4091\",\"user_id\":1409,\"qr\":{\"image\":\"%1/qr.png\"}}")
                .arg(imagens.baseUrl())});
    pos::qr::TPedidoQrMercadoPago pedido(configMp(), conexao());
    // The till's code, the point's id and the user's id all contain the digits, so a plain search
    // for 409 in the answer would take this new point for an existing one.
    pedido.Abrir(1, QStringLiteral("CX409"));
    EXPECT_EQ(pedido.PontoId(), QStringLiteral("P4091"));
    EXPECT_EQ(pedido.UserId(), QStringLiteral("1409"));
    EXPECT_EQ(pedido.ImagemQr(), kPng);
    // No lookup may take place, as the answer already held the point.
    EXPECT_TRUE(chamadas(QStringLiteral("BuscaQrJaExistente")).isEmpty());
}

TEST_F(QrTest, MercadoPagoReferencesFollowTheGenerator)
{
    script({pontoNovo()});
    // Two orders for the same till share the connection, and so the generator; only the number in
    // brackets tells them apart.
    pos::qr::TPedidoQrMercadoPago a(configMp(), conexao()), b(configMp(), conexao());
    a.Abrir(1, QStringLiteral("CX"));
    b.Abrir(1, QStringLiteral("CX"));
    // Cuts the number out of the brackets: for CX(41), with 6 characters, mid(3, 2) gives 41. The
    // 3 is the length of "CX(", so this fits only the two-letter code used here.
    const auto numero = [](const QString &r) { return r.mid(3, r.size() - 4).toInt(); };
    EXPECT_EQ(numero(b.ExternalRef()), numero(a.ExternalRef()) + 1);
}

// A poll answer that is no JSON object, or one nested deeper than any service's (refused by the one bounded
// reading, never walked), raises its text.
TEST_F(QrTest, MercadoPagoNonJsonPollRaisesItsText)
{
    // The brackets are balanced and the total is 0, so a reader without a depth limit would accept
    // this answer and report a payment still awaited.
    const QString funda = QStringLiteral("{\"paging\":{\"total\":0},\"results\":[],\"x\":") +
                          QString(100000, u'[') + QString(100000, u']') + u'}';
    for (const QString &resposta : {QStringLiteral("Erro 500: servidor indisponível"), funda}) {
        script({pontoNovo(), QStringLiteral("ConsultaPagamento|") + resposta});
        pos::qr::TPedidoQrMercadoPago pedido(configMp(), conexao());
        pedido.Abrir(1, QStringLiteral("CX"));
        try {
            pedido.Consultar();
            // FAIL leaves the test at once, while the table of library errors below uses
            // ADD_FAILURE and goes on with the next case.
            FAIL() << "no error";
        } catch (const EPagamentoQr &e) {
            // The whole answer becomes the message, unshortened even at two hundred thousand
            // brackets.
            EXPECT_EQ(e.mensagem(), resposta);
        }
    }
}

TEST_F(QrTest, MercadoPagoLibraryErrorsReachTheCaller)
{
    struct Caso
    {
        QStringList roteiro;
        QString mensagem;
    };
    // In turn: an answer that is no JSON is passed on as the message, a picture address with the
    // file scheme is refused before loading, and plain http against the HTTPS server fails while
    // loading.
    const std::vector<Caso> casos = {
        {{QStringLiteral("ImagemQR|token inválido")}, QStringLiteral("token inválido")},
        {{QStringLiteral("ImagemQR|{\"id\":\"P\",\"user_id\":1,\"qr\":{\"image\":\"file:///etc/passwd\"}}")},
         QStringLiteral("Endereço do QR Code inválido: file:///etc/passwd")},
        {{QStringLiteral("ImagemQR|{\"id\":\"P\",\"user_id\":1,\"qr\":{\"image\":\"%1/qr.png\"}}")
              .arg(QString(imagens.baseUrl()).replace(QLatin1String("https:"), QLatin1String("http:")))},
         QStringLiteral("Não foi possível carregar o QR Code: ")},
    };
    for (const auto &c : casos) {
        script(c.roteiro);
        pos::qr::TPedidoQrMercadoPago pedido(configMp(), conexao());
        try {
            pedido.Abrir(1, QStringLiteral("CX"));
            ADD_FAILURE() << c.mensagem.toStdString();
        } catch (const EPagamentoQr &e) {
            // Only the beginning is compared, because the last case has the reason of the failed
            // load appended.
            EXPECT_TRUE(e.mensagem().startsWith(c.mensagem)) << e.mensagem().toStdString();
        }
    }
}

TEST_F(QrTest, LibraryMustBeAbsoluteAndSafe)
{
    const QString copia = pasta.filePath(QStringLiteral("libmercadopagoqr.so"));
    // A copy is used because its permissions are changed below; the built library stays as it is.
    ASSERT_TRUE(QFile::copy(bibliotecaStandIn("mercadopagoqr"), copia));
    struct Caso
    {
        QString arquivo;
        QFileDevice::Permissions permissoes;
        QString motivo;
    };
    // The owner may do everything and the others may only read. The first two cases each add one
    // write permission to this, which is enough for a refusal.
    const auto base = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // The last case, with base permissions and no reason, must open; it shows that the refusals
    // above come from the one thing changed in each.
    const std::vector<Caso> casos = {
        {copia, base | QFileDevice::WriteGroup, QStringLiteral("arquivo não confiável")},
        {copia, base | QFileDevice::WriteOther, QStringLiteral("arquivo não confiável")},
        {QStringLiteral("libmercadopagoqr.so"), base, QStringLiteral("o caminho configurado não é absoluto")},
        {pasta.filePath(QStringLiteral("falta.so")), base, QStringLiteral("arquivo não encontrado")},
        {copia, base, QString()},
    };
    script({pontoNovo()});
    for (const auto &c : casos) {
        // Set anew in each round, so the write permission of an earlier case does not reach the
        // last one.
        QFile::setPermissions(copia, c.permissoes);
        auto config = configMp();
        config.biblioteca = c.arquivo;
        pos::qr::TPedidoQrMercadoPago pedido(config, conexao());
        try {
            pedido.Abrir(1, QStringLiteral("CX"));
            // Reached only when the library was loaded, which is right just for the case without a
            // reason.
            EXPECT_TRUE(c.motivo.isEmpty()) << c.arquivo.toStdString();
        } catch (const EPagamentoQr &e) {
            EXPECT_FALSE(c.motivo.isEmpty()) << e.mensagem().toStdString();
            // The form of arg with two values replaces both marks in one pass, so a percent sign
            // in the path is not taken for a mark.
            EXPECT_TRUE(e.mensagem().startsWith(
                QStringLiteral("Não foi possível carregar a biblioteca %1: %2").arg(c.arquivo, c.motivo)))
                << e.mensagem().toStdString();
        }
    }
}

TEST_F(QrTest, MercadoPagoTokensFromTheStationFile)
{
    const QString ini = pasta.filePath(QStringLiteral("tavilcfe.ini"));
    {
        // The braces matter: QSettings writes its file at the latest when it is destroyed, and
        // that has to happen before the settings are read below.
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("MERCADO_PAGO/Token_sandbox"), QStringLiteral("APP-SANDBOX"));
        // The production token is stored enciphered and the sandbox token in plain text; reading
        // has to return both in the clear.
        s.setValue(QStringLiteral("MERCADO_PAGO/Token_producao"),
                   platform::CifraSegredoIni(QStringLiteral("APP-PROD"), {}, {}));
        s.setValue(QStringLiteral("MERCADO_PAGO/Homolog"), 1);
    }
    const auto c = pos::qr::LeConfigMercadoPago(ini);
    EXPECT_EQ(c.tokenSandbox, QStringLiteral("APP-SANDBOX"));
    EXPECT_EQ(c.tokenProducao, QStringLiteral("APP-PROD"));
    EXPECT_EQ(c.homolog, 1);
    // No library is named in the file, so the path falls back to a fixed name in the folder of the
    // settings file.
    EXPECT_EQ(c.biblioteca, QDir(pasta.path()).filePath(QStringLiteral("libmercadopagoqr.so")));
}

TEST_F(QrTest, BancrypStartQrAddressAndPolls)
{
    // The library sends its numbers as text, with either decimal sign: the coin value 0,00004 has
    // to appear as 0.00004 in the picture's address.
    script({QStringLiteral("IniciaPagamento|{\"coin_rate_brl\":\"312456.7\",\"coin_value\":\"0,00004\","
                           "\"coin_addr\":\"bc1qxyz\",\"value_brl\":\"12.50\",\"payment_id\":\"4321\"}"),
            QStringLiteral("ConsultaPagamento|{\"message\":\"payment not found\"}"),
            QStringLiteral("ConsultaPagamento|{\"status\":\"0\"}"),
            QStringLiteral("ConsultaPagamento|{\"status\":\" 1 \"}")});
    QStringList mensagens;
    pos::qr::TPagamentoBancryp pagamento(configBc(), conexao());
    pagamento.OnStatus = [&](const QString &t) { mensagens << t; };
    pagamento.Iniciar(12.5);
    EXPECT_EQ(pagamento.EnderecoQr(), imagens.baseUrl() + QStringLiteral("/qrcode/qr-code?coin_addr=bc1qxyz&"
                                                                         "amount=0.00004&quote_id=4321"));
    EXPECT_EQ(pagamento.ImagemQr(), kPng);
    EXPECT_EQ(pagamento.IdNumPag(), 4321);
    EXPECT_GT(pagamento.IdOperacao(), 0);
    // The rate 312456.7 is shown in Brazilian form, with a point for thousands and two decimals
    // after the comma.
    EXPECT_EQ(pagamento.CotacaoFormatada(), QStringLiteral("312.456,70"));
    const auto pedidos = imagens.requests();
    ASSERT_FALSE(pedidos.empty());
    // Checks what the image server received, not just the address the object reports.
    EXPECT_EQ(pedidos.back().queryValue("amount"), QByteArray("0.00004"));
    // The arguments are the service address, the key, the secret, the local operation id and the
    // amount, written with a point and two decimals.
    EXPECT_EQ(chamadas(QStringLiteral("IniciaPagamento")).first(),
              QStringLiteral("IniciaPagamento|%1|d7b30c96-2e4f-4a85-9c1b-e68a05f2d7c4|segredo|%2|12.50")
                  .arg(imagens.baseUrl())
                  .arg(pagamento.IdOperacao()));

    using R = pos::qr::TPagamentoBancryp::EResultado;
    EXPECT_EQ(pagamento.Consultar(), R::Aguardando); // payment not found
    EXPECT_EQ(pagamento.Consultar(), R::Aguardando); // status 0
    // The status comes with blanks around it and still counts as paid, so it is trimmed before the
    // comparison.
    EXPECT_EQ(pagamento.Consultar(), R::Pago);
    EXPECT_EQ(mensagens.last(), QStringLiteral("Pagamento identificado..."));
    // Polls use the payment id the service gave, not the local operation id.
    EXPECT_TRUE(chamadas(QStringLiteral("ConsultaPagamento")).last().endsWith(QStringLiteral("|4321")));
}

TEST_F(QrTest, BancrypIdThatIsNoNumberGivesZeroAndPollsWithIt)
{
    // Each field is unusable in its own way: the rate abc becomes 0,00, the id ab-12 becomes 0 and
    // the empty coin address leaves no picture to load. None of them makes Iniciar fail.
    script(
        {QStringLiteral("IniciaPagamento|{\"coin_rate_brl\":\"abc\",\"coin_value\":\"1\",\"coin_addr\":\"\","
                        "\"value_brl\":\"1\",\"payment_id\":\"ab-12\"}"),
         QStringLiteral("ConsultaPagamento|não é json")});
    pos::qr::TPagamentoBancryp pagamento(configBc(), conexao());
    pagamento.Iniciar(1);
    EXPECT_EQ(pagamento.IdNumPag(), 0);
    EXPECT_TRUE(pagamento.EnderecoQr().isEmpty()); // no coin address: no image
    EXPECT_EQ(pagamento.CotacaoFormatada(), QStringLiteral("0,00"));
    EXPECT_THROW(pagamento.Consultar(), EPagamentoQr); // the dialog shows it and polls again
    // The poll still goes out with 0 as the id, and only its unreadable answer raises the error.
    EXPECT_TRUE(chamadas(QStringLiteral("ConsultaPagamento")).last().endsWith(QStringLiteral("|0")));
}

TEST_F(QrTest, BancrypSettingsSwitchPaymentForm13)
{
    auto &c = conexao();
    {
        platform::db::Query q(c,
                              QStringLiteral("update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, STATUS) "
                                             "values (13, 'A') matching (ID_FMANFCE)"));
        q.execute();
    }
    // Runs a new query at each call, so it sees what the last save has written.
    auto status = [&] {
        platform::db::Query q(c,
                              QStringLiteral("select STATUS from TB_FORMA_PAGTO_NFCE where ID_FMANFCE = 13"));
        q.open();
        return q.field(QStringLiteral("STATUS")).asString();
    };
    // A key of blanks counts as no key: the payment form is switched off even though a secret was
    // given.
    pos::qr::GravaConfigBancryp(c, QStringLiteral("  "), QStringLiteral("s1"));
    EXPECT_EQ(status(), QStringLiteral("I"));
    pos::qr::GravaConfigBancryp(c, QStringLiteral("chave-1"), QStringLiteral("meu-segredo"));
    // Saving a real key switches the form on again.
    EXPECT_EQ(status(), QStringLiteral("A"));

    const auto lido = pos::qr::LeConfigBancryp();
    EXPECT_EQ(lido.apiKey, QStringLiteral("chave-1"));
    EXPECT_EQ(lido.secret, QStringLiteral("meu-segredo"));
    // The file is read as raw bytes, because LeConfigBancryp would return the secret already
    // deciphered.
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("tavil.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("meu-segredo")); // stored enciphered
}

TEST_F(QrTest, BancrypSettingsDefaultsAndPlainSecretOfEarlierInstallations)
{
    {
        // The inner block closes the settings object, so the entry is in the file before the
        // reading starts. Only the secret is written; key and library have to come from their
        // defaults.
        QSettings s(QDir(pasta.path()).filePath(QStringLiteral("tavil.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("BANCRYP/SECRET"), QStringLiteral("antigo"));
    }
    const auto c = pos::qr::LeConfigBancryp();
    EXPECT_EQ(c.apiKey, QStringLiteral("d7b30c96-2e4f-4a85-9c1b-e68a05f2d7c4"));
    // A secret that was never enciphered is returned as it stands, so a file holding it in plain
    // text keeps working.
    EXPECT_EQ(c.secret, QStringLiteral("antigo"));
    EXPECT_EQ(c.biblioteca, QDir(pasta.path()).filePath(QStringLiteral("libbancryp.so")));
}

} // namespace
