#include <future>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "../hospede_compra.h"
#include "backoffice/documents/payments/ui/grid_cell_editor.h"
#include "backoffice/documents/payments/ui/payment_dialogs.h"
#include "backoffice/documents/payments/ui/plan_forms.h"
#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/documents/sale/ui/billing_widget.h"
#include "forms_test_support.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "shared/payments/pos_terminals/ui/form_pagamento_cartao_pos.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "support/other_station_lock.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace {

using namespace tavil::backoffice::payments;
using tavil::backoffice::sale::TDadosNFVenda;
using tavil::platform::Currency;
using tavil::platform::dataset::ClientDataSet;

QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

tavil::platform::db::Connection &conexao()
{
    app();
    tavil::shared::ConexaoPrincipal = &tavil::test::TestDatabase::instance().connection();
    return tavil::test::TestDatabase::instance().connection();
}

void salva(QWidget &janela, const char *arquivo)
{
    app();
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    janela.resize(janela.sizeHint().expandedTo(QSize(640, 360)));
    janela.show();
    QApplication::processEvents();
    EXPECT_TRUE(janela.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/") + QString::fromLatin1(arquivo)));
}

// The bearer `portador` chosen from the list of the grid's column `coluna` on instalment `linha`.
void escolhePortador(tavil::platform::ui::DBGrid *grade, TEditorCelulas *editor, int linha, int coluna,
                     const QString &portador)
{
    grade->setCurrentIndex(grade->model()->index(linha, coluna));
    ASSERT_TRUE(editor->abre());
    auto *c = qobject_cast<QComboBox *>(editor->editor());
    ASSERT_NE(c, nullptr);
    c->setCurrentIndex(c->findText(portador));
    ASSERT_GE(c->currentIndex(), 1);
    editor->confirma();
}

// The texts of the grid's menu.
QStringList menuDaGrade(const QWidget *grade)
{
    QStringList menu;
    for (QAction *a : grade->actions())
        menu << a->text();
    return menu;
}

// The hint the grid shows over its first row's cell of `coluna` (empty: none).
QString dicaSobreColuna(tavil::platform::ui::DBGrid *grade, int coluna)
{
    QToolTip::hideText();
    QTest::qWait(400);
    const QRect r = grade->visualRect(grade->model()->index(0, coluna));
    QHelpEvent e(QEvent::ToolTip, r.center(), grade->viewport()->mapToGlobal(r.center()));
    QApplication::sendEvent(grade->viewport(), &e);
    QTest::qWait(400);
    const QString dica = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return dica;
}

// The keys of an instalment dialog: Enter on a column that takes no typing does not press OK; Tab leaves
// the grid for OK; Enter on the plan list goes on to the grid and does not close the dialog.
void confereTeclasParcelamento(QDialog &dp, tavil::platform::ui::DBGrid *grade, QComboBox *planos,
                               QPushButton *ok)
{
    QApplication::setActiveWindow(&dp);
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(0, 0));
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_TRUE(dp.isVisible());
    EXPECT_NE(dp.result(), QDialog::Accepted);
    QTest::keyClick(grade, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ok);
    planos->setFocus();
    QTest::keyClick(planos, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), grade);
    EXPECT_TRUE(dp.isVisible());
    EXPECT_NE(dp.result(), QDialog::Accepted);
}

void nota(TDadosNFVenda &dados, double total)
{
    dados.NovaNota();
    auto &cab = dados.CDSNFVENDA;
    if (cab.state() == tavil::platform::dataset::DataSetState::Browse)
        cab.edit();
    cab.fieldByName(QStringLiteral("NF_NUMERO")).setAsInteger(45);
    cab.fieldByName(QStringLiteral("DT_EMISSAO")).setValue(QDateTime(QDate(2024, 1, 10), QTime(0, 0)));
    cab.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(Currency::fromDouble(total));
}

// The chart account `id` chosen in the billing section's selector.
void escolheConta(TFaturamentoNFVendaWidget &w, int id)
{
    const int i = w.dblPlanoContas->findData(id);
    ASSERT_GE(i, 1);
    w.dblPlanoContas->setCurrentIndex(i);
}

// The billing section's chart-account selector: it lists the active analytic accounts outside cash and the
// sale of goods, is greyed and empty for payment form 1, and what it holds becomes the invoice's account;
// on an invoice with services an account other than the services one is kept apart for the tax
// computation.
TEST(PagamentosUi, BillingSectionChartAccount)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TDadosNFVenda dados;
    nota(dados, 300);
    TFaturamentoNFVendaWidget w(dados, conexao());
    w.Abre();
    ASSERT_NE(w.findChild<QComboBox *>(QStringLiteral("dblPlanoContas")), nullptr);
    EXPECT_GE(w.dblPlanoContas->findData(30), 1);
    EXPECT_GE(w.dblPlanoContas->findText(QStringLiteral("DUPLICATAS A RECEBER - 1.01.02.01.01")), 1);
    EXPECT_LT(w.dblPlanoContas->findData(5), 0); // cash
    EXPECT_LT(w.dblPlanoContas->findData(9), 0); // not analytic
    w.dblFormaPagtoSis->setCurrentIndex(w.dblFormaPagtoSis->findText(QStringLiteral("Prazo")));
    EXPECT_TRUE(w.dblPlanoContas->isEnabled());
    escolheConta(w, 30);
    EXPECT_EQ(dados.estado.dblPlanoContas, 30);
    EXPECT_EQ(dados.estado.iCtaPlaConjugada, 0); // no services

    dados.CDSNFVENDA.fieldByName(QStringLiteral("VLR_TOTSERV")).setAsCurrency(Currency::fromDouble(100));
    escolheConta(w, 28);
    EXPECT_EQ(dados.estado.dblPlanoContas, 28);
    EXPECT_EQ(dados.estado.iCtaPlaConjugada, 28);

    w.dblFormaPagtoSis->setCurrentIndex(w.dblFormaPagtoSis->findText(QStringLiteral("Nenhum")));
    EXPECT_FALSE(w.dblPlanoContas->isEnabled());
    EXPECT_EQ(dados.estado.dblPlanoContas, 0);
    EXPECT_EQ(w.dblPlanoContas->currentData().toInt(), 0);
    EXPECT_FALSE(w.dblPlanoContas->isHidden());
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
}

