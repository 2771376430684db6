/*
 * Exercises the closing hub as a cashier meets it, opened with F3 over the sale entry screen. The
 * usual course is to ring up a sale of 19,00, put the steps to take inside the hub in acao and
 * those for windows opened over it in dialogo, and then call f3(), which runs them. The message
 * hook supplies the queued answers and keeps the texts shown, while confirmacoes, pagos and
 * autorizacoes collect what reached the fixture. Hooks and answers must therefore be in place
 * before the step that uses them. Some tests replace the fixture's confirm with the program's own
 * or with the closing sequence, and then check the sales table too.
 */
#include "closing_hub_fixture.h"

#include "platform/core/format.h"
#include "platform/ui/kv_num_edit.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/closing/advances_summary_dialog.h"
#include "pos/sale/ui/closing/cheque_pre_pagto_dialog.h"
#include "pos/sale/ui/closing/closing_hub_form.h"
#include "pos/sale/ui/closing/exchange_voucher_dialog.h"
#include "pos/sale/ui/closing/expenses_dialog.h"
#include "pos/sale/ui/closing/instalment_dialog.h"
#include "pos/sale/ui/closing/sequence/hub_confirmation.h"
#include "pos/sale/ui/entry/sale_entry_screen.h"
#include "pos/station/emitente.h"
#include "shared/routines/registrations/ui/intermediary_dialog.h"
#include "shared/routines/text/check_digits.h"
#include "support/test_database.h"
#include "support/widget_overlaps.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QScrollBar>

using namespace hub_teste;

