// Sicoob (756): the layout's check digit, the interface over mutual TLS (client-credentials token, the
// registration body, the status query, the answers) and the refusal of non-numeric fields before anything
// is sent.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "backoffice/finance/boleto/engine/layouts/banco_bancoob.h"
#include "backoffice/finance/boleto/engine/ws/bancoob.h"
#include "ws_teste.h"

using namespace tavil::backoffice::boleto;
using namespace tavil::backoffice::boleto::teste;

namespace {

const QByteArray kBoletos = "/cobranca-bancaria/v2/boletos";
const QByteArray kBoletosSandbox = "/sicoob/sandbox/cobranca-bancaria/v2/boletos";
const QByteArray kToken = "/auth/realms/cooperado/protocol/openid-connect/token";

// The body sent is an array holding one title, and this returns that title. If the body is not
// such JSON, Qt gives an empty object instead of failing, so a check must not expect a value that
// equals the default of a missing field.
QJsonObject Corpo(const ReceivedRequest &r)
{
    return QJsonDocument::fromJson(r.body).array().at(0).toObject();
}

} // namespace

class SicoobTeste : public BoletoWSTeste
{
};

TEST_F(SicoobTeste, DigitoDoNossoNumero)
{
    struct Caso
    {
        const char *agencia, *codigo, *nosso, *digito;
    };
    // The expected digits follow from the weights 3, 1, 9, 7 repeated over agency (4 digits),
    // contract (10) and number (7). For 4321, 9876 and 0000123 the sum is 40 + 164 + 32 = 236, the
    // remainder by 11 is 5 and the digit is 11 - 5 = 6. The other cases sit at the edges: sums 176
    // and 188 leave 0 and 1, which both give digit 0, and 197 leaves 10, which gives 1.
    for (const Caso &c : {Caso{"4321", "9876", "0000123", "6"}, Caso{"1234", "5678", "0000000", "0"},
                          Caso{"1234", "5678", "0000004", "0"}, Caso{"1234", "5678", "0000007", "1"}}) {
        auto boleto = sicoob();
        boleto->Cedente().SetAgencia(QString::fromLatin1(c.agencia));
        boleto->Cedente().CodigoCedente = QString::fromLatin1(c.codigo);
        TFscTitulo &t = boleto->CriarTituloNaLista();
        t.SetNossoNumero(QString::fromLatin1(c.nosso));
        EXPECT_EQ(boleto->Banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito)) << c.nosso;
        EXPECT_EQ(boleto->Banco().MontarCampoNossoNumero(t),
                  QString::fromLatin1(c.nosso) + u'-' + QString::fromLatin1(c.digito));
    }
    auto boleto = sicoob();
    EXPECT_EQ(boleto->Banco().Numero(), 756);
    EXPECT_EQ(boleto->Banco().Nome(), QStringLiteral("SICOOB"));
    EXPECT_EQ(boleto->Banco().TamanhoMaximoNossoNum(), 7);
    EXPECT_EQ(boleto->Banco().TamanhoConta(), 12);
    EXPECT_EQ(boleto->Banco().CodigosMoraAceitos(), QStringLiteral("0123"));
    // A letter in the contract cannot be weighed, so the calculation must throw and name the bad
    // value instead of returning some digit.
    boleto->Cedente().CodigoCedente = QStringLiteral("98A6");
    TFscTitulo &t = boleto->CriarTituloNaLista();
    EXPECT_TRUE(
        ErroDe([&] { boleto->Banco().CalcularDigitoVerificador(t); }).contains(QStringLiteral("98A6")));
}

