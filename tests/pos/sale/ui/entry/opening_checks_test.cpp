/*
 * Checks the conditions that can stop a sale from opening: fiscal configuration not done, a
 * certificate expired during contingency, and a SAT server on another computer that does not
 * answer. The date, the certificate's validity and the server test are functions in
 * verificacoesAbertura, replaced here so that the results do not depend on the clock, a file or
 * the network. The tests open the sale with F2 or AbreCupom, then look at the open flag and the
 * last message.
 */
#include "pos/sale/ui/entry/sale_opening_checks.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/cfe_funcoes.h"
#include "registro_tela_fixture.h"

using namespace tela_venda_teste;

namespace {

class AberturaFiscal : public RegistroNaTela
{
protected:
    // The contingency row sits in the database and would outlive the fixture, so it is deleted and
    // the configuration is put back before the base tear-down.
    void TearDown() override
    {
        executa(QStringLiteral("delete from TB_NFCE_CONTING"));
        ConfiguraNFCeHomologacao();
        RegistroNaTela::TearDown();
    }
    void abreContingencia()
    {
        executa(QStringLiteral("insert into TB_NFCE_CONTING (ID_CONTING, DT_HR_ENTRADA, MOTIVO) "
                               "values (1, current_timestamp, 'SEM INTERNET')"));
    }
    // The screen's flag and the sale object must agree; the object may be null when no sale was
    // ever started.
    bool semVendaNemTransacao()
    {
        return !tela->bCupomAberto && (registro->venda() == nullptr || !registro->venda()->aberta());
    }
};

TEST_F(AberturaFiscal, DecliningToConfigureLeavesNoSale)
{
    ASSERT_TRUE(criaELiga());
    // Emptying this one parameter is enough for the station to count as not configured.
    parametro(QStringLiteral("NFCE_AMBIENTE"), QString());
    hook->answers = {platform::AnswerNo, platform::AnswerNo}; // no cash-opening receipt, no configuring
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    EXPECT_TRUE(semVendaNemTransacao());
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(), TCFeFuncoes::MensagemConfiguracaoNFCe + QStringLiteral("\r\r") +
                                        QString::fromUtf8(kMsgConfigurarAgora));
    const int mensagens = int(hook->texts().size());
    EXPECT_EQ(mensagens, 1); // nothing after the declined question
}

TEST_F(AberturaFiscal, AnExpiredCertificateInContingencyRefusesTheSale)
{
    ASSERT_TRUE(criaELiga());
    // Today is fixed one day after the certificate's last valid day.
    registro->verificacoesAbertura.hoje = [] { return QDate(2026, 7, 1); };
    // Outside contingency the date is not looked at.
    int olhadas = 0;
    // Counts the calls, so the test can tell a check that passed from one that was not made.
    registro->verificacoesAbertura.validadeCertificado = [&olhadas] {
        ++olhadas;
        return QDate(2026, 6, 30);
    };
    hook->answers = {platform::AnswerNo};
    registro->AbreCupom();
    EXPECT_TRUE(tela->bCupomAberto);
    EXPECT_EQ(olhadas, 0);
    // Closes the first sale; otherwise the open flag would still be true when the refused opening
    // is checked.
    tela->CancelaVendaAtual(false);
    abreContingencia();
    registro->AbreCupom();
    EXPECT_EQ(olhadas, 1);
    EXPECT_FALSE(tela->bCupomAberto);
    EXPECT_EQ(hook->texts().last(), MensagemCertificadoVencido(QDate(2026, 6, 30)));
    EXPECT_TRUE(hook->texts().last().startsWith(
        QStringLiteral("O sistema identificou que seu certificado venceu em 30/06/2026.\r\n\r\n")));
    // On its last day the certificate still signs; one that cannot be read lets the sale open.
    registro->verificacoesAbertura.hoje = [] { return QDate(2026, 6, 30); };
    registro->AbreCupom();
    EXPECT_TRUE(tela->bCupomAberto);
    tela->CancelaVendaAtual(false);
    // Throwing stands for a certificate that cannot be read. The return type is written out
    // because a body that only throws would be deduced as void.
    registro->verificacoesAbertura.validadeCertificado = []() -> QDate {
        throw std::runtime_error("Certificado Digital não configurado!");
    };
    registro->AbreCupom();
    EXPECT_TRUE(tela->bCupomAberto);
}

TEST_F(AberturaFiscal, TheSatServerOfAnotherComputerMustAnswer)
{
    ASSERT_TRUE(criaELiga());
    // These settings are static and shared with other tests. The values are saved at the
    // declaration, before the changes below, and the destructor puts them back even when an ASSERT
    // leaves the test early.
    struct Restaura
    {
        QString tipo = TCFeDados::sTipoCFe, ip = TCFeDados::sSatServidorIP, porta = TCFeDados::sSatServidorPorta;
        bool local = TCFeDados::bSatLocal;
        ~Restaura()
        {
            TCFeDados::sTipoCFe = tipo;
            TCFeDados::sSatServidorIP = ip;
            TCFeDados::sSatServidorPorta = porta;
            TCFeDados::bSatLocal = local;
        }
    } restaura;
    TCFeDados::sTipoCFe = QStringLiteral("SAT");
    TCFeDados::bSatLocal = false;
    TCFeDados::sSatServidorIP = QStringLiteral("127.0.0.1");
    TCFeDados::sSatServidorPorta = QStringLiteral("9");
    int testes = 0;
    // The text of the exception is expected at the end of the message shown to the operator.
    registro->verificacoesAbertura.testaServidorSat = [&testes]() -> bool {
        ++testes;
        throw std::runtime_error("Connection refused");
    };
    registro->AbreCupom();
    EXPECT_EQ(testes, 1);
    EXPECT_FALSE(tela->bCupomAberto);
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts().last().startsWith(
        QStringLiteral("Este terminal está configurado para utilizar o equipamento Sat de outro computador "
                       "(servidor), porém não foi possível se conectar ao servidor.\r\r")));
    EXPECT_TRUE(hook->texts().last().endsWith(QStringLiteral("\r\rConnection refused")));
    // A server that answers lets the sale open.
    registro->verificacoesAbertura.testaServidorSat = [] { return true; };
    hook->answers = {platform::AnswerNo};
    registro->AbreCupom();
    EXPECT_TRUE(tela->bCupomAberto);
}

} // namespace
