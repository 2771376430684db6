#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "daxo_test_apoio.h"
#include "standins/loopback.h"

using namespace tavil;
using shared::pos::TDaxo_Manager;
using shared::pos::TIntegradoras;
using shared::pos::TPayload;

namespace {

using DaxoEnvio = test::DaxoTest;

TEST_F(DaxoEnvio, ChecksRefuseAnOrderBeforeAnythingIsSent)
{
    struct Caso
    {
        QString tipo;
        int parcelas;
        double valor;
        QString serial;
        QDate preDatado;
        QString mensagem;
    };
    const QString negado = QStringLiteral("O pedido não foi enviado.\r\n");
    const std::vector<Caso> casos{
        {"CREDIT",
         13,
         10,
         "SN1",
         {},
         negado + "Número de parcelas inválido.\r\nPara CRÉDITO PARCELADO use parcelas entre 2 e 12."},
        {"CREDIT", 1, 0, "SN1", {}, negado + "Valor da transação com POS deve ser maior que zero."},
        {"CREDIT", 1, 10, "   ", {}, negado + "Número de série do POS não informado."},
        {"DEBIT", 1, 10, "SN1", QDate(2026, 3, 20), negado + "Pré-Datado permitido apenas com BANRICOMPRAS."},
        {"BANRICOMPRAS", 2, 10, "SN1", QDate(2026, 3, 20),
         negado + "Débito Pré-Datado permitido apenas com 1 parcela."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        TPayload p = PedidoCredito();
        p.Type = c.tipo;
        p.Installments = c.parcelas;
        p.Value = c.valor;
        p.MachineSerial = c.serial;
        p.dt_PreDatado = c.preDatado;
        TDaxo_Manager daxo(QStringLiteral("127.0.0.1"), porta(), 2);
        mensagens->clear();
        EXPECT_FALSE(daxo.Enviar_Pedido(p));
        EXPECT_EQ(mensagens->texts(), QStringList{c.mensagem});
    }
    EXPECT_TRUE(servidor.requests().empty());
}

TEST_F(DaxoEnvio, OrderBodiesKeepTheServersMemberOrder)
{
    responde(kEnvia, {R"({"connected":true})"});
    struct Caso
    {
        QString tipo;
        int parcelas;
        double valor;
        QDate preDatado;
        QByteArray corpo;
    };
    const QByteArray comeco =
        R"({"transactionId":"0123456789ABCDEF0123456789ABCDEF","cardAdministrator":"STONE",)"
        R"("systemSerial":"SIS1","machineSerial":"SN123","saleNumber":0,"docModel":0,)"
        R"("docSerie":0,"identification":"","docId":0,"activationCode":"",)"
        R"("printViaCardReceiptEstablishment":false,)";
    const std::vector<Caso> casos{
        {"CREDIT",
         12,
         10,
         {},
         comeco + R"("type":"CREDIT","responsibleForInstallment":2,"value":10,"installments":12})"},
        {"CREDIT", 0, 12.5, {}, comeco + R"("type":"CREDIT","value":12.5,"installments":1})"},
        {"PIX", 1, 0.12345, {}, comeco + R"("type":"PIX","value":0.1235,"installments":1})"},
        {"BANRICOMPRAS", 1, 10, QDate(2026, 3, 25),
         comeco + R"("type":"DEBIT","flag":"BANRICOMPRAS","term":15,"value":10,"installments":1})"},
        {"BANRICOMPRAS",
         1,
         10,
         {},
         comeco + R"("type":"DEBIT","flag":"BANRICOMPRAS","value":10,"installments":1})"},
    };
    for (const auto &c : casos) {
        TPayload p = PedidoCredito();
        p.Type = c.tipo;
        p.Installments = c.parcelas;
        p.Value = c.valor;
        p.dt_PreDatado = c.preDatado;
        p.responsibleForInstallment = 2;
        TDaxo_Manager daxo(QStringLiteral("127.0.0.1"), porta(), 2);
        EXPECT_TRUE(daxo.Enviar_Pedido(p));
    }
    const auto enviados = pedidos(kEnvia);
    ASSERT_EQ(enviados.size(), casos.size());
    for (size_t i = 0; i < casos.size(); ++i)
        EXPECT_EQ(enviados[i].body, casos[i].corpo);
    EXPECT_EQ(enviados[0].header("Content-Type"), "application/json");
    EXPECT_EQ(enviados[0].header("Accept"), "*/*");
    EXPECT_EQ(enviados[0].header("Cache-Control"), "no-cache");
    EXPECT_EQ(enviados[0].header("Sec-Fetch-Mode"), "cors");
    EXPECT_TRUE(mensagens->texts().isEmpty());
}

TEST_F(DaxoEnvio, NotConnectedOrUnreachableServerShowsWhy)
{
    responde(kEnvia, {R"({"connected":false})"});
    {
        TDaxo_Manager daxo(QStringLiteral("127.0.0.1"), porta(), 2);
        EXPECT_FALSE(daxo.Enviar_Pedido(PedidoCredito()));
        EXPECT_EQ(mensagens->texts(),
                  QStringList{QStringLiteral("O pedido não foi enviado.\r\n{\"connected\":false}")});
    }
    mensagens->clear();
    const QString portaFechada = QString::number(test::freeLoopbackPort());
    TDaxo_Manager daxo(QStringLiteral("127.0.0.1"), portaFechada, 2);
    daxo.ETeste = false;
    EXPECT_FALSE(daxo.Enviar_Pedido(PedidoCredito()));
    ASSERT_EQ(mensagens->texts().size(), 1);
    const QString texto = mensagens->texts().first();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("O pedido não foi enviado.\r\n0 - "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("\r\n\r\nURL: \r\nhttp://127.0.0.1:") + portaFechada +
                               QStringLiteral("/api/daxo/send-payload-to-server\r\n\r\nArgumentos: \r\n{")));
    EXPECT_GE(fechamentos, 1);

    mensagens->clear();
    TDaxo_Manager teste(QStringLiteral("127.0.0.1"), portaFechada, 1);
    teste.ETeste = true;
    EXPECT_FALSE(teste.Enviar_Pedido(PedidoCredito()));
    EXPECT_TRUE(mensagens->texts().first().startsWith(QStringLiteral(
        "Teste de conexão com o Daxo sem sucesso.\r\n\r\nVerifique se o Daxo do endereço configurado "
        "está em execução.\r\nVerifique máquina/IP/porta configuradas.\r\n0 - ")));
}

TEST_F(DaxoEnvio, AnHttpErrorStatusShowsItsCodeStatusLineAndBody)
{
    {
        std::lock_guard lock(mutex);
        roteiro[kEnvia] = {Answer{500, "sala fechada", "text/plain"}};
    }
    TDaxo_Manager daxo(QStringLiteral("127.0.0.1"), porta(), 2);
    EXPECT_FALSE(daxo.Enviar_Pedido(PedidoCredito()));
    ASSERT_EQ(mensagens->texts().size(), 1);
    EXPECT_TRUE(mensagens->texts().first().startsWith(QStringLiteral(
        "O pedido não foi enviado.\r\n500 - HTTP/1.1 500 Internal Server Error\r\nsala fechada\r\n\r\nURL: "
        "\r\nhttp://127.0.0.1:")))
        << mensagens->texts().first().toStdString();
}

TEST_F(DaxoEnvio, CreateKeepsTheWaitingTimeInRangeAndMakesTheLogFolder)
{
    EXPECT_EQ(TDaxo_Manager(QStringLiteral("h"), QStringLiteral("1"), 0).TimeOutMin(), 2);
    EXPECT_EQ(TDaxo_Manager(QStringLiteral("h"), QStringLiteral("1"), 9).TimeOutMin(), 5);
    EXPECT_EQ(TDaxo_Manager(QStringLiteral("h"), QStringLiteral("1"), 1).TimeOutMin(), 1);
    EXPECT_TRUE(QFileInfo(QDir(pasta.path()).filePath(QStringLiteral("LogDaxo"))).isDir());
    EXPECT_EQ(TDaxo_Manager::PortaPadrao_Daxo, 3330);
}

TEST_F(DaxoEnvio, ValidaDaxoNeedsServerAndPort)
{
    EXPECT_TRUE(TDaxo_Manager(QStringLiteral("h"), QStringLiteral("1"), 2).Valida_Daxo());
    EXPECT_FALSE(TDaxo_Manager(QString(), QStringLiteral("1"), 2).Valida_Daxo());
    EXPECT_FALSE(TDaxo_Manager(QStringLiteral("h"), QString(), 2).Valida_Daxo());
    EXPECT_EQ(
        mensagens->texts(),
        (QStringList{
            QStringLiteral("Nome/IP do servidor Daxo não configurado.\r\nInforme nas configurações do Daxo."),
            QStringLiteral("Porta do Daxo não configurada.\r\nInforme nas configurações do Daxo.")}));
}

TEST_F(DaxoEnvio, TransactionIdIsUpperCaseMd5AndNeverRepeats)
{
    TDaxo_Manager daxo(QStringLiteral("h"), QStringLiteral("1"), 2);
    const QString a = daxo.Gera_transactionID(QStringLiteral("00.000.000/0000-00"), PedidoCredito());
    const QString b = daxo.Gera_transactionID(QStringLiteral("00.000.000/0000-00"), PedidoCredito());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b); // same clock, same order: only the random part tells them apart
}

