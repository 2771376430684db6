// "Pagamento de contas" driven offscreen through its controls, by objectName, keys and clicks, on the test
// database; the screenshot of the form with two payables goes to <build>/screenshots.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "backoffice/finance/payables/ui/form_pagar_contas.h"
#include "backoffice/finance/receivables/ui/form_duplicidade.h"
#include "backoffice/finance/receivables/ui/form_renegociar_contas.h"
#include "forms_test_support.h"
#include "pagamento_fixture.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/ui/form_registry.h"
#include "support/test_database.h"

namespace tavil::test {
namespace {

using backoffice::TFormPagarContas;
using backoffice::TFrenegociarContas;

// Tests for the payment window, from building the list to the stored settlements. Payables reach
// the list by a typed document, by the employee's marked rows, from a single payable handed over
// by the caller or from a postponed file. OK accepts the amounts of the current payable, an empty
// document moves on to the total, and BitBtnProcessar stores the payment. The tests read the
// outcome from the window's result, the tables and the messages held by hook, whose queued answers
// stand for the user's replies.
class PagarContasForms : public PagamentoTest
{
protected:
    void SetUp() override
    {
        formsApp();
        PagamentoTest::SetUp();
        // Account 9 receives payment differences; tests find it by this key and compare its
        // description.
        contaPlano(9, QStringLiteral("4.01.01.01.009"), QStringLiteral("DIFERENCAS DE PAGAMENTO"));
        exec(QStringLiteral("update TB_BANCO_CTA set DESCRICAO = 'BANCO DO POVO' where ID_CONTA = 1"));
    }

    // Everything is set before the window is shown, because opening it already reads the tag, the
    // employee and the folder for postponed lists. Tag 0 is the ordinary window; tag 1 is used for
    // a single payable given by the caller.
    std::unique_ptr<TFormPagarContas> abre(int tag = 0)
    {
        auto f = std::make_unique<TFormPagarContas>(&conexao());
        f->Tag = tag;
        f->idFuncionario = 1;
        f->pastaAdiados = pasta.path();
        return f;
    }

    // A folder for each test: windows opened in the same test share it, so one can reload what
    // another postponed, and nothing is left for the next test.
    QTemporaryDir pasta;

