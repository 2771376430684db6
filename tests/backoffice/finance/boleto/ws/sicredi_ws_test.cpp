// Sicredi (748): the layout's nosso-número field, the version-2 interface (password-grant token, headers,
// body, answers) and the e-commerce interface (a transaction key per title), against the banks' stand-in.

#include <QBuffer>

#include <zlib.h>

#include "backoffice/finance/boleto/engine/layouts/banco_sicredi.h"
#include "ws_teste.h"

using namespace tavil::backoffice::boleto;
using namespace tavil::backoffice::boleto::teste;

namespace {

// Registering posts to this path and the detail query sends a GET to the same one, so a scripted
// answer or a recorded request under this key can belong to either operation.
const QByteArray kBoletosSandbox = "/sb/cobranca/boleto/v1/boletos";
const QByteArray kTokenSandbox = "/sb/auth/openapi/token";
// Common prefix of the e-commerce calls; the tests append "/autenticacao", "/emissao" or
// "/consulta" to it.
const QByteArray kEcomm = "/sicredi-cobranca-ws-ecomm-api/ecomm/v1/boleto";

// Compresses a whole answer in memory, so that a test can serve the same JSON packed and plain and
// expect the same result from both.
QByteArray Gzip(const QByteArray &dados)
{
    z_stream z{};
    // 15 is the largest deflate window, and adding 16 makes zlib write a gzip header and trailer
    // instead of its own zlib wrapper.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream, because the bound depends on its settings. With
    // that much room a single Z_FINISH call can write the whole output, so no loop is needed.
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data());
    z.avail_out = uInt(saida.size());
    deflate(&z, Z_FINISH);
    // The buffer was sized for the worst case; total_out is what was really written, and the
    // padding after it must not go out with the answer.
    saida.resize(int(z.total_out));
    deflateEnd(&z);
    return saida;
}

// A body that isn't a JSON object gives an empty object, whose values read as empty text or zero
// and whose contains() is false. Checks that a key is absent therefore mean something only beside
// checks of values that were sent.
QJsonObject Corpo(const ReceivedRequest &r)
{
    return QJsonDocument::fromJson(r.body).object();
}

} // namespace

// Adds nothing to the base, which supplies the configured component, the titles, the recorded
// requests, the scripted bank and the clock. GoogleTest builds a new fixture for every test, which
// is why token numbering can be expected to start at 1 in each.
class SicrediTeste : public BoletoWSTeste
{
};

TEST_F(SicrediTeste, CampoNossoNumeroEConfiguracao)
{
    auto boleto = sicredi();
    struct Caso
    {
        TDateTime documento;
        const char *nosso;
        const char *campo;
    };
    // The check digits agree with modulo 11 over agency 0100, posto 02, beneficiary 12345, the
    // year, the 2 and the five-digit number, with weights 2 to 9 from the right. Number 2 in year
    // 24 sums to 135: remainder 3, and 11 - 3 = 8. Numbers 1 and 6 sum to 133 and 143, with
    // remainders 1 and 0, and both give digit 0. An unset date counts as year 99: the sum is 238,
    // the remainder 7 and the digit 4.
    for (const Caso &c :
         {Caso{Dia(5, 3, 2024), "2", "24/200002-8"}, Caso{Dia(5, 3, 2024), "1", "24/200001-0"},
          Caso{Dia(5, 3, 2024), "6", "24/200006-0"}, Caso{TDateTime(), "2", "99/200002-4"}}) {
        TFscTitulo &t = boleto->CriarTituloNaLista();
        t.SetNossoNumero(QString::fromLatin1(c.nosso));
        t.DataDocumento = c.documento;
        EXPECT_EQ(boleto->Banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.campo)) << c.campo;
    }
    // The bank issues: a 3-character generation code takes the year's place; a blank number gives nothing.
    boleto->Cedente().ResponEmissao = TFscResponEmissao::tbBancoEmite;
    TFscTitulo &t = boleto->CriarTituloNaLista();
    t.SetNossoNumero(QStringLiteral("2"));
    // A document year that differs from the code's 24 proves where the prefix comes from: if the
    // date still counted, the field would begin with 19. The code "242" supplies both the 24 and
    // the 2 after the slash.
    t.DataDocumento = Dia(1, 1, 2019);
    t.CodigoGeracao = QStringLiteral("242");
    EXPECT_EQ(boleto->Banco().MontarCampoNossoNumero(t), QStringLiteral("24/200002-8"));
    t.SetNossoNumero(QStringLiteral("0"));
    EXPECT_EQ(boleto->Banco().MontarCampoNossoNumero(t), QString());

    TFscBanco &b = boleto->Banco();
    EXPECT_EQ(b.Numero(), 748);
    EXPECT_EQ(b.Nome(), QStringLiteral("Sicredi"));
    EXPECT_EQ(b.TamanhoAgencia(), 4);
    EXPECT_EQ(b.TamanhoConta(), 5);
    EXPECT_EQ(b.CodigosMoraAceitos(), QStringLiteral("AB0123"));
    EXPECT_EQ(b.CodigosGeracaoAceitos(), QStringLiteral("023456789"));
    EXPECT_EQ(b.LocalPagamento(),
              QStringLiteral("Pagável preferencialmente nas cooperativas de crédito do Sicredi"));
}

