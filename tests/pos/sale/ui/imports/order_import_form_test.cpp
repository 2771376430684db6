// The order window offscreen on the test database: Enter on the number and the name, the instalments of
// the current order, the question and the hook for one order, several marked with Space and F3, and the
// refusals (nothing found, observations with several).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "../tela_venda_fixture.h"
#include "pos/sale/ui/imports/order_import_form.h"

using namespace tela_venda_teste;

namespace {

class JanelaDav : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        hook = test::RecordingMessageHook::install();
        test::TestDatabase::instance().emptyTables({"TB_PED_VENDA_PARCELAS", "TB_PED_VENDA_ITEM", "TB_PEDIDO_VENDA",
                                                    "TB_CLIENTE", "TB_FUNCIONARIO"});
        for (const char *sql : {
                 "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (4, 'MARIA', 'A')",
                 "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (5, 'PEDRO', 'A')",
                 "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (8, 'JOSE DA SILVA')",
                 "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_VENDEDOR, ID_STATUS, DT_PEDIDO, "
                 "DT_VALIDA) values (123, 4, 8, 4, 1, '2026-12-10', '2026-12-31')",
                 "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_VENDEDOR, ID_STATUS, DT_PEDIDO, "
                 "DT_VALIDA) values (124, 17, 8, 5, 1, '2026-12-20', '2027-01-10')",
                 "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, VLR_TOTAL, VLR_DESC) values (1, 123, 100, 0)",
                 "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, VLR_TOTAL, VLR_DESC) values (2, 124, 30, 0)",
                 "insert into TB_PED_VENDA_PARCELAS (ID_PED_VENDA_PARCELA, ID_PEDIDO, DT_VENCTO, VALOR) values "
                 "(11, 123, '2027-01-10', 50)",
                 "insert into TB_PED_VENDA_PARCELAS (ID_PED_VENDA_PARCELA, ID_PEDIDO, DT_VENCTO, VALOR) values "
                 "(12, 123, '2027-02-10', 50)"})
            executa(QString::fromUtf8(sql));
    }
    std::unique_ptr<TFormImportaDav> janela(QList<int> ja = {})
    {
        auto j = std::make_unique<TFormImportaDav>(conexao(), ja, QDate(2026, 12, 31));
        j->importa = [this](const QList<int> &ids, bool obs, bool valida) {
            importados << ids;
            observacoes.push_back(obs);
            validaVendedor.push_back(valida);
        };
        j->show();
        QApplication::setActiveWindow(j.get());
        return j;
    }
    std::shared_ptr<test::RecordingMessageHook> hook;
    QList<QList<int>> importados;
    std::vector<bool> observacoes, validaVendedor;
};

TEST_F(JanelaDav, NumberSearchInstalmentsAndOneOrderImported)
{
    auto j = janela();
    j->edtNumero->setText(QStringLiteral("123"));
    QTest::keyClick(j->edtNumero, Qt::Key_Return);
    ASSERT_EQ(j->dbgDavs->rowCount(), 1);
    EXPECT_EQ(j->dbgDavs->item(0, 4)->text(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(j->dbgDavs->item(0, 6)->text(), QStringLiteral("100,00"));
    ASSERT_EQ(j->DBGridFatura->rowCount(), 2);
    EXPECT_EQ(j->DBGridFatura->item(0, 1)->text(), QStringLiteral("0000123-01"));
    EXPECT_EQ(j->DBGridFatura->item(1, 1)->text(), QStringLiteral("0000123-02"));
    EXPECT_TRUE(j->dbgDavs->hasFocus());
    salvaTela(j.get(), QStringLiteral("importacao_dav"));
    j->cbImpOBS->setChecked(true);
    hook->answers = {platform::AnswerYes};
    QTest::keyClick(j->dbgDavs, Qt::Key_Return);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Deseja importar o pedido de venda nº 123 para finalizar a venda?"));
    EXPECT_EQ(importados, QList<QList<int>>{{123}});
    EXPECT_EQ(observacoes, std::vector<bool>{true});
    EXPECT_EQ(j->result(), int(QDialog::Accepted));
}

TEST_F(JanelaDav, NothingFoundAndOrdersOfTheSaleLeftOut)
{
    auto j = janela({123});
    j->edtNumero->setText(QStringLiteral("123"));
    QTest::keyClick(j->edtNumero, Qt::Key_Return);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Nenhum pedido/orçamento encontrado na pesquisa."));
    EXPECT_TRUE(j->edtNumero->text().isEmpty());
    j->edtNome->setText(QStringLiteral("SILVA"));
    QTest::keyClick(j->edtNome, Qt::Key_Return);
    ASSERT_EQ(j->dbgDavs->rowCount(), 1);
    EXPECT_EQ(j->dbgDavs->item(0, 1)->text(), QStringLiteral("124"));
    hook->answers = {platform::AnswerNo};
    QTest::keyClick(j.get(), Qt::Key_F3);
    EXPECT_TRUE(hook->texts().last().startsWith(QStringLiteral("Deseja importar o orçamento nº 124")));
    EXPECT_TRUE(importados.isEmpty()); // answered No
}

TEST_F(JanelaDav, SeveralMarkedWithMixedSellers)
{
    auto j = janela();
    j->cbSelecMultiplos->setChecked(true); // searches at once
    ASSERT_EQ(j->dbgDavs->rowCount(), 2);
    EXPECT_FALSE(j->edtNumero->isEnabled());
    j->dbgDavs->setFocus();
    j->dbgDavs->setCurrentCell(0, 1);
    QTest::keyClick(j->dbgDavs, Qt::Key_Space);
    j->dbgDavs->setCurrentCell(1, 1);
    QTest::keyClick(j->dbgDavs, Qt::Key_Space);
    j->cbImpOBS->setChecked(true);
    QTest::keyClick(j.get(), Qt::Key_F3);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Não é possível importar a observação para o documento fiscal "
                                                   "quando importado múltiplos documentos."));
    EXPECT_TRUE(importados.isEmpty());
    j->cbImpOBS->setChecked(false);
    hook->answers = {platform::AnswerYes};
    QTest::keyClick(j.get(), Qt::Key_F3);
    EXPECT_TRUE(hook->texts().last().contains(QStringLiteral("vendedores diferentes")));
    EXPECT_EQ(importados, (QList<QList<int>>{{123, 124}})); // the month's orders in number order
    EXPECT_EQ(validaVendedor, std::vector<bool>{false}); // the sale keeps the logged-in user
}

} // namespace
