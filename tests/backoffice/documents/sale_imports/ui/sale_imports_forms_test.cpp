#include <gtest/gtest.h>

#include "backoffice/documents/sale_imports/ui/form_entrega_futura.h"
#include "backoffice/documents/sale_imports/ui/form_pesquisa_devolucao.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

using namespace tavil::backoffice::sale_imports;
using tavil::platform::Currency;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;

void executa(Connection &c, const char *sql)
{
    Query q(c, QString::fromUtf8(sql));
    q.execute();
}

// Customer 1 billed 10 chairs (5922, NF-e authorised) and 3 tables, got 4 chairs (5117); purchase 1 of 10
// screws, 3 of them already returned.
class FormsImportacao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tavil::test::formsApp();
        auto &tdb = tavil::test::TestDatabase::instance();
        Connection &c = tdb.connection();
        tdb.emptyTables({QStringLiteral("TB_NFV_ITEM_DEVOLUCAO"), QStringLiteral("TB_NFC_ITEM"),
                         QStringLiteral("TB_NFCOMPRA"), QStringLiteral("TB_NFE"),
                         QStringLiteral("TB_NFV_ITEM"), QStringLiteral("TB_NFVENDA"),
                         QStringLiteral("TB_EST_PRODUTO"), QStringLiteral("TB_EST_IDENTIFICADOR"),
                         QStringLiteral("TB_ESTOQUE"), QStringLiteral("TB_CLIENTE")});
        for (const char *sql : {
                 "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (1, 'MARIA DA SILVA')",
                 "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (2, 'JOSE')",
                 "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (1, 'CADEIRA')",
                 "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (2, 'MESA')",
                 "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (3, 'PARAFUSO')",
                 "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)",
                 "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (12, 2)",
                 "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (13, 3)",
                 "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, ID_CLIENTE, STATUS, DT_EMISSAO) "
                 "values "
                 "(1, 100, '1', 1, 'I', '2026-12-01')",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP) values "
                 "(1, 1, "
                 "11, 10, '5922')",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP) values "
                 "(2, 1, "
                 "12, 3, '5922')",
                 "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, ID_CLIENTE, STATUS, DT_EMISSAO) "
                 "values "
                 "(2, 101, '1', 1, 'E', '2026-12-05')",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP) values "
                 "(3, 2, "
                 "11, 4, '5117')",
                 "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO) values (1, 555)",
                 "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, UNI_MEDIDA, "
                 "VLR_UNIT, VLR_TOTAL) values (1, 1, 13, 10, 'UN', 1, 10)",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM) values (9, 2, "
                 "13, 3)",
                 "insert into TB_NFV_ITEM_DEVOLUCAO (ID_NFVITEM, ID_ITEM, TIPO_DOCTO, QTD_ITEM) values (9, "
                 "1, 'C', "
                 "3)",
             })
            executa(c, sql);
    }
    Connection &conexao() { return tavil::test::TestDatabase::instance().connection(); }
};

TEST_F(FormsImportacao, DeliveryDialogShowsTheBalanceAndBlocksAQuantityAboveIt)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TFormEntregaFutura f(conexao(), 1, 0);
    ASSERT_TRUE(f.Carregado());
    EXPECT_EQ(f.lblNomeCliente->text(), QStringLiteral("MARIA DA SILVA"));
    ASSERT_EQ(f.grdEntregaFutura->rowCount(), 2);
    EXPECT_EQ(f.grdEntregaFutura->item(0, 1)->text(), QStringLiteral("CADEIRA"));
    EXPECT_EQ(f.grdEntregaFutura->item(0, 4)->text(), QStringLiteral("6,00"));
    // An item of the invoice already covers the tables' whole balance: that row leaves the view.
    f.AddItemNotaAtual(12, Currency(3));
    ASSERT_EQ(f.grdEntregaFutura->rowCount(), 1);

    f.grdEntregaFutura->item(0, 5)->setText(QStringLiteral("7"));
    EXPECT_FALSE(f.SaldoSuficiente(0));
    EXPECT_EQ(f.grdEntregaFutura->item(0, 5)->foreground().color(), QColor(Qt::red));
    f.show();
    tavil::test::saveScreenshot(&f, QStringLiteral("TFormEntregaFutura"));
    f.bbtGrava->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Produto \"CADEIRA\" com saldo insuficiente.")});

    f.grdEntregaFutura->item(0, 5)->setText(QStringLiteral("6"));
    EXPECT_TRUE(f.SaldoSuficiente(0));
    f.bbtGrava->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_EQ(f.Entregas().size(), 1u);
    EXPECT_EQ(f.Entregas()[0].Qtd_entregar, Currency(6));
}

TEST_F(FormsImportacao, DeliveryDialogWithoutCustomerOrMovement)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TFormEntregaFutura semCliente(conexao(), 0, 0);
    EXPECT_FALSE(semCliente.Carregado());
    TFormEntregaFutura semMovimento(conexao(), 2, 0);
    EXPECT_FALSE(semMovimento.Carregado());
    EXPECT_EQ(hook->texts(),
              (QStringList{
                  QStringLiteral("É necessário informar o cliente para verificação de produtos para entrega "
                                 "futura."),
                  QStringLiteral("Não existe movimento de entrega futura para o cliente JOSE.")}));
    EXPECT_EQ(semMovimento.exec(), QDialog::Rejected);
}

TEST_F(FormsImportacao, ReturnPickerRefusesMoreThanAvailable)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TFormNFVenda_Pesquisa_Devolucao f(conexao());
    f.CarregaCompra(1);
    ASSERT_EQ(f.grdItens->rowCount(), 1);
    EXPECT_EQ(f.grdItens->item(0, 2)->text(), QStringLiteral("3,00"));
    EXPECT_EQ(f.grdItens->item(0, 3)->text(), QStringLiteral("7,00"));
    f.show();
    f.grdItens->item(0, 3)->setText(QStringLiteral("12"));
    tavil::test::saveScreenshot(&f, QStringLiteral("TFormNFVenda_Pesquisa_Devolucao"));
    f.btnOK->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "A quantidade a devolver não pode ser maior que a quantidade disponível.")});
    f.grdItens->item(0, 3)->setText(QStringLiteral("4"));
    f.btnOK->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Linhas()[0].QTD_DISPONIVEL, Currency(4));
}

} // namespace