    static void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    // Replaces the text of the edit and presses Enter, which is what makes the window accept the
    // value and move the focus.
    static void digita(QLineEdit *e, const QString &texto)
    {
        e->setText(texto);
        enter(e);
    }
    // An empty document ends the entry of payables and takes the focus to the total.
    static void documento(TFormPagarContas &f, const QString &doc) { digita(f.EditDocumento, doc); }
    // Writes the list held by the window to its postponed file, as if the user had postponed it
    // again.
    static void SalvaPagamentoAdiadoDe(TFormPagarContas &f)
    {
        backoffice::pagar::SalvaPagamentoAdiado(f.lista().contas, f.ArquivoAdiado());
    }
    // The cell must exist, as item() gives null outside the filled grid. The tests read column 0
    // for the document, 1 for the supplier and 3 for the amount paid.
    static QString celula(TFormPagarContas &f, int linha, int coluna)
    {
        return f.DBGridContas->item(linha, coluna)->text();
    }
};

TEST_F(PagarContasForms, AJanelaEstaInstaladaERenegociarEsperaUmaLista)
{
    backoffice::InstalaFormularioPagarContas();
    EXPECT_TRUE(shared::FormularioInstalado(QStringLiteral("TFormPagarContas")));
    // Besides the window, the two actions that open it must be registered under their own names;
    // the failing one is printed.
    for (const char *acao : {"ImageButtonPagarContasClick", "MenuItemPagarEstaContaClick"})
        EXPECT_TRUE(shared::FormularioInstalado(QString::fromLatin1(acao))) << acao;
    auto f = abre();
    ASSERT_TRUE(showActive(f.get()));
    EXPECT_FALSE(f->BitBtnRenegociar->isEnabled());
    // A fixed size rather than the real screen's, so the check gives the same result on any
    // machine.
    const QSize tela(1366, 768);
    EXPECT_LE(f->frameGeometry().width(), tela.width());
    EXPECT_LE(f->frameGeometry().height(), tela.height());
    // Cash comes first, the bank account next and post-dated cheques after it; the order is part
    // of what is checked.
    EXPECT_EQ(f->ComboBoxFormaPgto->itemText(0), QStringLiteral("<Dinheiro/Cheque>"));
    EXPECT_EQ(f->ComboBoxFormaPgto->itemText(1), QStringLiteral("BANCO DO POVO"));
    EXPECT_EQ(f->ComboBoxFormaPgto->itemText(2), QStringLiteral("<Cheque(s) Pré-Datado(s)>"));
}

// Two payables typed by document, the second paid 90,00 ("90" typed), the total 185,00 with the difference
// on its account: processed and stored, the window closes with OK.
TEST_F(PagarContasForms, DuasContasDigitadasPagasComDiferencaPeloTeclado)
{
    // The third argument is the amount already paid, so both payables start fully open.
    conta(1, "100,00", "0");
    conta(2, "100,00", "0");
    // the purchase's posting of the two payables: the purchase account debited, the payables credited
    {
        platform::db::Transaction t(conexao());
        // Both postings use the one transaction, and commit() is reached only after each has
        // returned a positive number. The 200,00 is the sum of the two payables.
        for (const auto &[plano, tipo] : {std::pair{8, "D"}, std::pair{2, "C"}})
            ASSERT_GT(shared::LancaMovimentoDiario(conexao(), plano, platform::TDateTime(),
                                                   QStringLiteral("10:00"), QStringLiteral("Compra D1 D2"),
                                                   QString::fromLatin1(tipo), test::reais("200,00"), -1,
                                                   QString(), QString(), QString(), &t),
                      0);
        t.commit();
    }
    auto f = abre();
    ASSERT_TRUE(showActive(f.get()));
    documento(*f, QStringLiteral("D1-01"));
    ASSERT_EQ(f->DBGridContas->rowCount(), 1);
    // The open value is proposed as the amount to pay.
    EXPECT_EQ(f->KvDBEditValorPago->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(f->KvDBEditValorPago->hasFocus());
    // Enter walks through amount, discount and addition, leaving the proposed values as they are.
    enter(f->KvDBEditValorPago);
    enter(f->KvDBEditDESC);
    enter(f->KvDBEditACRESC);
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    documento(*f, QStringLiteral("D2-01"));
    digita(f->KvDBEditValorPago, QStringLiteral("90"));
    // Paying 90 of 100,00 makes the window propose the missing 10,00 as a discount, so the payable
    // is still settled in full.
    EXPECT_EQ(f->KvDBEditDESC->text(), QStringLiteral("10,00"));
    enter(f->KvDBEditDESC);
    enter(f->KvDBEditACRESC);
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(celula(*f, 1, 3), QStringLiteral("90,00"));
    EXPECT_EQ(celula(*f, 1, 1), QStringLiteral("Fornecedor 1"));
    // The total becomes 100,00 + 90,00 = 190,00; the discount is not part of it.
    documento(*f, QString());
    EXPECT_EQ(f->KvDBEditTOTAL->text(), QStringLiteral("190,00"));
    EXPECT_TRUE(f->KvDBEditTOTAL->hasFocus());

    // A dot is typed as decimal separator and must come back as 185,00. Since the list adds up to
    // 190,00, a difference of 5,00 remains and the difference panel opens.
    digita(f->KvDBEditTOTAL, QStringLiteral("185.0"));
    EXPECT_EQ(f->KvDBEditTOTAL->text(), QStringLiteral("185,00"));
    EXPECT_TRUE(f->PanelDiferenca->isEnabled());
    EXPECT_EQ(f->EditHistorico->text(), QStringLiteral("Pagamento de Contas"));
    enter(f->ComboBoxFormaPgto);
    // The combo is set by the account's key, so the test does not depend on the order of the
    // accounts.
    f->DBLookupComboBoxContaDiferenca->setCurrentIndex(f->DBLookupComboBoxContaDiferenca->findData(9));
    EXPECT_EQ(f->DBTextDescConta->text(), QStringLiteral("DIFERENCAS DE PAGAMENTO"));
    enter(f->DBLookupComboBoxContaDiferenca);
    digita(f->EditHistoricoDiferenca, QStringLiteral("Arredondamento"));
    EXPECT_TRUE(f->BitBtnProcessar->hasFocus());
    saveScreenshot(f.get(), QStringLiteral("TFormPagarContas"));

    QTest::mouseClick(f->BitBtnProcessar, Qt::LeftButton);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    // Both rows are T: the second is a full payment too, its 90,00 and the 10,00 discount making
    // up the 100,00.
    EXPECT_EQ(
        linhas(QStringLiteral("select ID_CTAPAG, TIP_PAGTO, VLR_PAGO, VLR_DESC from TB_CTAPAG_BAIXA order by "
                              "ID_CTAPAG")),
        (QStringList{"1 | T | 100,00 | 0,00", "2 | T | 90,00 | 10,00"}));
    // The two credits, 5,00 for the difference and 185,00 from cash, add up to the 190,00 listed.
    // Ordering by ID_MOVTO also checks that the difference is posted first.
    EXPECT_EQ(
        linhas(QStringLiteral("select ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, HISTORICO from TB_MOVDIARIO where "
                              "ID_CTAPLA in (1, 9) order by ID_MOVTO")),
        (QStringList{"9 | C | 5,00 | Arredondamento", "1 | C | 185,00 | Pagamento de Contas"}));
    EXPECT_EQ(mensagens().back(), QStringLiteral("Dados gravados com sucesso."));
}

// Paying less than the list, the discounts-granted account of the store is shown beside the difference
// choice, which stays unchosen until the user picks it.
TEST_F(PagarContasForms, ADiferencaMostraAContaDeDescontosDaLoja)
{
    // Puts the parameter back when the test ends, even when an ASSERT returns early. The old value
    // must be read here, before the next statement overwrites it.
    struct Volta
    {
        QString antes;
        ~Volta() { parametro(QStringLiteral("CTA_DESC_CONC"), antes); }
    } volta{shared::LeParametro(conexao(), QStringLiteral("CTA_DESC_CONC"))};
    parametro(QStringLiteral("CTA_DESC_CONC"), QStringLiteral("9"));
    conta(1, "100,00", "0");
    auto f = abre();
    ASSERT_TRUE(showActive(f.get()));
    documento(*f, QStringLiteral("D1-01"));
    enter(f->KvDBEditValorPago);
    enter(f->KvDBEditDESC);
    enter(f->KvDBEditACRESC);
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    documento(*f, QString());
    // 95,00 for a list of 100,00 leaves a difference of 5,00, which enables the panel.
    digita(f->KvDBEditTOTAL, QStringLiteral("95"));
    EXPECT_TRUE(f->PanelDiferenca->isEnabled());
    EXPECT_EQ(f->DBTextDescConta->text(), QStringLiteral("DIFERENCAS DE PAGAMENTO"));
    // The description shown is information only: the store's account must not be chosen for the
    // user.
    EXPECT_EQ(f->DBLookupComboBoxContaDiferenca->currentIndex(), -1);
}

// A failure in the middle of the payment: nothing stored, the window stays open with its list.
TEST_F(PagarContasForms, UmaFalhaNoMeioDeixaAJanelaAbertaComALista)
{
    conta(1, "100,00", "0");
    conta(2, "100,00", "0");
    // The marks must exist before the window opens, since it builds its list from the rows marked
    // for employee 1. No document is typed in this test.
    exec(QStringLiteral(
        "insert into TB_TEMP_MARCADO (ID_REGISTRO, ID_FUNCIONARIO, ID_MODULO) values (1, 1, 11)"));
    exec(QStringLiteral(
        "insert into TB_TEMP_MARCADO (ID_REGISTRO, ID_FUNCIONARIO, ID_MODULO) values (2, 1, 11)"));
    auto f = abre();
    ASSERT_TRUE(showActive(f.get()));
    ASSERT_EQ(f->DBGridContas->rowCount(), 2);
    documento(*f, QString());
    EXPECT_EQ(f->KvDBEditTOTAL->text(), QStringLiteral("200,00"));
    enter(f->KvDBEditTOTAL);
    // Only the settlement of payable 2 is made to fail. The count of 0 below therefore proves that
    // payable 1's settlement is not kept either.
    falhaAoInserir(QStringLiteral("TB_CTAPAG_BAIXA"), QStringLiteral("NEW.ID_CTAPAG = 2"));
    QTest::mouseClick(f->BitBtnProcessar, Qt::LeftButton);
    // Lifted right after the click, because the second attempt at the end needs the insert to
    // work.
    deixaDeFalhar(QStringLiteral("TB_CTAPAG_BAIXA"));
    EXPECT_TRUE(f->isVisible());
    // The window must not report success to its caller after a failure.
    EXPECT_NE(f->result(), QDialog::Accepted);
    EXPECT_EQ(f->DBGridContas->rowCount(), 2);
    EXPECT_EQ(f->lista().contas.size(), 2u);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA")), 0);
    EXPECT_EQ(mensagens().back(),
              QStringLiteral("Não foi possível gravar os dados.\rUm registro de auditoria foi gravado."));
    // the marks stay (the selection was not changed)
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_TEMP_MARCADO")), 2);
    // once the failure is gone the same list is paid and leaves the selection
    QTest::mouseClick(f->BitBtnProcessar, Qt::LeftButton);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    // The retry stores one settlement for each payable, so nothing from the failed attempt is
    // counted twice.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA")), 2);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_TEMP_MARCADO")), 0);
}

TEST_F(PagarContasForms, UmaContaSoDoBrowseEAsRecusasDaBusca)
{
    conta(1, "250,00", "0");
    // The document and the key are handed over before showing, because the window loads this
    // payable as it opens.
    auto f = abre(1);
    f->sPagDocumento = QStringLiteral("D1-01");
    f->idPagConta = 1;
    ASSERT_TRUE(showActive(f.get()));
    ASSERT_EQ(f->DBGridContas->rowCount(), 1);
    // With a single payable given by the caller, neither a search nor a new entry is allowed.
    EXPECT_FALSE(f->EditDocumento->isEnabled());
    EXPECT_FALSE(f->BitBtnNovo->isEnabled());
    EXPECT_TRUE(f->KvDBEditValorPago->hasFocus());
    f->close();

    conta(2, "100,00", "0");
    exec(QStringLiteral("update TB_CONTA_PAGAR set TIP_CTAPAG = 'A' where ID_CTAPAG = 2"));
    auto g = abre();
    ASSERT_TRUE(showActive(g.get()));
    // Earlier messages are dropped so that the two refusals can be compared as an exact list, in
    // the order of the searches.
    hook->clear();
    documento(*g, QStringLiteral("D2-01"));
    documento(*g, QStringLiteral("NADA"));
    EXPECT_EQ(mensagens(),
              (QStringList{"Esta conta está agendada.\rPara paga-la, altere seu status para \"A pagar\".",
                           "Esta conta não está cadastrada."}));
    EXPECT_EQ(g->DBGridContas->rowCount(), 0);
}

// "Adiar" keeps the list for the employee's next opening, which reloads it and deletes the file; a paid
// row of it is announced and left out.
TEST_F(PagarContasForms, AdiarGuardaAListaParaAProximaAbertura)
{
    conta(1, "100,00", "0");
    conta(2, "80,00", "0");
    auto f = abre();
    ASSERT_TRUE(showActive(f.get()));
    documento(*f, QStringLiteral("D1-01"));
    // An amount other than the proposed 100,00 shows later that the file keeps what was typed and
    // not just which payables were listed.
    digita(f->KvDBEditValorPago, QStringLiteral("95"));
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    documento(*f, QStringLiteral("D2-01"));
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    QTest::mouseClick(f->BitBtnAdiar, Qt::LeftButton);
    // Postponing pays nothing, so the caller sees a rejected window.
    EXPECT_EQ(f->result(), QDialog::Rejected);
    ASSERT_TRUE(QFile::exists(f->ArquivoAdiado()));
    // The employee set by abre() is 1, which appears in the file name as 0001.
    EXPECT_TRUE(f->ArquivoAdiado().endsWith(QStringLiteral("/TVL_U0001.PAG")));

    auto g = abre();
    ASSERT_TRUE(showActive(g.get()));
    ASSERT_EQ(g->DBGridContas->rowCount(), 2);
    EXPECT_EQ(celula(*g, 0, 3), QStringLiteral("95,00"));
    EXPECT_EQ(celula(*g, 1, 0), QStringLiteral("D2-01"));
    // Reloading uses the file up; a list that came back complete leaves nothing postponed.
    EXPECT_FALSE(QFile::exists(g->ArquivoAdiado()));
    g->close();

    // D2-01 paid meanwhile: the next opening announces it and keeps the rest as the postponed list
    SalvaPagamentoAdiadoDe(*g);
    // The list of the closed window is still in memory. Its index 1 is D2-01, as the cell check
    // above showed.
    paga(g->lista().contas[1]);
    hook->clear();
    auto h = abre();
    ASSERT_TRUE(showActive(h.get()));
    EXPECT_EQ(h->DBGridContas->rowCount(), 1);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "A Conta D2-01\nnão foi encontrada ou já foi paga, e será desconsiderada.")});
    // Unlike the complete reload above, an opening that had to leave a row out keeps the file.
    EXPECT_TRUE(QFile::exists(h->ArquivoAdiado()));
}

