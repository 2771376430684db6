/*
 * Seeds one paid sale and one paid coupon in the test database, opens the dialog on either of them
 * and checks the grid texts, the state of the buttons and the confirmation recorded. Pedido builds
 * the request, which carries the document, the customer and whether a confirmation is demanded,
 * and the dialog receives it with the connection the rows were seeded through. Each test shows the
 * dialog first, then acts by a click or a key and reads TipoConfirmacao from the dialog object
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "backoffice/documents/items/items_fixture.h"
#include "backoffice/documents/purchase/returns/ui/form_pagamentos_nota_devolvida.h"
#include "forms_test_support.h"
#include "support/test_database.h"

// "Pagamentos referente a NF devolvida" offscreen: the returned document's payments, the amount returned
// and the choice it records.

namespace {

using namespace tavil::backoffice::purchase_returns;
using tavil::backoffice::purchase_save::kConfirmacaoContinuar;
using tavil::backoffice::purchase_save::kConfirmacaoCreditoLoja;
using tavil::backoffice::purchase_save::TPedidoPagamentosDevolucao;
using tavil::platform::Currency;
using tavil::test::TestDatabase;

void Executa(const QString &sql, const QVariantList &valores = {})
{
    tavil::test::items::Executa(TestDatabase::instance().connection(), sql, valores);
}

// NFC-e 123 (id 700) paid 50,00 at sight by a plan of payment form 2 without receivable; coupon 777 paid
// 60,00 for 49,00 (11,00 of change).
class FormPagamentosNotaDevolvida : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application object must exist before a widget is built, so this comes ahead of the
        // dialogs the tests create.
        tavil::test::formsApp();
        tavil::test::useTestDatabaseAsMain();
        // The inserts below use fixed ids, so rows of the previous test go first. The two CTAREC
        // tables are emptied and get no rows, which leaves both documents without a receivable.
        TestDatabase::instance().emptyTables({QStringLiteral("TB_NFV_CTAREC"), QStringLiteral("TB_CUPOM_CTAREC"),
                                              QStringLiteral("TB_CUPOM_FMAPAGTO"), QStringLiteral("TB_CUPOM"),
                                              QStringLiteral("TB_NFVENDA_FMAPAGTO_NFCE"), QStringLiteral("TB_NFVENDA"),
                                              QStringLiteral("TB_PARCELAMENTO")});
        Executa(QStringLiteral("insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO) values (1, 'A VISTA', 2)"));
        Executa(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS) values "
                               "(700, 123, '1', '65', 'E')"));
        Executa(QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_PARCELA, VLR_PAGTO) "
                               "values (1, 700, 1, 50)"));
        Executa(QStringLiteral("insert into TB_CUPOM (ID_CUPOM, COO, DT_CUPOM, IND_CANCEL, VLR_TOTAL, VLR_TROCO, "
                               "ID_PARCELA) values (31, 777, '2026-12-12', 'N', 49, 11, 1)"));
        Executa(QStringLiteral("insert into TB_CUPOM_FMAPAGTO (ID_NUMPAG, ID_CUPOM, ID_FMANFCE, VLR_PAGTO) values "
                               "(1, 31, 1, 60)"));
    }

    // One of idNFVenda and coo is filled and the other stays 0; the coupon is asked for by its
    // number 777, not by its id 31. The amount returned is 50,00 for both documents, although the
    // coupon was paid 49,00 net.
    static TPedidoPagamentosDevolucao Pedido(bool cupom, int cliente, bool exige = false)
    {
        TPedidoPagamentosDevolucao p;
        p.documento.cupom = cupom;
        p.documento.idNFVenda = cupom ? 0 : 700;
        p.documento.coo = cupom ? 777 : 0;
        p.idCliente = cliente;
        p.valorDevolvido = Currency(50);
        p.exigeConfirmacao = exige;
        return p;
    }
};

} // namespace

TEST_F(FormPagamentosNotaDevolvida, ASalePaidAtSightWithoutReceivableCountsAsReceived)
{
    TfPagamentosNotaDevolvida f(TestDatabase::instance().connection(), Pedido(false, 60));
    ASSERT_TRUE(tavil::test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Pagamentos referente a NF devolvida"));
    EXPECT_EQ(f.labelValorDevolvido->text(), QStringLiteral("50,00"));
    ASSERT_EQ(f.DBCtrlGridItemComanda->rowCount(), 1);
    EXPECT_EQ(f.DBCtrlGridItemComanda->item(0, 0)->text(), QStringLiteral("123"));
    EXPECT_EQ(f.DBCtrlGridItemComanda->item(0, 1)->text(), QStringLiteral("A VISTA"));
    EXPECT_EQ(f.DBCtrlGridItemComanda->item(0, 2)->text(), QStringLiteral("50,00"));
    // Column 3 repeats the 50,00 of column 2: with no receivable row, the payment counts as
    // received in full.
    EXPECT_EQ(f.DBCtrlGridItemComanda->item(0, 3)->text(), QStringLiteral("50,00"));
    EXPECT_TRUE(f.BitBtnInsereCredito->isVisible());
    tavil::test::saveScreenshot(&f, QStringLiteral("TfPagamentosNotaDevolvida"));
    f.BitBtnInsereCredito->click();
    EXPECT_EQ(f.TipoConfirmacao, kConfirmacaoCreditoLoja);
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(FormPagamentosNotaDevolvida, ACouponShowsItsPaymentsLessTheChangeAndNoCustomerNoCredit)
{
    TfPagamentosNotaDevolvida f(TestDatabase::instance().connection(), Pedido(true, 0));
    ASSERT_TRUE(tavil::test::showActive(&f));
    ASSERT_EQ(f.DBCtrlGridItemComanda->rowCount(), 1);
    EXPECT_EQ(f.DBCtrlGridItemComanda->item(0, 0)->text(), QStringLiteral("777"));
    // 60,00 paid less 11,00 of change gives 49,00; the 50,00 returned does not enter these
    // columns.
    EXPECT_EQ(f.DBCtrlGridItemComanda->item(0, 2)->text(), QStringLiteral("49,00"));
    EXPECT_EQ(f.DBCtrlGridItemComanda->item(0, 3)->text(), QStringLiteral("49,00"));
    // Customer 0 means nobody can hold a credit, so the button is hidden and Return below records
    // the continue choice instead.
    EXPECT_FALSE(f.BitBtnInsereCredito->isVisible());
    QTest::keyClick(&f, Qt::Key_Return);
    EXPECT_EQ(f.TipoConfirmacao, kConfirmacaoContinuar);
}

TEST_F(FormPagamentosNotaDevolvida, AConfirmationRequiredClosesOnlyWithTheCredit)
{
    TfPagamentosNotaDevolvida f(TestDatabase::instance().connection(), Pedido(false, 60, true));
    ASSERT_TRUE(tavil::test::showActive(&f));
    EXPECT_FALSE(f.BitBtnSair->isEnabled());
    // A QDialog normally closes on Escape; here the demanded confirmation must keep it open.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    QTest::keyClick(&f, Qt::Key_Return); // the credit is the default button
    EXPECT_EQ(f.TipoConfirmacao, kConfirmacaoCreditoLoja);
    EXPECT_FALSE(f.isVisible());
}
