#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>

#include "../hospede_compra.h"
#include "backoffice/documents/payments/ui/grid_cell_editor.h"
#include "backoffice/documents/payments/ui/payment_dialogs.h"
#include "backoffice/documents/payments/ui/plan_forms.h"
#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/documents/sale/ui/billing_widget.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/db/database_globals.h"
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
    w.faturamento().planoContas = 5; // the chart account the window's selector holds
    w.BitBtnFormasPagamento->click();
    EXPECT_EQ(dados.cdsPagamentos.recordCount(), 2);
    EXPECT_EQ(dados.CDSCONTA_RECEBER.recordCount(), 3);
    EXPECT_EQ(w.paineis->currentWidget(), w.DBGridPagamentos);
    salva(w, "billing_multiple.png");
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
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

TEST(PagamentosUi, PlanWindows)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TFormBrowseParcelamento lista(conexao());
    EXPECT_GE(lista.CDSCADASTRO.recordCount(), 18);
    EXPECT_FALSE(lista.BitBtnAlterar->isEnabled()); // plan 1 first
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

} // namespace
