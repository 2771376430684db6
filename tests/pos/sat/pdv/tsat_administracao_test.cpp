// The administration of the device through TSat against the stand-in SAT library: each operation's
// expected code and messages, the activation's CNPJ and certificate request, the association's 28 digits,
// the end-to-end test without the signature, the network document (fixed address, the second send of one
// model, the one-call activation code) and the logs.
#include <QDir>

#include "platform/core/program_folder.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/sat/sat.h"
#include "tsat_fixture.h"

using namespace tavil;
using namespace tavil::pos::sat;
using namespace tavil::pos::sat::testes;

namespace {
using TSatAdministracaoTest = TSatFixture;

// Builds a device answer: resposta("08000", "Feito") gives {sessao}|08000|Feito||| with the
// session marker left as it is. The two-argument arg() fills both places in one pass, so a percent
// sign in the message is not expanded again.
QString resposta(const char *codigo, const char *mensagem)
{
    return QStringLiteral("{sessao}|%1|%2|||").arg(QString::fromUtf8(codigo), QString::fromUtf8(mensagem));
}
} // namespace

// Runs each operation three times: message not asked for, message asked for, and an unexpected
// code. A new operation needs only a new row in the table.
TEST_F(TSatAdministracaoTest, CadaOperacaoComSeuCodigoEsperado)
{
    struct Caso
    {
        const char *funcao, *codigo;
        bool sucessoPedido; // the success message only when asked (false: always shown)
        // The second argument is the request for the success message; the rows that always show it
        // ignore the argument.
        std::function<bool(TSat &, bool)> chama;
    };
    const Caso casos[] = {
        {"ConsultarSAT", "08000", true, [](TSat &s, bool m) { return s.ConsultarSAT(m); }},
        {"AtivarSAT", "04000", true,
         [](TSat &s, bool m) { return s.AtivarSAT(m, QStringLiteral("87654321"), 1); }},
        {"ComunicarCertificadoICPBRASIL", "05000", true,
         [](TSat &s, bool m) { return s.ComunicarCertificadoICPBRASIL(m, QStringLiteral("CERT")); }},
        {"ConfigurarInterfaceDeRede", "12000", true,
         [](TSat &s, bool m) {
             return s.ConfigurarInterfaceDeRede(m, QStringLiteral("ETHE"), {}, {}, {}, QStringLiteral("DHCP"),
                                                {}, {}, {}, {}, {}, {}, {}, QStringLiteral("0"), {}, {}, {},
                                                {});
         }},
        {"AssociarAssinatura", "13000", false,
         [](TSat &s, bool) { return s.AssociarAssinatura(QStringLiteral("ASSINATURA")); }},
        {"AtualizarSoftwareSAT", "14000", false, [](TSat &s, bool) { return s.AtualizarSoftwareSAT(); }},
        {"BloquearSAT", "16000", false, [](TSat &s, bool) { return s.BloquearSAT(); }},
        {"DesbloquearSAT", "17000", false, [](TSat &s, bool) { return s.DesbloquearSAT(); }},
        {"TrocarCodigoDeAtivacao", "18000", false,
         [](TSat &s, bool) {
             return s.TrocarCodigoDeAtivacao(QStringLiteral("87654321"), 1, QStringLiteral("12341234"));
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.funcao);
        for (bool mostra : {false, true}) {
            // The hook gathers messages across rounds, and the comparison below is with the exact
            // list, so it has to start empty.
            hook->clear();
            standin.responder(c.funcao, resposta(c.codigo, "Feito"));
            // A new TSat in each round keeps the state of the previous answer out of the next one.
            TSat s(1, &conexao());
            EXPECT_TRUE(c.chama(s, mostra));
            // With mostra false, ConsultarSAT expects no message at all, while BloquearSAT still
            // expects "16000 - Feito".
            const bool mostrada = mostra || !c.sucessoPedido;
            EXPECT_EQ(mensagens(),
                      mostrada ? QStringList({QString::fromUtf8(c.codigo) + QStringLiteral(" - Feito")})
                               : QStringList());
        }
        // another code: refused with the device's text
        hook->clear();
        // No row expects 99999, so the same answer is a refusal for all of them.
        standin.responder(c.funcao, resposta("99999", "Erro desconhecido"));
        TSat s(1, &conexao());
        EXPECT_FALSE(c.chama(s, true));
        EXPECT_EQ(mensagens(), QStringList({QStringLiteral("99999 - Erro desconhecido")}));
    }
}

// Two different codes both count as a successful activation: 04006 brings a certificate request at
// index 5 of the answer, counted from 0, and 04000 leaves that place empty.
TEST_F(TSatAdministracaoTest, AtivacaoComCSRECNPJDoModelo)
{
    struct Caso
    {
        // cnpj is what the library must receive, and it depends on the model, not on the answer.
        const char *modelo, *resposta, *cnpj;
        QStringList csr;
    };
    const Caso casos[] = {
        {"Emulador",
         "{sessao}|04006|Ativado; CSR gerado|||CSR-PEDIDO",
         "11111111111111",
         {QStringLiteral("CSR-PEDIDO")}},
        {"Tanca", "{sessao}|04000|Ativado com sucesso|||", "11222333000181", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modelo);
        // For these models the library path is stored under the model's own name, so a change of
        // MODELO needs the matching SAT_BIBLIOTECAS entry as well.
        estacao(QStringLiteral("SAT"), QStringLiteral("MODELO"), QString::fromUtf8(c.modelo));
        estacao(QStringLiteral("SAT_BIBLIOTECAS"), QString::fromUtf8(c.modelo), test::SatStandin::Caminho());
        standin.responder("AtivarSAT", QString::fromUtf8(c.resposta));
        TSat s(1, &conexao());
        // A leftover from an earlier activation: the new request must replace it, and an answer
        // without one must empty the list.
        s.CSR = QStringList{QStringLiteral("anterior")};
        EXPECT_TRUE(s.AtivarSAT(false, QStringLiteral("87654321"), 2));
        EXPECT_EQ(s.CSR, c.csr);
        EXPECT_EQ(standin.argumento("AtivarSAT", 0), QStringLiteral("2"));
        EXPECT_EQ(standin.argumento("AtivarSAT", 1), QStringLiteral("87654321"));
        EXPECT_EQ(standin.argumento("AtivarSAT", 2), QString::fromUtf8(c.cnpj));
        EXPECT_EQ(standin.argumento("AtivarSAT", 3), QStringLiteral("23"));
    }
}

// The library gets two CNPJs joined without punctuation, 14 digits each: 16716114000172 followed
// by 11222333000181. The first half is also left in sCNPJ_Kv.
TEST_F(TSatAdministracaoTest, AssociacaoEnviaOs28Digitos)
{
    standin.responder("AssociarAssinatura", resposta("13000", "Assinatura do AC registrada"));
    TSat s(1, &conexao());
    // The apostrophe shows that the signature text reaches the library unquoted and uncut.
    EXPECT_TRUE(s.AssociarAssinatura(QStringLiteral("ASSINATURA'COM ASPA")));
    EXPECT_EQ(standin.argumento("AssociarAssinatura", 1), QStringLiteral("1671611400017211222333000181"));
    EXPECT_EQ(standin.argumento("AssociarAssinatura", 2), QStringLiteral("ASSINATURA'COM ASPA"));
    EXPECT_EQ(s.sCNPJ_Kv, QStringLiteral("16716114000172"));
    // the station's test CNPJ first
    estacao(QStringLiteral("SAT"), QStringLiteral("TESTE"), QStringLiteral("08.723.218/0001-86"));
    // The same TSat is used again, so the station value changed after its construction must be
    // picked up by the next call, with its punctuation removed.
    standin.responder("AssociarAssinatura", resposta("13000", "Assinatura do AC registrada"));
    EXPECT_TRUE(s.AssociarAssinatura(QStringLiteral("X")));
    EXPECT_EQ(standin.argumento("AssociarAssinatura", 1), QStringLiteral("0872321800018611222333000181"));
}

TEST_F(TSatAdministracaoTest, TextoAoDispositivoNoCodigoDePaginaDeUmByte)
{
    // the code page's own characters (an accent, a dash, the euro) go as typed; the others become "?"
    standin.responder("AssociarAssinatura", resposta("13000", "Assinatura do AC registrada"));
    TSat s(1, &conexao());
    EXPECT_TRUE(s.AssociarAssinatura(QStringLiteral("Assinatura ção – € ✓ 中")));
    // Each character outside the code page becomes exactly one question mark, so the spacing
    // around the last two stays as typed.
    EXPECT_EQ(standin.argumento("AssociarAssinatura", 2), QStringLiteral("Assinatura ção – € ? ?"));
}

namespace {
// Answers the end-to-end test with the document the device completes from the request: the request is
// taken from a first call the device refuses.
bool TesteFimAFimRespondido(TSat &s, test::SatStandin &standin, bool assinatura, QString &pedido)
{
    standin.responder("TesteFimAFim", resposta("09001", "Recusado"));
    s.TesteFimAFim(assinatura);
    pedido = standin.argumento("TesteFimAFim", 1);
    // The sale answer carries its document at index 6, counted from 0; at() needs that many fields
    // to be there.
    const QString documento = test::RespostaVendaDispositivoSAT(1, pedido).split(QLatin1Char('|')).at(6);
    // Here the document goes to index 5, one place earlier than in a sale answer: session, code,
    // message, 0, an empty field, document, timestamp.
    standin.responder("TesteFimAFim", QStringLiteral("{sessao}|09000|Emitido com sucesso|0||") + documento +
                                          QStringLiteral("|20240305140709"));
    // The flag must be the same as in the first call, or the prepared document would belong to a
    // different request.
    return s.TesteFimAFim(assinatura);
}
} // namespace

TEST_F(TSatAdministracaoTest, TesteFimAFimComESemAssinatura)
{
    // Station 7 has to appear in the document as numeroCaixa 007, padded to three digits.
    TSat s(7, &conexao());
    QString sem;
    EXPECT_TRUE(TesteFimAFimRespondido(s, standin, false, sem));
    // Without the signature, the CNPJ and signAC are filled with zeros up to their full lengths of
    // 14 and 344 characters, so the document keeps its shape.
    EXPECT_TRUE(sem.contains(QStringLiteral("<CNPJ>00000000000000</CNPJ>"))) << sem.toStdString();
    EXPECT_TRUE(sem.contains(QStringLiteral("<signAC>") + QString(344, QLatin1Char('0')) +
                             QStringLiteral("</signAC>")));
    EXPECT_TRUE(sem.contains(QStringLiteral("<numeroCaixa>007</numeroCaixa>")));
    EXPECT_TRUE(sem.contains(QStringLiteral("<xProd>Produto Teste Sat</xProd>")));
    EXPECT_TRUE(sem.contains(QStringLiteral("<CFOP>5120</CFOP>")));
    EXPECT_TRUE(sem.contains(QStringLiteral("<CST>40</CST>")));
    EXPECT_TRUE(sem.contains(QStringLiteral("<vMP>120.00</vMP>")));
    EXPECT_TRUE(sem.contains(QStringLiteral("<xNome>Morvane Software e Sistemas</xNome>")));
    // Looks for one message instead of comparing the list, because the refused first call ran on
    // the same hook.
    EXPECT_TRUE(mensagens().contains(QStringLiteral("09000 - Emitido com sucesso")));

    QString com;
    // The same TSat now runs with the signature, so nothing of the unsigned run may remain in the
    // second request.
    EXPECT_TRUE(TesteFimAFimRespondido(s, standin, true, com));
    EXPECT_TRUE(com.contains(QStringLiteral("<CNPJ>16716114000172</CNPJ>")));
    EXPECT_TRUE(com.contains(QStringLiteral("<signAC>") + QString(344, QLatin1Char('A'))));
}

// The test sale carries the layout the station holds from the company's file, not a layout the general
// station file may still carry from before.
TEST_F(TSatAdministracaoTest, TesteFimAFimComOLayoutDaEmpresa)
{
    // Written with a decimal comma under the general station key; if it were used, the request
    // could not carry 0.08 and the check below would fail.
    estacao(QStringLiteral("SAT"), QStringLiteral("LAYOUT"), QStringLiteral("0,07"));
    TSat s(1, &conexao());
    QString pedido;
    EXPECT_TRUE(TesteFimAFimRespondido(s, standin, false, pedido));
    EXPECT_TRUE(pedido.contains(QStringLiteral("versaoDadosEnt=\"0.08\""))) << pedido.toStdString();
}

TEST_F(TSatAdministracaoTest, RedeIPFixoComSegundoDNSVazio)
{
    standin.responder("ConfigurarInterfaceDeRede", resposta("12000", "Rede configurada"));
    TSat s(1, &conexao());
    // The empty QString() after the first DNS server is the second one. With IPFIX the document
    // must still carry an address there, not an empty element.
    EXPECT_TRUE(s.ConfigurarInterfaceDeRede(
        false, QStringLiteral("WIFI"), QStringLiteral("LOJA"), QStringLiteral("WPA-PERSONAL"),
        QStringLiteral("chave-wifi"), QStringLiteral("IPFIX"), QStringLiteral("10.0.0.5"),
        QStringLiteral("255.255.255.0"), QStringLiteral("10.0.0.1"), QStringLiteral("8.8.8.8"), QString(), {},
        {}, QStringLiteral("1"), QStringLiteral("10.0.0.9"), QStringLiteral("3128"),
        QStringLiteral("proxyuser"), QStringLiteral("senha-proxy")));
    const QString xml = standin.argumento("ConfigurarInterfaceDeRede", 1);
    EXPECT_TRUE(xml.contains(QStringLiteral("<lanDNS2>0.0.0.0</lanDNS2>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<lanIP>10.0.0.5</lanIP>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<SSID>LOJA</SSID>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<proxy_porta>3128</proxy_porta>")));
    // One send is the normal case; the repeated send belongs to a particular model and has its own
    // test.
    EXPECT_EQ(standin.chamadas("ConfigurarInterfaceDeRede"), 1);
}

// Only a fixed address turns an empty second DNS server into the "none" address; a typed one and the other
// assignments keep what they were given.
TEST(SegundoDNSDaRede, SoOEnderecoFixoVazioViraNenhum)
{
    // The rule is a plain function of two strings, so these cases run without the fixture. Each
    // row holds the assignment, the typed server and the value to be sent.
    const struct
    {
        const char *tipoLan, *dns2, *enviado;
    } casos[] = {
        {"IPFIX", "", "0.0.0.0"}, {"IPFIX", "8.8.4.4", "8.8.4.4"}, {"DHCP", "", ""}, {"PPPoE", "", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(SegundoDNSDaRede(QString::fromLatin1(c.tipoLan), QString::fromLatin1(c.dns2)),
                  QString::fromLatin1(c.enviado))
            << c.tipoLan << " '" << c.dns2 << "'";
}

TEST_F(TSatAdministracaoTest, KryptusRecebeDuasVezesASegundaSemProxy)
{
    estacao(QStringLiteral("SAT"), QStringLiteral("MODELO"), QStringLiteral("Kryptus"));
    estacao(QStringLiteral("SAT_BIBLIOTECAS"), QStringLiteral("Kryptus"), test::SatStandin::Caminho());
    // Answers registered for one function are used in order. An acceptance followed by a refusal
    // makes the result tell which of the two was evaluated.
    standin.responder("ConfigurarInterfaceDeRede", resposta("12000", "Primeira"));
    standin.responder("ConfigurarInterfaceDeRede", resposta("12001", "Segunda recusada"));
    TSat s(1, &conexao());
    // the second answer is the one evaluated
    EXPECT_FALSE(s.ConfigurarInterfaceDeRede(true, QStringLiteral("ETHE"), {}, {}, {}, QStringLiteral("DHCP"),
                                             {}, {}, {}, {}, {}, {}, {}, QStringLiteral("0"), {}, {}, {},
                                             {}));
    EXPECT_EQ(standin.chamadas("ConfigurarInterfaceDeRede"), 2);
    // argumento() gives the latest call's value, so this is the second document, the one that must
    // leave the proxy element out.
    const QString segunda = standin.argumento("ConfigurarInterfaceDeRede", 1);
    EXPECT_TRUE(segunda.contains(QStringLiteral("<config>"))) << segunda.toStdString();
    EXPECT_FALSE(segunda.contains(QStringLiteral("<proxy>0</proxy>")));
    EXPECT_EQ(mensagens(), QStringList({QStringLiteral("12001 - Segunda recusada")}));
    // A default TRede does write the proxy element, which shows that its absence above is special
    // to the second send.
    TRede rede;
    EXPECT_TRUE(rede.AsXMLString().contains(QStringLiteral("<proxy>0</proxy>")));
}

TEST_F(TSatAdministracaoTest, CodigoDaChamadaSoEmMemoriaESemSegredosNoLog)
{
    estacao(QStringLiteral("SAT"), QStringLiteral("MODELO"), QStringLiteral("DLL MFe"));
    estacao(QStringLiteral("SAT"), QStringLiteral("DLL"), test::SatStandin::Caminho());
    // The whole file is kept for comparison after each send, so that a code written to any section
    // of it would be noticed.
    const QString ini = LeArquivo(dir.filePath(QStringLiteral("tavilcfe.ini")));
    TSat s(1, &conexao());
    // While it is not empty, this code takes precedence over the stored one; clearing it further
    // down makes the next send use the stored code again.
    s.sCodigoAtivacaoDaChamada = QStringLiteral("12345678");
    // a send that fails and one that succeeds: the station file untouched either way
    standin.responder("ConfigurarInterfaceDeRede", resposta("12002", "Falha"));
    // Wi-Fi with a key and PPPoE with a password put both secrets into one request, which gives
    // the log check below something to find.
    EXPECT_FALSE(s.ConfigurarInterfaceDeRede(
        false, QStringLiteral("WIFI"), QStringLiteral("LOJA"), QStringLiteral("WEP"),
        QStringLiteral("chave-secreta"), QStringLiteral("PPPoE"), {}, {}, {}, {}, {},
        QStringLiteral("usuario"), QStringLiteral("senha-secreta"), QStringLiteral("0"), {}, {}, {}, {}));
    EXPECT_EQ(standin.argumento("ConfigurarInterfaceDeRede", 0), QStringLiteral("12345678"));
    EXPECT_EQ(LeArquivo(dir.filePath(QStringLiteral("tavilcfe.ini"))), ini);
    s.sCodigoAtivacaoDaChamada.clear();
    standin.responder("ConfigurarInterfaceDeRede", resposta("12000", "Rede configurada"));
    EXPECT_TRUE(s.ConfigurarInterfaceDeRede(false, QStringLiteral("ETHE"), {}, {}, {}, QStringLiteral("DHCP"),
                                            {}, {}, {}, {}, {}, {}, {}, QStringLiteral("0"), {}, {}, {}, {}));
    EXPECT_EQ(standin.argumento("ConfigurarInterfaceDeRede", 0), QStringLiteral("87654321"));
    EXPECT_EQ(LeArquivo(dir.filePath(QStringLiteral("tavilcfe.ini"))), ini);
    const QString arqLog = QDir(platform::programFolder()).filePath(QStringLiteral("ArqLog.txt"));
    // Read before the file is removed; the removal keeps these entries out of later tests that
    // look at the same log.
    const QByteArray log = LeArquivo(arqLog);
    QFile::remove(arqLog);
    // Without this check, an empty or missing log would pass the search for secrets below.
    EXPECT_TRUE(log.contains("ConfigurarInterfaceDeRede"));
    for (const char *segredo : {"12345678", "87654321", "chave-secreta", "senha-secreta"})
        EXPECT_FALSE(log.contains(segredo)) << segredo;
}

TEST_F(TSatAdministracaoTest, StatusComCamposAMenosELogs)
{
    // Builds c1 to c20. Behind the five leading fields of the answer, c1 stands at index 5 and c20
    // at index 24.
    QString extra;
    for (int i = 1; i <= 20; ++i)
        extra += QStringLiteral("c%1|").arg(i);
    // the handler reads what the answer holds (the component itself asks for 22 or 23 fields)
    TSat s(1, &conexao());
    // An old value for which the answer has no field: it must come out empty, not survive from an
    // earlier status.
    s.StatusOperacional.Estado_Operacao = QStringLiteral("antigo");
    // The answer goes straight to the handler without a library call, which allows a field count
    // that the component would not accept.
    EXPECT_TRUE(s.TrataRetornoSat(QStringLiteral("10000"),
                                  QStringLiteral("5|10000|Resposta com Sucesso.|||") + extra, nullptr, 0,
                                  false));
    EXPECT_EQ(s.StatusOperacional.NSerie, QStringLiteral("c1"));
    EXPECT_EQ(s.StatusOperacional.Dh_Ultima, QStringLiteral("c20"));
    EXPECT_EQ(s.StatusOperacional.Cert_Emissao, QString());
    EXPECT_EQ(s.StatusOperacional.Cert_Vencimento, QString());
    EXPECT_EQ(s.StatusOperacional.Estado_Operacao, QString());

    const QByteArray texto = "linha 1\r\nlinha 2\r\n";
    standin.responder("ExtrairLogs", QStringLiteral("{sessao}|15000|Transferência completa|0||") +
                                         QString::fromLatin1(texto.toBase64()));
    // The text travels as Base64 and is split at its line ends; the final line end must not add an
    // empty third entry.
    EXPECT_EQ(s.ExtrairLogs(), QStringList({QStringLiteral("linha 1"), QStringLiteral("linha 2")}));
}

TEST_F(TSatAdministracaoTest, BibliotecaAusenteLevantaErroAoChamador)
{
    // The library is not loaded by the constructor, which lies outside the throw checks below; the
    // error comes with the first operation and reaches the caller instead of turning into false or
    // an empty list.
    estacao(QStringLiteral("SAT_BIBLIOTECAS"), QStringLiteral("Emulador"),
            dir.filePath(QStringLiteral("nao/existe.so")));
    TSat s(1, &conexao());
    EXPECT_THROW(s.BloquearSAT(), EFscSATErro);
    EXPECT_THROW(s.ExtrairLogs(), EFscSATErro);
}