namespace {

// The first F3 finds no payment, adds one for the whole 19,00 in the selected form and confirms.
// The second finds that row and goes straight to the confirm, so two presses give two
// confirmations but a single payment.
TEST_F(FechamentoNaTela, F3WithoutPaymentPaysTheWholeAmountAndConfirmsOnce)
{
    vendaDe19();
    // The checks inside acao run only if the hub opens; this flag keeps the test from passing when
    // it never did.
    bool visto = false;
    acao = [&](TFormFechamentoPagamento &h) {
        visto = true;
        EXPECT_EQ(h.windowTitle(), QStringLiteral("Finalizando Venda - Pagamentos"));
        EXPECT_EQ(h.height(), 430);
        EXPECT_EQ(h.KvDBTotalCupom->text().trimmed(), QStringLiteral("19,00"));
        EXPECT_EQ(h.lbValorSubtotal->text(), QStringLiteral("19,00"));
        EXPECT_EQ(h.FormaSelecionada(), QStringLiteral("Dinheiro"));
        QStringList formas;
        for (int i = 0; i < h.ListBoxFormas->count(); ++i)
            formas << h.ListBoxFormas->item(i)->text();
        EXPECT_EQ(formas, (QStringList{"Dinheiro", "Cheque", "Cartão", "Prazo", "Pagamento Instantâneo (PIX)"}));
        EXPECT_TRUE(h.ListBoxComandos->isVisible());
        // The shortcuts run parallel to the forms: item 4, the fifth, stands beside the PIX form
        // and is the key that pays with it.
        EXPECT_EQ(h.ListBoxComandos->item(4)->text(), QStringLiteral("Shift F12"));
        EXPECT_EQ(h.ListBoxFormas->x(), 349);
        salvaTela(&h, QStringLiteral("pos_fechamento_atalhos"));
        // the captions as the cashier reads them, each whole inside its place
        const std::pair<QLabel *, const char *> rotulos[] = {
            {h.lbSubtotal, "Venda ="},
            {h.lbDescAcre, "Desconto ( - )"},
            {h.lbDespesas, "Despesas (+)"},
            {h.lbPagamento, "Pagamento"},
            {h.lbTroco, "Troco"},
            {h.lbAdiant, "Adiant. ( - ) ( ! )"},
            {h.lbDescPromocao, "Desconto/preço de promoções R$:"},
            {h.lbDescAtacado, "Desconto/preço de atacado R$:"},
            {h.lblAtalhos, "Atalhos"},
            {h.lblFmaPag, "Forma de Pagamento"},
            {h.lbChequePre, "(F9 - Lançar Cheque-Pré)"},
            {h.Label8, "Pressione DELETE para remover"},
            {h.Label9, "ENTER para adicionar"},
            {h.Label10, "F2 - Informar/Alterar Cliente"},
        };
        for (const auto &[rotulo, texto] : rotulos) {
            ASSERT_NE(rotulo, nullptr) << texto;
            EXPECT_EQ(rotulo->text(), QString::fromUtf8(texto));
            // A wrapping caption is measured by the height it needs at its width, a single-line
            // one by the width of its text; either would be cut off if it needed more than its
            // label has.
            if (rotulo->wordWrap())
                EXPECT_LE(rotulo->heightForWidth(rotulo->width()), rotulo->height()) << texto;
            else
                EXPECT_LE(rotulo->fontMetrics().horizontalAdvance(rotulo->text()), rotulo->width()) << texto;
        }
        for (QLabel *dica : {h.Label8, h.Label9, h.Label10})
            EXPECT_TRUE(dica->isVisible()) << dica->text().toStdString();
        // An empty list means that no overlapping widgets were found in the window.
        EXPECT_EQ(test::SobreposicoesJanela(&h), QStringList());
        tecla(h.ListBoxFormas, Qt::Key_F3);
        // F3 with payments already entered adds nothing.
        tecla(h.ListBoxFormas, Qt::Key_F3);
    };
    f3();
    ASSERT_TRUE(visto);
    EXPECT_EQ(confirmacoes, 2);
    EXPECT_EQ(pagos, QStringList{QStringLiteral("Dinheiro=19,00")});
    EXPECT_TRUE(tela->bCupomAberto);
}

TEST_F(FechamentoNaTela, TheShortcutSelectsItsFormAddsAndConfirms)
{
    vendaDe19();
    acao = [&](TFormFechamentoPagamento &h) {
        // The PIX form is not the selected one: its shortcut selects it, pays and confirms.
        EXPECT_EQ(h.FormaSelecionada(), QStringLiteral("Dinheiro"));
        // The key is sent to the total's edit, not to the list of forms, so the shortcut has to
        // work from there too.
        tecla(h.KvDBTotalCupom, Qt::Key_F12, Qt::ShiftModifier);
    };
    f3();
    // One key press does the selecting, the paying and the confirming, hence a single confirmation
    // with the whole 19,00 on the PIX form.
    EXPECT_EQ(confirmacoes, 1);
    EXPECT_EQ(pagos, QStringList{QStringLiteral("Pagamento Instantâneo (PIX)=19,00")});
}

// A total typed over and a shortcut pressed at once: leaving the total empties the payments and lists the
// forms again (cash among them once more), and the shortcut still pays with its own form.
TEST_F(FechamentoNaTela, AShortcutRightAfterANewTotalPaysWithItsOwnForm)
{
    // Gives form 2 a key of its own; the payment at the end comes out as "Cheque".
    rotinas_teste::teclaDaForma(2, QStringLiteral("F11"));
    vendaDe19();
    acao = [&](TFormFechamentoPagamento &h) {
        paga(h, QStringLiteral("Dinheiro"), 10);
        // Cash can be entered once: after its payment it is no longer offered in the list.
        ASSERT_TRUE(h.ListBoxFormas->findItems(QStringLiteral("Dinheiro"), Qt::MatchExactly).isEmpty());
        h.KvDBTotalCupom->setFocus();
        // The new total is set but the edit has not been left, so the shortcut itself has to bring
        // about the leaving.
        h.KvDBTotalCupom->setNumericValue(18);
        QTest::keyClick(h.KvDBTotalCupom, Qt::Key_F11);
    };
    f3();
    EXPECT_EQ(confirmacoes, 1);
    // The 10,00 in cash went with the old total, so the cheque takes all of 18,00 and not the 8,00
    // that would otherwise be left.
    EXPECT_EQ(pagos, QStringList{QStringLiteral("Cheque=18,00")});
}

// Change may come only out of cash. With 10,00 in cash, 9,00 are left: a card of 20,00 would give
// 11,00 of change, more than the cash, and is refused; a card of 12,00 gives 3,00 and is taken.
TEST_F(FechamentoNaTela, CashThenCardWithChangeAndTheRefusedCard)
{
    vendaDe19();
    acao = [&](TFormFechamentoPagamento &h) {
        paga(h, QStringLiteral("Dinheiro"), 10);
        EXPECT_EQ(h.KvDBRestante->text().trimmed(), QStringLiteral("9,00"));
        paga(h, QStringLiteral("Cartão"), 20);
        EXPECT_EQ(hook->texts().last(), QStringLiteral("A diferença do pagamento deve ser menor que o valor "
                                                       "informado em dinheiro para poder gerar troco."));
        // The refused card leaves no trace: the amount due is still 9,00, and the focus stays on
        // it for another try.
        EXPECT_EQ(h.KvDBRestante->text().trimmed(), QStringLiteral("9,00"));
        EXPECT_TRUE(h.KvDBRestante->hasFocus());
        paga(h, QStringLiteral("Cartão"), 12);
        EXPECT_EQ(h.lbValorTroco->text(), QStringLiteral("3,00"));
        EXPECT_TRUE(h.lbValorTroco->isEnabled());
        // The payments shown are what was handed over, 10,00 + 12,00, and not the sale's 19,00.
        EXPECT_EQ(h.lbValorPagamento->text(), QStringLiteral("22,00"));
        EXPECT_EQ(h.height(), 430); // the change-to-wallet service is off
        // Cash left the list; the card entry stays.
        EXPECT_TRUE(h.ListBoxFormas->findItems(QStringLiteral("Dinheiro"), Qt::MatchExactly).isEmpty());
        EXPECT_FALSE(h.ListBoxFormas->findItems(QStringLiteral("Cartão"), Qt::MatchExactly).isEmpty());
        // Delete in the grid takes the cash row away; cash comes back.
        h.dbgPagamentos->selectRow(0);
        tecla(h.dbgPagamentos, Qt::Key_Delete);
        EXPECT_FALSE(h.ListBoxFormas->findItems(QStringLiteral("Dinheiro"), Qt::MatchExactly).isEmpty());
        // Only the 12,00 on the card remain, so 19,00 - 12,00 = 7,00 are due again and the change
        // is gone.
        EXPECT_EQ(h.KvDBRestante->text().trimmed(), QStringLiteral("7,00"));
        h.reject();
    };
    f3();
    EXPECT_EQ(confirmacoes, 0);
}

TEST_F(FechamentoNaTela, TheChangeToWalletPanelAndTheExchangeRateStrip)
{
    trocoAtivo = true;
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("EXIBIR_COTACOES"), QStringLiteral("S"), {}, 0, true));
    // The operation '/' divides the total by the quotation: 19,00 / 5 gives the 3,80 shown in the
    // strip.
    executa(QStringLiteral("insert into TB_COTACOES (CODIGO, DESCRICAO, SIGLA, OPERACAO, COTACAO, STATUS) values "
                           "(1, 'Dólar', 'USD', '/', 5, 'A')"));
    vendaDe19();
    acao = [&](TFormFechamentoPagamento &h) {
        EXPECT_TRUE(h.memCot->isVisible());
        EXPECT_EQ(h.memCot->toPlainText(), QStringLiteral("Cotação  >  \nDólar:  USD  3,80  |  "));
        EXPECT_GT(h.height(), 430);
        // The strip adds its own height to the plain window's 430, so the controls above need not
        // give up room for it.
        EXPECT_EQ(h.height(), 430 + h.memCot->height());
        // Two lines and one more of the memo's font, so that both show whole.
        EXPECT_EQ(h.memCot->height(), QFontMetrics(h.memCot->font()).height() * 3);
        EXPECT_FALSE(h.memCot->verticalScrollBar()->isVisible());
        EXPECT_EQ(h.pnlCot->height(), h.memCot->height());
        salvaTela(&h, QStringLiteral("pos_fechamento_cotacoes"));
        paga(h, QStringLiteral("Dinheiro"), 50);
        // 50,00 against 19,00 leaves 31,00 of change, which brings up the wallet panel and a
        // window 600 high. Removing the cash row undoes both, back to 430 plus the strip.
        EXPECT_EQ(h.height(), 600);
        EXPECT_TRUE(h.pnlTrocoSimples->isVisible());
        EXPECT_EQ(h.lbValorTrocoDeposito->text(), QStringLiteral("31,00"));
        salvaTela(&h, QStringLiteral("pos_fechamento_troco_carteira"));
        h.dbgPagamentos->selectRow(0);
        tecla(h.dbgPagamentos, Qt::Key_Delete);
        EXPECT_EQ(h.height(), 430 + h.memCot->height());
        EXPECT_FALSE(h.pnlTrocoSimples->isVisible());
        h.reject();
    };
    f3();
}

TEST_F(FechamentoNaTela, ATypedTotalBecomesDiscountOrExpensesAndKeepsPaymentsWhenTheSame)
{
    vendaDe19();
    acao = [&](TFormFechamentoPagamento &h) {
        // Below the sale's 19,00 the difference becomes a discount: 19,00 - 17,10 = 1,90, or 10 %,
        // the figure after the colon in the authorization asked for.
        digitaTotal(h, 17.1);
        EXPECT_EQ(nota().desconto, C(1.9));
        EXPECT_EQ(autorizacoes, QStringList{QStringLiteral("8:10")});
        EXPECT_EQ(h.lbValorDescAcre->text(), QStringLiteral("1,90"));
        EXPECT_EQ(h.KvDBRestante->text().trimmed(), QStringLiteral("17,10"));
        paga(h, QStringLiteral("Dinheiro"), 5);
        // Typing the total it already has changes nothing, so the 5,00 already paid must survive.
        digitaTotal(h, 17.1);
        EXPECT_EQ(h.gravacao().Aberta.pagamentos.size(), 1u);
        // A different total empties the payments. As 21,00 is above the sale's 19,00, the earlier
        // discount is cleared and the 2,00 of difference go to the expenses.
        digitaTotal(h, 21);
        EXPECT_EQ(h.gravacao().Aberta.pagamentos.size(), 0u);
        EXPECT_EQ(nota().desconto, Currency());
        EXPECT_EQ(nota().despesas, C(2));
        EXPECT_EQ(h.lbValorDespesas->text(), QStringLiteral("2,00"));
        h.reject();
    };
    f3();
}