// Looks at the class chosen for a bank and version without sending anything. The version matters
// for Sicredi alone among the kinds tried here: Bancoob keeps its class under "V2", and no bank at
// all gives the base class.
TEST_F(SicrediTeste, VersaoEscolheAInterface)
{
    struct Caso
    {
        TFscTipoCobranca tipo;
        const char *versao;
        const char *classe;
    };
    // "v2" and "2" both select version 2, so neither the letter nor its case counts. The other
    // Sicredi rows, including an empty version and the unknown "V3", fall back to the e-commerce
    // interface instead of failing.
    for (const Caso &c : {Caso{TFscTipoCobranca::cobSicred, "v2", "TBoletoW_Sicredi_APIV2"},
                          Caso{TFscTipoCobranca::cobSicred, "2", "TBoletoW_Sicredi_APIV2"},
                          Caso{TFscTipoCobranca::cobSicred, "1.2", "TBoletoW_Sicredi_APIECOMM"},
                          Caso{TFscTipoCobranca::cobSicred, "", "TBoletoW_Sicredi_APIECOMM"},
                          Caso{TFscTipoCobranca::cobSicred, "V3", "TBoletoW_Sicredi_APIECOMM"},
                          Caso{TFscTipoCobranca::cobBancoob, "V2", "TBoletoW_Bancoob"},
                          Caso{TFscTipoCobranca::cobNenhum, "V2", "TBoletoWSClass"}}) {
        auto boleto = componente(c.tipo);
        boleto->Configuracoes().WebService.VersaoDF = QString::fromLatin1(c.versao);
        TBoletoWS ws(*boleto, enderecos());
        // The class has to be chosen first; BoletoWSClass() is then asked which one is in place.
        ws.DefinirBanco(c.tipo);
        EXPECT_EQ(ws.BoletoWSClass().NomeClasse(), QString::fromLatin1(c.classe)) << c.versao;
    }
}