// A fixed bill typed into an empty list: asked, converted (stored at once) and listed; the partial payment
// of it is asked before the total.
TEST_F(PagarContasForms, UmaContaFixaEConvertidaEListadaEOPagamentoParcialEPerguntado)
{
    // The queries below read the table without a filter, so template 50 must be its only row.
    TestDatabase::instance().emptyTables({"TB_CONTA_PAGAR_FIXA"});
    exec(QStringLiteral(
        "insert into TB_CONTA_PAGAR_FIXA (ID_CONTA_PAGAR_FIXA, HISTORICO, DOCUMENTO, ID_FORNEC, "
        "ID_PORTADOR, VLR_CTAPAG, DT_VENCTO, PERIODICIDADE, STATUS, ID_CTAPLA, DT_EMISSAO) values "
        "(50, 'Aluguel', 'ALUGUEL', 1, 3, 1500, '2024-03-10', 30, 'A', 8, '2024-01-01')"));
    // The list is empty at this point; a later test takes a fixed bill into a list that already
    // holds a payable.
    auto f = abre();
    ASSERT_TRUE(showActive(f.get()));
    documento(*f, QStringLiteral("ALUGUEL"));
    ASSERT_FALSE(mensagens().isEmpty());
    EXPECT_EQ(mensagens().front(),
              QStringLiteral("Esta conta é fixa.\rDeseja convertê-la em conta a pagar?"));
    ASSERT_EQ(f->DBGridContas->rowCount(), 1);
    EXPECT_EQ(celula(*f, 0, 0), QStringLiteral("ALUGUEL"));
    EXPECT_EQ(f->KvDBEditValorPago->text(), QStringLiteral("1.500,00"));
    // Conversion moves the template on by one period. With 30 this is a calendar month, from 10/03
    // to 10/04; thirty days would give 09/04.
    EXPECT_EQ(valor(QStringLiteral("select DT_VENCTO from TB_CONTA_PAGAR_FIXA")),
              QStringLiteral("10/04/2024"));

    // 1.000,00 paid with the discount cleared: a partial payment, asked; No keeps the value edit
    digita(f->KvDBEditValorPago, QStringLiteral("1000"));
    // Setting the discount to 0 leaves 500,00 of the 1.500,00 open instead of writing it off,
    // which is what makes this payment partial.
    digita(f->KvDBEditDESC, QStringLiteral("0"));
    hook->clear();
    // One answer is queued: the first click uses it up, and the second click gets the hook's
    // default reply.
    hook->answers = {platform::AnswerNo};
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens().front().startsWith(QStringLiteral("O Valor pago está menor do que")));
    // The total stays locked while the payable's amounts are not accepted.
    EXPECT_FALSE(f->PanelTotal->isEnabled());
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton); // Yes this time
    EXPECT_TRUE(f->PanelTotal->isEnabled());
    EXPECT_EQ(f->KvDBEditTOTAL->text(), QStringLiteral("1.000,00"));
    enter(f->KvDBEditTOTAL);
    QTest::mouseClick(f->BitBtnProcessar, Qt::LeftButton);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(linhas(QStringLiteral("select TIP_PAGTO, VLR_PAGO from TB_CTAPAG_BAIXA")),
              QStringList{QStringLiteral("P | 1.000,00")});
    // The unpaid 1.500,00 - 1.000,00 = 500,00 becomes a new payable that refers to the old one
    // through ID_CTAPAG_ORIGEM.
    EXPECT_EQ(
        linhas(QStringLiteral("select VLR_CTAPAG from TB_CONTA_PAGAR where ID_CTAPAG_ORIGEM is not null")),
        QStringList{QStringLiteral("500,00")});
}