// The relief of a CST 20 item is due on what it is sold for: a total typed below the sale's gives the
// discount and the relief on the item net of its share of it, together making the typed total.
TEST_F(FechamentoNaTela, ATypedTotalTakesTheReliefOnTheItemsNetOfTheDiscount)
{
    // The parameter, the product's CST and the two hooks for rate and base are set before the sale
    // is rung up, so that its item already finds them. A rate of 18 on a base of 100 makes the
    // relief 18 % of the item's value.
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("NFCE_DESONERACAO_CST20"),
                                        QStringLiteral("S"), {}, 0, true));
    executa(QStringLiteral("update TB_EST_PRODUTO set CST = '020' where ID_IDENTIFICADOR = 123"));
    registro->ganchosFechamento.aliquota = [](const QString &, bool) { return C(18); };
    registro->ganchosFechamento.base = [](const QString &) { return C(100); };
    vendaDe19();
    acao = [&](TFormFechamentoPagamento &h) {
        // the 4,00 item: 0,72 on the whole item
        EXPECT_EQ(h.KvDBTotalCupom->text().trimmed(), QStringLiteral("18,28"));
        // 17,00 typed: a discount of 1,33, of which the item takes 0,28, and 18 % of the 3,72 left: 0,67
        digitaTotal(h, 17);
        // Discount and relief depend on each other: a larger discount lowers the item's net value
        // and with it the relief. The pair has to close on the typed total: 19,00 - 1,33 - 0,67 =
        // 17,00.
        EXPECT_EQ(nota().desconto, C(1.33));
        EXPECT_EQ(h.gravacao().Aberta.itens.linhas.front().aberto.icmsDesonerado, C(0.67));
        EXPECT_EQ(h.KvDBRestante->text().trimmed(), QStringLiteral("17,00"));
        h.reject();
    };
    f3();
}

TEST_F(FechamentoNaTela, ADiscountAboveTheLimitCancelledRestoresTheTotalAndAddsNothing)
{
    vendaDe19();
    // The fixture now refuses each authorization, so the discount can only be asked for again or
    // given up.
    autoriza = false;
    acao = [&](TFormFechamentoPagamento &h) {
        hook->answers = {platform::AnswerNo, platform::AnswerYes}; // ask again, then cancel the discount
        escolhe(h, QStringLiteral("Dinheiro"));
        h.KvDBTotalCupom->setFocus();
        h.KvDBTotalCupom->setNumericValue(9.5);
        // Leaving the total for the amount: the discount is checked, then Enter would add the payment.
        h.KvDBRestante->setFocus();
        // Enter arrives after the discount was given up; it must not pay on the strength of the
        // total just abandoned.
        QTest::keyClick(h.KvDBRestante, Qt::Key_Return);
        // Asked once, refused, answered No to cancelling, asked again and refused again: two
        // authorizations and the same question twice before the Yes puts the 19,00 back.
        EXPECT_EQ(autorizacoes.size(), 2);
        const QString pergunta = QStringLiteral("O valor desejado para desconto é superior ao permitido pelo "
                                                "supervisor.\r\rValor do desconto: R$ 9,50\rValor da venda: R$ "
                                                "19,00\r\rDeseja cancelar esse desconto ?");
        EXPECT_EQ(hook->texts().count(pergunta), 2);
        EXPECT_EQ(nota().desconto, Currency());
        EXPECT_EQ(h.KvDBTotalCupom->text().trimmed(), QStringLiteral("19,00"));
        EXPECT_EQ(h.gravacao().Aberta.pagamentos.size(), 0u);
        // F3 clears the abort: the next Enter pays.
        tecla(h.ListBoxFormas, Qt::Key_F3);
        EXPECT_EQ(h.gravacao().Aberta.pagamentos.size(), 1u);
        h.reject();
    };
    f3();
    // The fixture noted the payment when F3 confirmed, so it is still there although the hub was
    // rejected afterwards.
    EXPECT_EQ(pagos, QStringList{QStringLiteral("Dinheiro=19,00")});
}

// The callback for the expenses window is set before the hub opens, because F8 opens that window
// from within acao.
TEST_F(FechamentoNaTela, F8GivesThePercentDiscountAndRemembersTheType)
{
    vendaDe19();
    dialogo = [&](QDialog &d) {
        auto &f8 = dynamic_cast<TFormDespesasAdicionais &>(d);
        f8.show();
        QApplication::processEvents();
        EXPECT_EQ(f8.edtDesoneracao->text(), QStringLiteral("0,00"));
        EXPECT_EQ(f8.lbBase->text(), QStringLiteral("Descontos/Despesas calculados sobre o valor da venda: R$ 19,00"));
        // Index 1 makes the figure a percentage: 10 on 19,00 gives a discount of 1,90 and a total
        // of 17,10.
        f8.cbDesc->setCurrentIndex(1);
        f8.edtDesconto->setFocus();
        f8.edtDesconto->setNumericValue(10);
        QTest::keyClick(f8.edtDesconto, Qt::Key_F3); // takes the value: the focus goes to OK
        EXPECT_TRUE(f8.isVisible());
        // F3 is needed twice: pressed in the edit it only takes the value and moves to OK, and the
        // window stays open; pressed on OK it closes.
        QTest::keyClick(f8.botaoOk(), Qt::Key_F3);
        salvaTela(&f8, QStringLiteral("pos_fechamento_desconto_f8"));
        return f8.result();
    };
    acao = [&](TFormFechamentoPagamento &h) {
        tecla(h.KvDBTotalCupom, Qt::Key_F8);
        EXPECT_EQ(nota().desconto, C(1.9));
        EXPECT_EQ(h.KvDBTotalCupom->text().trimmed(), QStringLiteral("17,10"));
        EXPECT_EQ(autorizacoes, QStringList{QStringLiteral("8:10")});
        h.reject();
    };
    f3();
    // The type kept is the index chosen in the combo, and it stays stored even though the hub
    // itself was rejected.
    EXPECT_EQ(rotinas_teste::valor(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = "
                                                   "'NFCE_TIPO_DESC' and ID_FUNCIONARIO = 0")),
              QStringLiteral("1"));
}