TEST_F(DaxoEnvio, PrintingSendsThePdfWithoutLineBreaks)
{
    responde(kImpressao, {R"({"ok":true})"});
    TDaxo_Manager daxo(QStringLiteral("127.0.0.1"), porta(), 2);
    EXPECT_TRUE(daxo.Enviar_Impressao(TIntegradoras::int_Sicredi, QStringLiteral("SN9"),
                                      QStringLiteral("SIS"), QStringLiteral("QUJD\r\nREVG\nR0g=")));
    const auto enviados = pedidos(kImpressao);
    ASSERT_EQ(enviados.size(), 1u);
    EXPECT_EQ(
        enviados[0].body,
        R"({"cardAdministrator":"FISERV","systemSerial":"SIS","machineSerial":"SN9","pdfBase64":"QUJDREVGR0g="})");

    EXPECT_FALSE(
        daxo.Enviar_Impressao(TIntegradoras::int_Stone, QStringLiteral("SN9"), QStringLiteral("SIS"), {}));
    EXPECT_EQ(daxo.Error_Req(), QStringLiteral("Arquivo PDF convertido para Base64 não informado."));
    EXPECT_FALSE(daxo.Enviar_Impressao(TIntegradoras::int_Stone, QStringLiteral(" "), QStringLiteral("SIS"),
                                       QStringLiteral("QQ==")));
    EXPECT_EQ(daxo.Error_Req(), QStringLiteral("Número de série do POS não informado."));
    // An empty answer is a failure too; its text has no arguments (the PDF is not repeated).
    responde(kImpressao, {""});
    EXPECT_FALSE(daxo.Enviar_Impressao(TIntegradoras::int_Stone, QStringLiteral("SN9"), QString(),
                                       QStringLiteral("QQ==")));
    EXPECT_TRUE(mensagens->texts().isEmpty());
    EXPECT_EQ(pedidos(kImpressao).size(), 2u);
}

TEST_F(DaxoEnvio, AcquirersNamesAndCodes)
{
    EXPECT_EQ(shared::pos::NomeIntegradora(1), QStringLiteral("PagBank - PagSeguro"));
    EXPECT_EQ(shared::pos::NomeIntegradora(6), QStringLiteral("Caixa (azulzinha)"));
    EXPECT_EQ(shared::pos::NomeIntegradora(7), QString());
    EXPECT_EQ(shared::pos::CodigoIntegradora(TIntegradoras::int_Vero_Banrisul), QStringLiteral("VEROUP"));
    EXPECT_EQ(shared::pos::CodigoIntegradora(TIntegradoras::int_CaixaAzulzinha), QStringLiteral("FISERV"));
}

} // namespace
