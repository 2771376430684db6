// The services on documents held: the INI export read back, the CF-e by e-mail to the SMTP sink, the
// receipt link and the QR-code content.
#include <QBuffer>
#include <QRegularExpression>

#include "cfe_fixture.h"
#include "pos/sat/sat_extrato.h"
#include "pos/sat/zavoraza.h"
#include "sat_fixture.h"
#include "shared/routines/messaging/email.h"
#include "standins/smtp_sink.h"

namespace tavil::pos::sat::testes {
namespace {

using platform::Currency;

TEST(SatIni, ExportReadBackGivesTheSameDocumentOnEveryLayout)
{
    for (int versao = 7; versao <= 10; ++versao) {
        SCOPED_TRACE(versao);
        TFscSAT sat;
        PreencheVenda(sat.CFe, versao, false);
        DaISSQNAoServico(sat.CFe);
        fscCFe::TProd &gasolina = sat.CFe.Det.Items(1).Prod;
        gasolina.cANP = 0; // not read from the INI form
        gasolina.obsFiscoDet.New() = {QStringLiteral("Campo 2"), QStringLiteral("Linha 1\r\nLinha 2")};
        sat.CFe.Det.Items(0).Prod.obsFiscoDet.New() = {QStringLiteral("Lei"), QStringLiteral("12.741")};
        sat.CFe.Pagto.vTroco = Currency(2);
        sat.CFe.Total.vCFeLei12741 = Currency::fromRaw(34567);
        sat.CFe.InfAdic.obsFisco.Clear();
        sat.CFe.obsFisco.Clear();
        auto &obs = versao < 8 ? sat.CFe.InfAdic.obsFisco : sat.CFe.obsFisco;
        obs.New() = {QStringLiteral("xCampo1"), QStringLiteral("Texto com ; e = e \\x41")};
        const QString antes = sat.CFe.GerarXML(false);
        const QString ini = sat.GerarCFeIni();
        EXPECT_EQ(sat.CFe.GerarXML(false), antes); // the export changes nothing
        EXPECT_FALSE(ini.contains(QStringLiteral("\r\n\r\n")));
        EXPECT_TRUE(ini.contains(QStringLiteral("[OBSFISCODET002001]\r\nxCampoDet=Cod.Produto ANP")));
        EXPECT_TRUE(ini.contains(QStringLiteral("[OBSFISCODET002002]")));
        EXPECT_TRUE(ini.contains(QStringLiteral("vUnCom=4,599\r\n")));
        EXPECT_TRUE(ini.contains(QStringLiteral("qCom=10,5\r\n")));
        EXPECT_TRUE(ini.contains(QStringLiteral("dhEmi=30/12/1899\r\n")));

        fscCFe::TCFe lido;
        ASSERT_TRUE(lido.LoadFromIni(ini));
        EXPECT_EQ(lido.GerarXML(false), antes);
        EXPECT_EQ(lido.Det.Items(1).Prod.obsFiscoDet.Items(1).xTextoDet,
                  QStringLiteral("Linha 1\r\nLinha 2"));
    }
}

TEST(SatIni, DatesInTheFixedBrazilianForm)
{
    TFscSAT sat;
    PreencheVenda(sat.CFe, 8, true);
    const QString ini = sat.GerarCFeIni();
    EXPECT_TRUE(ini.contains(QStringLiteral("dhEmi=02/01/2026\r\n")));
    EXPECT_TRUE(ini.contains(QStringLiteral("ID=35260111222333000181599000123450000123456789\r\n")));
    EXPECT_TRUE(ini.contains(QStringLiteral("vCFe=76,79\r\n")));
    fscCFe::TCFe lido;
    ASSERT_TRUE(lido.LoadFromIni(ini));
    EXPECT_EQ(lido.ide.dEmi().date(), QDate(2026, 1, 2));
    EXPECT_EQ(lido.Total.vCFe, sat.CFe.Total.vCFe);
}

// The decoded content of the first MIME part of that type.
QByteArray parte(const QByteArray &mensagem, const QByteArray &tipo)
{
    const qsizetype i = mensagem.indexOf("Content-Type: " + tipo);
    if (i < 0)
        return QByteArray();
    const qsizetype corpo = mensagem.indexOf("\r\n\r\n", i) + 4;
    const qsizetype fim = mensagem.indexOf("\r\n--", corpo);
    return QByteArray::fromBase64(mensagem.mid(corpo, fim - corpo));
}

TEST(SatEmail, CurrentCFeToTheSmtpSink)
{
    test::SmtpSink sink(test::SmtpSink::Modo::StartTls);
    ASSERT_TRUE(sink.isRunning());
    shared::TConfiguracaoSMTP config;
    config.host = QStringLiteral("127.0.0.1");
    config.porta = sink.port();
    config.usuario = QStringLiteral("usuario");
    config.senha = QStringLiteral("segredo");
    config.tls = true;
    config.remetente = QStringLiteral("loja@modelo.com.br");
    config.nomeRemetente = QStringLiteral("Loja Modelo");
    config.caBundle = sink.caBundle();
    TZAVoRaza mail;
    mail.Configurar(config);

    TFscSAT sat;
    PreencheVenda(sat.CFe, 8, true);
    sat.CFe.SetXMLString(sat.CFe.GerarXML(false)); // as read from the device
    try {
        sat.EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("Seu CF-e"));
        FAIL();
    } catch (const EFscSATErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Componente ZAVoRaza não associado"));
    }
    sat.MAIL = &mail;
    const QStringList corpo = {QStringLiteral("<html><body><p>Olá, <b>José</b>!</p>"),
                               QStringLiteral("<p>Segue o seu cupom.</p></body></html>")};
    const QStringList copias = {QStringLiteral("copia@exemplo.com.br")};
    sat.EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("Seu CF-e de compra"), &corpo,
                    &copias);