TEST(PagamentosUi, BillingSectionSingleAndMultiple)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TDadosNFVenda dados;
    nota(dados, 300);
    TFaturamentoNFVendaWidget w(dados, conexao());
    w.Abre();
    w.dblFormaPagtoSis->setCurrentIndex(w.dblFormaPagtoSis->findText(QStringLiteral("Prazo")));
    w.dblParcelamento->setCurrentIndex(w.dblParcelamento->findText(QStringLiteral("30/60/90 dias")));
    EXPECT_EQ(dados.CDSCONTA_RECEBER.recordCount(), 3);
    EXPECT_EQ(w.paineis->currentWidget(), w.DBGridFatura);
    // over the amounts the grid tells that Enter recalculates
    w.show();
    QApplication::processEvents();
    const QRect valor = w.DBGridFatura->visualRect(w.DBGridFatura->model()->index(0, 1));
    QHelpEvent dica(QEvent::ToolTip, valor.center(), w.DBGridFatura->viewport()->mapToGlobal(valor.center()));
    QApplication::sendEvent(w.DBGridFatura->viewport(), &dica);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Tecle <enter> para recalcular as parcelas"));
    QToolTip::hideText();

    // Typing into the grid: the second instalment becomes 40,00 and the last takes the rest.
    w.DBGridFatura->setCurrentIndex(w.DBGridFatura->model()->index(1, 1));
    ASSERT_TRUE(w.editorFatura->abre());
    auto *linha = qobject_cast<QLineEdit *>(w.editorFatura->editor());
    ASSERT_NE(linha, nullptr);
    EXPECT_EQ(linha->text(), QStringLiteral("100,00"));
    linha->setText(QStringLiteral("40,00"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(linha, &enter);
    EXPECT_EQ(w.editorFatura->editor(), nullptr);
    QStringList valores;
    for (int i = 0; i < 3; ++i)
        valores << w.DBGridFatura->model()->index(i, 1).data().toString();
    EXPECT_EQ(valores, (QStringList{"100,00", "40,00", "160,00"}));
    // The bearer column offers the bearers; the multiple-payments grid takes no typing.
    w.DBGridFatura->setCurrentIndex(w.DBGridFatura->model()->index(0, 2));
    ASSERT_TRUE(w.editorFatura->abre());
    EXPECT_NE(qobject_cast<QComboBox *>(w.editorFatura->editor()), nullptr);
    w.editorFatura->cancela();
    salva(w, "billing_single.png");

    // Several forms: the dialog on screen takes cash 100 and a term payment of 200.
    w.faturamento().mostraFormasPagamento = [&](TFormaPagamentoNFe &passos) {
        TFFormaPagamento d(passos);
        d.show();
        QApplication::processEvents();
        d.ComboBoxFormaPagamento->setCurrentText(QStringLiteral("Dinheiro"));
        d.DBRestante->setText(QStringLiteral("100,00"));
        d.BitBtnConfirmaPagamento->click();
        passos.abreParcelamento = [](TParcelamentoNFE &p) {
            TFParcelamentoNFE dp(p);
            dp.ComboBoxParcelamento->setCurrentText(QStringLiteral("30/60 dias"));
            // The supervisor's password is asked once per entry into the grid.
            int pedidos = 0;
            bool dada = false;
            dp.editorFatura->autoriza = [&] {
                ++pedidos;
                return dada;
            };
            dp.DBGridFatura->setCurrentIndex(dp.DBGridFatura->model()->index(0, 1));
            EXPECT_FALSE(dp.editorFatura->abre());
            dada = true;
            EXPECT_TRUE(dp.editorFatura->abre());
            dp.editorFatura->cancela();
            EXPECT_TRUE(dp.editorFatura->abre());
            dp.editorFatura->cancela();
            EXPECT_EQ(pedidos, 2);
            salva(dp, "sale_instalment_dialog.png");
            return p.BitBtnOKClick();
        };
        d.ComboBoxFormaPagamento->setCurrentText(QStringLiteral("Prazo"));
        d.DBRestante->setText(QStringLiteral("200,00"));
        d.BitBtnConfirmaPagamento->click();
        salva(d, "sale_payments_dialog.png");
        EXPECT_TRUE(passos.btngravarClick());
    };
    w.dblFormaPagtoSis->setCurrentIndex(w.dblFormaPagtoSis->findText(QStringLiteral("Múltiplas")));
    escolheConta(w, 30); // the chart account chosen in the window's selector
    // the dialog's own selector shows it, and what is chosen there comes back to the invoice
    auto mostra = w.faturamento().mostraFormasPagamento;
    w.faturamento().mostraFormasPagamento = [&](TFormaPagamentoNFe &passos) {
        TFFormaPagamento d(passos);
        EXPECT_EQ(d.dblPlanoContas->currentData().toInt(), 30);
        d.dblPlanoContas->setCurrentIndex(d.dblPlanoContas->findData(28));
        mostra(passos);
    };
    w.BitBtnFormasPagamento->click();
    EXPECT_EQ(dados.estado.dblPlanoContas, 28);
    EXPECT_TRUE(w.dblPlanoContas->isHidden()); // no selector in the payments layout
    EXPECT_EQ(dados.cdsPagamentos.recordCount(), 2);
    EXPECT_EQ(dados.CDSCONTA_RECEBER.recordCount(), 3);
    EXPECT_EQ(w.paineis->currentWidget(), w.DBGridPagamentos);
    salva(w, "billing_multiple.png");
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
}

// The sale's payments dialog: the store credit shows only for a sale with a customer (its balance, even
// when the credit may not pay), the amount takes only digits, one comma and the full stop, the change shows
// while there is some, and the close box is refused while the payments do not reach the total.
TEST(PagamentosUi, SalePaymentsDialogCreditChangeAmountKeysAndCloseBox)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TDadosNFVenda dados;
    nota(dados, 80);
    TFaturamentoNFVendaWidget w(dados, conexao());
    w.Abre();
    int abertos = 0;
    w.faturamento().mostraFormasPagamento = [&](TFormaPagamentoNFe &passos) {
        ++abertos;
        if (abertos == 2) {
            passos.id_cliente = 1;
            passos.bPermite_CredCliente = false;
            passos.saldoCredito = [](int) { return Currency(30); };
        }
        TFFormaPagamento d(passos);
        d.show();
        QApplication::processEvents();
        if (abertos == 2) {
            EXPECT_TRUE(d.lbCredito->isVisible());
            EXPECT_EQ(d.lbCredito->text(), QStringLiteral("R$ 30,00"));
            EXPECT_EQ(d.ComboBoxFormaPagamento->findText(QStringLiteral("Crédito Loja")), -1);
            d.reject();
            return;
        }
        EXPECT_FALSE(d.lbCredito->isVisible());
        ASSERT_GE(d.ComboBoxFormaPagamento->findText(QStringLiteral("Cheque")), 0);
        d.ComboBoxFormaPagamento->setCurrentText(QStringLiteral("Cheque"));
        // Enter on the list moves on to the amount and pays nothing
        d.activateWindow();
        d.ComboBoxFormaPagamento->setFocus();
        QApplication::processEvents();
        if (QApplication::focusWidget() == d.ComboBoxFormaPagamento) {
            QTest::keyClick(d.ComboBoxFormaPagamento, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), d.DBRestante);
            EXPECT_EQ(passos.TotalFormas(), Currency());
        }
        d.DBRestante->clear();
        QTest::keyClicks(d.DBRestante, QStringLiteral("a5b0,0,x"));
        EXPECT_EQ(d.DBRestante->text(), QStringLiteral("50,0"));
        QTest::keyClick(d.DBRestante, Qt::Key_Return);
        EXPECT_EQ(passos.TotalFormas(), Currency(50));
        EXPECT_FALSE(d.lbTroco->isEnabled());
        // 30,00 still to pay: the close box keeps the dialog open
        hook->clear();
        d.close();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(hook->texts(),
                  QStringList{QStringLiteral("O valor acumulado dos pagamentos é menor que o valor total.")});
        d.ComboBoxFormaPagamento->setCurrentText(QStringLiteral("Dinheiro"));
        d.DBRestante->setText(QStringLiteral("50,00"));
        d.BitBtnConfirmaPagamento->click();
        EXPECT_TRUE(d.lbTroco->isVisible());
        EXPECT_TRUE(d.lbTroco->isEnabled());
        EXPECT_EQ(d.lbTroco->text(), QStringLiteral("20,00"));
        salva(d, "sale_payments_dialog_change.png");
        d.close();
        EXPECT_FALSE(d.isVisible());
    };
    w.dblFormaPagtoSis->setCurrentIndex(w.dblFormaPagtoSis->findText(QStringLiteral("Múltiplas")));
    escolheConta(w, 30);
    w.BitBtnFormasPagamento->click();
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(dados.cdsPagamentos.recordCount(), 2);
    // again with a customer whose credit may not pay here
    w.BitBtnFormasPagamento->click();
    EXPECT_EQ(abertos, 2);
}