// Leaving with payables listed is asked: Escape in the document ("Cancelar os pagamentos?"), "Cancelar" with
// an amount paid ("Cancelar os lançamentos ? ") and the window's close ("As alterações serão perdidas.…");
// No keeps the window and its list, Yes closes without a second question and stores nothing.
TEST_F(PagarContasForms, SairComContasListadasEPerguntado)
{
    conta(1, "100,00", "0");
    // Each case pairs a way out with its exact question; the comparison includes the trailing
    // space of the second one.
    const struct
    {
        const char *como, *pergunta;
    } casos[] = {{"esc", "Cancelar os pagamentos?"},
                 {"cancelar", "Cancelar os lançamentos ? "},
                 {"fechar", "As alterações serão perdidas.\r\rFechar?"}};
    // The payable is created once and listed again by a new window in each pass, which works
    // because no pass pays it.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.como);
        auto f = abre();
        ASSERT_TRUE(showActive(f.get()));
        documento(*f, QStringLiteral("D1-01"));
        enter(f->KvDBEditValorPago);
        enter(f->KvDBEditDESC);
        enter(f->KvDBEditACRESC);
        QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
        ASSERT_EQ(f->DBGridContas->rowCount(), 1);
        // Leaves the window in the way named by the case. It is called twice per pass, first
        // answered with No and then with Yes.
        const auto sai = [&] {
            if (QLatin1String(c.como) == QLatin1String("esc")) {
                f->EditDocumento->setFocus();
                QTest::keyClick(f->EditDocumento, Qt::Key_Escape);
            } else if (QLatin1String(c.como) == QLatin1String("cancelar"))
                QTest::mouseClick(f->BitBtnDesistir, Qt::LeftButton);
            else
                f->close();
        };
        hook->clear();
        // One answer is queued for one question. The exact message list below would reveal a
        // second one.
        hook->answers = {platform::AnswerNo};
        sai();
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.pergunta)});
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->DBGridContas->rowCount(), 1);
        hook->clear();
        hook->answers = {platform::AnswerYes};
        sai();
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.pergunta)});
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(f->result(), QDialog::Rejected);
    }
    EXPECT_EQ(linhas(QStringLiteral("select ID_CTAPAG from TB_CTAPAG_BAIXA")), QStringList());
}