// A token that is still valid has to be reused: three titles make three registrations but a single
// token request.
TEST_F(SicoobTeste, UmTokenTresTitulosComCertificado)
{
    auto boleto = sicoob();
    for (int i = 1; i <= 3; ++i)
        titulo(*boleto, QString::number(120 + i), QStringLiteral("NF-%1").arg(i));
    ASSERT_TRUE(boleto->Enviar());
    EXPECT_EQ(banco.tokensSicoob(), 1);
    const ReceivedRequest tk = pedidos(kToken).at(0);
    // The comparison is on the raw body, so it fixes the order of the fields and the %20 between
    // the scopes.
    EXPECT_EQ(tk.body,
              "client_id=cli-756-4c3b2a&scope=cobranca_boletos_consultar%20cobranca_boletos_incluir%20"
              "cobranca_boletos_baixa&grant_type=client_credentials");
    const auto titulos = pedidos(kBoletos);
    ASSERT_EQ(titulos.size(), 3u);
    for (const ReceivedRequest &r : titulos) {
        EXPECT_EQ(r.header("Accept"), "application/json");
        EXPECT_EQ(r.header("Authorization"), "Bearer tok-sicoob-1");
        EXPECT_EQ(r.header("client_id"), BoletoBancosStandIn::kSicoobClientId);
        EXPECT_EQ(r.header("Content-Type"), "application/json");
    }
    // Goes through the token request as well as the registrations, since each connection has to
    // present the client certificate.
    for (const ReceivedRequest &r : banco.requests())
        EXPECT_TRUE(r.clientCertificateSubject.contains("11222333000181")) << r.path.constData();
    // Return entries follow the order of the titles, so entry i belongs to title i.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(boleto->GetListaRetornoWeb(i).DadosRet.IDBoleto.LinhaDig,
                  QStringLiteral("75691123470100098760400012360013123450000012345"));
}