// The sale's instalment dialog: the grid's recalculation menu, the hint over the value column only, the
// bearer column that passes its bearer on to the following instalments without one, and its keys: Enter
// moves on from the plan list and never presses OK from the grid, Tab leaves the grid for OK, F3 is OK.
// The invoice paid through "Múltiplas" with one payment of `item` for `valor`, its instalments in the sale's
// instalment dialog as `parcelamento` handles it.
void PagaComParcelamento(TDadosNFVenda &dados, const QString &item, const QString &valor,
                         std::function<bool(TParcelamentoNFE &)> parcelamento)
{
    TFaturamentoNFVendaWidget w(dados, conexao());
    w.Abre();
    w.faturamento().mostraFormasPagamento = [&](TFormaPagamentoNFe &passos) {
        TFFormaPagamento d(passos);
        d.show();
        QApplication::processEvents();
        passos.abreParcelamento = parcelamento;
        d.ComboBoxFormaPagamento->setCurrentText(item);
        d.DBRestante->setText(valor);
        d.BitBtnConfirmaPagamento->click();
        passos.btngravarClick();
    };
    w.dblFormaPagtoSis->setCurrentIndex(w.dblFormaPagtoSis->findText(QStringLiteral("Múltiplas")));
    escolheConta(w, 30);
    w.BitBtnFormasPagamento->click();
}

TEST(PagamentosUi, SaleInstalmentDialogMenuBearerAndKeys)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TDadosNFVenda dados;
    nota(dados, 300);
    QStringList portadores, valoresMenu;
    bool aceito = false;
    PagaComParcelamento(dados, QStringLiteral("Prazo"), QStringLiteral("300,00"), [&](TParcelamentoNFE &p) {
        TFParcelamentoNFE dp(p);
        dp.show();
        QApplication::processEvents();
        EXPECT_EQ(dp.objectName(), QStringLiteral("FParcelamentoNFE"));
        auto *combo = dp.findChild<QComboBox *>(QStringLiteral("ComboBoxParcelamento"));
        auto *grade = dp.findChild<tavil::platform::ui::DBGrid *>(QStringLiteral("DBGridFatura"));
        EXPECT_NE(dp.findChild<QPushButton *>(QStringLiteral("BitBtnOK")), nullptr);
        if (!combo || !grade)
            return false;
        combo->setCurrentText(QStringLiteral("30/60/90 dias"));
        EXPECT_EQ(grade->model()->rowCount(), 3);
        int colValor = -1, colPortador = -1;
        for (int c = 0; c < grade->model()->columnCount(); ++c) {
            const QString t = grade->columnTitle(c);
            if (t == QStringLiteral("Valor"))
                colValor = c;
            else if (t == QStringLiteral("Portador"))
                colPortador = c;
        }
        EXPECT_GE(colValor, 0);
        EXPECT_GE(colPortador, 0);
        if (colValor < 0 || colPortador < 0)
            return false;
        // the hint over the value column, none over the due date
        EXPECT_EQ(dicaSobreColuna(grade, colValor),
                  QStringLiteral("Tecle <enter> para recalcular as parcelas"));
        EXPECT_EQ(dicaSobreColuna(grade, colValor - 1), QString());
        const auto valores = [&] {
            QStringList v;
            for (int i = 0; i < grade->model()->rowCount(); ++i)
                v << grade->model()->index(i, colValor).data().toString();
            return v;
        };
        // a value typed, then the menu spreads the whole again
        grade->setCurrentIndex(grade->model()->index(1, colValor));
        EXPECT_TRUE(dp.editorFatura->abre());
        if (auto *e = qobject_cast<QLineEdit *>(dp.editorFatura->editor())) {
            e->setText(QStringLiteral("40,00"));
            QTest::keyClick(e, Qt::Key_Return);
        }
        EXPECT_EQ(valores(), (QStringList{"100,00", "40,00", "160,00"}));
        EXPECT_EQ(menuDaGrade(grade),
                  (QStringList{QStringLiteral("&Recalcular Parcelas"),
                               QStringLiteral("Recalcular &Parcelas deste ponto em diante")}));
        dp.RecalcularParcelas1->trigger();
        valoresMenu = valores();
        // bearers: the second's goes on to the third, the first keeps its own
        escolhePortador(grade, dp.editorFatura, 1, colPortador, QStringLiteral("Visa"));
        escolhePortador(grade, dp.editorFatura, 0, colPortador, QStringLiteral("Carteira"));
        for (int i = 0; i < grade->model()->rowCount(); ++i)
            portadores << grade->model()->index(i, colPortador).data().toString();
        salva(dp, "sale_instalment_bearers.png");
        confereTeclasParcelamento(dp, grade, combo, dp.BitBtnOK);
        QTest::keyClick(&dp, Qt::Key_F3);
        aceito = dp.result() == QDialog::Accepted;
        return aceito;
    });
    EXPECT_EQ(valoresMenu, (QStringList{"100,00", "100,00", "100,00"}));
    EXPECT_EQ(portadores, (QStringList{"Carteira", "Visa", "Visa"}));
    EXPECT_TRUE(aceito);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
}

// The sale's instalment dialog sums its grid's values against the payment when OK is pressed: the last
// instalment typed to another value leaves a sum the payment does not have, and F3 is refused with the
// message while the grid stays on the row it was on; the value put back, F3 closes the dialog.
TEST(PagamentosUi, SaleInstalmentDialogRefusesInstalmentsThatDoNotSumToThePayment)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TDadosNFVenda dados;
    nota(dados, 300);
    bool recusado = false, aceito = false;
    int linhaAposRecusa = -1;
    PagaComParcelamento(dados, QStringLiteral("Prazo"), QStringLiteral("300,00"), [&](TParcelamentoNFE &p) {
        TFParcelamentoNFE dp(p);
        dp.show();
        QApplication::processEvents();
        auto *combo = dp.findChild<QComboBox *>(QStringLiteral("ComboBoxParcelamento"));
        auto *grade = dp.findChild<tavil::platform::ui::DBGrid *>(QStringLiteral("DBGridFatura"));
        if (!combo || !grade)
            return false;
        combo->setCurrentText(QStringLiteral("30/60/90 dias"));
        int colValor = -1;
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (grade->columnTitle(c) == QStringLiteral("Valor"))
                colValor = c;
        if (colValor < 0 || grade->model()->rowCount() != 3)
            return false;
        const auto digita = [&](const QString &valor) {
            grade->setCurrentIndex(grade->model()->index(2, colValor));
            EXPECT_TRUE(dp.editorFatura->abre());
            if (auto *e = qobject_cast<QLineEdit *>(dp.editorFatura->editor())) {
                e->setText(valor);
                QTest::keyClick(e, Qt::Key_Return);
            }
        };
        digita(QStringLiteral("150,00"));
        grade->setCurrentIndex(grade->model()->index(0, colValor));
        QApplication::setActiveWindow(&dp);
        QTest::keyClick(&dp, Qt::Key_F3);
        recusado = dp.result() != QDialog::Accepted;
        linhaAposRecusa = grade->currentIndex().row();
        digita(QStringLiteral("100,00"));
        QTest::keyClick(&dp, Qt::Key_F3);
        aceito = dp.result() == QDialog::Accepted;
        return aceito;
    });
    EXPECT_TRUE(recusado);
    EXPECT_EQ(linhaAposRecusa, 0);
    EXPECT_TRUE(aceito);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("O valor total dos parcelamentos é diferente que o valor do "
                                         "pagamento. Refaça o parcelamento atual.")});
}