TEST_F(PagarContasForms, DuasContasDoMesmoDocumentoAbremOSeletor)
{
    conta(1, "100,00", "0");
    conta(2, "120,00", "0");
    // Without a condition the update gives both payables the same document, so the search cannot
    // decide between them.
    exec(QStringLiteral("update TB_CONTA_PAGAR set DOCUMENTO = 'DUP-01'"));
    auto f = abre();
    ASSERT_TRUE(showActive(f.get()));
    int linhasOferecidas = 0;
    // Scheduled before the document is typed: the selector is modal and documento() returns only
    // after it closes, so the timer has to act from inside the selector's event loop.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<backoffice::TFormDuplicidade *>(QApplication::activeModalWidget());
        // When no selector is open the function returns and the count stays 0, which the check
        // after the search reports.
        if (!d)
            return;
        linhasOferecidas = d->DBGridContas->rowCount();
        d->DBGridContas->setCurrentCell(1, 0);
        QTest::keyClick(d->DBGridContas, Qt::Key_Return);
    });
    documento(*f, QStringLiteral("DUP-01"));
    EXPECT_EQ(linhasOferecidas, 2);
    ASSERT_EQ(f->lista().contas.size(), 1u);
    EXPECT_EQ(f->lista().contas.front().idContaPagar, 1); // the newest first: the second line is payable 1
}