TEST_F(SicoobTeste, CorpoDoRegistroEConsulta)
{
    auto boleto = sicoob();
    // The leading zeros matter: the registration sends the contract as the number 12345, while the
    // query further down must keep the text 0012345.
    boleto->Cedente().CodigoCedente = QStringLiteral("0012345");
    boleto->Cedente().SetAgencia(QStringLiteral("4321"));
    boleto->Cedente().CedenteWS().IndicadorPix = true;
    TFscTitulo &t = titulo(*boleto, QStringLiteral("0000123"), QStringLiteral("NF-55"));
    t.PercentualMulta = 2;
    t.DataMoraJuros = Dia(21, 3, 2025);
    // Exempt interest must be sent as type 3 with value 0, even though an interest date is set on
    // the title.
    t.CodigoMoraJuros = TFscCodigoJuros::cjIsento;
    t.TipoDesconto = TFscTipoDesconto::tdNaoConcederDesconto;
    // A second discount date without any discount granted must not reach the body.
    t.DataDesconto2 = Dia(10, 3, 2025);
    t.Sacado.Email = QStringLiteral("jose@example.com");
    t.Instrucao1 = QStringLiteral("Não receber após o vencimento");
    ASSERT_TRUE(boleto->Enviar());
    // Calculated here because the digit depends on agency and contract, and this contract differs
    // from the one in the 1236 example.
    const QString digito = boleto->Banco().CalcularDigitoVerificador(t);
    const QJsonObject c = Corpo(pedidos(kBoletos).at(0));
    EXPECT_EQ(c.value("numeroContrato").toInteger(), 12345);
    EXPECT_EQ(c.value("modalidade").toInteger(), 1);
    EXPECT_EQ(c.value("numeroContaCorrente").toInteger(), 123456);
    // The digit is appended to the number without its leading zeros and the result is sent as an
    // integer, so 0000123 goes out as 123 followed by the digit.
    EXPECT_EQ(c.value("nossoNumero").toInteger(), (QStringLiteral("123") + digito).toLongLong());
    EXPECT_EQ(c.value("codigoCadastrarPIX").toInt(), 1);
    EXPECT_EQ(c.value("tipoMulta").toInt(), 2);
    EXPECT_DOUBLE_EQ(c.value("valorMulta").toDouble(), 2);
    // The fine takes the date set as DataMoraJuros, as the title is given no fine date of its own
    // here.
    EXPECT_EQ(c.value("dataMulta").toString(), QString::fromStdString(DataHoraSicoob(Dia(21, 3, 2025))));
    EXPECT_EQ(c.value("tipoJurosMora").toInt(), 3);
    EXPECT_EQ(c.value("valorJurosMora").toInt(), 0);
    EXPECT_EQ(t.CodigoMora(), QStringLiteral("3"));
    EXPECT_EQ(c.value("tipoDesconto").toInt(), 0);
    EXPECT_FALSE(c.contains("dataSegundoDesconto"));
    // The default of true makes a missing field fail: both flags have to be present and false. The
    // same goes for gerarPdf.
    EXPECT_EQ(c.value("aceite").toBool(true), false);
    EXPECT_EQ(c.value("gerarPdf").toBool(true), false);
    EXPECT_EQ(c.value("seuNumero").toString(), QStringLiteral("NF-55"));
    EXPECT_EQ(c.value("pagador").toObject().value("email").toArray().at(0).toString(),
              QStringLiteral("jose@example.com"));
    EXPECT_EQ(c.value("mensagensInstrucao").toObject().value("mensagens").toArray().size(), 1);
    EXPECT_TRUE(c.value("dataVencimento").toString().startsWith(QStringLiteral("2025-03-20T00:00:00")));
    // QJsonObject sorts its keys, so the order in which the fields were written can be checked
    // just on the raw bytes.
    EXPECT_TRUE(pedidos(kBoletos).at(0).body.startsWith("[{\"numeroContrato\":12345,\"modalidade\":1,"));
    // The PIX text ends with the number the bank received, which shows that the answer was stored
    // on the title and not merely in the return entry.
    EXPECT_EQ(boleto->ListadeBoletos().GetObject(0)->QrCode().emv,
              QStringLiteral("00020101021226870014br.gov.bcb.pix2565qrpix.sicoob.com.br/qr/") +
                  QString::number(c.value("nossoNumero").toInteger()));

    // The query of the same title: the contract with its zeros, modality 1, the number without them.
    boleto->Configuracoes().WebService.Operacao = TOperacao::tpConsultaDetalhe;
    ASSERT_TRUE(boleto->Enviar());
    const ReceivedRequest q = pedidos(kBoletos).back();
    EXPECT_EQ(q.method, "GET");
    EXPECT_TRUE(q.body.isEmpty());
    EXPECT_EQ(q.query, "numeroContrato=0012345&modalidade=1&nossoNumero=123" + digito.toLatin1());
}

TEST_F(SicoobTeste, ExemploDoNumero1236)
{
    auto boleto = sicoob(); // agency 4321, contract 9876: the digit of 0000123 is 6
    TFscTitulo &t = titulo(*boleto, QStringLiteral("0000123"), QStringLiteral("NF-1"));
    t.PercentualMulta = 2;
    // Turns the fine of 2 from a percentage into a fixed amount, so the type sent is 1 where the
    // percentage gives 2.
    t.MultaValorFixo = true;
    ASSERT_TRUE(boleto->Enviar());
    const QJsonObject c = Corpo(pedidos(kBoletos).at(0));
    EXPECT_EQ(c.value("nossoNumero").toInteger(), 1236);
    EXPECT_EQ(c.value("tipoMulta").toInt(), 1);
    boleto->Configuracoes().WebService.Operacao = TOperacao::tpConsultaDetalhe;
    ASSERT_TRUE(boleto->Enviar());
    // The target includes the query string, so this also shows that nothing follows the number.
    EXPECT_TRUE(pedidos(kBoletos).back().target.endsWith("&modalidade=1&nossoNumero=1236"));
}