TEST_F(FechamentoNaTela, EscWithTefCardsAsksAndStaysThenLeavesTheSaleOpen)
{
    vendaDe19();
    acao = [&](TFormFechamentoPagamento &h) {
        paga(h, QStringLiteral("Cartão"), 19);
        // A reference to the hub's own rows, not a copy, so the sizes checked below follow each
        // attempt to remove one.
        std::vector<tavil::pos::TPagamentoAberto> &p = h.gravacao().Aberta.pagamentos;
        // The row is turned into a TEF card by hand, through its form and the transaction type, so
        // no terminal takes part.
        p.at(0).idForma = 3;
        h.pagamentos().sTipoTransacaoCartao = QStringLiteral("TEF");
        hook->answers = {platform::AnswerNo};
        tecla(h.ListBoxFormas, Qt::Key_Escape);
        EXPECT_TRUE(h.isVisible());
        EXPECT_EQ(p.size(), 1u);
        EXPECT_TRUE(hook->texts().last().startsWith(QStringLiteral("Foram efetuadas transações TEF")));
        // The TEF card row cannot be removed either.
        tecla(h.dbgPagamentos, Qt::Key_Delete);
        EXPECT_EQ(p.size(), 1u);
        // Without the transaction type the same row no longer holds the hub: Esc now closes it as
        // rejected.
        h.pagamentos().sTipoTransacaoCartao.clear();
        tecla(h.ListBoxFormas, Qt::Key_Escape);
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(h.result(), int(QDialog::Rejected));
    };
    f3();
    EXPECT_EQ(confirmacoes, 0);
    EXPECT_TRUE(tela->bCupomAberto);
    // Leaving the hub undoes the closing, not the sale: it is still open with its 19,00.
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("19,00"));
}

// A PIX the TEF terminal took (its row moved to the PIX form) is a TEF transaction too: Esc asks before
// undoing it and the row cannot be removed.
TEST_F(FechamentoNaTela, EscWithATefPixAsksAndTheRowStays)
{
    vendaDe19();
    acao = [&](TFormFechamentoPagamento &h) {
        paga(h, QStringLiteral("Cartão"), 19);
        std::vector<tavil::pos::TPagamentoAberto> &p = h.gravacao().Aberta.pagamentos;
        // The row was paid as a card and then moved to form 17, so a check on the card's form
        // alone would miss it; it still carries card data and the TEF transaction type.
        p.at(0).idForma = 17;
        p.at(0).descricao = QStringLiteral("Pagamento Instantâneo (PIX)");
        p.at(0).Cartao().formaEnvio = 1;
        h.pagamentos().sTipoTransacaoCartao = QStringLiteral("TEF");
        hook->answers = {platform::AnswerNo};
        tecla(h.ListBoxFormas, Qt::Key_Escape);
        EXPECT_TRUE(h.isVisible());
        EXPECT_TRUE(hook->texts().last().startsWith(QStringLiteral("Foram efetuadas transações TEF")));
        tecla(h.dbgPagamentos, Qt::Key_Delete);
        // The Delete sent to the grid had no effect: the row is still among the payments.
        EXPECT_EQ(p.size(), 1u);
        h.pagamentos().sTipoTransacaoCartao.clear();
        tecla(h.ListBoxFormas, Qt::Key_Escape);
        EXPECT_FALSE(h.isVisible());
    };
    f3();
    EXPECT_EQ(confirmacoes, 0);
}

TEST_F(FechamentoNaTela, ADecreeNfceAsksBeforeLeavingAndRefusesF2AndF8)
{
    const QString pergunta = QStringLiteral("Essa é uma NFC-e referente ao Decreto 56670/22.\r\nSe abandonar o "
                                            "fechamento, a venda atual também será cancelada.\r\nDeseja prosseguir?");
    vendaDe19();
    // Only the first item of the sale is given the decree's data, and that is enough for the whole
    // sale to be treated as one of the decree. It is done before f3() so that the hub opens on it.
    TItemVendaPdv &item = gravacao().Aberta.itens.linhas.front();
    item.cfop = QStringLiteral("5949");
    item.aberto.codigoBeneficio = QStringLiteral("RS052999");
    item.idContaReceberRemessa = 31;
    acao = [&](TFormFechamentoPagamento &h) {
        const QString recusa = QStringLiteral("Opção não permitida durante a emissão de NFC-e do Decreto 56670/22.");
        const qsizetype inicio = hook->texts().size();
        tecla(h.ListBoxFormas, Qt::Key_F2);
        EXPECT_EQ(hook->texts().last(), recusa);
        // F8 must be refused before any window opens; if one did, this hook would record the
        // failure.
        dialogo = [](QDialog &) { ADD_FAILURE() << "F8 opened the dialog"; return int(QDialog::Rejected); };
        tecla(h.KvDBTotalCupom, Qt::Key_F8);
        // One refusal for F2 and one for F8, counted from the messages already shown when the hub
        // opened.
        EXPECT_EQ(hook->texts().size(), inicio + 2);
        EXPECT_EQ(hook->texts().last(), recusa);
        paga(h, QStringLiteral("Dinheiro"), 5);
        hook->answers = {platform::AnswerNo};
        tecla(h.ListBoxFormas, Qt::Key_Escape);
        EXPECT_TRUE(h.isVisible());
        EXPECT_EQ(hook->entries().back().text, pergunta);
        EXPECT_EQ(hook->entries().back().caption, QStringLiteral("Atenção"));
        // The second button, No, is the default, so that a hasty Enter keeps the sale.
        EXPECT_EQ(hook->entries().back().flags, int(platform::MbYesNo | platform::MbDefButton2));
        EXPECT_EQ(h.gravacao().Aberta.pagamentos.size(), 1u); // nothing undone
        // The window's close asks too.
        hook->answers = {platform::AnswerNo};
        h.close();
        EXPECT_TRUE(h.isVisible());
        hook->answers = {platform::AnswerYes};
        const qsizetype antes = hook->texts().size();
        tecla(h.ListBoxFormas, Qt::Key_Escape);
        EXPECT_FALSE(h.isVisible());
        // Esc goes on to close the window, and closing asks as well; after a Yes the question must
        // not come a second time.
        EXPECT_EQ(hook->texts().size(), antes + 1); // asked once
    };
    f3();
    EXPECT_EQ(confirmacoes, 0);
}

TEST_F(FechamentoNaTela, TheAgreementDiscountIsOfferedAndClearsThePayments)
{
    executa(QStringLiteral("update or insert into TB_CLI_CONVENIO (ID_CONVENIO, DESCRICAO, DESCONTO) values "
                           "(61, 'CLUBE', 10) matching (ID_CONVENIO)"));
    executa(QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_CONVENIO) values "
                           "(9101, 'SOCIO', 61) matching (ID_CLIENTE)"));
    vendaDe19();
    tavil::pos::TClienteAberto &cli = gravacao().Aberta.cliente;
    // The customer with the agreement is put on the open sale before F3, and the answer is queued
    // beforehand too, as the offer comes while the hub opens.
    cli.idCliente = 9101;
    hook->answers = {platform::AnswerYes};
    acao = [&](TFormFechamentoPagamento &h) {
        EXPECT_EQ(h.KvDBTotalCupom->text().trimmed(), QStringLiteral("17,10"));
        // 10 % of 19,00 is 1,90, which leaves the 17,10 already shown as the total.
        EXPECT_EQ(nota().desconto, C(1.9));
        EXPECT_TRUE(hook->texts().contains(QStringLiteral("O cliente selecionado possui um desconto de 10,00% "
                                                          "relativo ao convênio \"CLUBE\".\r\rDeseja aplicar esse "
                                                          "desconto ?")));
        h.reject();
    };
    f3();
}