// A fixed bill chosen in the duplicate list among the document's unpaid payables is converted and taken into
// a list that already holds another payable.
TEST_F(PagarContasForms, UmaContaFixaEscolhidaNoSeletorEConvertidaEListadaAoLadoDasOutras)
{
    TestDatabase::instance().emptyTables({"TB_CONTA_PAGAR_FIXA"});
    exec(QStringLiteral(
        "insert into TB_CONTA_PAGAR_FIXA (ID_CONTA_PAGAR_FIXA, HISTORICO, DOCUMENTO, ID_FORNEC, "
        "ID_PORTADOR, VLR_CTAPAG, DT_VENCTO, PERIODICIDADE, STATUS, ID_CTAPLA, DT_EMISSAO) values "
        "(50, 'Aluguel', 'ALUGUEL', 1, 3, 1500, '2024-03-10', 30, 'A', 8, '2024-01-01')"));
    conta(1, "100,00", "0");
    conta(60, "80,00", "0");
    // Payable 60 now has the same document as the template, so the search finds an ordinary
    // payable and a fixed bill.
    exec(QStringLiteral("update TB_CONTA_PAGAR set DOCUMENTO = 'ALUGUEL' where ID_CTAPAG = 60"));
    auto f = abre();
    ASSERT_TRUE(showActive(f.get()));
    documento(*f, QStringLiteral("D1-01"));
    ASSERT_EQ(f->lista().contas.size(), 1u);
    // OK accepts the proposed amounts directly; walking through the edits with Enter is not
    // required.
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    int oferecidas = 0;
    // Must be set up before the search for ALUGUEL, which blocks until the selector is closed.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<backoffice::TFormDuplicidade *>(QApplication::activeModalWidget());
        if (!d)
            return;
        oferecidas = d->DBGridContas->rowCount();
        d->DBGridContas->setCurrentCell(1, 0); // newest first: the fixed bill (50) after payable 60
        QTest::keyClick(d->DBGridContas, Qt::Key_Return);
    });
    hook->clear();
    // Answers the conversion question that follows the choice of the fixed bill.
    hook->answers = {platform::AnswerYes};
    documento(*f, QStringLiteral("ALUGUEL"));
    EXPECT_EQ(oferecidas, 2);
    EXPECT_TRUE(
        mensagens().contains(QStringLiteral("Esta conta é fixa.\rDeseja convertê-la em conta a pagar?")));
    // A failure prints the collected messages, which tell why the payable was not taken into the
    // list.
    ASSERT_EQ(f->lista().contas.size(), 2u) << mensagens().join('|').toStdString();
    EXPECT_EQ(f->lista().contas.back().documento, QStringLiteral("ALUGUEL"));
    EXPECT_GE(f->lista().contas.back().idContaPagar, 1000); // the payable the conversion made
    // The template moves on to the next month here too, just as when it is converted directly.
    EXPECT_EQ(valor(QStringLiteral("select DT_VENCTO from TB_CONTA_PAGAR_FIXA")),
              QStringLiteral("10/04/2024"));
}