TEST_F(SicoobTeste, Respostas)
{
    struct Caso
    {
        const char *nome;
        int status;
        QByteArray corpo;
        bool lido;
        int rejeicoes;
        const char *codigo;
        const char *mensagem;
    };
    // The body decides whether a title was rejected, not the HTTP status alone: a 200 that carries
    // httpCode 401 is a rejection, while a 207 whose element says 200 is not. Codes may arrive as
    // text or as numbers and end up as text in either case. An answer with no known shape adds no
    // rejection and no title data, but its HTTP status is still kept.
    const Caso casos[] = {
        {"httpCode", 200,
         "{\"httpCode\":\"401\",\"httpMessage\":\"Unauthorized\",\"moreInformation\":\"Token expirado\"}",
         true, 1, "401", "Unauthorized. Token expirado"},
        {"por elemento", 400, "{\"resultado\":[{\"status\":{\"codigo\":400,\"mensagem\":\"CEP inválido\"}}]}",
         true, 1, "400", "CEP inválido"},
        {"elemento 200", 207,
         "{\"resultado\":[{\"status\":{\"codigo\":200,\"mensagem\":\"OK\"},\"boleto\":{}}]}", true, 0, "",
         ""},
        {"mensagens dentro", 400,
         "{\"resultado\":{\"mensagens\":[{\"codigo\":\"4001\",\"mensagem\":\"Contrato inexistente\"}]}}",
         true, 1, "4001", "Contrato inexistente"},
        {"mensagens fora", 400, "{\"mensagens\":[{\"codigo\":\"5002\",\"mensagem\":\"Título já existe\"}]}",
         true, 1, "5002", "Título já existe"},
        {"sem resultado", 200, "{\"outro\":1}", false, 0, "", ""},
        {"não JSON", 502, "Bad Gateway", false, 0, "", ""},
    };
    for (const Caso &c : casos) {
        banco.roteiro(kBoletos, {c.status, c.corpo, "application/json"});
        auto boleto = sicoob();
        titulo(*boleto, QStringLiteral("0000123"), QStringLiteral("NF-1"));
        // The result is ignored because the cases differ in it; the return entry is what this test
        // compares.
        boleto->Enviar();
        const TFscBoletoRetornoWS &r = boleto->GetListaRetornoWeb(0);
        EXPECT_EQ(r.HTTPResultCode, c.status) << c.nome;
        EXPECT_FALSE(r.JSONEnvio.isEmpty()) << c.nome;
        // Stops the test on a wrong count, because the checks below read entry 0 of the list.
        ASSERT_EQ(r.ListaRejeicao.Count(), c.rejeicoes) << c.nome;
        if (c.rejeicoes > 0) {
            EXPECT_EQ(r.ListaRejeicao.GetObject(0)->Codigo, QString::fromUtf8(c.codigo)) << c.nome;
            EXPECT_EQ(r.ListaRejeicao.GetObject(0)->Mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
        }
        if (!c.lido) {
            EXPECT_TRUE(r.DadosRet.IDBoleto.CodBarras.isEmpty()) << c.nome;
        }
    }
}

TEST_F(SicoobTeste, ConsultaLiquidadoComHistorico)
{
    banco.roteiro(
        kBoletos,
        {200,
         "{\"resultado\":{\"nossoNumero\":1236,\"situacaoBoleto\":\"Liquidado\",\"valor\":1234.56,"
         "\"tipoMulta\":2,\"valorMulta\":2,\"tipoJurosMora\":1,\"valorJurosMora\":0.5,"
         "\"dataJurosMora\":\"2025-03-21T00:00:00-03:00\",\"pagador\":{\"nome\":\"José\"},"
         "\"listaHistorico\":[{\"tipoHistorico\":1,\"dataHistorico\":\"2025-03-05\","
         "\"descricaoHistorico\":\"Entrada\"},{\"tipoHistorico\":6,\"dataHistorico\":\"2025-03-22\","
         "\"descricaoHistorico\":\"Liquidação R$ 1.234,56\"}]}}",
         "application/json"});
    auto boleto = sicoob();
    boleto->Configuracoes().WebService.Operacao = TOperacao::tpConsultaDetalhe;
    titulo(*boleto, QStringLiteral("0000123"), QStringLiteral("NF-1"));
    ASSERT_TRUE(boleto->Enviar());
    const TFscBoletoTituloRet &t = boleto->GetListaRetornoWeb(0).DadosRet.TituloRet;
    EXPECT_EQ(t.CodigoEstadoTituloCobranca, QStringLiteral("6"));
    // The settlement date is that of the history entry of type 6, not of the registration entry of
    // type 1 that comes before it.
    EXPECT_EQ(t.DataBaixa, Dia(22, 3, 2025));
    // Raw currency counts ten-thousandths, so 1234.56 is 12345600.
    EXPECT_EQ(t.ValorPago, platform::Currency::fromRaw(12345600));
    EXPECT_EQ(t.CodigoMulta, TFscCodigoMulta::cmPercentual);
    EXPECT_EQ(t.ValorMulta, platform::Currency(2));
    EXPECT_EQ(t.CodigoMoraJuros, TFscCodigoJuros::cjValorDia);
    EXPECT_EQ(t.DataMoraJuros, Dia(21, 3, 2025));
    EXPECT_EQ(t.Sacado.NomeSacado, QStringLiteral("José"));
    // Both notations have to be understood: in "1.234,56" the dot groups thousands, while in
    // "10.5" it is the decimal separator. A text with no amount gives zero.
    EXPECT_EQ(ValorDoHistoricoSicoob(QStringLiteral("Pago R$ 10.5")), platform::Currency::fromRaw(105000));
    EXPECT_EQ(ValorDoHistoricoSicoob(QStringLiteral("sem valor")), platform::Currency());
}

// An amount of the answer that money cannot hold (a number beyond the range, a text of infinity, NaN or an
// exponent too large) fails the query with its reason, never a wrapped value.
TEST_F(SicoobTeste, ValorForaDoIntervaloRecusaAResposta)
{
    for (const char *campo : {"valor", "valorMulta", "valorJurosMora"}) {
        // With four decimals, 1e15 needs a raw value of 1e19, more than the 9.2e18 or so that a
        // signed 64-bit integer holds. The quoted forms check that amounts sent as text meet the
        // same limit.
        for (const char *valor : {"1e15", "-1e15", "\"1e300\"", "\"inf\"", "\"nan\"", "\"-Infinity\""}) {
            SCOPED_TRACE(std::string(campo) + " = " + valor);
            QByteArray corpo = "{\"resultado\":{\"nossoNumero\":1236,\"situacaoBoleto\":\"Liquidado\","
                               "\"valor\":10,\"tipoMulta\":1,\"valorMulta\":1,\"tipoJurosMora\":1,"
                               "\"valorJurosMora\":1}}";
            // The search text includes the closing quote and the colon, so replacing "valor":10
            // cannot touch valorMulta or valorJurosMora. The original value is 10 for valor and 1
            // for the other two.
            corpo.replace(QByteArray("\"") + campo + "\":" + (QByteArray(campo) == "valor" ? "10" : "1"),
                          QByteArray("\"") + campo + "\":" + valor);
            banco.roteiro(kBoletos, {200, corpo, "application/json"});
            auto boleto = sicoob();
            boleto->Configuracoes().WebService.Operacao = TOperacao::tpConsultaDetalhe;
            titulo(*boleto, QStringLiteral("0000123"), QStringLiteral("NF-1"));
            // The refusal is thrown out of Enviar and names the field, instead of being listed as
            // a rejection by the bank.
            const QString erro = ErroDe([&] { boleto->Enviar(); });
            EXPECT_TRUE(erro.contains(QStringLiteral("valor fora do intervalo aceito (%1)").arg(campo)))
                << erro.toStdString();
        }
    }
}

TEST_F(SicoobTeste, SandboxSemPedidoDeToken)
{
    auto boleto = sicoob();
    boleto->Configuracoes().WebService.Ambiente = fiscal::TfscTipoAmbiente::taHomologacao;
    titulo(*boleto, QStringLiteral("0000123"), QStringLiteral("NF-1"));
    ASSERT_TRUE(boleto->Enviar());
    EXPECT_TRUE(pedidos(kToken).empty());
    ASSERT_EQ(pedidos(kBoletosSandbox).size(), 1u);
    // The fixed sandbox token goes out in the same Bearer form as one obtained from the bank.
    EXPECT_EQ(pedidos(kBoletosSandbox).at(0).header("Authorization"),
              "Bearer " + BoletoBancosStandIn::kSicoobTokenSandbox);
}

TEST_F(SicoobTeste, CampoNaoNumericoFalhaAntesDeEnviar)
{
    struct Caso
    {
        const char *campo;
        std::function<void(TFscBoleto &)> estraga;
    };
    const Caso casos[] = {
        {"12A45", [](TFscBoleto &b) { b.Cedente().CodigoCedente = QStringLiteral("12A45"); }},
        {"43B1", [](TFscBoleto &b) { b.Cedente().SetAgencia(QStringLiteral("43B1")); }},
        {"12345X", [](TFscBoleto &b) { b.Cedente().ContaDigito = QStringLiteral("X"); }},
    };
    for (const Caso &c : casos) {
        auto boleto = sicoob();
        titulo(*boleto, QStringLiteral("0000123"), QStringLiteral("NF-1"));
        titulo(*boleto, QStringLiteral("0000124"), QStringLiteral("NF-2"));
        // The field is spoiled after both titles exist, and the error must name the first of them,
        // NF-1.
        c.estraga(*boleto);
        const size_t antes = banco.requests().size();
        const QString erro = ErroDe([&] { boleto->Enviar(); });
        EXPECT_TRUE(erro.contains(QString::fromLatin1(c.campo))) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QStringLiteral("NF-1"))) << erro.toStdString();
        // An unchanged count means that not even the token request went out, so the fields are
        // checked before authentication.
        EXPECT_EQ(banco.requests().size(), antes) << c.campo;
    }
}

