/*
 * Drives three payment dialogs of the Ceará card flow through real key presses and mouse clicks
 * and then checks the rows they leave in the database. The fixture writes the terminals and
 * instalment plans, points the integrator's two folders at temporary ones and starts a responder
 * whose answer a test sets before it clicks send. A payment goes through in a fixed order: pick a
 * terminal, send the request, type the data of the printed receipt, press F3. The later tests open
 * the same validator dialog modally from the card row dialog, so their steps are queued before the
 * key press that opens it.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "forms_test_support.h"
#include "platform/dataset/client_dataset.h"
#include "pos/payments/vfpe/ui/form_pagamento_cartao_pos_ce.h"
#include "pos/payments/vfpe/ui/form_pagamento_pos_vfpe.h"
#include "pos/payments/vfpe/ui/form_pagamentos_vfpe.h"
#include "standins/integrador_standin.h"
#include "support/lista_descricoes.h"
#include "tsat_fixture.h"

using namespace tavil;
using platform::Currency;
using tavil::pos::payments::TfrmPagamentoPOSVFPe;

namespace {

// Wraps `miolo` in an accepted answer (code AP) that carries the number read from the command, so
// that the answer belongs to that very request. Tests of a refusal write the whole envelope
// themselves, because the code is fixed here.
QString resposta(const QString &comando, const QString &miolo)
{
    return QStringLiteral("<Integrador><Identificador><Valor>") + test::IntegradorStandin::NumeroDe(comando) +
           QStringLiteral("</Valor></Identificador><IntegradorResposta><Codigo>AP</Codigo><Valor>ok</Valor>"
                          "</IntegradorResposta>") +
           miolo + QStringLiteral("</Integrador>");
}

// The store of Ceará with two registered card machines and the integrator's folders answered by a thread.
class FormPagamentoPOSVFPe : public pos::sat::testes::TSatFixture
{
protected:
    // The order matters: the application object must exist before any widget, the base fixture
    // supplies `dir` and the database, and the responder comes last because it is given folders
    // that must already be there.
    void SetUp() override
    {
        test::formsApp();
        TSatFixture::SetUp();
        const QString entrada = dir.filePath(QStringLiteral("mfe/input")),
                      saida = dir.filePath(QStringLiteral("mfe/output"));
        QDir().mkpath(entrada);
        QDir().mkpath(saida);
        // These two settings lead the integrator's traffic into the temporary folders that the
        // responder is given below.
        empresa(QStringLiteral("MFE"), QStringLiteral("INPUT"), entrada);
        empresa(QStringLiteral("MFE"), QStringLiteral("OUTPUT"), saida);
        // Several tests read TB_VFPE without a where clause and count the terminals in the list,
        // so rows left by the base fixture would change their results.
        executa(QStringLiteral("delete from TB_CADASTRO_POS"));
        executa(QStringLiteral("delete from TB_VFPE"));
        executa(QStringLiteral("delete from TB_PARCELAMENTO"));
        // The keys of the two terminals differ in their first group, which lets a test tell from
        // the command text which terminal a request was made for.
        executa(QStringLiteral(
            "insert into TB_CADASTRO_POS (NUMERO_SERIE, NOME_ADQUIRENTE, STATUS, CHAVE_REQUISICAO) "
            "values ('POS-77', 'CIELO', 'A', '11111111-2222-3333-4444-555555555555')"));
        executa(QStringLiteral(
            "insert into TB_CADASTRO_POS (NUMERO_SERIE, NOME_ADQUIRENTE, STATUS, CHAVE_REQUISICAO) "
            "values ('POS-88', 'REDE', 'A', '22222222-2222-3333-4444-555555555555')"));
        executa(QStringLiteral(
            "insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO, N_PARCELAS, STATUS, ENTRADA) "
            "values (1, 'Crédito 3x', 4, 3, 'A', 'N')"));
        // ENTRADA 'S' marks a plan with a down payment. Its 4 payments are recorded as 3
        // instalments, the same number as the plan above, which has no down payment.
        executa(QStringLiteral(
            "insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO, N_PARCELAS, STATUS, ENTRADA) "
            "values (2, 'Crédito 4x com entrada', 4, 4, 'A', 'S')"));
        responder = std::make_unique<test::IntegradorStandin>(entrada, saida);
    }
    // The responder goes first, so that it no longer works on the folders while the base fixture
    // is being torn down.
    void TearDown() override
    {
        responder.reset();
        TSatFixture::TearDown();
    }
    // Sets the answer to the requests that follow and replaces the one set before. With 555 and
    // "Enviado" the dialog ends with `idPagamento` 555; with 991 and "ArmazenamentoLocal" it ends
    // with -991.
    void validadorResponde(int id, const char *status)
    {
        const QString miolo = QStringLiteral("<Resposta><IDPagamento>%1</IDPagamento><Mensagem>Ok</Mensagem>"
                                             "<StatusPagamento>%2</StatusPagamento></Resposta>")
                                  .arg(id)
                                  .arg(QString::fromLatin1(status));
        // The lambda is called after this method has returned, so it keeps its own copy of
        // `miolo`.
        responder->responde([miolo](const QString &c) { return resposta(c, miolo); });
    }
    // Builds a dialog for 25.90 that is not shown yet. An empty `plano` stands for a debit,
    // recorded with 0 instalments. The blanks around the administrator are deliberate: the
    // recorded name is expected without them.
    std::unique_ptr<TfrmPagamentoPOSVFPe> form(const QString &plano)
    {
        auto f = std::make_unique<TfrmPagamentoPOSVFPe>(conexao());
        f->cValor = Currency::fromDouble(25.9);
        f->cValorIcms = Currency::fromDouble(4.5);
        f->posCbParcelas = plano;
        f->posCbAdministradora = QStringLiteral(" CIELO ");
        f->iCaixa = 1;
        return f;
    }
    // Sends F3 to the widget that has the focus, as a keyboard would, so the shortcut must work
    // from whatever field the dialog left active. Without a focused widget the key goes to the
    // dialog itself.
    static void ok(TfrmPagamentoPOSVFPe &f)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, Qt::Key_F3);
    }
    // Fills the first `quantos` fields and empties the others, so repeated calls on one dialog
    // don't build on each other. With 2, only the authorisation code and the BIN have text.
    static void preenche(TfrmPagamentoPOSVFPe &f, int quantos)
    {
        // The order is that of the dialog's checks, and `valores` below follows it position by
        // position. A field moved in one array must move in the other and in the list of expected
        // messages.
        QLineEdit *campos[] = {f.edtCodigoAutorizacao, f.edtBin, f.edtDonoCartao, f.edtDataValidade,
                               f.edtUltimosDigitos,    f.edtNSU};
        const QString valores[] = {
            QStringLiteral("AUT1"),  QStringLiteral("412345"), QStringLiteral(" FULANO DE TAL "),
            QStringLiteral("12/29"), QStringLiteral("9876"),   QStringLiteral("NSU-5")};
        for (int i = 0; i < 6; ++i)
            campos[i]->setText(i < quantos ? valores[i] : QString());
    }
    // The operator picks terminal `i` in the list (also the one already proposed).
    static void escolhePOS(TfrmPagamentoPOSVFPe &f, int i)
    {
        // Return in the popup makes the combo box emit `activated` even if the row is already the
        // current one. Calling `setCurrentIndex` on the combo box with the same index would emit
        // nothing, and the operator's choice would go unnoticed.
        f.cbPOS->setFocus();
        f.cbPOS->showPopup();
        QAbstractItemView *lista = f.cbPOS->view();
        lista->setCurrentIndex(f.cbPOS->model()->index(i, 0));
        QTest::keyClick(lista, Qt::Key_Return);
    }
    std::unique_ptr<test::IntegradorStandin> responder;
};

// Follows one debit from start to end: F3 before the request is sent, the request itself, the six
// required fields one after another, and the recorded row.
TEST_F(FormPagamentoPOSVFPe, SendConfirmAndRecordADebit)
{
    validadorResponde(555, "Enviado");
    auto f = form(QString());
    ASSERT_TRUE(test::showActive(f.get()));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("VFP-e - Ceará"));
    EXPECT_EQ(f->cbPOS->count(), 2);
    EXPECT_FALSE(f->btnSolicitarConfirmacao->isEnabled());
    EXPECT_FALSE(f->edtCodigoAutorizacao->isEnabled());

    // A picked terminal enables the send button but doesn't count as a request, so F3 must still
    // refuse, keep the dialog open and move the focus to that button.
    escolhePOS(*f, 0);
    ASSERT_TRUE(f->btnEnviarSolicitacao->isEnabled());
    ok(*f);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Solicitação de pagamento não enviada. Envie para prosseguir.")});
    EXPECT_TRUE(f->btnEnviarSolicitacao->hasFocus());
    EXPECT_TRUE(f->isVisible());

    // The other terminal is chosen now, so the key in the command shows that the last choice is
    // used and not the first one.
    escolhePOS(*f, 1);
    QTest::mouseClick(f->btnEnviarSolicitacao, Qt::LeftButton);
    EXPECT_EQ(f->idPagamento, 555);
    EXPECT_EQ(f->lbStatusSolicitacao->text(), QStringLiteral("Solicitação enviada"));
    EXPECT_TRUE(f->lbStatusSolicitacao->styleSheet().contains(QStringLiteral("#008000")));
    // The focus may arrive only after further events are processed, hence the waiting form of the
    // check.
    QTRY_VERIFY(f->edtCodigoAutorizacao->hasFocus());
    EXPECT_TRUE(
        responder->comandos().last().contains(QStringLiteral("22222222-2222-3333-4444-555555555555")));
    QDir().mkpath(QStringLiteral("screenshots"));

    // Entry `i` is the message expected when just the first `i` fields are filled, which makes the
    // order of this array part of the test.
    const QString faltas[] = {
        QStringLiteral("Informe o código de autorização presente no comprovante do POS."),
        QStringLiteral("Informe os 6 primeiros dígitos do cartão."),
        QStringLiteral("Informe o dono do cartão."),
        QStringLiteral("Informe a data de validade do cartão."),
        QStringLiteral("Informe os 4 últimos dígitos do cartão."),
        QStringLiteral("Informe o NSU (Número Sequencial Único) da transação."),
    };
    // With i = 2 the code and the BIN are present and the holder is blank, so the single message
    // is the one asking for the card's owner. Clearing the hook first keeps the messages of
    // earlier passes out of the comparison.
    for (int i = 0; i < 6; ++i) {
        hook->clear();
        preenche(*f, i);
        ok(*f);
        EXPECT_EQ(mensagens(), QStringList{faltas[i]});
        EXPECT_TRUE(f->isVisible());
    }
    preenche(*f, 6);
    EXPECT_FALSE(test::saveScreenshot(f.get(), QStringLiteral("form_pagamento_pos_vfpe")).isEmpty());
    hook->clear();
    ok(*f);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_GT(f->idVFPe, 0);
    // The columns are joined into one text so that a single comparison covers the row.
    // ID_PAGAMENTO_LOCAL is null for a request that was sent, and the coalesce to -1 is needed
    // because one null would turn the whole concatenation into null. The holder's name was typed
    // with blanks around it and is stored without them.
    EXPECT_EQ(
        valor(QStringLiteral(
                  "select CODIGO_AUTORIZACAO || '|' || BIN || '|' || DONO_CARTAO || '|' || DATA_EXPIRACAO "
                  "|| '|' || INSTITUICAO_FINANCEIRA || '|' || PARCELAS || '|' || ULTIMOS_QUATRO_DIGITOS "
                  "|| '|' || CODIGO_PAGAMENTO || '|' || ID_FILA || '|' || coalesce(ID_PAGAMENTO_LOCAL, -1) "
                  "|| '|' || TIPO || '|' || DESC_AUTORIZACAO || '|' || VALOR_PAGAMENTO from TB_VFPE where ID "
                  "= ") +
              QString::number(f->idVFPe)),
        QStringLiteral("AUT1|412345|FULANO DE TAL|12/29|CIELO|0|9876|NSU-5|555|-1|1|POS-DIGITADO|25.9000"));
    // No where clause is needed: the table was emptied in `SetUp` and this test records a single
    // payment. The join proves that the second terminal was stored.
    EXPECT_EQ(valor(QStringLiteral(
                  "select p.NUMERO_SERIE from TB_VFPE v join TB_CADASTRO_POS p on p.ID = v.ID_CADASTRO_POS")),
              QStringLiteral("POS-88"));
}

// Proposing a terminal and choosing it are two different things here: the list shows a current row
// from the start, yet nothing can be sent for it until the operator acts on the list.
TEST_F(FormPagamentoPOSVFPe, TheRequestIsSentOnlyOnceTheOperatorPicksTheTerminal)
{
    validadorResponde(555, "Enviado");
    auto f = form(QString());
    ASSERT_TRUE(test::showActive(f.get()));
    // the first terminal is proposed, but the send waits for the operator's choice
    EXPECT_EQ(f->cbPOS->currentText(), QStringLiteral("POS-77"));
    EXPECT_FALSE(f->btnEnviarSolicitacao->isEnabled());
    // A click on a disabled button has no effect, so neither a payment number nor a command may
    // appear.
    QTest::mouseClick(f->btnEnviarSolicitacao, Qt::LeftButton);
    EXPECT_EQ(f->idPagamento, 0);
    EXPECT_TRUE(responder->comandos().isEmpty());
    ok(*f);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Solicitação de pagamento não enviada. Envie para prosseguir.")});
    EXPECT_TRUE(f->isVisible());

    // picking the proposed terminal (by the keyboard) enables the send, which goes out for that terminal
    f->cbPOS->setFocus();
    // End moves to the second of the two terminals and Home comes back, so the proposed one is
    // current again, but this time by the operator's own action.
    QTest::keyClick(f->cbPOS, Qt::Key_End);
    QTest::keyClick(f->cbPOS, Qt::Key_Home);
    EXPECT_EQ(f->cbPOS->currentText(), QStringLiteral("POS-77"));
    ASSERT_TRUE(f->btnEnviarSolicitacao->isEnabled());
    QTest::mouseClick(f->btnEnviarSolicitacao, Qt::LeftButton);
    EXPECT_EQ(f->idPagamento, 555);
    // `last()` must not be called on an empty list, so the test stops here if no command went out.
    ASSERT_FALSE(responder->comandos().isEmpty());
    EXPECT_TRUE(
        responder->comandos().last().contains(QStringLiteral("11111111-2222-3333-4444-555555555555")));
}

// Checks two things in one pass: how many instalments a plan gives and how a request held by the
// integrator is stored.
TEST_F(FormPagamentoPOSVFPe, InstalmentsOfThePlanAndARequestKeptWithoutInternet)
{
    struct C
    {
        QString plano;
        int parcelas;
    };
    // Both plans give 3: the first has 3 payments and no down payment, the second has 4 of which
    // one is the down payment.
    for (const C &c : {C{QStringLiteral("Crédito 3x"), 3}, C{QStringLiteral("Crédito 4x com entrada"), 3}}) {
        // Each pass records one payment and reads the table without a filter, so the row of the
        // previous pass has to go first.
        executa(QStringLiteral("delete from TB_VFPE"));
        validadorResponde(991, "ArmazenamentoLocal");
        auto f = form(c.plano);
        ASSERT_TRUE(test::showActive(f.get()));
        escolhePOS(*f, 0);
        QTest::mouseClick(f->btnEnviarSolicitacao, Qt::LeftButton);
        // The minus sign tells a number given by local storage from one given by the validator's
        // queue. The row keeps it without the sign: for 991 the expected text is 3|0|991, with
        // ID_FILA null or zero.
        EXPECT_EQ(f->idPagamento, -991);
        preenche(*f, 6);
        ok(*f);
        ASSERT_EQ(f->result(), QDialog::Accepted);
        EXPECT_EQ(
            valor(QStringLiteral(
                "select PARCELAS || '|' || coalesce(ID_FILA, 0) || '|' || ID_PAGAMENTO_LOCAL from TB_VFPE")),
            QStringLiteral("%1|0|991").arg(c.parcelas));
    }
}

TEST_F(FormPagamentoPOSVFPe, ARefusedRequestKeepsTheDialogAsItWas)
{
    // Code ER with payment number 0 is a refusal. `resposta` can't build it, as it writes code AP.
    responder->responde([](const QString &c) {
        return QStringLiteral("<Integrador><Identificador><Valor>") + test::IntegradorStandin::NumeroDe(c) +
               QStringLiteral(
                   "</Valor></Identificador><IntegradorResposta><Codigo>ER</Codigo><Valor>Chave inválida"
                   "</Valor></IntegradorResposta><Resposta><IDPagamento>0</IDPagamento></Resposta></"
                   "Integrador>");
    });
    auto f = form(QString());
    ASSERT_TRUE(test::showActive(f.get()));
    escolhePOS(*f, 0);
    QTest::mouseClick(f->btnEnviarSolicitacao, Qt::LeftButton);
    // After the refusal the receipt fields stay closed and the send button stays enabled, so the
    // operator can try again without picking the terminal anew.
    EXPECT_EQ(f->idPagamento, 0);
    EXPECT_EQ(f->lbStatusSolicitacao->text(), QStringLiteral("Solicitação não enviada"));
    EXPECT_FALSE(f->edtCodigoAutorizacao->isEnabled());
    EXPECT_TRUE(f->btnEnviarSolicitacao->isEnabled());
    EXPECT_FALSE(mensagens().isEmpty());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_VFPE")), QStringLiteral("0"));
}

TEST_F(FormPagamentoPOSVFPe, RegisteringATerminalFromTheDialogReloadsTheList)
{
    // Starts with no terminal at all, so the list is empty and there is nothing to send for.
    executa(QStringLiteral("delete from TB_CADASTRO_POS"));
    auto f = form(QString());
    ASSERT_TRUE(test::showActive(f.get()));
    EXPECT_EQ(f->cbPOS->count(), 0);
    EXPECT_FALSE(f->btnEnviarSolicitacao->isEnabled());
    // The dialog calls this hook when its link is activated. Here it inserts the row directly, in
    // place of a registration screen, and the dialog is expected to read the table again
    // afterwards.
    f->CadastraPOS = [this] {
        executa(QStringLiteral("insert into TB_CADASTRO_POS (NUMERO_SERIE, NOME_ADQUIRENTE, STATUS, "
                               "CHAVE_REQUISICAO) values ('POS-NOVO', 'STONE', 'A', 'K')"));
    };
    // Emitting the label's signal has the effect of a click on the link, with no need to find the
    // link's position in the text.
    Q_EMIT f->lbCadastreAgora->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(f->cbPOS->currentText(), QStringLiteral("POS-NOVO"));
    escolhePOS(*f, 0);
    EXPECT_TRUE(f->btnEnviarSolicitacao->isEnabled());
}

// Takes one payment through the states of the list dialog: kept without internet, sent, confirmed.
// The same button performs each step, and its caption and the row's colour tell which step is
// next.
TEST_F(FormPagamentoPOSVFPe, AListedPaymentKeptWithoutInternetIsSentThenConfirmed)
{
    // A payment kept by the integrator without internet, linked by the sale recording to a sale whose CF-e
    // was authorised.
    const int venda = gravaVenda();
    // The update changes nothing when the recorded sale has no TB_SAT row. The count that follows
    // detects that case and inserts the row, so the sale has an authorised CF-e either way.
    executa(QStringLiteral("update TB_SAT set STATUS = '06000', NUMERO_CFE = 11, CHAVE = "
                           "'CFe23240311222333000181590000123450000011234' where ID_NFVENDA = %1")
                .arg(venda));
    if (valor(QStringLiteral("select count(*) from TB_SAT where ID_NFVENDA = %1").arg(venda)) ==
        QStringLiteral("0"))
        executa(QStringLiteral("insert into TB_SAT (ID_NFVENDA, CHAVE, NUMERO_CFE, STATUS) values (%1, "
                               "'CFe23240311222333000181590000123450000011234', 11, '06000')")
                    .arg(venda));
    // The payment is made through the dialog itself, which leaves a row with ID_PAGAMENTO_LOCAL
    // 991 for the list to pick up.
    validadorResponde(991, "ArmazenamentoLocal");
    auto f = form(QString());
    ASSERT_TRUE(test::showActive(f.get()));
    escolhePOS(*f, 0);
    QTest::mouseClick(f->btnEnviarSolicitacao, Qt::LeftButton);
    preenche(*f, 6);
    ok(*f);
    ASSERT_EQ(f->result(), QDialog::Accepted);
    const QString numpag =
        valor(QStringLiteral("select first 1 ID_NUMPAG from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = %1")
                  .arg(venda));
    // The number is put into the next statement as text, so an empty one would produce broken SQL
    // instead of a clear failure.
    ASSERT_FALSE(numpag.isEmpty());
    // Ties the payment to the sale's payment line. The list finds its CF-e number, 11, by way of
    // the sale.
    executa(QStringLiteral("update TB_VFPE set ID_NUMPAG = %1 where ID = %2").arg(numpag).arg(f->idVFPe));
    // Another CF-e that was not authorised is not listed.
    executa(QStringLiteral("insert into TB_VFPE (ID, ID_NUMPAG, ID_FILA) values (9000, -5, 1)"));

    pos::payments::TfrmPagamentosVFPe lista(conexao());
    lista.iCaixa = 1;
    ASSERT_TRUE(test::showActive(&lista));
    // One row shows that payment 9000, whose ID_NUMPAG leads to no authorised CF-e, was left out.
    ASSERT_EQ(lista.grdPagamentos->rowCount(), 1);
    EXPECT_EQ(lista.grdPagamentos->item(0, 0)->text(), QStringLiteral("11"));
    EXPECT_EQ(lista.grdPagamentos->item(0, 3)->text(), QStringLiteral("Envio sem internet"));
    EXPECT_EQ(lista.grdPagamentos->item(0, 4)->text(), QStringLiteral("POS-DIGITADO"));
    EXPECT_EQ(lista.grdPagamentos->item(0, 7)->text(), QStringLiteral("POS-77"));
    // Red goes with a payment still to be sent. It turns to 128,128,0 once sent and to 0,128,0
    // once confirmed.
    EXPECT_EQ(lista.grdPagamentos->item(0, 0)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(lista.btnAcao->text(), QStringLiteral("Enviar Pagamento"));
    EXPECT_FALSE(test::saveScreenshot(&lista, QStringLiteral("form_pagamentos_vfpe")).isEmpty());

    // A refused send changes nothing.
    responder->responde([](const QString &c) {
        return QStringLiteral("<Integrador><Identificador><Valor>") + test::IntegradorStandin::NumeroDe(c) +
               QStringLiteral("</Valor></Identificador><IntegradorResposta><Codigo>ER</Codigo><Valor>Falhou"
                              "</Valor></IntegradorResposta><Resposta><IDPagamento>0</IDPagamento></"
                              "Resposta></Integrador>");
    });
    hook->clear();
    QTest::mouseClick(lista.btnAcao, Qt::LeftButton);
    // The last message is compared, as others may come before it. The caption stays the same, so
    // the next click tries the same step again.
    EXPECT_EQ(mensagens().last(), QStringLiteral("Não foi possível enviar o pagamento ao VFPe."));
    EXPECT_EQ(lista.btnAcao->text(), QStringLiteral("Enviar Pagamento"));

    validadorResponde(700, "Enviado");
    QTest::mouseClick(lista.btnAcao, Qt::LeftButton);
    // The number of the successful send, 700, takes its place in ID_FILA of the row that was
    // recorded with a local number.
    EXPECT_EQ(valor(QStringLiteral("select ID_FILA from TB_VFPE where ID = %1").arg(f->idVFPe)),
              QStringLiteral("700"));
    EXPECT_EQ(lista.grdPagamentos->item(0, 0)->foreground().color(), QColor(128, 128, 0));
    EXPECT_EQ(lista.btnAcao->text(), QStringLiteral("Enviar Confirmação"));

    // The confirmation's answer has another shape: its result is in `retorno` and not in
    // `IDPagamento`, and that value shows up in column 6.
    responder->responde([](const QString &c) {
        return resposta(c, QStringLiteral("<Resposta><retorno>90210</retorno></Resposta>"));
    });
    QTest::mouseClick(lista.btnAcao, Qt::LeftButton);
    EXPECT_EQ(lista.grdPagamentos->item(0, 6)->text(), QStringLiteral("90210"));
    EXPECT_EQ(lista.grdPagamentos->item(0, 0)->foreground().color(), QColor(0, 128, 0));
    EXPECT_EQ(lista.btnAcao->text(), QStringLiteral("Pagamento Ok"));
    // With the confirmation done no step is left, so the button is disabled.
    EXPECT_FALSE(lista.btnAcao->isEnabled());
}

// Runs `passo` on the validator dialog once it is shown modally.
void NoValidador(std::function<void(TfrmPagamentoPOSVFPe &)> passo)
{
    // A modal dialog holds the caller until it closes, so the steps must be queued before the key
    // press that opens it; the zero timer then fires inside the dialog's own event loop. `passo`
    // is copied because this function returns before the timer fires. Locals that a step captures
    // by reference remain alive, since the key press returns only after the dialog is closed.
    QTimer::singleShot(0, [passo] {
        auto *v = dynamic_cast<TfrmPagamentoPOSVFPe *>(QApplication::activeModalWidget());
        // A failed assertion leaves just this lambda. It keeps the step from running on a null
        // pointer when another window, or none, is the active modal one.
        ASSERT_NE(v, nullptr);
        passo(*v);
    });
}

// Runs the card row dialog together with the validator dialog it opens: closed after sending,
// opened again with the same request, recorded, and then a second row that starts from the
// remembered choices.
TEST_F(FormPagamentoPOSVFPe, CearaCardRowRegistersTheDebitWithTheValidator)
{
    executa(QStringLiteral("delete from TB_CONTA_PORTADOR"));
    executa(QStringLiteral("insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (1, 'CARTEIRA')"));
    // The dialogs receive plain pointers to these lists, so both lists have to outlive every
    // dialog made by `dialogo`.
    auto bandeiras =
        test::ListaDescricoes(QStringLiteral("ID_BANDEIRA"), {QStringLiteral("ELO"), QStringLiteral("VISA")});
    auto adms = test::ListaDescricoes(QStringLiteral("ID_ADMINISTRADORA"),
                                      {QStringLiteral("CIELO"), QStringLiteral("REDE")});
    // Both dialogs use the same settings file, which is how the brand and administrator of the
    // first reach the second.
    const QString ini = dir.filePath(QStringLiteral("estacao_ce.ini"));
    auto dialogo = [&] {
        auto f = std::make_unique<pos::payments::TFormPagamentoCartaoPOSCE>(conexao());
        f->cdsBandeiras = bandeiras.get();
        f->cdsAdministradoras = adms.get();
        f->sArqIni = ini;
        f->cValor = Currency::fromDouble(25.9);
        f->cValorIcms = Currency::fromDouble(4.5);
        f->iCaixa = 1;
        return f;
    };
    auto f = dialogo();
    ASSERT_TRUE(test::showActive(f.get()));
    EXPECT_EQ(f->cbOperacao->currentText(), QStringLiteral("Crédito"));
    EXPECT_EQ(f->cbParcelas->count(), 1); // the active plans without down payment
    // Index 1 is the debit operation. It has no instalment plan, so the plan list is emptied and
    // disabled.
    f->cbOperacao->setCurrentIndex(1);
    EXPECT_FALSE(f->cbParcelas->isEnabled());
    EXPECT_EQ(f->cbParcelas->count(), 0);
    // The second entry is taken in both lists, so that the later check of remembered values can't
    // pass just because a new dialog starts on the first entry.
    f->cbBandeira->setCurrentIndex(1);
    f->cbAdministradora->setCurrentIndex(1);
    QDir().mkpath(QStringLiteral("screenshots"));
    EXPECT_FALSE(test::saveScreenshot(f.get(), QStringLiteral("form_pagamento_cartao_pos_ce")).isEmpty());

    // The validator dialog closed after the request was sent: the row dialog stays open.
    validadorResponde(555, "Enviado");
    // Sends the request and leaves with Escape before any receipt data is typed.
    NoValidador([](TfrmPagamentoPOSVFPe &v) {
        escolhePOS(v, 0);
        QTest::mouseClick(v.btnEnviarSolicitacao, Qt::LeftButton);
        QTest::keyClick(&v, Qt::Key_Escape);
    });
    QTest::keyClick(f->cbPortador, Qt::Key_F3);
    EXPECT_TRUE(f->isVisible());
    // The row dialog has taken over the number of the sent request, while `idVFPe` is still 0
    // because nothing was recorded.
    EXPECT_EQ(f->idPagamento, 555);
    EXPECT_EQ(f->idVFPe, 0);
    // The second OK shows the same request; the confirmation typed, the payment is recorded.
    int pedidoMostrado = 0;
    NoValidador([&pedidoMostrado](TfrmPagamentoPOSVFPe &v) {
        // The number is read before anything is clicked. Finding 555 here means that the dialog
        // came back with the earlier request and needn't send a second one.
        pedidoMostrado = v.idPagamento;
        preenche(v, 6);
        QTest::keyClick(v.edtNSU, Qt::Key_F3);
    });
    QTest::keyClick(f->cbPortador, Qt::Key_F3);
    EXPECT_EQ(pedidoMostrado, 555);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    // The NSU typed in the validator dialog becomes the authorisation number of the card row.
    EXPECT_EQ(f->edtNumAut->text(), QStringLiteral("NSU-5"));
    EXPECT_GT(f->idVFPe, 0);
    // The institution is the administrator chosen in the row dialog, although the terminal used,
    // POS-77, is registered under another one.
    EXPECT_EQ(valor(QStringLiteral(
                  "select PARCELAS || '|' || INSTITUICAO_FINANCEIRA || '|' || ID_FILA from TB_VFPE")),
              QStringLiteral("0|REDE|555"));
    // The validator dialog is kept between attempts and is gone once the payment has been
    // recorded.
    EXPECT_EQ(f->Validador(), nullptr);

    // The next row proposes the remembered brand and administrator; missing fields are refused first.
    auto g = dialogo();
    ASSERT_TRUE(test::showActive(g.get()));
    EXPECT_EQ(g->cbBandeira->currentText(), QStringLiteral("VISA"));
    EXPECT_EQ(g->cbAdministradora->currentText(), QStringLiteral("REDE"));
    // The brand was filled from the settings file, so it must be emptied to reach the check for a
    // missing one.
    g->cbBandeira->setEditText(QString());
    hook->clear();
    QTest::keyClick(g->cbOperacao, Qt::Key_F3);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Informe a bandeira do cartão para prosseguir.")});
    // The refusal comes before the validator dialog is created, so no request can have gone out
    // for an incomplete row.
    EXPECT_EQ(g->Validador(), nullptr);
}

} // namespace

// A payment the database refused to record leaves the validator dialog with its typed data; closing it then
// leaves the card row dialog open, and the next OK records the payment.
TEST_F(FormPagamentoPOSVFPe, ARowWhosePaymentWasNotRecordedStaysOpen)
{
    executa(QStringLiteral("delete from TB_CONTA_PORTADOR"));
    executa(QStringLiteral("insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (1, 'CARTEIRA')"));
    auto bandeiras = test::ListaDescricoes(QStringLiteral("ID_BANDEIRA"), {QStringLiteral("VISA")});
    auto adms = test::ListaDescricoes(QStringLiteral("ID_ADMINISTRADORA"), {QStringLiteral("CIELO")});
    auto f = std::make_unique<pos::payments::TFormPagamentoCartaoPOSCE>(conexao());
    f->cdsBandeiras = bandeiras.get();
    f->cdsAdministradoras = adms.get();
    f->cValor = Currency::fromDouble(25.9);
    f->cValorIcms = Currency::fromDouble(4.5);
    f->iCaixa = 1;
    ASSERT_TRUE(test::showActive(f.get()));
    f->cbOperacao->setCurrentIndex(1);
    // an administrator typed longer than the validator's table keeps
    f->cbAdministradora->setEditText(QString(61, QLatin1Char('A')));

    validadorResponde(556, "Enviado");
    bool recusada = false;
    // The whole first attempt runs inside the modal dialog: send, fill in, fail to record, and
    // close with Escape.
    NoValidador([&recusada](TfrmPagamentoPOSVFPe &v) {
        escolhePOS(v, 0);
        QTest::mouseClick(v.btnEnviarSolicitacao, Qt::LeftButton);
        preenche(v, 6);
        // The database error comes out of the key press as an exception. Catching it here lets the
        // remaining checks run and keeps it from leaving the timer's callback, where Escape would
        // never be pressed.
        try {
            QTest::keyClick(v.edtNSU, Qt::Key_F3);
        } catch (const std::exception &) {
            recusada = true;
        }
        EXPECT_TRUE(v.isVisible());
        // A failed recording leaves -1, not a row number, and the dialog stays visible with what
        // was typed.
        EXPECT_EQ(v.idVFPe, -1);
        QTest::keyClick(&v, Qt::Key_Escape);
    });
    QTest::keyClick(f->cbPortador, Qt::Key_F3);
    EXPECT_TRUE(recusada);
    EXPECT_TRUE(f->isVisible());
    EXPECT_NE(f->result(), QDialog::Accepted);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_VFPE")), QStringLiteral("0"));

    // Choosing the entry from the list replaces the 61 letters with a name that fits, which
    // removes the cause of the failure.
    f->cbAdministradora->setCurrentIndex(0);
    NoValidador([](TfrmPagamentoPOSVFPe &v) {
        // Nothing is sent or filled in again in this step. The NSU is still there from the first
        // attempt, and the recorded row carries 556, the number of the first request.
        EXPECT_EQ(v.edtNSU->text(), QStringLiteral("NSU-5"));
        QTest::keyClick(v.edtNSU, Qt::Key_F3);
    });
    QTest::keyClick(f->cbPortador, Qt::Key_F3);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_GT(f->idVFPe, 0);
    EXPECT_EQ(valor(QStringLiteral("select INSTITUICAO_FINANCEIRA || '|' || ID_FILA from TB_VFPE")),
              QStringLiteral("CIELO|556"));
}