// Follows one registration from end to end: the token request, the title request that carries the
// token, and the answer copied into the title's return data.
TEST_F(SicrediTeste, V2RegistraComTokenCabecalhosEPix)
{
    auto boleto = sicredi();
    // This flag is what the body later shows as "HIBRIDO", and it is the case in which the
    // answer's Pix data has to reach the title.
    boleto->Cedente().CedenteWS().IndicadorPix = true;
    titulo(*boleto, QStringLiteral("2"), QStringLiteral("NF-100"));
    ASSERT_TRUE(boleto->Enviar());

    const auto tokens = pedidos(kTokenSandbox);
    // ASSERT rather than EXPECT, since the next line indexes the list: a wrong count must end the
    // test there instead of reading past the end.
    ASSERT_EQ(tokens.size(), 1u);
    const ReceivedRequest &tk = tokens[0];
    EXPECT_EQ(tk.method, "POST");
    // The password goes out percent-encoded, so a%26b%3Dc%2Bd stands for a&b=c+d. Left raw in a
    // form body, the & would end the field and the + would be read as a space.
    EXPECT_EQ(tk.body, "username=cooperado748&password=a%26b%3Dc%2Bd&scope=cobranca&grant_type=password");
    EXPECT_EQ(tk.header("context"), "COBRANCA");
    EXPECT_EQ(tk.header("x-api-key"), BoletoBancosStandIn::kSicrediApiKey);
    // The token request identifies itself by the form fields and x-api-key; a bearer header makes
    // sense only once a token exists, as on the title request below.
    EXPECT_TRUE(tk.header("Authorization").isEmpty());
    EXPECT_EQ(tk.header("Content-Type"), "application/x-www-form-urlencoded");

    const auto titulos = pedidos(kBoletosSandbox);
    ASSERT_EQ(titulos.size(), 1u);
    const ReceivedRequest &r = titulos[0];
    EXPECT_EQ(r.header("Accept"), "application/json");
    EXPECT_EQ(r.header("Authorization"), "Bearer tok-sicredi-1");
    EXPECT_EQ(r.header("x-api-key"), BoletoBancosStandIn::kSicrediApiKey);
    EXPECT_EQ(r.header("posto"), "02");
    EXPECT_EQ(r.header("cooperativa"), "0100");
    EXPECT_EQ(r.header("Content-Type"), "application/json; charset=utf-8");
    // The title request must also present a client certificate in the TLS handshake, besides the
    // token and the key.
    EXPECT_FALSE(r.clientCertificateSubject.isEmpty());

    const QJsonObject corpo = Corpo(r);
    EXPECT_EQ(corpo.value("tipoCobranca").toString(), QStringLiteral("HIBRIDO"));
    EXPECT_EQ(corpo.value("codigoBeneficiario").toString(), QStringLiteral("12345"));
    EXPECT_EQ(corpo.value("especieDocumento").toString(), QStringLiteral("DUPLICATA_MERCANTIL_INDICACAO"));
    // The same number as the printed field 24/200002-8, without the slash and the dash. The
    // answers and the query use this form too.
    EXPECT_EQ(corpo.value("nossoNumero").toString(), QStringLiteral("242000028"));
    EXPECT_EQ(corpo.value("dataVencimento").toString(), QStringLiteral("2025-03-20"));
    EXPECT_DOUBLE_EQ(corpo.value("valor").toDouble(), 99.9);
    const QJsonObject pagador = corpo.value("pagador").toObject();
    EXPECT_EQ(pagador.value("tipoPessoa").toString(), QStringLiteral("PESSOA_FISICA"));
    EXPECT_EQ(pagador.value("documento").toString(), QStringLiteral("12345678909"));
    EXPECT_EQ(pagador.value("endereco").toString(), QStringLiteral("Rua das Flores 100"));
    EXPECT_EQ(pagador.value("cep").toString(), QStringLiteral("90010000"));
    // Optional data is left out of the body altogether rather than sent empty. The e-commerce
    // interface differs here and sends filler values.
    EXPECT_FALSE(pagador.contains("telefone"));
    EXPECT_FALSE(corpo.contains("tipoDesconto"));
    EXPECT_FALSE(corpo.contains("mensagens"));

    TFscTitulo &t = *boleto->ListadeBoletos().GetObject(0);
    const TFscBoletoRetornoWS &ret = t.RetornoWeb();
    EXPECT_EQ(ret.HTTPResultCode, 201);
    EXPECT_EQ(ret.ListaRejeicao.Count(), 0);
    EXPECT_EQ(ret.DadosRet.IDBoleto.CodBarras,
              QStringLiteral("74891886400000099901125100614205120315335103"));
    EXPECT_EQ(ret.DadosRet.IDBoleto.LinhaDig,
              QStringLiteral("74891125110061420512803153351030188640000009990"));
    EXPECT_EQ(ret.DadosRet.IDBoleto.NossoNum, QStringLiteral("242000028"));
    EXPECT_EQ(ret.DadosRet.TituloRet.txId, QStringLiteral("TXSICREDI242000028"));
    EXPECT_TRUE(ret.DadosRet.TituloRet.emv.startsWith(QStringLiteral("000201")));
    // The Pix text is kept in two places, the return data and the title's own QR code, and both
    // must hold the same string.
    EXPECT_EQ(t.QrCode().emv, ret.DadosRet.TituloRet.emv);
    EXPECT_FALSE(ret.JSONEnvio.isEmpty());
}