TEST_F(SicoobTeste, TokenRecusadoNoSegundoTituloGuardaOPrimeiro)
{
    // Without an expiry the token is not reused, which makes the second title ask for a new one.
    banco.comExpiracao = false; // a token per title
    banco.roteiro(kBoletos, {200,
                             "{\"resultado\":[{\"status\":{\"codigo\":200},\"boleto\":{\"pagador\":"
                             "{\"numeroCpfCnpj\":\"12345678909\"},\"linhaDigitavel\":\"LD\"}}]}",
                             "application/json"});
    auto boleto = sicoob();
    titulo(*boleto, QStringLiteral("0000123"), QStringLiteral("NF-1"));
    titulo(*boleto, QStringLiteral("0000124"), QStringLiteral("NF-2"));
    // After the first token the next token request is refused.
    boleto->OnDepoisAutenticar = [this](const QString &, TDateTime) {
        banco.roteiro(kToken, {400, "{\"error_description\":\"bloqueado\"}", "application/json"});
    };
    EXPECT_EQ(ErroDe([&] { boleto->Enviar(); }),
              QStringLiteral("Erro: Falha na Autenticação: HTTP_Code=400 Erro=bloqueado"));
    // The exception must not discard what was already done: the first title is registered at the
    // bank, and its typeable line has to stay available to the caller.
    EXPECT_EQ(boleto->GetListaRetornoWeb(0).DadosRet.IDBoleto.LinhaDig, QStringLiteral("LD"));
    EXPECT_EQ(pedidos(kBoletos).size(), 1u);
    const QString texto = log();
    EXPECT_TRUE(
        texto.contains(QStringLiteral("Falha Envio: Falha na Autenticação: HTTP_Code=400 Erro=bloqueado")));
    // The payer's document came in the bank's answer, so this checks that answers as well as
    // requests keep it out of the log at this level.
    EXPECT_FALSE(texto.contains(QStringLiteral("12345678909")));
}