// A card payment's instalments: "Informar o grupo de cartões" opens the card dialog for the payment ("Cartão
// 1/1", its amount, no instalment list); its brand, administrator and authorisation go to the payment, the
// chosen bearer with the administrator's name and the authorisation to every instalment.
TEST(PagamentosUi, SaleInstalmentDialogTakesTheCardData)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TDadosNFVenda dados;
    nota(dados, 100);
    bool abriuCartao = false;
    QString administradora;
    QStringList nsus, nomes;
    QList<int> portadores;
    int portadorEscolhido = -1;
    PagaComParcelamento(dados, QStringLiteral("Cartão"), QStringLiteral("100,00"), [&](TParcelamentoNFE &p) {
        TFParcelamentoNFE dp(p);
        dp.show();
        QApplication::processEvents();
        auto *botao = dp.findChild<QPushButton *>(QStringLiteral("btnDadosCartao"));
        EXPECT_NE(botao, nullptr);
        if (!botao)
            return false;
        EXPECT_TRUE(botao->isVisible());
        EXPECT_EQ(botao->toolTip(), QStringLiteral("Informar o grupo de cartões"));
        dp.executaDialogo = [&](QDialog &janela) {
            auto &pos = static_cast<tavil::shared::pos::TFormPagamentoCartaoPOS &>(janela);
            abriuCartao = true;
            pos.show();
            QApplication::processEvents();
            EXPECT_EQ(pos.lbCartaoNum->text(), QStringLiteral("Cartão 1/1"));
            EXPECT_EQ(pos.lbCartaoValor->text(), QStringLiteral("100,00"));
            EXPECT_FALSE(pos.bExibeParcelamento);
            EXPECT_TRUE(pos.bObrigaNumAut);
            EXPECT_EQ(pos.sTipoTransacaoCartao, QStringLiteral("POS"));
            for (QComboBox *c : {pos.cbBandeira, pos.cbAdministradora, pos.cbPortador})
                if (c->currentIndex() < 0 && c->count() > 0)
                    c->setCurrentIndex(c->count() - 1);
            administradora = pos.cbAdministradora->currentText();
            pos.edtNumAut->setText(QStringLiteral("123456"));
            pos.btnOkClick();
            portadorEscolhido = pos.ID_Portador;
            return pos.result();
        };
        botao->click();
        auto &parcelas = p.formas.CDSCONTA_RECEBER;
        for (parcelas.first(); !parcelas.eof(); parcelas.next()) {
            nsus << parcelas.fieldByName(QStringLiteral("NSU_CARTAO")).asString();
            nomes << parcelas.fieldByName(QStringLiteral("DESCRICAO")).asString();
            portadores << int(parcelas.fieldByName(QStringLiteral("ID_PORTADOR")).asInteger());
        }
        return p.BitBtnOKClick();
    });
    ASSERT_TRUE(abriuCartao) << hook->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(nsus.isEmpty());
    ASSERT_GT(portadorEscolhido, 0) << hook->texts().join(QLatin1Char('|')).toStdString();
    for (int i = 0; i < nsus.size(); ++i) {
        EXPECT_EQ(nsus[i], QStringLiteral("123456"));
        EXPECT_EQ(nomes[i], administradora);
        EXPECT_EQ(portadores[i], portadorEscolhido);
    }
    ASSERT_FALSE(dados.cdsPagamentos.isEmpty());
    dados.cdsPagamentos.first();
    EXPECT_EQ(dados.cdsPagamentos.fieldByName(QStringLiteral("NUM_AUT")).asString(),
              QStringLiteral("123456"));
    EXPECT_EQ(dados.cdsPagamentos.fieldByName(QStringLiteral("ADMINISTRADORA")).asString(), administradora);
}

TEST(PagamentosUi, PurchaseDialogs)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    tavil::test::HospedeCompra h(150, 77);
    TFormaPagamentoCompra passos(h, conexao());
    passos.regras.hoje = QDate(2024, 1, 10);
    TFFormaPagamentoCompra d(passos);
    d.show();
    QApplication::processEvents();
    d.ComboBoxFormaPagamento->setCurrentText(QStringLiteral("Dinheiro"));
    d.DBRestante->setText(QStringLiteral("50,00"));
    d.BitBtnConfirmaPagamento->click();
    passos.abreParcelamento = [](TParcelamentoCompra &p) {
        TFParcelamentoCompra dp(p);
        dp.ComboBoxParcelamento->setCurrentText(QStringLiteral("Cartão de Crédito 2x"));
        salva(dp, "purchase_instalment_dialog.png");
        return p.BitBtnOKClick();
    };
    d.ComboBoxFormaPagamento->setCurrentText(QStringLiteral("Cartão"));
    d.DBRestante->setText(QStringLiteral("100,00"));
    d.BitBtnConfirmaPagamento->click();
    EXPECT_EQ(h.pag.recordCount(), 2);
    EXPECT_EQ(h.pagarTotal.recordCount(), 3);
    salva(d, "purchase_payments_dialog.png");
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
}

// A kind chosen and an amount typed in the purchase's payment-forms dialog, confirmed with Enter in the
// amount field; the control that has the focus afterwards.
QWidget *ConfirmaComEnter(TFFormaPagamentoCompra &d, const char *forma, const char *valor)
{
    d.ComboBoxFormaPagamento->setCurrentText(QString::fromUtf8(forma));
    EXPECT_EQ(d.ComboBoxFormaPagamento->currentText(), QString::fromUtf8(forma));
    d.DBRestante->setFocus();
    d.DBRestante->setText(QString::fromLatin1(valor));
    QTest::keyClick(d.DBRestante, Qt::Key_Return);
    return QApplication::focusWidget();
}

// The purchase's payment-forms dialog puts the focus where each confirmation leaves the work: a refused
// amount on the amount field (selected, for typing again), a sixth card on the kind list, a payment that
// leaves something to pay on the kind list and one that pays the rest on the payments list.
TEST(PagamentosUi, PurchasePaymentsDialogFocusFollowsEachConfirmation)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    const auto abre = [](TFormaPagamentoCompra &passos) {
        passos.regras.hoje = QDate(2024, 1, 10);
        passos.abreParcelamento = [](TParcelamentoCompra &p) {
            TFParcelamentoCompra dp(p);
            return p.BitBtnOKClick();
        };
    };
    const auto confirma = [&](TFFormaPagamentoCompra &d, const char *forma, const char *valor) {
        hook->clear();
        return ConfirmaComEnter(d, forma, valor);
    };
    {
        tavil::test::HospedeCompra h(100, 80);
        TFormaPagamentoCompra passos(h, conexao());
        TFFormaPagamentoCompra d(passos);
        abre(passos); // after the dialog, which installs its own
        ASSERT_TRUE(tavil::test::showActive(&d));
        // five cards of 10,00, each leaving something to pay: the kind list takes the focus
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(confirma(d, "Cartão", "10,00"), d.ComboBoxFormaPagamento) << i;
        EXPECT_EQ(h.pag.recordCount(), 5);
        // a sixth is refused on the kind list
        EXPECT_EQ(confirma(d, "Cartão", "10,00"), d.ComboBoxFormaPagamento);
        EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                     "Já existem cinco cartões (limite) lançados para este pagamento. "
                                     "Selecione outra forma de pagamento para o valor restante.")});
        EXPECT_EQ(h.pag.recordCount(), 5);
        // the rest in cash: nothing left, the payments list takes the focus
        EXPECT_EQ(confirma(d, "Dinheiro", "50,00"), d.DBCtrlGridPagamentos);
        EXPECT_EQ(h.pag.recordCount(), 6);
        EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    }
}

