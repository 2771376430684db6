// The register's windows offscreen through their controls: the opening and its exchange rates, the bleed
// and supply, the closing with its switches, refusals and processing, the blind count and the vouchers
// read back from PDF.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cups/cups.h>

#include "../closing_fixture.h"
#include "closing_forms_fixture.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "fiscal/danfe/pdf_ferramentas.h"
#include "platform/core/field_type.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_output.h"
#include "pos/shift/ui/bleed_supply_form.h"
#include "pos/shift/ui/blind_closing_form.h"
#include "pos/shift/ui/cash_opening_form.h"
#include "pos/shift/ui/closing_date_filter_form.h"
#include "pos/shift/ui/closing_form.h"
#include "pos/shift/ui/exchange_rates_form.h"
#include "pos/shift/vouchers/bleed_voucher.h"
#include "pos/shift/vouchers/closing_voucher.h"
#include "shared/routines/security/supervisor_password.h"
#include "shared/routines/settings/ini_access.h"
#include "standins/cups_server.h"
#include "support/recording_message_hook.h"
#include "support/widget_overlaps.h"

using namespace tavil;
using namespace fixture_fechamento;
using formas_caixa::quandoModal;
using formas_caixa::salvaTela;
using platform::Currency;
using pos::TPdv;

namespace {

// Reports a missing control by name and still returns null. EXPECT is used because ASSERT needs a
// function that returns void, so a caller that uses the result directly must know the name exists.
template <typename T> T *filho(QWidget *w, const char *nome)
{
    T *c = w->findChild<T *>(QString::fromLatin1(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

// Gives an empty text for a missing label, so the comparison fails instead of crashing.
QString rotulo(QWidget *w, const char *nome)
{
    QLabel *l = filho<QLabel>(w, nome);
    return l ? l->text().trimmed() : QString();
}

// Selects the old content first, so that the typed text replaces it as it would for a user who
// tabs into the field.
void digita(QLineEdit *e, const QString &texto)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
}

// pdftotext joins or splits words freely: compared without blanks.
QString semEspacos(QString t)
{
    // Used on both sides of a comparison: "Dinheiro R$: 263,00" becomes "DinheiroR$:263,00" in the
    // expected text and in the PDF alike. Line breaks and other blanks stay.
    return t.remove(QLatin1Char(' '));
}

// The recorded messages that asked nothing, in the order shown. perguntas gives the others, so a
// test can check each list without the two being mixed.
QStringList mensagens(const test::RecordingMessageHook &h)
{
    QStringList m;
    for (const auto &e : h.entries())
        if (!e.question)
            m << e.text;
    return m;
}

QStringList perguntas(const test::RecordingMessageHook &h)
{
    QStringList m;
    for (const auto &e : h.entries())
        if (e.question)
            m << e.text;
    return m;
}

// Works on register 1 with ANA CAIXA, id 3, as the cashier, and BRUNO NOITE, id 4, where a second
// person is needed. The tests pass these ids and names to the forms directly.
class JanelasCaixa : public ::testing::Test
{
protected:
    // Once for the suite, ahead of SetUp and of the first widget.
    static void SetUpTestSuite() { formas_caixa::app(); }
    void SetUp() override
    {
        limpa();
        // The roles go before the employees they refer to.
        executa(QStringLiteral("delete from TB_FUNC_PAPEL"));
        executa(QStringLiteral("delete from TB_FUNCIONARIO"));
        executa(QStringLiteral(
            "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (3, 'ANA CAIXA', "
            "'A')"));
        executa(QStringLiteral("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (4, 'BRUNO "
                               "NOITE', 'A')"));
        hook = test::RecordingMessageHook::install();
        // A station file in a folder of this test's own, so that printer settings written by one
        // test do not reach another.
        estacao = pasta.filePath(QStringLiteral("tavilcfe.ini"));
    }
    // Removes the movements, so that a register a test left open does not stay open for the tests
    // that follow.
    void TearDown() override { executa(QStringLiteral("delete from TB_PDV_MOV")); }

    // The closing form for register 1 and employee 3, not yet shown. It comes with EhNFCe on; a
    // test that wants it off changes it before show().
    std::unique_ptr<pos::TFormFechamentoDeCaixa> fechamento()
    {
        auto f = std::make_unique<pos::TFormFechamentoDeCaixa>(conexao(), 3, QStringLiteral("ANA CAIXA"), 1,
                                                               estacao);
        f->EhNFCe = true;
        return f;
    }

    std::shared_ptr<test::RecordingMessageHook> hook;
    QTemporaryDir pasta;
    QString estacao;
};

TEST_F(JanelasCaixa, AberturaAceitaZeroERecusaAcimaDoLimite)
{
    struct Caso
    {
        const char *digitado;
        bool abre;
        double valor;
    };
    // The limit itself is accepted and one cent above it refused; zero is a valid opening amount.
    const Caso casos[] = {{"999999,01", false, 0}, {"0", true, 0}, {"999999", true, 999999}};
    for (const Caso &c : casos) {
        // Without this the register opened by an accepted case would still be open in the next
        // one.
        executa(QStringLiteral("delete from TB_PDV_MOV"));
        // A new hook for each case, so the messages compared below are from this case only.
        hook.reset();
        hook = test::RecordingMessageHook::install();
        pos::TFormAberturaCaixa f(conexao());
        // The form takes register and employee from these fields, so they are filled before F3 can
        // save.
        f.iCaixa = 1;
        f.idFuncionario = QStringLiteral("3");
        f.show();
        digita(filho<QLineEdit>(&f, "KvDBVlrAbertura"), QString::fromLatin1(c.digitado));
        QTest::keyClick(&f, Qt::Key_F3);
        SCOPED_TRACE(c.digitado);
        // CaixaAberto gives the id of the open movement, or 0 when the register is closed, and so
        // serves as both a test and a key.
        EXPECT_EQ(TPdv::CaixaAberto(1) != 0, c.abre);
        EXPECT_EQ(f.isVisible(), !c.abre);
        if (c.abre) {
            // The accepted amount is also kept in this global, which the closing sets back to
            // zero.
            EXPECT_EQ(pos::ValorAberturaCaixa, reais(c.valor));
            EXPECT_EQ(valor(QStringLiteral("select ID_FUNC_ABERTURA from TB_PDV_MOV")), QStringLiteral("3"));
        } else {
            EXPECT_EQ(mensagens(*hook), QStringList{QStringLiteral("Valor inválido, verifique.")});
            salvaTela(&f, QStringLiteral("pos_abertura_caixa"));
        }
    }
}

TEST_F(JanelasCaixa, AberturaPedeAsCotacoesQuandoHaAtivas)
{
    // The parameter alone is not enough: the first half has only an inactive rate, the second two
    // active ones.
    parametro(QStringLiteral("SOLICITAR_COTACOES"), QStringLiteral("S"));
    // No active rate: the rates dialog is not shown.
    executa(
        QStringLiteral("insert into TB_COTACOES (CODIGO, STATUS, DESCRICAO, SIGLA, COTACAO, OPERACAO) values "
                       "(3, 'I', 'Peso', 'ARS', 0.01, 'D')"));
    QString visto;
    // A watcher of its own, because quandoModal would keep polling when no dialog comes and then
    // act on the next one in this test. It rejects whatever it finds, so an unexpected dialog
    // fails the check instead of blocking.
    auto *guarda = new QTimer;
    QObject::connect(guarda, &QTimer::timeout, [&] {
        if (QWidget *m = QApplication::activeModalWidget()) {
            visto = m->objectName();
            static_cast<QDialog *>(m)->reject();
        }
    });
    guarda->start(10);
    {
        // Constructing the form is the whole step: the rates are asked for in the constructor,
        // before any show().
        pos::TFormAberturaCaixa f(conexao());
    }
    // Gives the 10 ms timer time to tick, since the constructor may return without having run an
    // event loop.
    QTest::qWait(30);
    guarda->stop();
    delete guarda;
    EXPECT_TRUE(visto.isEmpty()) << visto.toStdString();

    executa(
        QStringLiteral("insert into TB_COTACOES (CODIGO, STATUS, DESCRICAO, SIGLA, COTACAO, OPERACAO) values "
                       "(1, 'A', 'Dólar', 'USD', 5.1, 'M')"));
    executa(
        QStringLiteral("insert into TB_COTACOES (CODIGO, STATUS, DESCRICAO, SIGLA, COTACAO, OPERACAO) values "
                       "(2, 'A', 'Euro', 'EUR', 6.2, 'M')"));
    bool confirmado = false;
    // Armed before the form is constructed further down, which returns only after the dialog is
    // closed.
    quandoModal([&](QWidget *m) {
        EXPECT_EQ(m->objectName(), QStringLiteral("frmCotacoes"));
        auto *d = static_cast<pos::TfrmCotacoes *>(m);
        // Hidden because no rate has been updated yet; the same label is checked again after the
        // save.
        EXPECT_FALSE(filho<QLabel>(m, "lblAtu")->isVisible());
        // Edit 0 is the dollar, code 1, shown with six decimals: 5.1 becomes "5,100000". Edit 1 is
        // the euro.
        EXPECT_EQ(d->EdicaoCotacao(0)->text(), QStringLiteral("5,100000"));
        digita(d->EdicaoCotacao(1), QStringLiteral("6,25"));
        salvaTela(m, QStringLiteral("pos_cotacoes"));
        QTest::keyClick(m, Qt::Key_F3);
        // Read inside the handler, while the dialog still exists.
        confirmado = d->result() == QDialog::Accepted;
    });
    pos::TFormAberturaCaixa f(conexao());
    EXPECT_TRUE(confirmado);
    // Only the euro was edited, yet both active rates carry an update time after the save. The
    // inactive code 3 has none and drops out of the list.
    EXPECT_EQ(
        valor(QStringLiteral("select list(CODIGO || '=' || COTACAO, ' ') from (select * from TB_COTACOES "
                             "where ULTIMA_ATUALIZACAO is not null order by CODIGO)")),
        QStringLiteral("1=5.100000 2=6.250000"));
    // Shown again: the last update, and Esc changes nothing.
    pos::TfrmCotacoes c(conexao());
    c.show();
    EXPECT_TRUE(rotulo(&c, "lblAtu").startsWith(QStringLiteral("Última atualização: ")));
    // Typed and then left with Esc, so the stored 5.1 has to stay.
    digita(c.EdicaoCotacao(0), QStringLiteral("9"));
    QTest::keyClick(&c, Qt::Key_Escape);
    EXPECT_EQ(c.result(), QDialog::Rejected);
    EXPECT_EQ(valor(QStringLiteral("select COTACAO from TB_COTACOES where CODIGO = 1")),
              QStringLiteral("5.1"));
}

TEST_F(JanelasCaixa, SangriaPelaJanela)
{
    // Makes the reason compulsory, which adds a second refusal between the amount and the
    // confirmation.
    parametro(QStringLiteral("NFCE_EXIGE_MOTIVO_SAGSUP"), QStringLiteral("S"));
    TPdv::aberturaCaixa(1, reais(100), 3);
    // The second argument, 0, selects the bleed, as the window title confirms.
    pos::TfrmSangriaSuprimento f(conexao(), 0, 1, QStringLiteral("ANA CAIXA"), estacao);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Sangria"));
    EXPECT_EQ(rotulo(&f, "lbDescricao"), QStringLiteral("Informe um valor para retirada do caixa:"));
    // Pressed with the amount still at zero, to meet the first refusal.
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_EQ(mensagens(*hook).value(0), QStringLiteral("O valor para sangria deve ser maior que zero."));
    digita(filho<QLineEdit>(&f, "KvDBValor"), QStringLiteral("50"));
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_EQ(mensagens(*hook).value(1), QStringLiteral("Favor informe o motivo da sangria."));
    // The focus goes to the field that is missing, so the user can type the reason at once.
    EXPECT_EQ(f.focusWidget(), filho<QPlainTextEdit>(&f, "DBMemo1"));
    filho<QPlainTextEdit>(&f, "DBMemo1")->insertPlainText(QStringLiteral("Depósito no banco"));
    salvaTela(&f, QStringLiteral("pos_sangria"));
    // Refusing the confirmation keeps the window and its content and posts nothing.
    hook->answers = {platform::AnswerNo};
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(TPdv::ValorSangria(1), Currency());
    // The first answer confirms the amount and the second declines to print, so no printer is
    // needed.
    hook->answers = {platform::AnswerYes, platform::AnswerNo};
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_FALSE(f.isVisible());
    // The hook was not cleared in between, so the list holds the refused confirmation as well as
    // the accepted one.
    EXPECT_EQ(perguntas(*hook),
              (QStringList{QStringLiteral("Deseja confirmar uma sangria no valor de R$ 50,00?"),
                           QStringLiteral("Deseja confirmar uma sangria no valor de R$ 50,00?"),
                           QStringLiteral("Sangria lançada com sucesso! Deseja imprimir o comprovante?")}));
    EXPECT_EQ(TPdv::ValorSangria(1), reais(50));
    EXPECT_EQ(valor(QStringLiteral("select MOTIVO from TB_PDV_MOV_MOTIVO")),
              QStringLiteral("Depósito no banco"));
}

TEST_F(JanelasCaixa, ComprovanteDeSangriaEmPdf)
{
    pos::TComprovanteSangria c;
    c.tipo = pos::TSangriaSuprimento::Sangria;
    c.iCaixa = 2;
    c.valor = reais(1234.5);
    c.vendedor = QStringLiteral("ANA CAIXA");
    c.motivo = QStringLiteral("Depósito no banco");
    // A fixed moment, since the report's name and its text both show it.
    c.quando = QDateTime(QDate(2026, 12, 31), QTime(10, 20, 30));
    // Both settings of the narrow printer must give the same texts; only the layout may differ.
    for (const char *largura : {"N", "S"}) {
        shared::GravaParametroIni(estacao, QStringLiteral("NFCE"), QStringLiteral("MINIIMPRESSORA58MM"),
                                  int(platform::FieldType::ftString), QString::fromLatin1(largura));
        auto r = pos::PreparaComprovanteSangria(conexao(), c, estacao);
        EXPECT_EQ(r->name, QStringLiteral("Sangria no Caixa 002 - 31/12/2026 - 10.20.30"));
        // The setting is part of the file name, so the second pass does not read the first one's
        // PDF.
        const QString pdf = pasta.filePath(QStringLiteral("sangria%1.pdf").arg(QLatin1String(largura)));
        ASSERT_TRUE(platform::report::exportPdf(r->prepared(), pdf));
        const QString t = testes::danfe::Compacta(testes::danfe::TextoPdf(pdf));
        for (const char *esperado :
             {"Comprovante de Sangria", "Caixa.......: 002", "Vendedor: ANA CAIXA",
              "Data/Hora: 31/12/2026 - 10:20:30", "Motivo: Depósito no banco", "1.234,50"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << " in " << t.toStdString();
    }
}

// The sales of the fixture issued today in the configured environment, so that the unauthorised one is
// pending.
void emitidasHoje()
{
    parametro(QStringLiteral("NFCE_AMBIENTE"), QStringLiteral("2"));
    // Limited to the ids the fixture uses for its sales.
    executa(QStringLiteral(
        "update TB_NFVENDA set DT_EMISSAO = current_date where ID_NFVENDA between 9200 and 9299"));
    executa(QStringLiteral("update TB_NFE set AMBIENTE = '2'"));
}

TEST_F(JanelasCaixa, FechamentoMostraATabelaEDesligaOVale)
{
    movimentoCompleto();
    emitidasHoje();
    auto f = fechamento();
    f->show();
    // The sales add up as 263 + 60 + 80 + 15 = 418, the 15 being the meal voucher. Cards already
    // posted are 60 + 80 = 140.
    EXPECT_EQ(rotulo(f.get(), "vlrDinheiro"), QStringLiteral("263,00"));
    EXPECT_EQ(rotulo(f.get(), "vlrCredito"), QStringLiteral("60,00"));
    EXPECT_EQ(rotulo(f.get(), "vlrDebito"), QStringLiteral("80,00"));
    EXPECT_EQ(rotulo(f.get(), "vlrAbertura"), QStringLiteral("100,00"));
    EXPECT_EQ(rotulo(f.get(), "vlrTotalVendas"), QStringLiteral("418,00"));
    EXPECT_EQ(rotulo(f.get(), "vlrJaLancados"), QStringLiteral("140,00"));
    EXPECT_EQ(rotulo(f.get(), "vlrSaques"), QStringLiteral("50,00"));
    EXPECT_EQ(rotulo(f.get(), "vlrRecebimentos"), QStringLiteral("77,00"));
    EXPECT_EQ(rotulo(f.get(), "vlrRecBancos"), QStringLiteral("25,00"));
    EXPECT_EQ(rotulo(f.get(), "vlrRecCredito"), QStringLiteral("12,00"));
    EXPECT_EQ(rotulo(f.get(), "vlrSuprimento"), QStringLiteral("10,00"));
    EXPECT_EQ(rotulo(f.get(), "vlrSangria"), QStringLiteral("50,50"));
    EXPECT_EQ(rotulo(f.get(), "vlrTrocoCredito"), QStringLiteral("7,00"));
    EXPECT_EQ(filho<QLineEdit>(f.get(), "EditTotalCaixa")->text(), QStringLiteral("339,50"));
    EXPECT_EQ(filho<QLineEdit>(f.get(), "EditTotalCaixaGeral")->text(), QStringLiteral("240,00"));
    EXPECT_TRUE(filho<QLabel>(f.get(), "vlrValeRefeicao")->isVisible());
    salvaTela(f.get(), QStringLiteral("pos_fechamento_caixa"));
    // A click on the label leaves the form of payment out: 339,50 - 15 = 324,50 in the drawer and
    // 240 - 15 = 225 to be posted.
    QTest::mouseClick(filho<QLabel>(f.get(), "lblValeRefeicao"), Qt::LeftButton);
    EXPECT_EQ(rotulo(f.get(), "vlrDesconsiderados"), QStringLiteral("15,00"));
    EXPECT_EQ(filho<QLineEdit>(f.get(), "EditTotalCaixa")->text(), QStringLiteral("324,50"));
    EXPECT_EQ(filho<QLineEdit>(f.get(), "EditTotalCaixaGeral")->text(), QStringLiteral("225,00"));
    // The line break is part of the search, so each name must stand at the end of its own line.
    EXPECT_TRUE(f->sJaLancados().contains(QStringLiteral("Cartão de Crédito\n")));
    EXPECT_TRUE(f->sJaLancados().contains(QStringLiteral("Cartão de débito\n")))
        << f->sJaLancados().toStdString();
    // The switch works both ways: a second click brings the 15 back.
    QTest::mouseClick(filho<QLabel>(f.get(), "lblValeRefeicao"), Qt::LeftButton);
    EXPECT_EQ(filho<QLineEdit>(f.get(), "EditTotalCaixa")->text(), QStringLiteral("339,50"));

    // Processed with the voucher switched off: what the screen showed is what is posted.
    QTest::mouseClick(filho<QLabel>(f.get(), "lblValeRefeicao"), Qt::LeftButton);
    // One answer for each question in turn: go on with a pending NFC-e, carry out the closing, do
    // not print.
    hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerNo};
    QTest::keyClick(f.get(), Qt::Key_F3);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(mensagens(*hook), QStringList{QStringLiteral("Dados gravados com sucesso.")});
    const QStringList q = perguntas(*hook);
    ASSERT_EQ(q.size(), 3);
    EXPECT_EQ(q[0], QStringLiteral(
                        "Existe(m) 1 NFC-e(s) pendente(s) de envio: \r\n1 NFCe(s) no ambiente normal.\r\n0 "
                        "NFCe(s) no ambiente de contingência.\r\n\r\nApós fechar o caixa não será mais "
                        "permitido alterar as NFCes pendentes. Deseja continuar com o processo de "
                        "fechamento de caixa?"))
        << q[0].toStdString();
    EXPECT_EQ(q[1], QStringLiteral(
                        "Este procedimento efetuará o fechamento do caixa nº 001.\rO valor lançado em seu "
                        "movimento diário será o valor total do caixa menos o valor do Reforço de "
                        "Caixa.\r\rDeseja dar sequência ao procedimento?"));
    EXPECT_EQ(q[2], QStringLiteral("Deseja imprimir o comprovante de fechamento de caixa?"));
    EXPECT_EQ(TPdv::CaixaAberto(1), 0);
    // The opening amount kept for the open register is cleared with the closing.
    EXPECT_EQ(pos::ValorAberturaCaixa, Currency());
    // Each entry is account, D or C and amount, in pairs of equal value. The debits are 213 + 7 +
    // 5 = 225, the total the screen showed with the voucher switched off.
    EXPECT_EQ(
        valor(QStringLiteral("select list(ID_CTAPLA || TIP_MOVTO || VLR_MOVTO, ' ') from (select d.* from "
                             "TB_MOVDIARIO d join TB_PDV_MOV_MOVDIARIO l on l.ID_MOVTO = d.ID_MOVTO order by "
                             "d.ID_MOVTO)")),
        // the 7,00 of change kept as store credit is owed to the customer, not sold
        QStringLiteral("12D213.0000 30C213.0000 12D7.0000 31C7.0000 12D5.0000 44C5.0000"));
}

// The optional lines of the active forms are laid under the cash line in the order of the forms' ids (the
// store credit's form, 15, before the bank deposit's, 16); the opening heads the summary lines.
TEST_F(JanelasCaixa, FechamentoPoeAsLinhasOpcionaisSobODinheiroNaOrdemDasFormas)
{
    movimentoCompleto();
    auto f = fechamento();
    f->show();
    // Lets the layout run, since the positions read below are not final until pending events are
    // handled.
    QCoreApplication::processEvents();
    // The position is taken from the label's parent, the widget that holds the whole line. A
    // missing label gives -1.
    const auto topo = [&](const char *nome) {
        QLabel *l = filho<QLabel>(f.get(), nome);
        return l ? l->parentWidget()->y() : -1;
    };
    const auto ativa = [](int id) {
        return valor(
                   QStringLiteral("select STATUS from TB_FORMA_PAGTO_NFCE where ID_FMANFCE = %1").arg(id)) ==
               QLatin1String("A");
    };
    // The order checked below means something only if these three forms are active in the test
    // data, so the test stops here if they are not.
    ASSERT_TRUE(ativa(15) && ativa(16) && ativa(17));
    EXPECT_LT(topo("lblPrazo"), topo("lblDinheiro"));
    EXPECT_LT(topo("lblCheque"), topo("lblDinheiro"));
    const int dinheiro = topo("lblDinheiro");
    QStringList abaixo; // the visible optional lines, top to bottom
    // Keeps the labels whose line is visible and lies between cash and opening. Hidden lines are
    // skipped, as they take up no place.
    for (QLabel *l : f->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^lbl"))))
        if (l->parentWidget()->isVisible() && l->parentWidget()->y() > dinheiro &&
            l->parentWidget()->y() < topo("lblAbertura"))
            abaixo << l->objectName();
    // findChildren does not return labels by position, so they are sorted by their height on the
    // screen.
    std::sort(abaixo.begin(), abaixo.end(), [&](const QString &a, const QString &b) {
        return topo(a.toLatin1().constData()) < topo(b.toLatin1().constData());
    });
    ASSERT_FALSE(abaixo.isEmpty());
    // The first optional line sits directly under cash, and each next one exactly 24 pixels lower,
    // so a hidden form leaves no gap.
    EXPECT_EQ(topo(abaixo.first().toLatin1().constData()), dinheiro + 24);
    for (int i = 1; i < abaixo.size(); ++i)
        EXPECT_EQ(topo(abaixo[i].toLatin1().constData()), topo(abaixo[i - 1].toLatin1().constData()) + 24);
    EXPECT_LT(abaixo.indexOf(QStringLiteral("lblCredLoja")), abaixo.indexOf(QStringLiteral("lblDepBancario")))
        << abaixo.join(QLatin1Char(' ')).toStdString();
    EXPECT_LT(abaixo.indexOf(QStringLiteral("lblDepBancario")), abaixo.indexOf(QStringLiteral("lblPIX")));
    // Needed with the comparisons above: indexOf gives -1 for a missing label, which would also
    // count as being before the others.
    EXPECT_GE(abaixo.indexOf(QStringLiteral("lblCredLoja")), 0);
    EXPECT_EQ(topo("lblTotalVendas"), topo("lblAbertura") + 24);
    EXPECT_EQ(test::SobreposicoesJanela(f.get()), QStringList());
}

TEST_F(JanelasCaixa, PendentesRespondidoNaoNaoFecha)
{
    const int m = movimentoCompleto();
    emitidasHoje();
    // Both ways of having no status are covered: null here and an empty text on sale 9201 below.
    executa(QStringLiteral("update TB_NFE set STATUS = null where ID_NFVENDA = 9207"));
    executa(QStringLiteral("insert into TB_NFCE_CONTING (ID_CONTING) values (1)"));
    // The link to a contingency moves sale 9201 into the second count of the question, which gives
    // one NFC-e in each environment.
    executa(QStringLiteral("insert into TB_NFCE_NFVENDA_CONTING (ID_CONTING, ID_NFVENDA) values (1, 9201)"));
    executa(QStringLiteral("update TB_NFE set STATUS = '' where ID_NFVENDA = 9201"));
    auto f = fechamento();
    f->show();
    hook->answers = {platform::AnswerNo};
    QTest::keyClick(f.get(), Qt::Key_F3);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(
        perguntas(*hook).value(0).startsWith(QStringLiteral("Existe(m) 2 NFC-e(s) pendente(s) de envio: "
                                                            "\r\n1 NFCe(s) no ambiente normal.\r\n1 NFCe(s) "
                                                            "no ambiente de contingência.")))
        << perguntas(*hook).value(0).toStdString();
    // The same movement id as before, so the register was neither closed nor opened anew.
    EXPECT_EQ(TPdv::CaixaAberto(1), m);
    // The links go before the contingency they refer to. TearDown removes only the movements, so
    // these rows are cleared here.
    executa(QStringLiteral("delete from TB_NFCE_NFVENDA_CONTING"));
    executa(QStringLiteral("delete from TB_NFCE_CONTING"));
}

TEST_F(JanelasCaixa, FechadoPorOutraConexaoEnquantoAberto)
{
    movimentoCompleto();
    auto f = fechamento();
    f->show();
    {
        // A real second connection closes the register while the form still shows it as open, and
        // is released at the end of the block.
        auto outra = test::TestDatabase::instance().connect();
        ASSERT_EQ(pos::GravaFechamento(*outra, 1, 4, QStringLiteral("BRUNO NOITE"), {}).resultado,
                  pos::TResultadoFechamento::Fechado);
    }
    // Enough answers for the form to reach the save, where the closing by the other connection is
    // found.
    hook->answers = {platform::AnswerYes, platform::AnswerYes};
    QTest::keyClick(f.get(), Qt::Key_F3);
    EXPECT_EQ(mensagens(*hook), QStringList{QStringLiteral("Caixa já encerrado!")});
    // The button is disabled, because a closed register cannot be processed from this window
    // again. The window itself stays for reading.
    EXPECT_FALSE(filho<QPushButton>(f.get(), "btnOk")->isEnabled());
    EXPECT_TRUE(f->isVisible());
    // The six entries are those of the first closing; the late attempt added none.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PDV_MOV_MOVDIARIO")), QStringLiteral("6"));
}

TEST_F(JanelasCaixa, FalhaAoLancarDeixaOCaixaAberto)
{
    const int m = movimentoCompleto();
    // An amount chosen to exceed what can be posted, so that the closing fails while it writes its
    // entries.
    venda(9230, m, QStringLiteral("nfe:100"), 0, {{1, 1000000000}});
    auto f = fechamento();
    f->EhNFCe = false;
    f->show();
    QTest::keyClick(f.get(), Qt::Key_F3);
    // The cause comes first and the general failure message after it.
    EXPECT_EQ(mensagens(*hook), (QStringList{QStringLiteral("Valor maior que o permitido."),
                                             QStringLiteral("Não foi possível gravar os dados.")}));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(TPdv::CaixaAberto(1), m);
    // No entry remains from the failed attempt and the movement is still open, so the closing is
    // kept whole or not at all.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PDV_MOV_MOVDIARIO")), QStringLiteral("0"));
}

TEST_F(JanelasCaixa, CegoVerdadeiroSoDizQueGravou)
{
    parametro(QStringLiteral("NFCE_FECHAMENTO_CAIXA_CEGAS"), QStringLiteral("S"));
    movimentoCompleto();
    pos::TfrmFechamentoCego d(conexao(), 3, QStringLiteral("ANA CAIXA"), 1, estacao);
    d.EhNFCe = false;
    d.show();
    // The field was fully selected before typing, and still keeps 0,00 when letters are refused.
    digita(filho<QLineEdit>(&d, "edDinheiro"), QStringLiteral("abc"));
    EXPECT_EQ(filho<QLineEdit>(&d, "edDinheiro")->text(), QStringLiteral("0,00")); // letters are not typed
    // Commas and digits can each be typed, so this text gets into the field and is refused only on
    // leaving it.
    digita(filho<QLineEdit>(&d, "edDinheiro"), QStringLiteral("1,2,3"));
    QTest::keyClick(filho<QLineEdit>(&d, "edDinheiro"), Qt::Key_Return);
    EXPECT_EQ(hook->entries().back().text, QStringLiteral("Valor Inválido"));
    EXPECT_EQ(hook->entries().back().caption, QStringLiteral("Atenção"));
    digita(filho<QLineEdit>(&d, "edDinheiro"), QStringLiteral("150"));
    QTest::keyClick(filho<QLineEdit>(&d, "edDinheiro"), Qt::Key_Return);
    // Leaving with Return formats the amount and moves to the next field.
    EXPECT_EQ(filho<QLineEdit>(&d, "edDinheiro")->text(), QStringLiteral("150,00"));
    EXPECT_EQ(d.focusWidget(), filho<QLineEdit>(&d, "edCartaoCredito"));
    // Left without Return on purpose: F3 has to take the amount as typed, and it is stored as 60
    // below.
    digita(filho<QLineEdit>(&d, "edCartaoCredito"), QStringLiteral("60"));
    salvaTela(&d, QStringLiteral("pos_fechamento_cego"));
    // A new hook drops the "Valor Inválido" recorded above, so the next comparison sees only the
    // closing's messages.
    hook.reset();
    hook = test::RecordingMessageHook::install();
    QTest::keyClick(&d, Qt::Key_F3);
    // The count of 150 does not match the 263 of cash sales, and still nothing about a difference
    // is said.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Dados gravados com sucesso.")});
    EXPECT_EQ(TPdv::CaixaAberto(1), 0);
    // Only the two forms that were filled in have a row; fields left at zero are not stored.
    EXPECT_EQ(valor(QStringLiteral("select list(ESPECIE || '=' || VALOR, '|') from (select * from "
                                   "TB_FECHAMENTO_CAIXA_CEGO order by ID)")),
              QStringLiteral("DINHEIRO=150.0000|CARTÃO DE CRÉDITO=60.0000"));
}

TEST_F(JanelasCaixa, CegoZeradoFechaSemContagens)
{
    parametro(QStringLiteral("NFCE_FECHAMENTO_CAIXA_CEGAS"), QStringLiteral("S"));
    // Opened with money in the drawer, so a count of zero is not the expected amount, and the
    // closing still goes through.
    TPdv::aberturaCaixa(1, reais(10), 3);
    pos::TfrmFechamentoCego d(conexao(), 3, QStringLiteral("ANA CAIXA"), 1, estacao);
    d.show();
    QTest::keyClick(&d, Qt::Key_F3);
    EXPECT_EQ(TPdv::CaixaAberto(1), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_FECHAMENTO_CAIXA_CEGO")), QStringLiteral("0"));
}

TEST_F(JanelasCaixa, CegoMostrandoEsperadoContadoEDiferencas)
{
    parametro(QStringLiteral("NFCE_FECHAMENTO_CAIXA_CEGAS"), QStringLiteral("S"));
    // This second parameter turns the blind count into one that shows the comparison after the
    // closing.
    parametro(QStringLiteral("NFCE_MOSTRAR_CAIXA_CEGAS"), QStringLiteral("S"));
    TPdv::aberturaCaixa(1, reais(50), 3);
    const int m = TPdv::CaixaAberto(1);
    venda(9240, m, QStringLiteral("nfe:100"), 0, {{1, 100}});
    pos::TfrmFechamentoCego d(conexao(), 3, QStringLiteral("ANA CAIXA"), 1, estacao);
    d.show();
    // Counted cash matches the opening plus the sale, 50 + 100 = 150, while the 30 in PIX has no
    // sale behind it.
    digita(filho<QLineEdit>(&d, "edDinheiro"), QStringLiteral("150"));
    digita(filho<QLineEdit>(&d, "edPIX"), QStringLiteral("30"));
    bool visto = false;
    // Takes the place of showing the view and runs inside the F3 below. visto proves that it was
    // called, without which its checks would be skipped unnoticed.
    d.mostraFechamento = [&](pos::TFormFechamentoDeCaixa &f) {
        visto = true;
        f.show();
        EXPECT_EQ(hook->texts(), QStringList()); // nothing said before the view
        // The register is already closed when the view opens, so what happens in the view cannot
        // undo the closing.
        EXPECT_EQ(TPdv::CaixaAberto(1), 0);
        EXPECT_EQ(rotulo(&f, "vlrDinheiro"), QStringLiteral("100,00"));
        EXPECT_EQ(rotulo(&f, "CegoDinheiro"), QStringLiteral("150,00"));
        // The difference takes the opening into account: 150 counted against 50 + 100 expected
        // gives 0,00, not 50,00.
        EXPECT_EQ(rotulo(&f, "DiferencaDinheiroCego"), QStringLiteral("0,00"));
        EXPECT_EQ(rotulo(&f, "DiferencaPIXCego"), QStringLiteral("30,00"));
        EXPECT_TRUE(filho<QLabel>(&f, "DiferencaPIXCego")->styleSheet().contains(QStringLiteral("red")));
        EXPECT_FALSE(
            filho<QLabel>(&f, "DiferencaDinheiroCego")->styleSheet().contains(QStringLiteral("red")));
        // With no button to leave, Esc has to end the view as F3 does.
        EXPECT_FALSE(filho<QPushButton>(&f, "btnSair")->isVisible());
        salvaTela(&f, QStringLiteral("pos_fechamento_cego_conferencia"));
        // Esc processes in this mode: the message, nothing written again.
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Dados gravados com sucesso.")});
    };
    d.EhNFCe = false;
    QTest::keyClick(&d, Qt::Key_F3);
    EXPECT_TRUE(visto);
    // One debit and its credit: the entries were written once, before the view, and not again by
    // Esc.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PDV_MOV_MOVDIARIO")), QStringLiteral("2"));
}

TEST_F(JanelasCaixa, ComprovanteDeFechamentoComSecaoCega)
{
    parametro(QStringLiteral("NFCE_FECHAMENTO_CAIXA_CEGAS"), QStringLiteral("S"));
    movimentoCompleto();
    pos::TContagemCega c;
    // Only cash and PIX are counted. The other forms stay at zero, so the 60 of credit card sales
    // appear on the voucher as a difference of -60,00.
    c.cFechamentoCego = reais(283);
    c.cFechamentoCegoPIX = reais(30);
    const pos::TFechamentoGravado r =
        pos::GravaFechamento(conexao(), 1, 3, QStringLiteral("ANA CAIXA"), {}, c);
    ASSERT_EQ(r.resultado, pos::TResultadoFechamento::Fechado);
    // The last argument is false for a voucher printed at the closing, which uses the register and
    // name given here. The reprint test passes true.
    const pos::TDadosComprovanteFechamento dados =
        pos::DadosComprovanteFechamento(conexao(), r.movimento, 1, QStringLiteral("ANA CAIXA"), false);
    // Built from the totals the closing returned, so the voucher shows the figures that were
    // posted.
    auto rel = pos::PreparaFechamento(conexao(), r.totais, dados, estacao);
    EXPECT_TRUE(rel->name.startsWith(QStringLiteral("Fechamento de Caixa 001 - ")))
        << rel->name.toStdString();
    const QString pdf = pasta.filePath(QStringLiteral("fechamento.pdf"));
    ASSERT_TRUE(platform::report::exportPdf(rel->prepared(), pdf));
    const QString t = testes::danfe::Compacta(testes::danfe::TextoPdf(pdf));
    // Cash expected 263 + 100 + 10 − 50,50 = 322,50: 283 counted is 39,50 short.
    for (const char *esperado :
         {"Comprovante de Fechamento de Caixa", "Caixa.......: 001", "Vendedor: ANA CAIXA",
          "Dinheiro R$: 263,00", "Vale Refeição R$: 15,00", "Total de Vendas R$: 418,00",
          "( - ) Prazo/Cartão R$: 140,00", "( = ) Total na Gaveta R$: 339,50",
          "Valor Lançado no Caixa Geral R$: 240,00", "Fechamento de Caixa às cegas", "DINHEIRO 283,00",
          "PIX 30,00", "Dinheiro -39,50", "PIX 30,00", "Cartão de Crédito -60,00"})
        EXPECT_TRUE(semEspacos(t).contains(semEspacos(QString::fromUtf8(esperado))))
            << esperado << " in " << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Vale Presente")));
}

// A sale paid partly with the form "Condicional" (goods taken on approval): the voucher shows its cash and
// leaves the conditional amount out, its line and the total of sales alike.
TEST_F(JanelasCaixa, ComprovanteDeFechamentoDeixaOCondicionalDeFora)
{
    TPdv::aberturaCaixa(1, reais(100), 3);
    const int m = TPdv::CaixaAberto(1);
    // The sale is worth 70: 30 in cash, form 1, and 40 in the conditional form 21. The voucher's
    // total of sales is therefore 30,00.
    venda(9208, m, QStringLiteral("nfe:100"), 0, {{1, 30}, {21, 40}});
    const pos::TFechamentoGravado r = pos::GravaFechamento(conexao(), 1, 3, QStringLiteral("ANA CAIXA"), {});
    ASSERT_EQ(r.resultado, pos::TResultadoFechamento::Fechado);
    const pos::TDadosComprovanteFechamento dados =
        pos::DadosComprovanteFechamento(conexao(), r.movimento, 1, QStringLiteral("ANA CAIXA"), false);
    const QString pdf = pasta.filePath(QStringLiteral("condicional.pdf"));
    ASSERT_TRUE(platform::report::exportPdf(
        pos::PreparaFechamento(conexao(), r.totais, dados, estacao)->prepared(), pdf));
    const QString t = semEspacos(testes::danfe::Compacta(testes::danfe::TextoPdf(pdf)));
    for (const char *esperado : {"Dinheiro R$: 30,00", "Total de Vendas R$: 30,00"})
        EXPECT_TRUE(t.contains(semEspacos(QString::fromUtf8(esperado))))
            << esperado << " in " << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Condicional"))) << t.toStdString();
    // Searches for the amount as well as the name, so the 40 would be found under another label
    // too.
    EXPECT_FALSE(t.contains(QStringLiteral("40,00"))) << t.toStdString();
}

// The reprint by date: the supervisor's password, the closing of another register picked on the date, and
// the voucher sent to the station's queue with that register's number; its employee is the one who closed.
TEST_F(JanelasCaixa, FiltroDaReimpressaoSemFechamentoEscolhidoAvisaEFica)
{
    pos::TfrmFiltroFechamento filtro(conexao());
    filtro.show();
    auto *data = filho<QDateEdit>(&filtro, "dtpData");
    // Changing the date is what reloads the grid; an empty one leaves nothing to choose.
    data->setDate(QDate(2001, 1, 1)); // a day without closings
    ASSERT_EQ(filho<QTableWidget>(&filtro, "DBGrid1")->rowCount(), 0);
    QTest::keyClick(&filtro, Qt::Key_F3);
    ASSERT_FALSE(hook->entries().empty());
    EXPECT_EQ(hook->entries().back().text,
              QStringLiteral("Favor informe uma data para geração do relatório"));
    EXPECT_EQ(hook->entries().back().caption, QStringLiteral("Morvane Software e Sistemas"));
    EXPECT_TRUE(filtro.isVisible());
    // 0 is also the result of a dialog that was rejected, so this counts together with the window
    // still being visible.
    EXPECT_EQ(filtro.result(), 0);
}

TEST_F(JanelasCaixa, ReimpressaoPorDataDeOutroCaixa)
{
    executa(QStringLiteral(
        "insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) values (7, 0, 'A', 'F')"));
    {
        platform::db::Query q(conexao(), QStringLiteral("update RDB$SUP set PWD = :P"));
        q.param(QStringLiteral("P")).setString(shared::HashSenhaSupervisor(QStringLiteral("MESTRE")));
        q.execute();
    }
    // Opened and closed by employee 4, so the reprint has a register and a name that differ from
    // the cashier's at the screen.
    TPdv::aberturaCaixa(7, reais(20), 4);
    ASSERT_EQ(pos::GravaFechamento(conexao(), 7, 4, QStringLiteral("BRUNO NOITE"), {}).resultado,
              pos::TResultadoFechamento::Fechado);
    const int fechado = valor(QStringLiteral("select ID_PDV_MOV from TB_PDV_MOV where ID_PDV = 7")).toInt();
    // Register 1 and ANA are passed in on purpose. With the last argument true, both are replaced
    // by those of the movement: 007 and BRUNO NOITE.
    const pos::TDadosComprovanteFechamento dados =
        pos::DadosComprovanteFechamento(conexao(), fechado, 1, QStringLiteral("ANA CAIXA"), true);
    EXPECT_EQ(dados.caixa, QStringLiteral("007"));
    EXPECT_EQ(dados.vendedor, QStringLiteral("BRUNO NOITE"));
    const QString pdf = pasta.filePath(QStringLiteral("reimpressao.pdf"));
    // A reprint has no result of a closing at hand, so the totals are calculated again from the
    // closed movement.
    ASSERT_TRUE(platform::report::exportPdf(
        pos::PreparaFechamento(conexao(), pos::CalculaFechamento(conexao(), fechado, {}), dados, estacao)
            ->prepared(),
        pdf));
    const QString t = testes::danfe::Compacta(testes::danfe::TextoPdf(pdf));
    EXPECT_TRUE(t.contains(QStringLiteral("Caixa.......: 007"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Vendedor: BRUNO NOITE"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("( + ) Abertura de Caixa R$: 20,00"))) << t.toStdString();

    // The data and the PDF are already checked at this point; only the way to the print queue
    // depends on CUPS.
    if (!test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed";
    // Lives until the end of the test, because the form looks up the queue on it.
    test::CupsTestServer cups;
    ASSERT_TRUE(cups.start() && cups.addRawQueue(QStringLiteral("CUPOM"))) << cups.error().toStdString();
    // Points the CUPS library of the whole process at the test server, which is why the last line
    // sets it back.
    cupsSetServer(cups.address().toUtf8().constData());
    shared::GravaParametroIni(estacao, QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA"),
                              int(platform::FieldType::ftString), QStringLiteral("CUPOM"));
    // Opened only now, so that the closing form has a movement of its own on register 1, which the
    // reprint must leave alone.
    TPdv::aberturaCaixa(1, reais(100), 3);
    // What goes to the queue is read back as PDF.
    QString impresso;
    // The output function refers to local variables of this test, so it has to be taken out again
    // before they go.
    fiscal::DefineSaidaDANFE({[&](const platform::report::PreparedReport &paginas, const QString &fila, int) {
                                  EXPECT_EQ(fila, QStringLiteral("CUPOM"));
                                  const QString saida = pasta.filePath(QStringLiteral("fila.pdf"));
                                  platform::report::exportPdf(paginas, saida);
                                  impresso = testes::danfe::Compacta(testes::danfe::TextoPdf(saida));
                              },
                              {}});
    auto f = fechamento();
    f->show();
    quandoModal([&](QWidget *senha) {
        QTest::keyClicks(filho<QLineEdit>(senha, "EditSenha"), QStringLiteral("mestre"));
        // The handler for the second dialog is armed before F3 confirms the password, because the
        // filter opens as soon as the password is accepted.
        quandoModal([&](QWidget *filtro) {
            auto *grade = filho<QTableWidget>(filtro, "DBGrid1");
            // Register 1 is still open, so the only closing on the date is that of register 7.
            ASSERT_EQ(grade->rowCount(), 1);
            // A row must be current, as F3 without a choice only brings up the notice.
            grade->setCurrentCell(0, 0);
            QTest::keyClick(filtro, Qt::Key_F3);
        });
        QTest::keyClick(senha, Qt::Key_F3);
    });
    // Goes through both dialogs and the printing before it returns.
    filho<QPushButton>(f.get(), "btnImprimirPorData")->click();
    // Back to the default output, now that the captured text has been read.
    fiscal::DefineSaidaDANFE({});
    EXPECT_TRUE(impresso.contains(QStringLiteral("Caixa.......: 007")))
        << impresso.toStdString() << hook->texts().join('|').toStdString();
    EXPECT_TRUE(impresso.contains(QStringLiteral("Vendedor: BRUNO NOITE"))) << impresso.toStdString();
    EXPECT_FALSE(f->isVisible());
    EXPECT_NE(TPdv::CaixaAberto(1), 0); // the open movement untouched
    cupsSetServer(nullptr);
}

} // namespace