// "Renegociar" with two payables of one supplier: the renegotiation window opens for payables with the
// listed sum, its confirmation cancels both and posts the new instalments; the payment window closes with
// its list emptied, no payment stored (the old payables closed by their cancellation settlements).
TEST_F(PagarContasForms, RenegociarEntregaAsContasListadasARenegociacaoDePagamento)
{
    // the renegotiation's links hold the payables: cleared after the test so the next one starts empty
    struct Limpa
    {
        // Clearing at the start as well removes whatever an earlier run may have left in these
        // tables.
        Limpa() { apaga(); }
        ~Limpa()
        {
            // The destructor also runs when an ASSERT leaves the test early, so the tables and the
            // parameter are reset in that case too.
            apaga();
            parametro(QStringLiteral("CTA_COMPRA_MERC"), QString());
        }
        static void apaga()
        {
            TestDatabase::instance().emptyTables(
                {"TB_RENEGOCIACAO_CTAREC", "TB_RENEGOCIACAO_CTAPAG", "TB_RENEGOCIACAO", "TB_PARCELAMENTO"});
        }
    } limpa;
    // the purchase account, which the renegotiation takes the old payables' open value back from
    parametro(QStringLiteral("CTA_COMPRA_MERC"), QStringLiteral("8"));
    // the origin account of the new payables: the renegotiation offers accounts of groups 1 to 3
    contaPlano(10, QStringLiteral("2.01.01.01.010"), QStringLiteral("FORNECEDORES RENEGOCIADOS"));
    // This form of statement works whether or not payment form 3 is already there.
    exec(QStringLiteral(
        "update or insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, DESCRICAO, STATUS) values ('3', "
        "'Boleto', 'A') matching (ID_FMAPGTO)"));
    // Plan 9 has two instalments, which explains the two rows expected in DBGridFatura and the two
    // new payables.
    exec(
        QStringLiteral("insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO, N_PARCELAS, ENTRADA, "
                       "INTERVALO_VAR, STATUS) values (9, '2X BOLETO', 3, 2, 'N', '030 030 ', 'A')"));
    conta(1, "100,00", "0");
    conta(2, "100,00", "0");
    // the purchase's posting of the two payables: the purchase account debited, the payables credited
    {
        platform::db::Transaction t(conexao());
        // As in the keyboard test, each posting must return a positive number before the
        // transaction is committed.
        for (const auto &[plano, tipo] : {std::pair{8, "D"}, std::pair{2, "C"}})
            ASSERT_GT(shared::LancaMovimentoDiario(conexao(), plano, platform::TDateTime(),
                                                   QStringLiteral("10:00"), QStringLiteral("Compra D1 D2"),
                                                   QString::fromLatin1(tipo), test::reais("200,00"), -1,
                                                   QString(), QString(), QString(), &t),
                      0);
        t.commit();
    }
    auto f = abre();
    ASSERT_TRUE(showActive(f.get()));
    documento(*f, QStringLiteral("D1-01"));
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    documento(*f, QStringLiteral("D2-01"));
    // D2-01 is listed with 90,00 instead of 100,00, so the renegotiation must receive 190,00 and
    // not the 200,00 of the payables.
    digita(f->KvDBEditValorPago, QStringLiteral("90"));
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    documento(*f, QString());
    ASSERT_TRUE(f->BitBtnRenegociar->isEnabled());

    // a cancelled renegotiation keeps the window and its list
    int vezes = 0;
    // Receives the prepared renegotiation window and returns whether it was accepted. The first
    // call cancels, the second confirms. EXPECT is used throughout because ASSERT cannot be used
    // in a function that returns a value.
    f->renegociacao = [&](TFrenegociarContas &r) {
        ++vezes;
        EXPECT_TRUE(showActive(&r));
        EXPECT_EQ(r.tpConta, backoffice::contas::TTipoConta::tpPagar);
        EXPECT_EQ(r.windowTitle(), QStringLiteral("Renegociar Contas - Pagamento"));
        EXPECT_EQ(r.lblValorTotal->text(), QStringLiteral("190,00"));
        EXPECT_EQ(r.id_cliente, 1);
        // Although the members are named for a customer, they carry the supplier when payables are
        // renegotiated.
        EXPECT_EQ(r.cliente, QStringLiteral("Fornecedor 1"));
        EXPECT_TRUE(r.documento.isEmpty()); // two payables listed
        EXPECT_EQ(r.contasAntigas.size(), 2u);
        if (vezes == 1) {
            QTest::mouseClick(r.BitBtnCancelar, Qt::LeftButton);
            return r.result() == QDialog::Accepted;
        }
        r.dblFormaPagtoSis->setCurrentIndex(r.dblFormaPagtoSis->findText(QStringLiteral("Boleto")));
        r.dblParcelamento->setCurrentIndex(r.dblParcelamento->findData(9));
        EXPECT_LT(r.dblPlanoContas->findData(9), 0); // an expense account is not offered for payables
        // Account 10 was created in group 2 for this choice, while account 9 belongs to group 4.
        r.dblPlanoContas->setCurrentIndex(r.dblPlanoContas->findData(10));
        EXPECT_EQ(r.DBGridFatura->rowCount(), 2);
        saveScreenshot(&r, QStringLiteral("TFrenegociarContas_pagar"));
        // Queued just before the click, so that it answers the question asked on confirming.
        hook->answers = {platform::AnswerYes};
        QTest::mouseClick(r.BitBtnConfirmar, Qt::LeftButton);
        return r.result() == QDialog::Accepted;
    };
    QTest::mouseClick(f->BitBtnRenegociar, Qt::LeftButton);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->DBGridContas->rowCount(), 2);
    // The cancelled attempt must leave no renegotiation behind.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_RENEGOCIACAO")), 0);

    // The same window is used for the second attempt, which requires the list to have survived the
    // cancelled one.
    QTest::mouseClick(f->BitBtnRenegociar, Qt::LeftButton);
    ASSERT_EQ(vezes, 2);
    EXPECT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    EXPECT_TRUE(f->lista().vazia());
    // Two rows with B for the old payables and two with N for the new ones.
    EXPECT_EQ(linhas(QStringLiteral("select STATUS, count(*) from TB_RENEGOCIACAO_CTAPAG group by STATUS "
                                    "order by STATUS")),
              (QStringList{"B | 2", "N | 2"}));
    // The join keeps the new payables only: 190,00 in two instalments gives 95,00 each, still owed
    // to supplier 1.
    EXPECT_EQ(
        linhas(QStringLiteral("select P.ID_FORNEC, P.VLR_CTAPAG from TB_CONTA_PAGAR P join "
                              "TB_RENEGOCIACAO_CTAPAG N on N.ID_CTAPAG = P.ID_CTAPAG and N.STATUS = 'N' "
                              "order by P.ID_CTAPAG")),
        (QStringList{"1 | 95,00", "1 | 95,00"}));
    // no payment: each old payable closed by its cancellation settlement for its whole value
    EXPECT_EQ(linhas(QStringLiteral("select P.DOCUMENTO, B.TIP_PAGTO, B.VLR_PAGO from TB_CTAPAG_BAIXA B join "
                                    "TB_CONTA_PAGAR P on P.ID_CTAPAG = B.ID_CTAPAG order by P.DOCUMENTO")),
              (QStringList{"D1-01 | C | 100,00", "D2-01 | C | 100,00"}));
}