// A card amount that goes past the total by the cash paid is refused once (Enter in the amount field does
// not confirm it a second time) and the amount field, selected, shows what is left to pay.
TEST(PagamentosUi, PurchasePaymentsDialogRefusedAmountSelectedForTypingAgain)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    const auto confirma = [&](TFFormaPagamentoCompra &d, const char *forma, const char *valor) {
        hook->clear();
        return ConfirmaComEnter(d, forma, valor);
    };
    tavil::test::HospedeCompra h(100, 81);
    TFormaPagamentoCompra passos(h, conexao());
    passos.regras.hoje = QDate(2024, 1, 10);
    TFFormaPagamentoCompra d(passos);
    ASSERT_TRUE(tavil::test::showActive(&d));
    EXPECT_EQ(confirma(d, "Dinheiro", "5,00"), d.ComboBoxFormaPagamento);
    EXPECT_EQ(h.pag.recordCount(), 1);
    // a card of 100,00 goes past the total by the cash paid: refused once, the amount field shows what is
    // left, selected for typing again
    EXPECT_EQ(confirma(d, "Cartão", "100,00"), d.DBRestante);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("A diferença do pagamento deve ser menor que o valor "
                                                        "informado em dinheiro para poder gerar troco.")});
    EXPECT_EQ(d.DBRestante->text(), QStringLiteral("95,00"));
    EXPECT_EQ(d.DBRestante->selectedText(), QStringLiteral("95,00"));
    EXPECT_EQ(h.pag.recordCount(), 1);
}

// The purchase's instalment dialog: its instruction, the grid's recalculation menu, the holder column that
// passes its holder on to the following instalments without one, and F3 for OK.
TEST(PagamentosUi, PurchaseInstalmentDialogMenuHolderAndKeys)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    tavil::test::HospedeCompra h(350, 78);
    TFormaPagamentoCompra passos(h, conexao());
    passos.regras.hoje = QDate(2024, 1, 10);
    TFFormaPagamentoCompra d(passos);
    d.show();
    QApplication::processEvents();
    QStringList portadores;
    passos.abreParcelamento = [&](TParcelamentoCompra &p) {
        TFParcelamentoCompra dp(p);
        dp.show();
        QApplication::processEvents();
        QStringList textos;
        for (auto *l : dp.findChildren<QLabel *>())
            textos << l->text();
        EXPECT_TRUE(
            textos.contains(QStringLiteral("Informe a condição de pagamento e as parcelas desta compra:")));
        auto *combo = dp.findChild<QComboBox *>(QStringLiteral("ComboBoxParcelamento"));
        auto *grade = dp.findChild<tavil::platform::ui::DBGrid *>(QStringLiteral("DBGridFatura"));
        EXPECT_NE(dp.findChild<QPushButton *>(QStringLiteral("BitBtnOK")), nullptr);
        EXPECT_NE(dp.findChild<QPushButton *>(QStringLiteral("BitBtnCancelar")), nullptr);
        if (!combo || !grade)
            return false;
        combo->setCurrentText(QStringLiteral("30/60/90 dias"));
        EXPECT_EQ(grade->model()->rowCount(), 3);
        auto valores = [&] {
            QStringList v;
            for (int i = 0; i < grade->model()->rowCount(); ++i)
                v << grade->model()->index(i, 2).data().toString();
            return v;
        };
        auto digita = [&](int linha, const QString &texto) {
            grade->setCurrentIndex(grade->model()->index(linha, 2));
            ASSERT_TRUE(dp.editorFatura->abre());
            auto *e = qobject_cast<QLineEdit *>(dp.editorFatura->editor());
            ASSERT_NE(e, nullptr);
            e->setText(texto);
            QTest::keyClick(e, Qt::Key_Return);
        };
        digita(1, QStringLiteral("40,00"));
        EXPECT_EQ(valores(), (QStringList{"100,00", "40,00", "160,00"}));
        // the hint over the amount column, none over the due date
        EXPECT_EQ(dicaSobreColuna(grade, 2), QStringLiteral("Tecle <enter> para recalcular as parcelas"));
        EXPECT_EQ(dicaSobreColuna(grade, 1), QString());
        EXPECT_EQ(menuDaGrade(grade),
                  (QStringList{QStringLiteral("&Recalcular Parcelas"),
                               QStringLiteral("Recalcular &Parcelas deste ponto em diante")}));
        dp.RecalcularParcelas1->trigger();
        EXPECT_EQ(valores(), (QStringList{"100,00", "100,00", "100,00"}));

        escolhePortador(grade, dp.editorFatura, 1, 3, QStringLiteral("Visa"));
        escolhePortador(grade, dp.editorFatura, 0, 3, QStringLiteral("Carteira"));
        for (int i = 0; i < grade->model()->rowCount(); ++i)
            portadores << grade->model()->index(i, 3).data().toString();
        salva(dp, "purchase_instalment_holders.png");
        confereTeclasParcelamento(dp, grade, combo, dp.BitBtnOK);
        QTest::keyClick(&dp, Qt::Key_F3);
        return dp.result() == QDialog::Accepted;
    };
    // The amount takes digits, "." and one ",".
    d.DBRestante->clear();
    QTest::keyClicks(d.DBRestante, QStringLiteral("1a0,0,5"));
    EXPECT_EQ(d.DBRestante->text(), QStringLiteral("10,05"));
    // Part paid: the close box is refused with the reason.
    d.ComboBoxFormaPagamento->setCurrentText(QStringLiteral("Dinheiro"));
    d.DBRestante->setText(QStringLiteral("50,00"));
    d.BitBtnConfirmaPagamento->click();
    EXPECT_FALSE(d.close());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("O valor acumulado dos pagamentos é menor que o valor total.")});
    hook->clear();
    d.ComboBoxFormaPagamento->setCurrentText(QStringLiteral("Prazo"));
    d.DBRestante->setText(QStringLiteral("300,00"));
    d.BitBtnConfirmaPagamento->click();
    // The first holder went on to the instalment without one; the one chosen before kept its own.
    EXPECT_EQ(portadores, (QStringList{"Carteira", "Visa", "Visa"}));
    EXPECT_EQ(h.pag.recordCount(), 2);
    EXPECT_EQ(h.pagarTotal.recordCount(), 4);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();

    // OK asks for the chart account, which the dialog's own selector gives.
    d.btngravar->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Informe o plano de contas.")});
    EXPECT_TRUE(d.isVisible());
    auto *contas = d.findChild<QComboBox *>(QStringLiteral("dblPlanoContas"));
    ASSERT_NE(contas, nullptr);
    ASSERT_TRUE(contas->isEnabled());
    // the analytic accounts a purchase is charged to: no group, no cash
    EXPECT_EQ(contas->findText(QStringLiteral("DISPONÍVEL - 1.01.01")), -1);
    const int duplicatas = contas->findText(QStringLiteral("DUPLICATAS A PAGAR - 2.01.01.01.01"));
    ASSERT_GT(duplicatas, 0);
    contas->setCurrentIndex(duplicatas);
    d.btngravar->click();
    EXPECT_EQ(passos.idPlanoContas, 75);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(PagamentosUi, PlanWindows)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TFormBrowseParcelamento lista(conexao());
    EXPECT_GE(lista.CDSCADASTRO.recordCount(), 18);
    EXPECT_FALSE(lista.ImageButtonAlterar->isEnabled()); // plan 1 first
    salva(lista, "plan_list.png");

    TFormCadParcelamento cad(conexao(), -1);
    cad.dbEditDescricao->setText(QStringLiteral("Entrada + 2x tela"));
    cad.dblFormaPagto->setCurrentIndex(cad.dblFormaPagto->findText(QStringLiteral("Prazo")));
    cad.SpinEditN_Parcelas->setValue(3);
    cad.SpinEditIntervalo->setValue(30);
    cad.DBCheckBoxEntrada->setChecked(true);
    salva(cad, "plan_registration.png");
    EXPECT_TRUE(cad.Grava()) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(LeCadastroParcelamento(conexao(), cad.plano.ID_PARCELA).linhas,
              (QStringList{"000", "030", "030"}));

    TFativaFormaPagamento ativa(conexao());
    EXPECT_FALSE(ativa.qryFormPag.locate(QStringLiteral("ID_FMAPGTO"), QStringLiteral("8")));
    ativa.qryFormPag.first();
    EXPECT_EQ(ativa.btnAtiva->text(), QStringLiteral("Inativar Forma"));
    salva(ativa, "payment_form_activation.png");
}

