// Orders brought into the sale from the sale screen offscreen on the test database: Insert, "Pedido
// Orçamento", the order found by its number and Enter: with no sale open one is opened for it and its lines
// fill the grid and the total; the same order is not offered again in that sale; a consigned order without
// the default plan is refused and the sale open before keeps its item and total.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "../../../../shared/routines/prices/price_tables_fixture.h"
#include "../../entry/ui/fiscal_config_fixture.h"
#include "../../routines/routines_fixture.h"
#include "../../ui/tela_venda_fixture.h"
#include "pos/sale/entry/ui/sale_entry_screen.h"
#include "pos/sale/imports/order_header_import.h"
#include "pos/sale/imports/ui/import_chooser.h"
#include "pos/sale/imports/ui/order_import_form.h"
#include "pos/sale/recording/gravacao_venda.h"
#include <QLabel>

using namespace tela_venda_teste;

namespace {

class PedidoNaVenda : public TelaVenda
{
protected:
    void SetUp() override
    {
        test::TestDatabase::instance().emptyTables({"TB_PED_VENDA_SERIAL", "TB_PED_VENDA_LOTE", "TB_PED_VENDA_PARCELAS",
                                                    "TB_PED_VENDA_ITEM", "TB_PED_VENDA_NOME", "TB_PED_VENDA_CADASTRO",
                                                    "TB_PEDIDO_VENDA", "TB_LOTE", "TB_ESTOQUE_PRECOS", "TB_EST_PRODUTO",
                                                    "TB_EST_IDENTIFICADOR", "TB_ESTOQUE"});
        rotinas_teste::produto({301, QStringLiteral("CAFE 500G"), QStringLiteral("7890000000301")});
        rotinas_teste::produto({302, QStringLiteral("ACUCAR 1KG"), QStringLiteral("7890000000302")});
        executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 100"));
        executa(QStringLiteral("update TB_ESTOQUE set PRC_VENDA = 5"));
        for (const char *sql :
             {"insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_VENDEDOR, ID_STATUS, DT_PEDIDO) "
              "values (130, 4, 0, 0, 1, current_date)",
              "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, VLR_DESC, "
              "VLR_TOTAL, TIPO_ITEM) values (1, 130, 301, 2, 18, 1, 35, 0)",
              "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, VLR_DESC, "
              "VLR_TOTAL, TIPO_ITEM) values (2, 130, 302, 1, 4.5, 0, 4.5, 0)",
              "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_VENDEDOR, ID_STATUS, DT_PEDIDO) "
              "values (131, 4, 0, 0, 16, current_date)",
              "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, VLR_DESC, "
              "VLR_TOTAL, TIPO_ITEM) values (3, 131, 302, 1, 4.5, 0, 4.5, 0)"})
            executa(QString::fromUtf8(sql));
        estacao_teste::parametro(QStringLiteral("CONSIGNADO-PARCELAMENTO_PADRAO"), QString());
        TelaVenda::SetUp();
        ConfiguraNFCeHomologacao();
        registro = std::make_unique<TRegistroVendaTela>(*dm);
        // The chooser: Enter on its first panel, "Pedido Orçamento".
        modal = [](QDialog &d) {
            d.show();
            QApplication::setActiveWindow(&d);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return d.result();
        };
        // The order window: the number typed, Enter to search and Enter on the order.
        registro->executaModal = [this](QDialog &d) {
            auto *j = dynamic_cast<TFormImportaDav *>(&d);
            EXPECT_NE(j, nullptr);
            if (!j)
                return int(QDialog::Rejected);
            j->show();
            QApplication::setActiveWindow(j);
            j->edtNumero->setText(numero);
            QTest::keyClick(j->edtNumero, Qt::Key_Return);
            encontrados << j->dbgDavs->rowCount();
            if (j->dbgDavs->rowCount() > 0) {
                salvaTela(j, QStringLiteral("importacao_dav_na_venda"));
                QTest::keyClick(j->dbgDavs, Qt::Key_Return);
            }
            return j->result();
        };
        preparaGanchos = [this](TGanchosPrincipal &g) { registro->Instala(g); };
        TPdv::aberturaCaixa(1, platform::Currency(100), 30, &conexao());
    }
    void TearDown() override
    {
        registro.reset();
        TelaVenda::TearDown();
    }
    bool criaELiga()
    {
        if (!cria())
            return false;
        registro->Liga(*tela);
        tela->show();
        return true;
    }
    std::unique_ptr<TRegistroVendaTela> registro;
    QString numero;
    QList<int> encontrados;
};

TEST_F(PedidoNaVenda, InsertImportsTheOrderIntoASaleOpenedForIt)
{
    ASSERT_TRUE(criaELiga());
    numero = QStringLiteral("130");
    hook->defaultAnswer = platform::AnswerYes;
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    ASSERT_TRUE(tela->bCupomAberto);
    ASSERT_NE(registro->venda(), nullptr);
    EXPECT_EQ(registro->venda()->gravacao().Aberta.itens.quantidade(), 2);
    // Two items and the first one's discount line.
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 3);
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("39,50"));
    salvaTela(tela.get(), QStringLiteral("pos_venda_dav_importado"));
    // The order is not offered again in this sale.
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    EXPECT_EQ(encontrados, (QList<int>{1, 0}));
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 3);
}

TEST_F(PedidoNaVenda, ConsignedWithoutPlanKeepsTheSaleOpenBefore)
{
    ASSERT_TRUE(criaELiga());
    hook->defaultAnswer = platform::AnswerYes;
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    tela->EditComando->setText(QStringLiteral("301"));
    QTest::keyClick(tela->EditComando, Qt::Key_Return);
    ASSERT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("5,00"));
    numero = QStringLiteral("131");
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    EXPECT_EQ(hook->texts().last(), QString::fromUtf8(kMsgConsignadoSemPlano));
    EXPECT_TRUE(tela->bCupomAberto);
    EXPECT_EQ(registro->venda()->gravacao().Aberta.itens.quantidade(), 1);
    EXPECT_EQ(registro->venda()->gravacao().Aberta.importados.pedidos.size(), 0u);
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 1);
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("5,00"));
}

// An order of price table 1: its lines keep their prices, the notice is shown and the table becomes the
// sale's, named in the footer and recorded on the sale's header.
TEST_F(PedidoNaVenda, TheOrdersPriceTableBecomesTheSales)
{
    test::TestDatabase::instance().emptyTables({"TB_EST_TAB_PRECO"});
    test::InsereTabelaPreco(conexao(), 1, QStringLiteral("DESCONTO 10"), 0, 0, QStringLiteral("10"));
    executa(QStringLiteral("update TB_PEDIDO_VENDA set ID_TAB_PRECO = 1 where ID_PEDIDO = 130"));
    ASSERT_TRUE(criaELiga());
    tela->Configuracoes.bUsarTab_Preco_Manual = true;
    numero = QStringLiteral("130");
    hook->defaultAnswer = platform::AnswerYes;
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    ASSERT_TRUE(tela->bCupomAberto);
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Atenção:\r\nDAV com Tabela de Preços, os valores serão mantidos.")))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("39,50"));
    EXPECT_EQ(registro->FID_Tab_Preco_Manual, 1);
    EXPECT_EQ(tela->lblRodape_NomeTabPreco->text(), QStringLiteral("1 - DESCONTO 10"));
    EXPECT_EQ(registro->venda()->gravacao().Aberta.cabecalho.idTabelaPreco, 1);
    executa(QStringLiteral("update TB_PEDIDO_VENDA set ID_TAB_PRECO = null where ID_PEDIDO = 130"));
}

} // namespace