TEST_F(SicrediTeste, V2CorpoComDescontosJurosMensagensEAvalista)
{
    // Fills the optional parts of the body, with one limit or conversion per field, so that each
    // expectation below shows one rule.
    auto boleto = sicredi();
    TFscTitulo &t = titulo(*boleto, QStringLiteral("3"), QStringLiteral("NF-7"));
    t.EspecieDoc = QStringLiteral("NP");
    t.TipoDesconto = TFscTipoDesconto::tdPercentualAteDataInformada;
    t.DataDesconto = Dia(1, 1, 2000); // exactly 2000-01-01: not sent
    t.ValorDesconto = platform::Currency(5);
    t.DataDesconto2 = Dia(10, 3, 2025);
    // fromRaw takes ten-thousandths, so 25000 is 2.5, the number expected in the body.
    t.ValorDesconto2 = platform::Currency::fromRaw(25000);
    t.ValorMoraJuros = 0.33;
    t.SetCodigoMora(QStringLiteral("B"));
    t.PercentualMulta = 2;
    // Six lines go in and four come out. The first shows that blanks at the ends are trimmed, the
    // second that a line is cut at 80 characters, dropping "corte".
    t.Mensagem = QStringList{QStringLiteral(" um "), QString(80, u'x') + QStringLiteral("corte"),
                             QStringLiteral("3"),    QStringLiteral("4"),
                             QStringLiteral("5"),    QStringLiteral("6")};
    // These lines follow other rules than the messages: up to five are sent, and " a" keeps its
    // leading blank.
    t.Informativo =
        QStringList{QStringLiteral(" a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                    QStringLiteral("e"),  QStringLiteral("f"), QStringLiteral("g")};
    // The mask is removed before sending, which leaves 14 digits, and the guarantor goes out as a
    // legal person. The payer's 11 digits gave PESSOA_FISICA in the registration test.
    t.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    t.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista SA");
    t.Sacado.SacadoAvalista.Cidade = QStringLiteral("Canoas");
    ASSERT_TRUE(boleto->Enviar());
    const QJsonObject c = Corpo(pedidos(kBoletosSandbox).at(0));
    const QStringList chaves = c.keys();
    EXPECT_EQ(c.value("especieDocumento").toString(), QStringLiteral("NOTA_PROMISSORIA"));
    // The kind of discount still goes out although the first discount is dropped for its date; the
    // second has a real date and keeps its own number in the key names.
    EXPECT_EQ(c.value("tipoDesconto").toString(), QStringLiteral("PERCENTUAL"));
    EXPECT_FALSE(c.contains("valorDesconto1"));
    EXPECT_DOUBLE_EQ(c.value("valorDesconto2").toDouble(), 2.5);
    EXPECT_EQ(c.value("dataDesconto2").toString(), QStringLiteral("2025-03-10"));
    EXPECT_EQ(c.value("tipoJuros").toString(), QStringLiteral("PERCENTUAL"));
    EXPECT_DOUBLE_EQ(c.value("juros").toDouble(), 0.33);
    EXPECT_DOUBLE_EQ(c.value("multa").toDouble(), 2);
    const QJsonArray mensagens = c.value("mensagens").toArray();
    ASSERT_EQ(mensagens.size(), 4);
    EXPECT_EQ(mensagens.at(0).toString(), QStringLiteral("um"));
    EXPECT_EQ(mensagens.at(1).toString(), QString(80, u'x'));
    const QJsonArray informativos = c.value("informativos").toArray();
    ASSERT_EQ(informativos.size(), 5);
    EXPECT_EQ(informativos.at(0).toString(), QStringLiteral(" a"));
    const QJsonObject avalista = c.value("beneficiarioFinal").toObject();
    EXPECT_EQ(avalista.value("tipoPessoa").toString(), QStringLiteral("PESSOA_JURIDICA"));
    EXPECT_EQ(avalista.value("documento").toString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(avalista.value("cidade").toString(), QStringLiteral("Canoas"));
    EXPECT_FALSE(avalista.contains("logradouro"));
    // The key order of the body is the interface's.
    const QByteArray bruto = pedidos(kBoletosSandbox).at(0).body;
    // The order has to be checked on the raw bytes, because QJsonObject keeps its keys sorted and
    // forgets the order in which they arrived.
    EXPECT_LT(bruto.indexOf("\"tipoCobranca\""), bruto.indexOf("\"codigoBeneficiario\""));
    EXPECT_LT(bruto.indexOf("\"valor\""), bruto.indexOf("\"tipoDesconto\""));
    EXPECT_LT(bruto.indexOf("\"pagador\""), bruto.indexOf("\"beneficiarioFinal\""));

    // An early-payment discount sends neither the kind nor the numbered discounts.
    auto outro = sicredi();
    TFscTitulo &u = titulo(*outro, QStringLiteral("4"), QStringLiteral("NF-8"));
    u.DataDesconto = Dia(10, 3, 2025);
    u.ValorDesconto = platform::Currency(1);
    // 1500 ten-thousandths are 0.15, sent under the early-payment key. The ordinary discount is
    // filled in as well, to show that the early-payment one takes precedence over it.
    u.ValorDescontoAntDia = platform::Currency::fromRaw(1500);
    ASSERT_TRUE(outro->Enviar());
    // Both components send to the same test bank and requests are recorded in order, so the newest
    // one is at the back.
    const QJsonObject d = Corpo(pedidos(kBoletosSandbox).back());
    EXPECT_FALSE(d.contains("tipoDesconto"));
    EXPECT_FALSE(d.contains("valorDesconto1"));
    EXPECT_DOUBLE_EQ(d.value("descontoAtencipado").toDouble(), 0.15);
}

// tokensSicredi() counts over the whole test, so the expected totals build up: 1 for the first
// component, 2 more for the second and 2 more for the third.
TEST_F(SicrediTeste, V2TokenReusadoRenovadoNoUltimoMinutoEPorTituloSemValidade)
{
    auto boleto = sicredi();
    for (int i = 1; i <= 3; ++i)
        titulo(*boleto, QString::number(i), QStringLiteral("NF-%1").arg(i));
    ASSERT_TRUE(boleto->Enviar());
    EXPECT_EQ(banco.tokensSicredi(), 1);
    for (const ReceivedRequest &r : pedidos(kBoletosSandbox))
        EXPECT_EQ(r.header("Authorization"), "Bearer tok-sicredi-1");

    // With 30 s of the token left, a new one is asked before the title.
    banco.expiraEm = 300;
    auto segundo = sicredi();
    titulo(*segundo, QStringLiteral("4"), QStringLiteral("NF-4"));
    titulo(*segundo, QStringLiteral("5"), QStringLiteral("NF-5"));
    // Each token answer comes 270 s before the next look at the clock.
    auto relogio = agora;
    // The lambda holds its own copy of the handle but moves the clock behind it, the one the
    // fixture shares. Times count in days, hence the division by 86400 seconds.
    segundo->OnDepoisAutenticar = [relogio](const QString &, TDateTime) {
        *relogio = *relogio + 270.0 / 86400.0;
    };
    ASSERT_TRUE(segundo->Enviar());
    EXPECT_EQ(banco.tokensSicredi(), 3);

    // Without "expires_in" every title asks its own token.
    banco.comExpiracao = false;
    auto terceiro = sicredi();
    titulo(*terceiro, QStringLiteral("6"), QStringLiteral("NF-6"));
    titulo(*terceiro, QStringLiteral("7"), QStringLiteral("NF-7"));
    ASSERT_TRUE(terceiro->Enviar());
    // Without a lifetime nothing can show that a token is still good, so it is not kept: two
    // titles bring the total from 3 to 5.
    EXPECT_EQ(banco.tokensSicredi(), 5);
}

// A failed login raises an error out of Enviar() instead of filling a rejection list, since no
// title has been reached yet.
TEST_F(SicrediTeste, V2TokenRecusado)
{
    struct Caso
    {
        QByteArray corpo;
        const char *esperado;
    };
    // The rows show where the error text comes from: error_description first, then error_title,
    // and the body as it stands when it isn't JSON. The short "error" code is not used in the
    // first two, although it is present.
    for (const Caso &c :
         {Caso{"{\"error\":\"invalid_grant\",\"error_description\":\"x\"}",
               "Erro: Falha na Autenticação: HTTP_Code=400 Erro=x"},
          Caso{"{\"error\":\"invalid_grant\",\"error_title\":\"sem descrição\"}",
               "Erro: Falha na Autenticação: HTTP_Code=400 Erro=sem descrição"},
          Caso{"Bad Request", "Erro: Falha na Autenticação: HTTP_Code=400 Erro=Bad Request"}}) {
        banco.roteiro(kTokenSandbox, {400, c.corpo, "application/json"});
        auto boleto = sicredi();
        titulo(*boleto, QStringLiteral("2"), QStringLiteral("NF-1"));
        EXPECT_EQ(ErroDe([&] { boleto->Enviar(); }), QString::fromUtf8(c.esperado));
    }
    // 206 is no token answer, 205 is.
    banco.roteiro(kTokenSandbox, {206, "{\"access_token\":\"t\",\"expires_in\":300}", "application/json"});
    auto parcial = sicredi();
    titulo(*parcial, QStringLiteral("2"), QStringLiteral("NF-1"));
    EXPECT_EQ(ErroDe([&] { parcial->Enviar(); }),
              QStringLiteral("Erro: Falha na Autenticação: HTTP_Code=206 Erro="));
    EXPECT_TRUE(pedidos(kBoletosSandbox).empty());
    EXPECT_TRUE(log().contains(QStringLiteral("Falha Envio: Falha na Autenticação: HTTP_Code=400 Erro=x")));
    banco.roteiro(kTokenSandbox,
                  {205, "{\"access_token\":\"tok-sicredi-99\",\"expires_in\":300}", "application/json"});
    auto aceito = sicredi();
    titulo(*aceito, QStringLiteral("2"), QStringLiteral("NF-1"));
    EXPECT_TRUE(aceito->Enviar());
    // Index 0 is right although this is the fifth component of the test: the four before it failed
    // at the token and sent no title.
    EXPECT_EQ(pedidos(kBoletosSandbox).at(0).header("Authorization"), "Bearer tok-sicredi-99");
}

TEST_F(SicrediTeste, V2RespostasComoTabela)
{
    struct Caso
    {
        const char *nome;
        int status;
        QByteArray corpo;
        // What Enviar() returns. It is separate from the rejections: the 208 row and the one that
        // isn't JSON fail without a single entry in the list.
        bool sucesso;
        int rejeicoes;
        // Code and message describe the first rejection; the count alone covers any further ones,
        // as in the "erros" row.
        const char *codigo;
        const char *mensagem;
        // Whether the answer's data was stored. It is looked at only when no rejection is
        // expected, so its value in the rows with rejections has no effect.
        bool lido;
    };
    const QByteArray ok =
        "{\"linhaDigitavel\":\"LD1\",\"codigoBarras\":\"CB1\",\"nossoNumero\":\"242000028\",\"txid\":\"T1\"}";
    // 201 and 207 succeed, while 208 stores the same data but does not count as success. An empty
    // error body gets a text made from its status. A single "error" object gives one rejection and
    // an "erros" list gives one per element.
    const Caso casos[] = {
        {"201", 201, ok, true, 0, "", "", true},
        {"207", 207, ok, true, 0, "", "", true},
        {"208", 208, ok, false, 0, "", "", true},
        {"gzip", 201, Gzip(ok), true, 0, "", "", true},
        {"404 sem corpo", 404, "", false, 1, "404",
         "NÃO ENCONTRADO. O servidor não conseguiu encontrar o recurso solicitado.", true},
        {"503 sem corpo", 503, "", false, 1, "503",
         "SERVIÇO INDISPONÍVEL. O servidor está impossibilitado de lidar com a requisição no momento. Tente "
         "mais tarde.",
         true},
        {"error", 404, "{\"error\":\"Not Found\",\"message\":\"Boleto inexistente\",\"status\":\"404\"}",
         false, 1, "404", "Boleto inexistente", true},
        {"erros", 400,
         "{\"erros\":[{\"status\":\"400\",\"message\":\"valor "
         "inválido\"},{\"status\":\"422\",\"message\":\"cep\"}]}",
         false, 2, "400", "valor inválido", true},
        {"não JSON", 500, "<html>erro</html>", false, 0, "", "", false},
    };
    for (const Caso &c : casos) {
        banco.roteiro(kBoletosSandbox, {c.status, c.corpo, "application/json"});
        auto boleto = sicredi();
        titulo(*boleto, QStringLiteral("2"), QStringLiteral("NF-1"));
        EXPECT_EQ(boleto->Enviar(), c.sucesso) << c.nome;
        const TFscBoletoRetornoWS &r = boleto->GetListaRetornoWeb(0);
        EXPECT_EQ(r.HTTPResultCode, c.status) << c.nome;
        // The sent body is kept whatever the answer was, so a refused title can still be compared
        // with what went out.
        EXPECT_FALSE(r.JSONEnvio.isEmpty()) << c.nome;
        // Must stop the test on a wrong count, because the checks below read entry 0. The row's
        // name is printed since all rows share these lines.
        ASSERT_EQ(r.ListaRejeicao.Count(), c.rejeicoes) << c.nome;
        if (c.rejeicoes > 0) {
            EXPECT_EQ(r.ListaRejeicao.GetObject(0)->Codigo, QString::fromUtf8(c.codigo)) << c.nome;
            EXPECT_EQ(r.ListaRejeicao.GetObject(0)->Mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
            EXPECT_TRUE(r.DadosRet.IDBoleto.CodBarras.isEmpty()) << c.nome;
        } else if (c.lido) {
            EXPECT_EQ(r.DadosRet.IDBoleto.CodBarras, QStringLiteral("CB1")) << c.nome;
            EXPECT_EQ(r.DadosRet.TituloRet.NossoNumero, QStringLiteral("242000028")) << c.nome;
        } else {
            // A body that can't be parsed leaves no trace in the return data except the status, so
            // the status and the result of Enviar() are what a caller has to go by.
            EXPECT_TRUE(r.JSON.isEmpty()) << c.nome;
            EXPECT_TRUE(r.DadosRet.IDBoleto.CodBarras.isEmpty()) << c.nome;
        }
        // Wrapped in QByteArray to compare the characters; == between two char pointers would
        // compare addresses.
        if (QByteArray(c.nome) == "503 sem corpo") {
            EXPECT_EQ(r.ListaRejeicao.GetObject(0)->Versao, QStringLiteral("ERRO INTERNO SICREDI"));
            EXPECT_EQ(r.ListaRejeicao.GetObject(0)->Ocorrencia,
                      QStringLiteral("ERRO INTERNO nos servidores do Sicredi."));
        }
    }
}

TEST_F(SicrediTeste, V2SegundoTituloRecusadoNaoParaOsOutros)
{
    const QByteArray ok = "{\"linhaDigitavel\":\"LD\",\"codigoBarras\":\"CB\",\"nossoNumero\":\"1\"}";
    // Answers scripted for the same path are served one per request in the order given, so the
    // refusal lands on the second title.
    banco.roteiro(kBoletosSandbox, {201, ok, "application/json"});
    banco.roteiro(kBoletosSandbox,
                  {422, "{\"error\":\"Unprocessable\",\"message\":\"CEP inválido\",\"status\":\"422\"}",
                   "application/json"});
    banco.roteiro(kBoletosSandbox, {201, ok, "application/json"});
    auto boleto = sicredi();
    for (int i = 1; i <= 3; ++i)
        titulo(*boleto, QString::number(i), QStringLiteral("NF-%1").arg(i));
    // The send reports success although title 2 was refused. A caller has to look at each title's
    // rejection list, found under the same index as the title.
    EXPECT_TRUE(boleto->Enviar());
    EXPECT_EQ(pedidos(kBoletosSandbox).size(), 3u);
    EXPECT_EQ(boleto->GetListaRetornoWeb(0).ListaRejeicao.Count(), 0);
    ASSERT_EQ(boleto->GetListaRetornoWeb(1).ListaRejeicao.Count(), 1);
    EXPECT_EQ(boleto->GetListaRetornoWeb(1).ListaRejeicao.GetObject(0)->Mensagem,
              QStringLiteral("CEP inválido"));
    EXPECT_EQ(boleto->GetListaRetornoWeb(2).DadosRet.IDBoleto.CodBarras, QStringLiteral("CB"));
}

TEST_F(SicrediTeste, V2ConsultaLiquidado)
{
    banco.roteiro(kBoletosSandbox,
                  {200,
                   "{\"codigoBarras\":\"CB9\",\"linhaDigitavel\":\"LD9\",\"nossoNumero\":\"242000028\","
                   "\"situacao\":\"Liquidado\",\"valorNominal\":99.9,\"dataVencimento\":\"2025-03-20\","
                   "\"pagador\":{\"nome\":\"José\",\"documento\":\"12345678909\"},"
                   "\"dadosLiquidacao\":{\"valor\":101.25,\"juros\":1.35,\"data\":\"2025-03-21T10:20:30\"}}",
                   "application/json"});
    auto boleto = sicredi();
    // The operation turns the same Enviar() into a query: a GET with the title's keys in the query
    // string and no body.
    boleto->Configuracoes().WebService.Operacao = TOperacao::tpConsultaDetalhe;
    titulo(*boleto, QStringLiteral("2"), QStringLiteral("NF-1"));
    ASSERT_TRUE(boleto->Enviar());
    const ReceivedRequest r = pedidos(kBoletosSandbox).at(0);
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.query, "codigoBeneficiario=12345&nossoNumero=242000028");
    EXPECT_TRUE(r.body.isEmpty());
    const TFscBoletoTituloRet &t = boleto->GetListaRetornoWeb(0).DadosRet.TituloRet;
    // The status is stored in upper case although the bank wrote "Liquidado", and it is also
    // translated into a numeric code kept as text.
    EXPECT_EQ(t.EstadoTituloCobranca, QStringLiteral("LIQUIDADO"));
    EXPECT_EQ(t.CodigoEstadoTituloCobranca, QStringLiteral("6"));
    // 1012500 ten-thousandths are 101.25, the settled amount: the face value 99.90 plus 1.35
    // interest. It must not be confused with valorNominal.
    EXPECT_EQ(t.ValorPago, platform::Currency::fromRaw(1012500));
    // One timestamp from the bank is split into two fields, the date here and the time as text
    // below.
    EXPECT_EQ(t.DataBaixa, Dia(21, 3, 2025));
    EXPECT_EQ(t.HoraBaixa, QStringLiteral("10:20:30"));
    EXPECT_EQ(t.Sacado.NomeSacado, QStringLiteral("José"));
    EXPECT_EQ(boleto->GetListaRetornoWeb(0).DadosRet.IDBoleto.CodBarras, QStringLiteral("CB9"));

    // A query without the beneficiary code fails before anything is sent for it.
    auto sem = sicredi();
    sem->Configuracoes().WebService.Operacao = TOperacao::tpConsultaDetalhe;
    sem->Cedente().CodigoCedente.clear();
    titulo(*sem, QStringLiteral("2"), QStringLiteral("NF-1"));
    EXPECT_TRUE(
        ErroDe([&] { sem->Enviar(); }).contains(QStringLiteral("Obrigatório informar o codigoCedente.")));
}

// Unlike version 2, where one token serves several titles, this interface asks a fresh key before
// every title, so two titles make two authentications and use keys 1 and 2.
TEST_F(SicrediTeste, EcommUmaChavePorTitulo)
{
    auto boleto = sicredi(QStringLiteral("1.2"));
    TFscTitulo &a = titulo(*boleto, QStringLiteral("2"), QStringLiteral("NF-1"));
    a.Instrucao1 = QString(100, u'a');
    a.Instrucao2 = QStringLiteral("ção") + QString(97, u'b');
    a.Instrucao3 = QString(100, u'c');
    a.TipoDesconto = TFscTipoDesconto::tdPercentualAteDataInformada;
    // A value is given here but no discount date. The kind still goes out, as "B", while
    // valorDesconto1 stays out of the body.
    a.ValorDesconto = platform::Currency(3);
    titulo(*boleto, QStringLiteral("3"), QStringLiteral("NF-2"));
    ASSERT_TRUE(boleto->Enviar());

    EXPECT_EQ(pedidos(kEcomm + "/autenticacao").size(), 2u);
    const auto emissoes = pedidos(kEcomm + "/emissao");
    ASSERT_EQ(emissoes.size(), 2u);
    EXPECT_EQ(emissoes[0].header("token"), "chave-ecomm-1");
    EXPECT_EQ(emissoes[1].header("token"), "chave-ecomm-2");
    EXPECT_EQ(emissoes[0].header("Accept"), "application/json");
    EXPECT_EQ(emissoes[0].header("Content-Type"), "application/json");
    const QJsonObject c = Corpo(emissoes[0]);
    const QString mensagem = c.value("mensagem").toString();
    // Three instructions of 100 characters come out as 165, so the text is cut. The prefix shows
    // that they are joined by a space and that only plain letters are raised: "ção" becomes "çãO".
    EXPECT_EQ(mensagem.size(), 165);
    EXPECT_TRUE(mensagem.startsWith(QString(100, u'A') + QStringLiteral(" çãOBBB")));
    EXPECT_EQ(c.value("tipoDesconto").toString(), QStringLiteral("B"));
    EXPECT_FALSE(c.contains("valorDesconto1"));
    // Missing contact data is sent as "0" and as empty text here, where version 2 omits the phone.
    EXPECT_EQ(c.value("telefone").toString(), QStringLiteral("0"));
    EXPECT_EQ(c.value("email").toString(), QString());
    EXPECT_EQ(c.value("tipoPessoa").toInt(), 1);
    // Carries the title's number 2 padded to five digits, not the document number NF-1 given to
    // the title.
    EXPECT_EQ(c.value("seuNumero").toString(), QStringLiteral("00002"));
    EXPECT_EQ(c.value("nossoNumero").toString(), QStringLiteral("242000028"));
    // Dates in this body are day/month/year, while version 2 sends them year first.
    EXPECT_EQ(c.value("dataVencimento").toString(), QStringLiteral("20/03/2025"));
    EXPECT_EQ(boleto->GetListaRetornoWeb(0).DadosRet.IDBoleto.CodBarras,
              QStringLiteral("74891886400000099901125100614205120315335103"));

    // The refused access code ends the send before any title.
    auto recusado = sicredi(QStringLiteral(""));
    recusado->Cedente().CedenteWS().ClientID = QStringLiteral("errado");
    titulo(*recusado, QStringLiteral("2"), QStringLiteral("NF-1"));
    // The class name runs straight into the message and the parts are divided by bare carriage
    // returns. The comparison is exact, so a change to the separators shows up here.
    EXPECT_EQ(
        ErroDe([&] { recusado->Enviar(); }),
        QStringLiteral("Erro: TBoletoW_Sicredi_APIECOMMErro ao gerar token de Autenticação: Código: -E0010\r"
                       "Token inválido\rParametro: token"));
    EXPECT_EQ(pedidos(kEcomm + "/emissao").size(), 2u);
}

TEST_F(SicrediTeste, EcommConsultaERecusa)
{
    // Any version other than 2 is enough to reach this interface; "V3" exercises the fallback in a
    // real query.
    auto boleto = sicredi(QStringLiteral("V3"));
    boleto->Configuracoes().WebService.Operacao = TOperacao::tpConsultaDetalhe;
    banco.roteiro(
        kEcomm + "/consulta",
        {200,
         "[{\"nossoNumero\":\"242000028\",\"situacao\":\"LIQUIDADO\",\"valor\":99.9,"
         "\"valorLiquidado\":99.9,\"dataVencimento\":\"2025-03-20\",\"dataliquidacao\":\"2025/03/22\"}]",
         "application/json"});
    titulo(*boleto, QStringLiteral("2"), QStringLiteral("NF-1"));
    ASSERT_TRUE(boleto->Enviar());
    const ReceivedRequest r = pedidos(kEcomm + "/consulta").at(0);
    // The query names the agency and the posto as well, which version 2 sends as headers instead.
    EXPECT_EQ(r.query, "agencia=0100&posto=02&cedente=12345&nossoNumero=242000028");
    const TFscBoletoTituloRet &t = boleto->GetListaRetornoWeb(0).DadosRet.TituloRet;
    EXPECT_EQ(t.EstadoTituloCobranca, QStringLiteral("LIQUIDADO"));
    EXPECT_EQ(t.ValorPago, platform::Currency::fromRaw(999000));
    // The settlement date arrives with slashes although the due date has dashes, so both forms
    // must be read. It is stored as the credit date, whereas version 2 fills the write-off date.
    EXPECT_EQ(t.DataCredito, Dia(22, 3, 2025));

    auto registro = sicredi(QStringLiteral("1.2"));
    banco.roteiro(kEcomm + "/emissao",
                  {400,
                   "{\"codigo\":\"E0031\",\"mensagem\":\"Data inválida\",\"parametro\":\"dataVencimento\"}",
                   "application/json"});
    titulo(*registro, QStringLiteral("2"), QStringLiteral("NF-1"));
    // With a single title its refusal makes the whole send fail, without raising an error as a
    // refused key does.
    EXPECT_FALSE(registro->Enviar());
    const TFscBoletoRetornoWS &ret = registro->GetListaRetornoWeb(0);
    ASSERT_EQ(ret.ListaRejeicao.Count(), 1);
    EXPECT_EQ(ret.ListaRejeicao.GetObject(0)->Codigo, QStringLiteral("E0031"));
    // The name of the offending parameter is stored in Versao, the field that version 2 uses for a
    // general text on a 503.
    EXPECT_EQ(ret.ListaRejeicao.GetObject(0)->Versao, QStringLiteral("dataVencimento"));
    EXPECT_EQ(ret.ListaRejeicao.GetObject(0)->Mensagem, QStringLiteral("Data inválida"));
}