// "Recebimento automático" shows the chart account the card receivables are settled to, the general cash
// account proposed; the plan stores it with the bank account behind it (none for the cash account).
TEST(PagamentosUi, AutomaticSettlementPlanTakesItsChartAccount)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TFormCadParcelamento cad(conexao(), -1);
    EXPECT_TRUE(cad.pnlPlanContaRecebAut->isHidden());
    cad.dbEditDescricao->setText(QStringLiteral("Cartão 2x receb. automático"));
    cad.dblFormaPagto->setCurrentIndex(cad.dblFormaPagto->findText(QStringLiteral("Cartão")));
    ASSERT_GE(cad.dblFormaPagto->currentIndex(), 0);
    cad.SpinEditN_Parcelas->setValue(2);
    cad.SpinEditIntervalo->setValue(30);
    ASSERT_TRUE(cad.speRecebAut->isEnabled());
    cad.speRecebAut->setChecked(true);
    EXPECT_FALSE(cad.pnlPlanContaRecebAut->isHidden());
    EXPECT_EQ(cad.DBLookupComboBox1->currentText(), QStringLiteral("CAIXA GERAL"));
    salva(cad, "plan_registration_automatic_settlement.png");
    ASSERT_TRUE(cad.Grava()) << hook->texts().join(QLatin1Char('|')).toStdString();
    const int id = cad.plano.ID_PARCELA;
    const TCadastroParcelamento gravado = LeCadastroParcelamento(conexao(), id);
    EXPECT_TRUE(gravado.recebimentoAutomatico);
    EXPECT_EQ(gravado.ID_PLANOCONTA, 5);
    EXPECT_EQ(gravado.ID_BANCO, 0);

    // switched off, the panel goes and the plan keeps no account
    TFormCadParcelamento outra(conexao(), id);
    EXPECT_FALSE(outra.pnlPlanContaRecebAut->isHidden());
    outra.speRecebAut->setChecked(false);
    EXPECT_TRUE(outra.pnlPlanContaRecebAut->isHidden());
    ASSERT_TRUE(outra.Grava()) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(LeCadastroParcelamento(conexao(), id).ID_PLANOCONTA, 0);
    EXPECT_TRUE(ExcluiParcelamento(conexao(), id, ParcelamentoConsignado(conexao())));
}

// The button beside the payment form opens "Ativar formas de pagamento"; a form switched off there leaves the
// plan's list at once. A registration opened while that dialog is open offers no such button.
TEST(PagamentosUi, PlanRegistrationOpensThePaymentFormActivation)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TFormCadParcelamento cad(conexao(), -1);
    ASSERT_FALSE(cad.BitBtnCalculadora->isHidden());
    const QString deposito = QStringLiteral("Depósito Bancário");
    ASSERT_GE(cad.dblFormaPagto->findText(deposito), 0);
    bool semBotao = false;
    auto alterna = [](TFativaFormaPagamento &ativa) {
        ASSERT_TRUE(ativa.qryFormPag.locate(QStringLiteral("ID_FMAPGTO"), QStringLiteral("9")));
        ativa.AtualizaBotoes();
        ativa.btnAtiva->click();
    };
    cad.executaDialogo = [&](QDialog &d) {
        auto *ativa = qobject_cast<TFativaFormaPagamento *>(&d);
        EXPECT_NE(ativa, nullptr);
        if (!ativa)
            return int(QDialog::Rejected);
        TFormCadParcelamento dentro(conexao(), -1);
        semBotao = dentro.BitBtnCalculadora->isHidden();
        alterna(*ativa);
        return int(QDialog::Accepted);
    };
    cad.BitBtnCalculadora->click();
    EXPECT_TRUE(semBotao);
    EXPECT_LT(cad.dblFormaPagto->findText(deposito), 0);
    // switched on again through the same button
    cad.executaDialogo = [&](QDialog &d) {
        alterna(static_cast<TFativaFormaPagamento &>(d));
        return int(QDialog::Accepted);
    };
    cad.BitBtnCalculadora->click();
    EXPECT_GE(cad.dblFormaPagto->findText(deposito), 0);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
}

TEST(PagamentosUi, ThePlanListKeepsTheBrowseWindowsKeysAndGuardsItsFixedPlans)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    QTemporaryDir pasta;
    tavil::shared::PastaLocal = pasta.path() + QStringLiteral("/");
    auto abertos = tavil::test::recordDesktopOpens();
    TFormBrowseParcelamento lista(conexao());
    int cadastros = 0, idAberto = 0;
    lista.ExecutaCadastro = [&](TFormCadParcelamento &cad) {
        ++cadastros;
        idAberto = cad.plano.ID_PARCELA;
        if (idAberto > 0)
            return int(QDialog::Rejected);
        cad.dbEditDescricao->setText(QStringLiteral("Entrada + 3x lista"));
        cad.dblFormaPagto->setCurrentIndex(cad.dblFormaPagto->findText(QStringLiteral("Prazo")));
        cad.SpinEditN_Parcelas->setValue(4);
        cad.SpinEditIntervalo->setValue(30);
        cad.DBCheckBoxEntrada->setChecked(true);
        return cad.Grava() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    ASSERT_TRUE(tavil::test::showActive(&lista));
    const int planos = lista.CDSCADASTRO.recordCount();
    EXPECT_EQ(lista.PainelStatus(0)->text(), QString::number(planos) + QStringLiteral(" Registros"));
    for (auto *b : {lista.ImageButtonProcura, lista.ImageButtonImprimir, lista.ImageButtonFiltrar,
                    lista.ImageButtonVisualizar})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    // plan 1: Enter opens nothing, Delete refuses the fixed plan without asking
    lista.CDSCADASTRO.locate(QStringLiteral("ID_PARCELA"), 1);
    QTest::keyClick(lista.DBGridPrincipal, Qt::Key_Return);
    EXPECT_EQ(cadastros, 0);
    QTest::keyClick(lista.DBGridPrincipal, Qt::Key_Delete);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Não é possível excluir.\rEste parcelamento é fixo.\rPara "
                                         "desativa-lo, altere seu cadastro.")});
    EXPECT_EQ(lista.CDSCADASTRO.recordCount(), planos);

    // Insert registers a new plan, which the list then selects; Enter opens it
    QTest::keyClick(lista.DBGridPrincipal, Qt::Key_Insert);
    ASSERT_EQ(cadastros, 1);
    EXPECT_EQ(idAberto, -1);
    const int novo = lista.idAtual();
    ASSERT_GE(novo, 48);
    EXPECT_EQ(lista.CDSCADASTRO.recordCount(), planos + 1);
    EXPECT_EQ(lista.CDSCADASTRO.fieldByName(QStringLiteral("DESCRICAO")).asString(),
              QStringLiteral("Entrada + 3x lista"));
    EXPECT_TRUE(lista.ImageButtonAlterar->isEnabled());
    QTest::keyClick(lista.DBGridPrincipal, Qt::Key_Return);
    EXPECT_EQ(cadastros, 2);
    EXPECT_EQ(idAberto, novo);

    // F7 shows the list as a page titled with the window's caption
    QTest::keyClick(lista.DBGridPrincipal, Qt::Key_F7);
    ASSERT_EQ(abertos->targets.size(), 1);
    QFile pagina(abertos->targets[0]);
    ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(pagina.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("<b>Cadastro de Parcelamentos</b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Entrada + 3x lista")));

    // Delete on the new plan asks, deletes it and says so in the status bar
    hook->answers = {tavil::platform::AnswerNo, tavil::platform::AnswerYes};
    QTest::keyClick(lista.DBGridPrincipal, Qt::Key_Delete);
    EXPECT_EQ(lista.CDSCADASTRO.recordCount(), planos + 1);
    lista.CDSCADASTRO.locate(QStringLiteral("ID_PARCELA"), novo);
    QTest::keyClick(lista.DBGridPrincipal, Qt::Key_Delete);
    EXPECT_EQ(hook->texts().count(QStringLiteral("Confirma a exclusão definitiva do cadastro selecionado?")),
              2);
    EXPECT_EQ(lista.CDSCADASTRO.recordCount(), planos);
    EXPECT_FALSE(lista.CDSCADASTRO.locate(QStringLiteral("ID_PARCELA"), novo));
    EXPECT_EQ(lista.PainelStatus(0)->text(), QStringLiteral("Registro excluído com sucesso."));
    tavil::shared::PastaLocal.clear();
}

