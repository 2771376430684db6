// The POS card dialog's acquirer road end to end: the order goes through the progress dialog to the
// acquirer's stand-in, the terminal pays it and the dialog takes the transaction back.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "shared/payments/pos_terminals/ui/form_pagamento_cartao_pos.h"
#include "stone_ui_apoio.h"
#include "support/lista_descricoes.h"

using namespace tavil;
using shared::acquirer::TfrmPOSStoneProgress;
using shared::pos::TFormPagamentoCartaoPOS;
using test::StoneStandIn;

namespace {

// Runs the dialog with the acquirer's real progress dialog in between, replacing only the remote
// service. The fixture owns the brand list, and the dialog borrows it through a raw pointer.
class PagamentoPOSStone : public test::StoneUiTest
{
protected:
    void SetUp() override
    {
        StoneUiTest::SetUp();
        test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_PARCELAMENTO"), QStringLiteral("TB_CONTA_PORTADOR")});
        conn->executeImmediate(
            QStringLiteral("insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (1, 'CARTEIRA')"));
        // The only plan is inactive (STATUS 'I') and has three installments, so the dialog can
        // select it only by accepting inactive plans for a returned transaction.
        conn->executeImmediate(QStringLiteral(
            "insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO, N_PARCELAS, "
            "CRD_PARCELADO_COM, STATUS, ENTRADA) values (1, 'Crédito 3x', 4, 3, 1, 'I', 'N')"));
        bandeiras = test::ListaDescricoes(QStringLiteral("ID_BANDEIRA"),
                                          {QStringLiteral("ELO"), QStringLiteral("VISA")});
    }
    std::unique_ptr<platform::dataset::ClientDataSet> bandeiras;
};

TEST_F(PagamentoPOSStone, AnOrderDefinedAtTheTerminalComesBackPaid)
{
    TFormPagamentoCartaoPOS f(*conn);
    f.sTipoTransacaoCartao = QStringLiteral("STONE");
    f.cdsBandeiras = bandeiras.get();
    f.cValor = platform::Currency(10);
    f.iCaixa = 7;
    f.sNome_Doc = QStringLiteral("SAT");
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_FALSE(f.cbOperacao->isEnabled()); // order listing: defined at the terminal
    QString pedido;
    // Queued before the key press because that press blocks while the modal progress dialog runs;
    // the timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto *progresso = dynamic_cast<TfrmPOSStoneProgress *>(QApplication::activeModalWidget());
        ASSERT_NE(progresso, nullptr);
        pedido = stone.pedidos().value(0);
        // The amount is in cents: 1000 settles the order of 10 set in cValor.
        StoneStandIn::Cobranca c{1000};
        c.bandeira = QStringLiteral("Elo");
        c.parcelas = QStringLiteral("3");
        stone.paga(pedido, c);
        // Calls the status check directly so that the test does not wait for the timer's interval.
        progresso->TimerStatusTimer();
    });
    QTest::keyClick(f.cbBandeira, Qt::Key_F3);
    ASSERT_EQ(f.result(), QDialog::Accepted);
    const auto criacao = stone.requests("/core/v5/orders").front();
    EXPECT_TRUE(criacao.body.contains("SAT caixa 007 (")) << criacao.body.constData();
    EXPECT_EQ(f.cbOperacao->currentText(), QStringLiteral("Crédito"));
    EXPECT_EQ(f.cbBandeira->currentText(), QStringLiteral("ELO"));
    // ELO is first in the brand list, hence id 1, matched although the terminal returned "Elo".
    EXPECT_EQ(f.ID_Bandeira, 1);
    EXPECT_EQ(f.cbParcelas->currentText(), QStringLiteral("Crédito 3x")); // inactive plans count here
    ASSERT_TRUE(f.Dados_Stone2_0);
    EXPECT_EQ(f.Qtde_Transacoes, 1);
    EXPECT_EQ(f.Dados_Stone2_0->getDados_Stone2_0(0).Order_ID, pedido);
    EXPECT_FALSE(f.POS_Stone_InfManual);
}

} // namespace