TEST_F(FechamentoNaTela, TheIntermediaryGoesToTheHeader)
{
    vendaDe19();
    // Stands in for the intermediary window: it fills both references and returns true, and the
    // hub has to carry the two values over to the sale's header.
    registro->ganchosFechamento.intermediador = [](QString &indicador, int &id) {
        EXPECT_TRUE(indicador.isEmpty());
        indicador = QStringLiteral("1");
        id = 77;
        return true;
    };
    acao = [&](TFormFechamentoPagamento &h) {
        EXPECT_TRUE(h.bitBtnMarketplace->isVisible());
        EXPECT_TRUE(h.bitBtnMarketplace->isEnabled());
        QTest::mouseClick(h.bitBtnMarketplace, Qt::LeftButton);
        // The focus goes back to the forms, so the cashier can carry on with the keyboard after
        // the click.
        EXPECT_TRUE(h.ListBoxFormas->hasFocus());
        h.reject();
    };
    f3();
    // Read after the hub was rejected: the choice belongs to the sale and outlives the closing
    // that was left.
    EXPECT_EQ(gravacao().Aberta.cabecalho.indicadorIntermediador, QStringLiteral("1"));
    EXPECT_EQ(gravacao().Aberta.cabecalho.idIntermediador, 77);
}

TEST_F(FechamentoNaTela, TheIntermediaryDialogWritesItsChoiceOnTheHeader)
{
    executa(QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values "
                           "(9201, 'ENTREGAS RAPIDAS LTDA', 'A') matching (ID_CLIENTE)"));
    executa(QStringLiteral("update or insert into TB_CLI_PJ (ID_CLIENTE, CNPJ) values "
                           "(9201, '11.222.333/0001-81') matching (ID_CLIENTE)"));
    // The row is matched by its own ID, so the header can be compared with a known number, 88.
    executa(QStringLiteral("update or insert into TB_INTERMED_MKTPLACE (ID_INTERMED, ID_CLIENTE, IDENT_USUARIO) "
                           "values (88, 9201, 'loja-centro') matching (ID_INTERMED)"));
    vendaDe19();
    // The same callback serves both openings; the count tells the first, where the choice is made,
    // from the second, where it must be found again.
    int aberturas = 0;
    dialogo = [&](QDialog &d) {
        auto &m = dynamic_cast<tavil::shared::TFormNFeIntermediador &>(d);
        ++aberturas;
        m.show();
        QApplication::processEvents();
        if (aberturas == 1) {
            EXPECT_EQ(m.cbxInd_Intermed->currentIndex(), 0);
            EXPECT_FALSE(m.grpIntermediador->isEnabled());
            m.cbxInd_Intermed->setCurrentIndex(1);
            m.edtCliente->setText(QStringLiteral("ENTREGAS"));
            // setText does not emit editingFinished, so it is emitted by hand to start the search.
            // The beginning of the name is enough to find the customer and its user.
            Q_EMIT m.edtCliente->editingFinished();
            EXPECT_EQ(m.edtUsuario->text(), QStringLiteral("loja-centro"));
            salvaTela(&m, QStringLiteral("pos_fechamento_intermediador"));
        } else {
            // Opened again, it shows what the header holds.
            EXPECT_EQ(m.cbxInd_Intermed->currentIndex(), 1);
            EXPECT_EQ(m.edtCliente->text(), QStringLiteral("ENTREGAS RAPIDAS LTDA"));
        }
        QTest::mouseClick(m.btngravar, Qt::LeftButton);
        return m.result();
    };
    acao = [&](TFormFechamentoPagamento &h) {
        ASSERT_TRUE(h.bitBtnMarketplace->isEnabled());
        QTest::mouseClick(h.bitBtnMarketplace, Qt::LeftButton);
        EXPECT_EQ(h.focusWidget(), h.ListBoxFormas); // the dialog took the activation while it was shown
        EXPECT_EQ(h.gravacao().Aberta.cabecalho.indicadorIntermediador, QStringLiteral("1"));
        EXPECT_EQ(h.gravacao().Aberta.cabecalho.idIntermediador, 88);
        // Opened a second time and saved without a change, the window must leave the header as it
        // was; that is checked after f3().
        QTest::mouseClick(h.bitBtnMarketplace, Qt::LeftButton);
        h.reject();
    };
    f3();
    EXPECT_EQ(aberturas, 2);
    EXPECT_EQ(gravacao().Aberta.cabecalho.indicadorIntermediador, QStringLiteral("1"));
    EXPECT_EQ(gravacao().Aberta.cabecalho.idIntermediador, 88);
}