TEST(PagamentosUi, TheActivationDialogOpensThePlanListOnceAndHidesItsButtonMeanwhile)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TFativaFormaPagamento ativa(conexao());
    ASSERT_FALSE(TFormBrowseParcelamento::Aberta());
    EXPECT_FALSE(ativa.btnCadastrarParcelamento->isHidden());
    ativa.btnCadastrarParcelamento->click();
    TFormBrowseParcelamento *lista = TFormBrowseParcelamento::Aberta();
    ASSERT_TRUE(lista);
    EXPECT_TRUE(lista->isVisible());
    EXPECT_TRUE(ativa.btnCadastrarParcelamento->isHidden());
    lista->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(TFormBrowseParcelamento::Aberta());
    EXPECT_FALSE(ativa.btnCadastrarParcelamento->isHidden());
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
}

// The plan list closes when another window of the program takes the activation, and is then no longer the
// open list: the activation dialog offers "Cadastrar Parcelamento" again. A dialog of the list's own keeps
// it.
TEST(PagamentosUi, ThePlanListClosesWhenAnotherWindowTakesTheActivation)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TFativaFormaPagamento ativa(conexao());
    ASSERT_TRUE(tavil::test::showActive(&ativa));
    ativa.btnCadastrarParcelamento->click();
    QPointer<TFormBrowseParcelamento> lista = TFormBrowseParcelamento::Aberta();
    ASSERT_TRUE(lista);
    ASSERT_TRUE(tavil::test::showActive(lista));
    EXPECT_TRUE(ativa.btnCadastrarParcelamento->isHidden());

    {
        QDialog proprio(lista);
        ASSERT_TRUE(tavil::test::showActive(&proprio));
        QCoreApplication::processEvents();
        ASSERT_TRUE(lista);
        EXPECT_TRUE(lista->isVisible());
        EXPECT_EQ(TFormBrowseParcelamento::Aberta(), lista.data());
    }
    ASSERT_TRUE(tavil::test::showActive(lista));

    ASSERT_TRUE(tavil::test::showActive(&ativa));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(lista.isNull());
    EXPECT_FALSE(TFormBrowseParcelamento::Aberta());
    EXPECT_FALSE(ativa.btnCadastrarParcelamento->isHidden());
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
}

// What a plan lets the user change follows the plan and its payment form: the store-credit plan shows its own
// form with its count, interval and instalments locked; the debit-card plan locks everything; the single
// payment takes no count, interval nor instalments; the bank account and bearer stay with the instant forms.
TEST(PagamentosUi, PlanControlsFollowThePlanAndItsPaymentForm)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    {
        TFormCadParcelamento credito(conexao(), 13);
        EXPECT_EQ(credito.dblFormaPagto->currentText(), QStringLiteral("Crédito Loja"));
        for (QWidget *w :
             std::initializer_list<QWidget *>{credito.dblFormaPagto, credito.SpinEditN_Parcelas,
                                              credito.SpinEditIntervalo, credito.ValueListEditor1})
            EXPECT_FALSE(w->isEnabled()) << "Crédito Loja";
        EXPECT_TRUE(credito.DBCheckBoxStatus->isEnabled());
        EXPECT_EQ(credito.ValueListEditor1->rowCount(), 1);
    }
    {
        TFormCadParcelamento debito(conexao(), 3);
        ASSERT_EQ(debito.plano.DESCRICAO, QStringLiteral("Cartão de Débito"));
        for (QWidget *w : std::initializer_list<QWidget *>{
                 debito.dbEditDescricao, debito.dblFormaPagto, debito.BitBtnCalculadora,
                 debito.ValueListEditor1, debito.SpinEditN_Parcelas, debito.SpinEditIntervalo,
                 debito.DBCheckBoxEntrada, debito.DBCheckBoxStatus, debito.edPercent_juros,
                 debito.rbParcLojista, debito.rbParcEmissor, debito.lblParceladoComNota,
                 debito.DBLookupComboBoxContaBanc, debito.DBLookupComboBoxPortador})
            EXPECT_FALSE(w->isEnabled()) << "Cartão de Débito";
    }

    TFormCadParcelamento cad(conexao(), -1);
    cad.dblFormaPagto->setCurrentIndex(cad.dblFormaPagto->findText(QStringLiteral("Prazo")));
    EXPECT_TRUE(cad.SpinEditN_Parcelas->isEnabled());
    cad.dblFormaPagto->setCurrentIndex(cad.dblFormaPagto->findText(QStringLiteral("A Vista")));
    for (QWidget *w : std::initializer_list<QWidget *>{cad.SpinEditN_Parcelas, cad.SpinEditIntervalo,
                                                       cad.ValueListEditor1, cad.edPercent_juros})
        EXPECT_FALSE(w->isEnabled()) << "A Vista";
    EXPECT_EQ(cad.ValueListEditor1->rowCount(), 1);
    cad.dblFormaPagto->setCurrentIndex(cad.dblFormaPagto->findText(QStringLiteral("Depósito Bancário")));
    for (QWidget *w : std::initializer_list<QWidget *>{cad.SpinEditN_Parcelas, cad.SpinEditIntervalo,
                                                       cad.ValueListEditor1, cad.DBLookupComboBoxPortador})
        EXPECT_TRUE(w->isEnabled()) << "Depósito Bancário";
    cad.DBLookupComboBoxPortador->setCurrentIndex(
        cad.DBLookupComboBoxPortador->findText(QStringLiteral("Visa")));
    ASSERT_GT(cad.DBLookupComboBoxPortador->currentIndex(), 0);
    cad.dblFormaPagto->setCurrentIndex(cad.dblFormaPagto->findText(QStringLiteral("Prazo")));
    EXPECT_FALSE(cad.DBLookupComboBoxPortador->isEnabled());
    EXPECT_EQ(cad.DBLookupComboBoxPortador->currentIndex(), 0);

    // an instalment's day count takes digits only
    cad.SpinEditIntervalo->setValue(30);
    cad.SpinEditN_Parcelas->setValue(2);
    ASSERT_EQ(cad.ValueListEditor1->rowCount(), 2);
    cad.show();
    cad.ValueListEditor1->setCurrentCell(1, 0);
    cad.ValueListEditor1->editItem(cad.ValueListEditor1->item(1, 0));
    auto *dias = cad.ValueListEditor1->findChild<QLineEdit *>(QStringLiteral("edDiasParcela"));
    ASSERT_NE(dias, nullptr);
    dias->clear();
    QTest::keyClicks(dias, QStringLiteral("4a5-"));
    EXPECT_EQ(dias->text(), QStringLiteral("45"));
    QTest::keyClick(dias, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(cad.ValueListEditor1->item(1, 0)->text(), QStringLiteral("45"));

    // the description takes what its column holds
    cad.dbEditDescricao->clear();
    QTest::keyClicks(cad.dbEditDescricao, QString(61, QLatin1Char('X')));
    EXPECT_EQ(cad.dbEditDescricao->text().size(), 60);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
}