// "Renegociar" refused before the window: payables of two suppliers, or SENHA_RENEGOCIAR_DIVIDAS "1" with the
// supervisor refusing; the list stays.
TEST_F(PagarContasForms, RenegociarRecusadoDeixaALista)
{
    // One refusal: the value of the password parameter, the supplier of the second payable and the
    // message expected.
    struct Caso
    {
        const char *senha;
        int fornecedorDaSegunda;
        const char *mensagem;
    };
    // Each case meets one obstacle. The first has two suppliers and no password rule; the second
    // has one supplier, so it gets as far as the supervisor.
    for (const Caso caso :
         {Caso{"0", 2, "Opção não permitida para contas de fornecedores diferentes! Verifique."},
          Caso{"1", 1,
               "Usuário não tem permissão para esta funcionalidade.\rVerifique nos Parametros do sistema, a "
               "aba Cobrança."}}) {
        SCOPED_TRACE(caso.mensagem);
        // Both passes create payables 1 and 2, so the rows of the previous pass must go first.
        TestDatabase::instance().emptyTables({"TB_CONTA_PAGAR"});
        parametro(QStringLiteral("SENHA_RENEGOCIAR_DIVIDAS"), QString::fromLatin1(caso.senha));
        conta(1, "100,00", "0");
        conta(2, "50,00", "0", "0", "0", caso.fornecedorDaSegunda);
        auto f = abre();
        // Stands for a supervisor who refuses. It matters in the second case, where the parameter
        // is 1.
        f->supervisor = [] { return false; };
        // Reaching this function is itself the failure, since the refusal must come before a
        // renegotiation window exists.
        f->renegociacao = [](TFrenegociarContas &) {
            ADD_FAILURE() << "no renegotiation window after a refusal";
            return true;
        };
        ASSERT_TRUE(showActive(f.get()));
        documento(*f, QStringLiteral("D1-01"));
        QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
        documento(*f, QStringLiteral("D2-01"));
        QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
        documento(*f, QString());
        hook->clear();
        QTest::mouseClick(f->BitBtnRenegociar, Qt::LeftButton);
        // Compares the whole list, so a single message and no further question is expected.
        EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(caso.mensagem)});
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->DBGridContas->rowCount(), 2);
        f->close();
    }
    // Puts the parameter back to 0 so that later tests are not asked for a supervisor.
    parametro(QStringLiteral("SENHA_RENEGOCIAR_DIVIDAS"), QStringLiteral("0"));
}

} // namespace
} // namespace tavil::test