    const auto mensagens = sink.mensagens();
    ASSERT_EQ(mensagens.size(), 1u);
    const auto &m = mensagens.front();
    EXPECT_EQ(m.de, QByteArray("loja@modelo.com.br"));
    ASSERT_EQ(m.para.size(), 2u);
    EXPECT_EQ(m.para[0], QByteArray("cliente@exemplo.com.br"));
    EXPECT_EQ(m.para[1], QByteArray("copia@exemplo.com.br"));
    EXPECT_TRUE(m.tls);
    EXPECT_TRUE(m.dados.contains("To: <cliente@exemplo.com.br>"));
    EXPECT_TRUE(m.dados.contains("Cc: <copia@exemplo.com.br>"));
    EXPECT_TRUE(m.dados.contains("Subject: Seu CF-e de compra"));
    EXPECT_EQ(QString::fromUtf8(parte(m.dados, "text/html")), corpo.join(QStringLiteral("\r\n")));
    EXPECT_EQ(QString::fromUtf8(parte(m.dados, "text/plain")),
              QStringLiteral("Olá, José!\r\nSegue o seu cupom."));
    const QString nome = QStringLiteral("AD") + sat.CFe.infCFe.ID + QStringLiteral(".xml");
    EXPECT_TRUE(m.dados.contains("filename=\"" + nome.toUtf8() + "\""));
    EXPECT_EQ(parte(m.dados, "application/xml"), sat.CFe.XMLOriginal().toUtf8());
    // no password in anything the sink recorded
    for (const QByteArray &c : sink.comandos())
        EXPECT_FALSE(c.contains("segredo"));
}

TEST(SatExtrato, TwoWayLinkAndTheReceiptCalls)
{
    auto sat = std::make_unique<TFscSAT>();
    try {
        sat->ImprimirExtrato();
        FAIL();
    } catch (const EFscSATErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Nenhum componente \"FscSATExtrato\" associado"));
    }
    TFscSATExtratoClass extrato;
    extrato.setFscSAT(sat.get());
    EXPECT_EQ(sat->Extrato(), &extrato);
    try {
        sat->ImprimirExtratoResumido();
        FAIL();
    } catch (const EFscSATErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Nenhum CFe carregado na memória"));
    }
    try {
        sat->ImprimirExtratoCancelamento();
        FAIL();
    } catch (const EFscSATErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Nenhum CFeCanc ou CFe carregado na memória"));
    }
    PreencheVenda(sat->CFe, 8, true);
    sat->ImprimirExtratoResumido();
    EXPECT_EQ(extrato.LayOut, TFscSATExtratoLayOut::lResumido);
    EXPECT_EQ(extrato.CFe, &sat->CFe);
    EXPECT_TRUE(extrato.MsgAppQRCode.contains(QStringLiteral("aplicativo  \"De olho na nota\"")));
    sat->ImprimirExtratoCancelamento();
    EXPECT_EQ(extrato.LayOut, TFscSATExtratoLayOut::lCancelamento);
    EXPECT_EQ(extrato.CFeCanc, &sat->CFeCanc);
    QBuffer saida;
    extrato.ImprimirExtrato(saida);
    EXPECT_EQ(extrato.Stream, &saida);
    EXPECT_EQ(extrato.LayOut, TFscSATExtratoLayOut::lCompleto);
    EXPECT_EQ(extrato.AplicarSeparadorPathPDF(QStringLiteral("/tmp/pdf")), QStringLiteral("/tmp/pdf/SAT"));

    // linking from the other side replaces the previous receipt; destroying clears the partner
    TFscSATExtratoClass outro;
    sat->setExtrato(&outro);
    EXPECT_EQ(extrato.FscSAT(), nullptr);
    EXPECT_EQ(outro.FscSAT(), sat.get());
    sat.reset();
    EXPECT_EQ(outro.FscSAT(), nullptr);
    try {
        outro.ImprimirExtrato();
        FAIL();
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "Componente FscSAT não atribuído");
    }
    fscCFe::TCFe outroEstado;
    outroEstado.ide.cUF = 23;
    TFscSATExtratoClass ceara;
    ceara.ImprimirExtrato(&outroEstado);
    EXPECT_TRUE(ceara.MsgAppQRCode.contains(QStringLiteral("aplicativo  \"Sua Nota Tem Valor\"")));
}

TEST(SatExtrato, QrCodeContent)
{
    const QString chave = QStringLiteral("35240311222333000181599000123450000010000019");
    const platform::TDateTime quando = platform::TDateTime::fromDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(TFscSATExtratoClass::CalcularConteudoQRCode(chave, quando, 10.5, QStringLiteral("  "),
                                                          QStringLiteral("ASSINATURA")),
              chave + QStringLiteral("|20240305140709|10.50||ASSINATURA"));
    EXPECT_EQ(TFscSATExtratoClass::CalcularConteudoQRCode(
                  chave, quando, 1234.5, QStringLiteral(" 12345678909 "), QStringLiteral("A")),
              chave + QStringLiteral("|20240305140709|1234.50|12345678909|A"));
}

} // namespace
} // namespace tavil::pos::sat::testes