// A form switched off in the activation dialog shows its row disabled; after each switch the grid has the
// focus again.
TEST(PagamentosUi, ActivationDialogShowsAnInactiveFormDisabled)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TFativaFormaPagamento ativa(conexao());
    ASSERT_TRUE(tavil::test::showActive(&ativa));
    auto corDaLinha = [&ativa](const QString &id) {
        EXPECT_TRUE(ativa.qryFormPag.locate(QStringLiteral("ID_FMAPGTO"), id));
        tavil::platform::ui::GridCell celula;
        celula.recNo = ativa.qryFormPag.recNo();
        celula.column = 1;
        ativa.DBCtrlGrid1->onDrawColumnCell(celula);
        return celula.fontColor;
    };
    const QColor desabilitado = ativa.DBCtrlGrid1->palette().color(QPalette::Disabled, QPalette::Text);
    ASSERT_TRUE(ativa.DBCtrlGrid1->onDrawColumnCell);
    EXPECT_NE(corDaLinha(QStringLiteral("9")), desabilitado);
    ativa.AtualizaBotoes();
    ativa.btnAtiva->setFocus();
    ativa.btnAtiva->click();
    EXPECT_TRUE(ativa.DBCtrlGrid1->hasFocus());
    EXPECT_EQ(ativa.btnAtiva->text(), QStringLiteral("Ativar Forma"));
    EXPECT_EQ(corDaLinha(QStringLiteral("9")), desabilitado);
    EXPECT_NE(corDaLinha(QStringLiteral("2")), desabilitado);
    ASSERT_TRUE(ativa.qryFormPag.locate(QStringLiteral("ID_FMAPGTO"), QStringLiteral("9")));
    ativa.AtualizaBotoes();
    ativa.btnAtiva->click();
    EXPECT_EQ(ativa.btnAtiva->text(), QStringLiteral("Inativar Forma"));
    EXPECT_NE(corDaLinha(QStringLiteral("9")), desabilitado);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
}

// A stored plan whose write the database refuses (another station changed it meanwhile) says "Não foi
// possível gravar os dados." and closes the dialog with Cancel.
TEST(PagamentosUi, PlanWriteRefusedClosesTheRegistration)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    int id = 0;
    {
        TFormCadParcelamento cad(conexao(), -1);
        cad.dbEditDescricao->setText(QStringLiteral("Prazo 2x disputado"));
        cad.dblFormaPagto->setCurrentIndex(cad.dblFormaPagto->findText(QStringLiteral("Prazo")));
        cad.SpinEditN_Parcelas->setValue(2);
        cad.SpinEditIntervalo->setValue(30);
        ASSERT_TRUE(cad.Grava()) << hook->texts().join(QLatin1Char('|')).toStdString();
        id = cad.plano.ID_PARCELA;
    }
    hook->clear();
    TFormCadParcelamento cad(conexao(), id);
    cad.show();
    auto &banco = tavil::test::TestDatabase::instance();
    tavil::test::TOutraEstacaoTravando trava(
        [&banco] { return banco.connect(); },
        {QStringLiteral("update TB_PARCELAMENTO set STATUS = STATUS where ID_PARCELA = %1").arg(id)});
    auto solta = std::async(std::launch::async, [&] {
        const bool esperando = banco.waitForRunningStatement(QStringLiteral("update TB_PARCELAMENTO set"));
        trava.confirma();
        return esperando;
    });
    cad.btngravar->click();
    EXPECT_TRUE(solta.get());
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não foi possível gravar os dados.")});
    EXPECT_FALSE(cad.isVisible());
    EXPECT_TRUE(ExcluiParcelamento(conexao(), id, ParcelamentoConsignado(conexao())));
}

// The purchase's instalment dialog: a plan that cannot split the payment gives the warning, no
// instalments, the grid disabled and the focus on the plan list; OK then asks for the plan.
TEST(PagamentosUi, PurchaseInstalmentPlanThatCannotSplitThePaymentFocusesThePlans)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    tavil::test::HospedeCompra h(0.02, 79);
    TFormaPagamentoCompra passos(h, conexao());
    passos.regras.hoje = QDate(2024, 1, 10);
    TFFormaPagamentoCompra d(passos);
    d.show();
    QApplication::processEvents();
    bool focada = false, gradeHabilitada = true;
    int parcelas = -1;
    passos.abreParcelamento = [&](TParcelamentoCompra &p) {
        TFParcelamentoCompra dp(p);
        EXPECT_TRUE(tavil::test::showActive(&dp));
        dp.BitBtnOK->setFocus();
        hook->clear();
        dp.ComboBoxParcelamento->setCurrentText(QStringLiteral("30/60/90 dias"));
        focada = dp.ComboBoxParcelamento->hasFocus();
        gradeHabilitada = dp.DBGridFatura->isEnabled();
        parcelas = dp.DBGridFatura->model()->rowCount();
        EXPECT_EQ(hook->texts(), QStringList{tavil::shared::kMsgDivisaoImpossivel});
        hook->clear();
        dp.BitBtnOK->click();
        EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Informe o parcelamento.")});
        EXPECT_TRUE(dp.isVisible());
        return false;
    };
    d.ComboBoxFormaPagamento->setCurrentText(QStringLiteral("Prazo"));
    d.DBRestante->setText(QStringLiteral("0,02"));
    d.BitBtnConfirmaPagamento->click();
    EXPECT_TRUE(focada);
    EXPECT_FALSE(gradeHabilitada);
    EXPECT_EQ(parcelas, 0);
}

// A plan of more instalments than the payment has cents is refused with the warning; the plan list takes the
// focus and the instalment grid stays disabled.
TEST(PagamentosUi, SaleInstalmentPlanThatCannotSplitThePaymentFocusesThePlans)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TDadosNFVenda dados;
    nota(dados, 0.02);
    bool focada = false, gradeHabilitada = true;
    PagaComParcelamento(dados, QStringLiteral("Prazo"), QStringLiteral("0,02"), [&](TParcelamentoNFE &p) {
        TFParcelamentoNFE dp(p);
        EXPECT_TRUE(tavil::test::showActive(&dp));
        dp.BitBtnOK->setFocus();
        dp.ComboBoxParcelamento->setCurrentText(QStringLiteral("30/60/90 dias"));
        focada = dp.ComboBoxParcelamento->hasFocus();
        gradeHabilitada = dp.DBGridFatura->isEnabled();
        return false;
    });
    EXPECT_TRUE(hook->texts().contains(tavil::shared::kMsgDivisaoImpossivel))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(focada);
    EXPECT_FALSE(gradeHabilitada);
}

} // namespace