// The program's confirm over a term sale with the exchange voucher ticked: unmarked items stop it with the
// voucher's message before the term's instalments are asked for; once marked, the instalment dialog opens
// (cancelled: nothing is recorded).
TEST_F(FechamentoNaTela, TheVoucherItemsMustBeMarkedWhenAsked)
{
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("NFCE_IMP_COMP_TROCA"), QStringLiteral("S"), {}, 0, true));
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("NFCE_ITENS_COMP_TROCA"), QStringLiteral("S"), {}, 0, true));
    // Replaces the fixture's confirm by the program's own, which makes the checks and opens the
    // instalment window that this test is about.
    registro->ganchosFechamento.confirma = [this](TFormFechamentoPagamento &hub) {
        registro->ConfirmaFechamento(hub);
    };
    registro->emissor = tavil::test::EmissorTeste([](int, tavil::platform::Currency, bool) { return true; });
    executa(QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME) values (801, 'ANA') matching "
                           "(ID_CLIENTE)"));
    vendaDe19();
    tavil::pos::TClienteAberto &c = gravacao().Aberta.cliente;
    c.idCliente = 801;
    c.nome = QStringLiteral("ANA");
    // Taken with the sale already rung up, so an equal count at the end means that the confirm
    // recorded nothing.
    const QString vendas = rotinas_teste::valor(QStringLiteral("select count(*) from TB_NFVENDA"));
    int vezes = 0, parcelamentos = 0;
    dialogo = [&](QDialog &d) {
        // The instalment window is only counted and turned down without being shown; its count
        // tells whether the confirm got past the voucher's check.
        if (dynamic_cast<TFormFechamentoParcelamento *>(&d)) {
            ++parcelamentos;
            return int(QDialog::Rejected);
        }
        auto *v = dynamic_cast<TFCompTroca *>(&d);
        if (!v)
            return int(QDialog::Rejected);
        v->show();
        QApplication::processEvents();
        ++vezes;
        EXPECT_EQ(v->DBCtrlGrid1->rowCount(), 2);
        if (vezes == 1) {
            // Marks the second of the two items and leaves the first alone, so the result also
            // shows that a mark lands on its own line.
            v->DBCtrlGrid1->setCurrentCell(1, 0);
            QTest::keyClick(v->DBCtrlGrid1, Qt::Key_Space);
            salvaTela(v, QStringLiteral("pos_fechamento_itens_troca"));
        } else {
            // The marks made the first time are kept.
            EXPECT_EQ(v->DBCtrlGrid1->item(1, 0)->checkState(), Qt::Checked);
        }
        QTest::keyClick(v->DBCtrlGrid1, Qt::Key_Escape); // Esc does nothing while "ESC - Sair" is hidden
        EXPECT_TRUE(v->isVisible());
        QTest::keyClick(v->DBCtrlGrid1, Qt::Key_F3);
        return v->result();
    };
    acao = [&](TFormFechamentoPagamento &h) {
        EXPECT_TRUE(h.cbCompTroca->isVisible());
        EXPECT_TRUE(h.bitBtnTroca->isVisible());
        EXPECT_FALSE(h.bitBtnTroca->isEnabled());
        h.cbCompTroca->setChecked(true);
        EXPECT_TRUE(h.bitBtnTroca->isEnabled());
        // The term covers the whole 19,00, so the check of the amounts passes and the one on the
        // voucher is reached.
        paga(h, QStringLiteral("Prazo"), 19);
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
        EXPECT_EQ(hook->texts().last(),
                  QStringLiteral("Informe os itens ou desmarque a opção \"Comprovante Troca\"."));
        EXPECT_TRUE(h.cbCompTroca->hasFocus());
        // The voucher's check stopped the confirm early enough: no instalment was asked for.
        EXPECT_EQ(parcelamentos, 0);
        // The voucher window is opened twice on purpose: once to mark the item, once to see that
        // the mark was kept.
        QTest::mouseClick(h.bitBtnTroca, Qt::LeftButton);
        QTest::mouseClick(h.bitBtnTroca, Qt::LeftButton);
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
        EXPECT_EQ(parcelamentos, 1);
        EXPECT_TRUE(h.isVisible());
        h.reject();
    };
    f3();
    EXPECT_EQ(vezes, 2);
    QStringList marcas;
    for (const TItemVendaPdv &i : gravacao().Aberta.itens.linhas)
        marcas << (i.comprovanteTroca ? QStringLiteral("S") : QStringLiteral("N"));
    // The marks end up on the sale's own items, in their order: the first unmarked, the second
    // marked.
    EXPECT_EQ(marcas, (QStringList{"N", "S"}));
    EXPECT_EQ(rotinas_teste::valor(QStringLiteral("select count(*) from TB_NFVENDA")), vendas);
}

// The amounts are checked before the exchange voucher's items: a payment short of the total is told first.
TEST_F(FechamentoNaTela, AShortPaymentIsToldBeforeTheVoucherItems)
{
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("NFCE_IMP_COMP_TROCA"), QStringLiteral("S"),
                                        {}, 0, true));
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("NFCE_ITENS_COMP_TROCA"),
                                        QStringLiteral("S"), {}, 0, true));
    registro->ganchosFechamento.confirma = [this](TFormFechamentoPagamento &hub) {
        registro->ConfirmaFechamento(hub);
    };
    vendaDe19();
    acao = [&](TFormFechamentoPagamento &h) {
        h.cbCompTroca->setChecked(true);
        // 10,00 of the 19,00 are paid while the voucher is ticked with no item marked, so both
        // checks have something to say and the order between them shows.
        paga(h, QStringLiteral("Dinheiro"), 10);
        // Clearing the messages here lets the whole list be compared: exactly one message, with
        // nothing about the voucher after it.
        hook->clear();
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
        EXPECT_EQ(hook->texts(),
                  QStringList{QStringLiteral("O valor de pagamento está menor que o valor da venda. "
                                             "Informe todos os pagamentos para finalizar esta venda.")});
        EXPECT_TRUE(h.ListBoxFormas->hasFocus());
        h.reject();
    };
    f3();
}

TEST_F(FechamentoNaTela, AZeroSaleIsOfferedForDiscarding)
{
    // The screen is prepared by hand because the usual sale has a value; here F2 opens a sale that
    // has no items.
    ASSERT_TRUE(cria());
    registro->Liga(*tela);
    tela->show();
    hook->answers = {platform::AnswerNo};
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    bool visto = false;
    acao = [&](TFormFechamentoPagamento &) { visto = true; };
    // Queued just before F3, as the offer to discard comes in place of the hub.
    hook->answers = {platform::AnswerYes};
    f3();
    // The hub must not open for a zero sale, so acao is never run and the flag stays false.
    EXPECT_FALSE(visto);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Essa venda está zerada.\rDeseja descartá-la ?"));
    EXPECT_FALSE(tela->bCupomAberto);
}

// F9 on "cheque": each cheque read in its dialog joins one term row; the second keeps the first's customer.
TEST_F(FechamentoNaTela, TwoPreDatedChequesBecomeOneTermRow)
{
    bancoEClienteDosCheques();
    vendaDe19();
    QStringList clientes;
    int cheques = 0;
    dialogoDeDoisCheques(cheques, clientes, QStringLiteral("pos_fechamento_cheque"));
    acao = [&](TFormFechamentoPagamento &h) {
        escolhe(h, QStringLiteral("Cheque"));
        tecla(h.KvDBRestante, Qt::Key_F9);
        // The first cheque leaves 7,00 of the 19,00 due, so it was for 12,00; the second takes the
        // rest.
        EXPECT_EQ(h.KvDBRestante->text().trimmed(), QStringLiteral("7,00"));
        escolhe(h, QStringLiteral("Cheque"));
        tecla(h.KvDBRestante, Qt::Key_F9);
        // This name hides the outer counter of the same name inside the callback; here it is the
        // sale's list of cheques.
        const auto &cheques = h.gravacao().Aberta.cheques;
        EXPECT_EQ(cheques.size(), 2u);
        for (std::size_t i = 0; i < cheques.size(); ++i) {
            EXPECT_TRUE(cheques[i].confirmado) << i;
            EXPECT_EQ(cheques[i].cheque.idCliente, 7211);
        }
        // The two cheques already cover the sale, so F3 adds no payment and only confirms.
        tecla(h.ListBoxFormas, Qt::Key_F3);
    };
    f3();
    EXPECT_EQ(cheques, 2);
    EXPECT_EQ(clientes, (QStringList{"MARIA CHEQUE", "MARIA CHEQUE"}));
    // Both cheques are added up in one term row, 12,00 + 7,00 = 19,00, and none is paid under
    // "Cheque" itself.
    EXPECT_EQ(pagos, QStringList{QStringLiteral("Prazo=19,00")});
}

// A term row entered before the first cheque is dropped only when the cashier agrees.
TEST_F(FechamentoNaTela, TheFirstChequeAsksBeforeDroppingATermRow)
{
    bancoEClienteDosCheques();
    const QString d = bandaCheque("000201");
    vendaDe19();
    int cheques = 0;
    dialogo = [&](QDialog &q) {
        auto *c = dynamic_cast<TFormCadChequePrePagto *>(&q);
        // Only the cheque's window is filled in; another one would be turned down at once.
        if (!c)
            return int(QDialog::Rejected);
        ++cheques;
        c->show();
        QApplication::processEvents();
        c->EditCliente->setText(QStringLiteral("7211"));
        tecla(c->EditCliente, Qt::Key_Return);
        c->EditCMC7->setText(d);
        tecla(c->EditCMC7, Qt::Key_Tab);
        // The value offered is the whole 19,00: had the term row of 5,00 been kept, only 14,00
        // would be left.
        EXPECT_EQ(c->EditValor->text(), QStringLiteral("19,00"));
        // Counted from today, so the cheque stays post-dated whenever the test is run.
        c->EditBomPara->setText(QDate::currentDate().addDays(15).toString(QStringLiteral("dd/MM/yyyy")));
        tecla(c->EditBomPara, Qt::Key_Tab);
        c->BitBtnOKClick();
        return c->result();
    };
    acao = [&](TFormFechamentoPagamento &h) {
        paga(h, QStringLiteral("Prazo"), 5);
        // With a No the cheque's window does not open and the 5,00 stay in the term row.
        hook->answers = {platform::AnswerNo};
        escolhe(h, QStringLiteral("Cheque"));
        tecla(h.KvDBRestante, Qt::Key_F9);
        EXPECT_EQ(cheques, 0);
        EXPECT_EQ(h.gravacao().Aberta.pagamentos.size(), 1u);
        // The same steps with a Yes: the term row is dropped, the cheque is read once and its
        // 19,00 take the row's place.
        hook->answers = {platform::AnswerYes};
        escolhe(h, QStringLiteral("Cheque"));
        tecla(h.KvDBRestante, Qt::Key_F9);
        EXPECT_EQ(cheques, 1);
        tecla(h.ListBoxFormas, Qt::Key_F3);
    };
    f3();
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Cheques pré-datados são lançados como PRAZO. Se você "
                                                      "prosseguir, os valores lançados para prazo serão "
                                                      "desconsiderados. Deseja continuar?")));
    // Exactly 19,00 in one row: the 5,00 entered first are not added to the cheque's value.
    EXPECT_EQ(pagos, QStringList{QStringLiteral("Prazo=19,00")});
}

TEST_F(FechamentoNaTela, TheAdvancesLineShowsTheAdvancesOfTheImportedPreSales)
{
    executa(QStringLiteral("delete from TB_PREVENDA_ADIANTAMENTO"));
    // Four advances over three pre-sales: the one of 799, which is not imported, must stay out of
    // the list, and the one without a note must give an empty column.
    for (const char *linha : {"(11, 701, 1234.5, 1, 'Sinal na encomenda')", "(12, 702, 20, 17, 'PIX do cliente')",
                              "(13, 701, 5, 1, null)", "(14, 799, 99, 1, 'Outra pré-venda')"})
        executa(QStringLiteral("insert into TB_PREVENDA_ADIANTAMENTO (ID_PV_ADIANT, ID_PREVENDA, VLR_PAGTO, "
                               "ID_FMANFCE, OBS) values ") +
                QString::fromUtf8(linha));
    vendaDe19();
    QStringList linhas;
    bool fechou = false;
    acao = [&](TFormFechamentoPagamento &h) {
        // Without advances the line only tells so.
        hook->clear();
        h.lbAdiantClick();
        EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não há adiantamentos para visualizar o resumo.")});

        // The imports are entered by hand on the open sale, from which both the hub's list of
        // pre-sales and the summary are taken.
        for (int id : {701, 702})
            h.gravacao().Aberta.importados.preVendas.push_back({id, QString(), 0});
        EXPECT_EQ(h.gravacao().PreVendasImportadas(), (QList<int>{701, 702}));
        // The sum of the three advances concerned: 1234,50 + 20,00 + 5,00.
        h.FValorAdiantado = C(1259.5);
        h.executaResumoAdiantamentos = [&](QDialog &d) {
            auto &resumo = dynamic_cast<TFResumoAdiantamentos &>(d);
            EXPECT_EQ(resumo.windowTitle(), QStringLiteral("Resumo adiantamentos"));
            for (int i = 0; i < resumo.DBGrid1->rowCount(); ++i)
                linhas << resumo.DBGrid1->item(i, 0)->text() + QLatin1Char('|') +
                              resumo.DBGrid1->item(i, 1)->text() + QLatin1Char('|') +
                              resumo.DBGrid1->item(i, 2)->text();
            resumo.show();
            salvaTela(&resumo, QStringLiteral("TFResumoAdiantamentos"));
            // The summary is for reading only, so F3 just closes it, with the result of a rejected
            // window.
            QTest::keyClick(resumo.DBGrid1, Qt::Key_F3);
            fechou = resumo.result() == QDialog::Rejected && !resumo.isVisible();
        };
        QTest::mouseClick(h.lbValorAdiant, Qt::LeftButton);
        tecla(h.ListBoxFormas, Qt::Key_Escape);
    };
    f3();
    // The rows follow the order of the advances and are not grouped by pre-sale: 701, 702 and 701
    // again.
    EXPECT_EQ(linhas, (QStringList{"Dinheiro|1.234,50|Sinal na encomenda",
                                   "Pagamento Instantâneo (PIX)|20,00|PIX do cliente", "Dinheiro|5,00|"}));
    EXPECT_TRUE(fechou);
}

TEST(ResumoAdiantamentos, APreSaleWithoutAdvancesGivesAnEmptyList)
{
    // The window is built without the fixture here, and Qt needs its application object before any
    // widget is created.
    app();
    tavil::pos::fechamento::TFResumoAdiantamentos resumo(nullptr, test::TestDatabase::instance().connection(), 98765);
    EXPECT_EQ(resumo.DBGrid1->rowCount(), 0);
    EXPECT_EQ(resumo.DBGrid1->columnWidth(2), 1000);
}

} // namespace

// The confirm through the closing sequence: a register closed by another station meanwhile closes the hub
// with its message, nothing is recorded and the sale stays open on the screen.
TEST_F(FechamentoNaTela, ConfirmPeloHubComCaixaFechadoFechaOHubEMantemAVenda)
{
    QStringList enviadas;
    // Each confirm sets up its sequence through this callback: the register to check and a sender
    // that just notes the sale's ID and answers true.
    registro->ganchosFechamento.confirma = [&](TFormFechamentoPagamento &hub) {
        ConfirmaPeloHub(hub, [&](TSequenciaFechamento &s) {
            s.idPdv = 1;
            s.emissor = tavil::test::EmissorTeste([&](int id, tavil::platform::Currency, bool) {
                enviadas << QString::number(id);
                return true;
            });
        });
    };
    vendaDe19();
    const QString vendas = rotinas_teste::valor(QStringLiteral("select count(*) from TB_NFVENDA"));
    // Starts as true, so the check after f3() fails if the hub never opened and the steps never
    // ran.
    bool visivel = true;
    acao = [&](TFormFechamentoPagamento &h) {
        paga(h, QStringLiteral("Dinheiro"), 50);
        // Closes the register straight in the database, after the payment and before the OK, as
        // another station would. It is the same register 1 that the sequence was given.
        executa(QStringLiteral("update TB_PDV_MOV set DT_HR_FECHAMENTO = current_timestamp where ID_PDV = 1"));
        hook->clear();
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
        visivel = h.isVisible();
    };
    f3();
    EXPECT_FALSE(visivel);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Esse caixa foi fechado por outro terminal. Reabra o caixa "
                                                        "em outro terminal para encerrar esta venda ou cancele este "
                                                        "lançamento (F6).")});
    // The sequence stopped before the recording: nothing reached the sender, the count of sales is
    // unchanged, and the sale can still be finished from the screen.
    EXPECT_TRUE(enviadas.isEmpty());
    EXPECT_EQ(rotinas_teste::valor(QStringLiteral("select count(*) from TB_NFVENDA")), vendas);
    EXPECT_TRUE(tela->bCupomAberto);
}

// The same confirm with the register open: the sale rung up on the screen is recorded whole (its items keep
// no wholesale row, as no wholesale price took their price) and handed to the send once.
TEST_F(FechamentoNaTela, ConfirmPeloHubGravaAVendaDaTelaEAEnvia)
{
    QStringList enviadas;
    confirmaPeloHub(enviadas);
    // The issuer the program reads at start-up, for the sale's access key.
    const std::shared_ptr<void> devolve = guardaEmitente();
    vendaDe19();
    emitenteDeSaoPaulo();
    const int vendas = rotinas_teste::valor(QStringLiteral("select count(*) from TB_NFVENDA")).toInt();
    acao = [&](TFormFechamentoPagamento &h) {
        paga(h, QStringLiteral("Dinheiro"), 50);
        hook->clear();
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
    };
    f3();
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // ASSERT and not EXPECT, as the queries below use the first ID and must not run on an empty
    // list.
    ASSERT_EQ(enviadas.size(), 1);
    // Exactly one more sale than before, so a double recording would be caught as well as a
    // missing one.
    EXPECT_EQ(rotinas_teste::valor(QStringLiteral("select count(*) from TB_NFVENDA")).toInt(), vendas + 1);
    EXPECT_EQ(rotinas_teste::valor(QStringLiteral("select count(*) from TB_NFV_ITEM where ID_NFVENDA = ") +
                                   enviadas.first()),
              QStringLiteral("2"));
    // The wholesale rows are tied to items and not to the sale, hence the join to count those of
    // this sale alone.
    EXPECT_EQ(rotinas_teste::valor(QStringLiteral("select count(*) from TB_NFV_ITEM_PRCATACADO P join TB_NFV_ITEM I "
                                                  "on I.ID_NFVITEM = P.ID_NFVITEM where I.ID_NFVENDA = ") +
                                   enviadas.first()),
              QStringLiteral("0"));
}

// In SC a sale whose receipt is neither asked for nor sent by SMS, WhatsApp or e-mail is set to print when
// the cashier confirms (the sequence told the issuer's state is SC). The station prints a receipt only when
// asked for (NFCE_IMPRIME_NFCE "N").
TEST_F(FechamentoNaTela, ConfirmPeloHubEmSantaCatarinaImprimeOQueNaoEEnviado)
{
    // Never read, only held: it has to be taken before the issuer is changed below, and releasing
    // it at the end of the test gives the saved issuer back.
    const std::shared_ptr<void> devolve = guardaEmitente();
    QStringList enviadas;
    // Only the sequence is told SC; the issuer set below is still the one of São Paulo, so the
    // effect has to come from this field.
    confirmaPeloHub(enviadas, [](TSequenciaFechamento &s) { s.ufEmitente = QStringLiteral("SC"); });
    vendaDe19();
    emitenteDeSaoPaulo();
    tela->Configuracoes.bImprimir_NFCe = false;
    // Each flag starts with the opposite of what is expected, so the checks fail if the hub's
    // steps are never run.
    bool imprimir = false, imprimeSempre = true, antes = true;
    acao = [&](TFormFechamentoPagamento &h) {
        imprimeSempre = h.contexto().bImprimir_NFCe;
        // Read before the payment and again after the OK: the change from false to true shows that
        // the confirm did it and not the opening of the hub.
        antes = h.DadosEnvio.Imprimir;
        paga(h, QStringLiteral("Dinheiro"), 50);
        hook->clear();
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
        imprimir = h.DadosEnvio.Imprimir;
    };
    f3();
    ASSERT_EQ(enviadas.size(), 1) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_FALSE(imprimeSempre);
    EXPECT_FALSE(antes);
    EXPECT_TRUE(imprimir);
}

// The program's confirm over a term sale of a customer with no instalments yet: the instalment dialog
// opens over the hub for the term's 19,00; cancelled, nothing is recorded and the hub stays open.
TEST_F(FechamentoNaTela, OProgramaAbreOParcelamentoDoPrazoECanceladoNadaGrava)
{
    // The program's own confirm, unlike the fixture's, goes on to the instalments when there is a
    // term payment.
    registro->ganchosFechamento.confirma = [this](TFormFechamentoPagamento &hub) { registro->ConfirmaFechamento(hub); };
    registro->emissor = tavil::test::EmissorTeste([](int, tavil::platform::Currency, bool) { return true; });
    executa(QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME) values (801, 'ANA') matching "
                           "(ID_CLIENTE)"));
    vendaDe19();
    tavil::pos::TClienteAberto &c = gravacao().Aberta.cliente;
    c.idCliente = 801;
    c.nome = QStringLiteral("ANA");
    const QString vendas = rotinas_teste::valor(QStringLiteral("select count(*) from TB_NFVENDA"));
    QString forma, cliente;
    Currency valor;
    dialogo = [&](QDialog &d) {
        auto *janela = dynamic_cast<TFormFechamentoParcelamento *>(&d);
        if (!janela)
            return int(QDialog::Rejected);
        // The window is gone when the checks run, so what it was given is copied out here.
        forma = janela->FormaPgtoSis;
        valor = janela->cValorParcelar;
        cliente = janela->nomeCliente;
        janela->show();
        // The window is left with Esc as the cashier would, and the hook gives back the matching
        // result.
        QTest::keyClick(janela, Qt::Key_Escape);
        return int(QDialog::Rejected);
    };
    bool visivel = false;
    acao = [&](TFormFechamentoPagamento &h) {
        paga(h, QStringLiteral("Prazo"), 19);
        hook->clear();
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
        // Noted before the hub is rejected by the test itself; a cancelled instalment window must
        // bring the cashier back to the hub.
        visivel = h.isVisible();
        h.reject();
    };
    f3();
    EXPECT_EQ(forma, QStringLiteral("3"));
    EXPECT_EQ(valor, Currency(19));
    EXPECT_EQ(cliente, QStringLiteral("ANA"));
    EXPECT_TRUE(visivel);
    // The sender would have answered true, so an unchanged count is due to the cancelling alone.
    EXPECT_EQ(rotinas_teste::valor(QStringLiteral("select count(*) from TB_NFVENDA")), vendas);
    EXPECT_TRUE(tela->bCupomAberto);
}
