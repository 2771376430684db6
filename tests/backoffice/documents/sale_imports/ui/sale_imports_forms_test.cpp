#include <gtest/gtest.h>

#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/documents/sale/ui/imports/form_entrega_futura.h"
#include "backoffice/documents/sale/ui/imports/form_importacoes.h"
#include "backoffice/documents/sale/ui/imports/form_pesquisa_devolucao.h"
#include "backoffice/documents/sale/ui/imports/rel_entrega_futura_cliente.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_output.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/text/numbers.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest/QTest>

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
    // The import picker stores its "DAVs válidos" choice at its first showing.
    void TearDown() override
    {
        tavil::platform::db::Query(
            tavil::test::TestDatabase::instance().connection(),
            QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'NFV_IMPORTACAO_DAV_VALIDOS'"))
            .execute();
    }
    void SetUp() override
    {
        tavil::test::formsApp();
        tavil::test::useTestDatabaseAsMain();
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
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Controle de Entrega Futura"));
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

    // the quantities in the store's quantity decimals
    const QString formato = tavil::shared::sFormatoQtde;
    tavil::shared::sFormatoQtde = QStringLiteral(",0.000");
    TFormEntregaFutura tresCasas(conexao(), 1, 0);
    tavil::shared::sFormatoQtde = formato;
    ASSERT_EQ(tresCasas.grdEntregaFutura->rowCount(), 2);
    EXPECT_EQ(tresCasas.grdEntregaFutura->item(0, 4)->text(), QStringLiteral("6,000"));
}

// The current row is bold on silver; a row asking more than its balance stays red there.
TEST_F(FormsImportacao, DeliveryDialogCurrentRowIsBoldOnSilver)
{
    TFormEntregaFutura f(conexao(), 1, 0);
    ASSERT_EQ(f.grdEntregaFutura->rowCount(), 2);
    f.show();
    const QColor prata(192, 192, 192);
    const auto confere = [&](int atual) {
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < f.grdEntregaFutura->columnCount(); ++c) {
                const QTableWidgetItem *item = f.grdEntregaFutura->item(r, c);
                EXPECT_EQ(item->font().bold(), r == atual) << r << " " << c;
                EXPECT_EQ(item->background().style() != Qt::NoBrush && item->background().color() == prata,
                          r == atual)
                    << r << " " << c;
            }
    };
    f.grdEntregaFutura->setCurrentCell(0, 5);
    confere(0);
    f.grdEntregaFutura->setCurrentCell(1, 5);
    confere(1);
    // a quantity typed repaints the rows and keeps the current one marked
    f.grdEntregaFutura->item(1, 5)->setText(QStringLiteral("99"));
    EXPECT_EQ(f.grdEntregaFutura->item(1, 5)->foreground().color(), QColor(Qt::red));
    confere(f.grdEntregaFutura->currentRow());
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
    EXPECT_EQ(f.grdItens->item(0, 3)->text(), QStringLiteral("3,00"));
    EXPECT_EQ(f.grdItens->item(0, 4)->text(), QStringLiteral("7,00"));
    f.show();
    f.grdItens->item(0, 4)->setText(QStringLiteral("12"));
    tavil::test::saveScreenshot(&f, QStringLiteral("TFormNFVenda_Pesquisa_Devolucao"));
    f.btnOK->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "A quantidade a devolver não pode ser maior que a quantidade disponível.")});
    f.grdItens->item(0, 4)->setText(QStringLiteral("4"));
    f.btnOK->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Linhas()[0].QTD_DISPONIVEL, Currency(4));
}

// The quantity columns follow the program's quantity display mask: three decimals of CASAS_DEC_QTDE.
TEST_F(FormsImportacao, ReturnPickerShowsQuantitiesWithTheProgramsMask)
{
    tavil::shared::DefineMascarasExibicao(2, 3);
    TFormNFVenda_Pesquisa_Devolucao f(conexao());
    f.CarregaCompra(1);
    tavil::shared::DefineMascarasExibicao(2, 2);
    ASSERT_EQ(f.grdItens->rowCount(), 1);
    QStringList quantidades;
    for (int c = 2; c <= 4; ++c)
        quantidades << f.grdItens->item(0, c)->text();
    EXPECT_EQ(quantidades,
              (QStringList{QStringLiteral("10,000"), QStringLiteral("3,000"), QStringLiteral("7,000")}));
}

TEST_F(FormsImportacao, ReturnPickerSearchesSelectsAndKeepsManualReferences)
{
    executa(conexao(), "update TB_NFCOMPRA set STATUS = 'E', NF_SERIE = '1', NF_MODELO = '55', "
                       "DT_EMISSAO = '2026-12-02' where ID_NFCOMPRA = 1");
    auto hook = tavil::test::RecordingMessageHook::install();
    TFormNFVenda_Pesquisa_Devolucao f(conexao());
    f.show();
    // nothing of that number, then the purchase
    f.edtNumero->setText(QStringLiteral("556"));
    f.PesquisaNotaCompra();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Nota fiscal não encontrada.")});
    EXPECT_FALSE(f.btnSelecionar->isEnabled());
    f.edtNumero->setText(QStringLiteral("555"));
    f.edtSerie->setText(QStringLiteral("1"));
    f.PesquisaNotaCompra();
    ASSERT_EQ(f.DBGridOrigem->rowCount(), 1);
    EXPECT_EQ(f.DBGridOrigem->item(0, 3)->text(), QStringLiteral("02/12/2026"));
    EXPECT_EQ(f.grdItens->rowCount(), 0);
    f.btnSelecionar->click();
    EXPECT_EQ(f.ID_NFCompra(), 1);
    ASSERT_EQ(f.grdItens->rowCount(), 1);
    // the whole return: every available quantity
    EXPECT_TRUE(f.chbxDevolucaoTotal->isChecked());
    EXPECT_EQ(f.grdItens->item(0, 4)->text(), QStringLiteral("7,00"));
    tavil::test::saveScreenshot(&f, QStringLiteral("TFormNFVenda_Pesquisa_Devolucao_pesquisa"));

    // Manual references: a wrong key refused, a right one kept with its model, a model 1 with a wrong CNPJ
    // refused.
    f.pgcPesquisa->setCurrentIndex(1);
    hook->clear();
    f.rgTipoDocumento->setCurrentIndex(0);
    f.edtChave->setText(QStringLiteral("35240111222333000181650010000001231123456784"));
    f.btnIncluirVinculo->click();
    f.edtChave->setText(QStringLiteral("35240111222333000181650010000001231123456783"));
    f.btnIncluirVinculo->click();
    f.rgTipoDocumento->setCurrentIndex(1);
    f.edtModelo->setText(QStringLiteral("01"));
    f.edtNumeroVinculo->setText(QStringLiteral("321"));
    f.cbxUF->setCurrentText(QStringLiteral("SP"));
    f.edtCNPJVinculo->setText(QStringLiteral("45997418000154"));
    f.btnIncluirVinculo->click();
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("Chave inválida.\rInforme uma chave NF-e/NFC-e/SAT."),
                           QStringLiteral("CNPJ/CPF incorreto.")}));
    ASSERT_EQ(f.VinculosManuais().size(), 1u);
    EXPECT_EQ(f.VinculosManuais()[0].MODELO, QStringLiteral("65"));
    EXPECT_EQ(f.VinculosManuais()[0].TIPO, QStringLiteral("E"));
    EXPECT_EQ(f.grdVinculos->rowCount(), 1);
    tavil::test::saveScreenshot(&f, QStringLiteral("TFormNFVenda_Pesquisa_Devolucao_sem_vinculo"));
    f.grdVinculos->setCurrentCell(0, 0);
    f.btnExcluirVinculo->click();
    EXPECT_TRUE(f.VinculosManuais().empty());

    // a remittance return hides the tab; invalid number text
    f.DefineBuscaDeRetorno(true);
    EXPECT_FALSE(f.pgcPesquisa->isTabVisible(1));
    hook->clear();
    f.edtNumero->setText(QString());
    f.PesquisaNotaCompra();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Número inválido.")});
}

// Purchase 2: 10 boxes of 12 chairs (CX, operation 0) with reference "REF-CAD" and 5 screws (bar code
// 7890000000013) of a unit without a row of its own, one of them already returned.
TEST_F(FormsImportacao, ImportPickerAsksWhenEveryLineWasImported)
{
    // purchase 1's 10 screws all went to invoice 2 already
    executa(conexao(), "update TB_NFCOMPRA set STATUS = 'E', NF_SERIE = '1', NF_MODELO = '55', "
                       "DT_EMISSAO = '2026-12-02' where ID_NFCOMPRA = 1");
    executa(conexao(), "delete from TB_NFV_ITEM_NFCOMPRA");
    executa(conexao(), "insert into TB_NFV_ITEM_NFCOMPRA (ID_NFVITEM, ID_ITEM, QTD_ITEM) values (9, 1, 10)");
    const QString pergunta =
        QStringLiteral("Todos os itens da Nota Fiscal já foram importados. Deseja continuar?");
    // Yes brings the lines again with the whole quantity bought; No leaves them at nothing
    const std::pair<int, const char *> casos[] = {{tavil::platform::AnswerYes, "10,00"},
                                                  {tavil::platform::AnswerNo, "0,00"}};
    for (const auto &[resposta, quantidade] : casos) {
        SCOPED_TRACE(quantidade);
        auto hook = tavil::test::RecordingMessageHook::install();
        hook->defaultAnswer = resposta;
        TFormNFVenda_Pesquisa_Devolucao f(conexao(), true);
        f.show();
        f.edtNumero->setText(QStringLiteral("555"));
        f.PesquisaNotaCompra();
        ASSERT_EQ(f.DBGridOrigem->rowCount(), 1);
        f.btnSelecionar->click();
        EXPECT_EQ(hook->texts(), QStringList{pergunta});
        for (const auto &e : hook->entries())
            EXPECT_EQ(e.caption, QStringLiteral("Atenção"));
        ASSERT_EQ(f.grdItens->rowCount(), 1);
        EXPECT_EQ(f.grdItens->item(0, 4)->text(), QString::fromLatin1(quantidade));
    }
    executa(conexao(), "delete from TB_NFV_ITEM_NFCOMPRA");
}

TEST_F(FormsImportacao, ReturnPickerLineFilterZeroAllAndReferenceOnly)
{
    Connection &c = conexao();
    auto &tdb = tavil::test::TestDatabase::instance();
    tdb.emptyTables({QStringLiteral("TB_UNI_MEDIDA")});
    for (const char *sql : {
             "insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR) values ('CX', 0, 12)",
             "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA) values (13, '7890000000013')",
             "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, DT_EMISSAO) "
             "values (2, 777, '1', '55', 'E', '2026-12-03')",
             "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, UNI_MEDIDA, "
             "VLR_UNIT, "
             "VLR_TOTAL, REFERENCIA) values (21, 2, 11, 10, 'CX', 120, 1200, 'REF-CAD')",
             "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, UNI_MEDIDA, "
             "VLR_UNIT, "
             "VLR_TOTAL) values (22, 2, 13, 5, 'PC', 1, 5)",
             "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM) values (10, 2, "
             "13, 1)",
             "insert into TB_NFV_ITEM_DEVOLUCAO (ID_NFVITEM, ID_ITEM, TIPO_DOCTO, QTD_ITEM) values (10, 22, "
             "'C', 1)",
         })
        executa(c, sql);
    auto hook = tavil::test::RecordingMessageHook::install();
    TFormNFVenda_Pesquisa_Devolucao f(c);
    f.show();
    f.edtNumero->setText(QStringLiteral("777"));
    f.PesquisaNotaCompra();
    f.btnSelecionar->click();
    ASSERT_EQ(f.grdItens->rowCount(), 2);
    // the boxes in the stock unit; the unit without a row keeps its quantity
    EXPECT_EQ(f.grdItens->item(0, 0)->text(), QStringLiteral("11"));
    EXPECT_EQ(f.grdItens->item(0, 2)->text(), QStringLiteral("120,00"));
    EXPECT_EQ(f.grdItens->item(0, 4)->text(), QStringLiteral("120,00"));
    EXPECT_EQ(f.grdItens->item(1, 2)->text(), QStringLiteral("5,00"));
    EXPECT_EQ(f.grdItens->item(1, 4)->text(), QStringLiteral("4,00"));
    // the whole return locks the grid and "Zerar todos"
    EXPECT_FALSE(f.grdItens->isEnabled());
    EXPECT_FALSE(f.btnZerarTodos->isEnabled());

    // The line filter: identifier, description, bar code, reference; blank shows every line.
    const struct
    {
        const char *texto;
        bool cadeira, parafuso;
    } filtros[] = {{"13", false, true},
                   {"0000000013", false, true},
                   {"00000000013", false, false},
                   {"cadeira", true, false},
                   {"7890000000013", false, true},
                   {"ref-cad", true, false},
                   {"O'BRIEN", false, false},
                   {"", true, true}};
    for (const auto &caso : filtros) {
        f.edtPesquisaItem->setText(QString::fromUtf8(caso.texto));
        f.btnPesquisaItem->click();
        EXPECT_EQ(!f.grdItens->isRowHidden(0), caso.cadeira) << caso.texto;
        EXPECT_EQ(!f.grdItens->isRowHidden(1), caso.parafuso) << caso.texto;
    }
    f.edtPesquisaItem->setText(QStringLiteral("cadeira"));
    f.btnPesquisaItem->click();
    tavil::test::saveScreenshot(&f, QStringLiteral("TFormNFVenda_Pesquisa_Devolucao_filtro"));

    // "Zerar todos" with the whole return unticked; OK then clears the filter.
    f.chbxDevolucaoTotal->setChecked(false);
    EXPECT_TRUE(f.grdItens->isEnabled());
    f.btnZerarTodos->click();
    EXPECT_EQ(f.grdItens->item(0, 4)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.grdItens->item(1, 4)->text(), QStringLiteral("0,00"));
    f.grdItens->item(1, 4)->setText(QStringLiteral("2"));
    f.btnOK->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.grdItens->isRowHidden(1));
    EXPECT_TRUE(f.edtPesquisaItem->text().isEmpty());
    EXPECT_FALSE(f.bRetReferenciar);
    EXPECT_EQ(f.Linhas()[1].QTD_DISPONIVEL, Currency(2));

    // "Retorno - referenciar": without a purchase chosen it asks for one; with one, every quantity 0, the
    // grid and the whole return locked, and OK closes as a reference only.
    TFormNFVenda_Pesquisa_Devolucao g(c);
    g.show();
    g.chbxRetorno->setChecked(true);
    hook->clear();
    g.btnOK->click();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Informe o número da nota fiscal, selecione a nota no grid, "
                                         "em seguida, clique no botão selecionar.")});
    EXPECT_TRUE(g.isVisible());
    g.edtNumero->setText(QStringLiteral("777"));
    g.PesquisaNotaCompra();
    g.btnSelecionar->click();
    EXPECT_FALSE(g.chbxDevolucaoTotal->isChecked());
    EXPECT_FALSE(g.chbxDevolucaoTotal->isEnabled());
    EXPECT_FALSE(g.grdItens->isEnabled());
    EXPECT_EQ(g.grdItens->item(0, 4)->text(), QStringLiteral("0,00"));
    tavil::test::saveScreenshot(&g, QStringLiteral("TFormNFVenda_Pesquisa_Devolucao_referenciar"));
    // unticked, the whole return comes back
    g.chbxRetorno->setChecked(false);
    EXPECT_TRUE(g.chbxDevolucaoTotal->isChecked());
    EXPECT_EQ(g.grdItens->item(0, 4)->text(), QStringLiteral("120,00"));
    g.chbxRetorno->setChecked(true);
    hook->clear();
    g.btnOK->click();
    EXPECT_EQ(g.result(), QDialog::Accepted);
    EXPECT_TRUE(g.bRetReferenciar);
    EXPECT_TRUE(hook->texts().isEmpty());
}

// Line 1 of purchase 1 brought in serials S1 to S6; S6 was sold since (its latest record is "V").
TEST_F(FormsImportacao, SerialsOfAReturnedLine)
{
    Connection &c = conexao();
    tavil::test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_NFC_SERIAL"), QStringLiteral("TB_EST_SERIAL")});
    for (int i = 1; i <= 6; ++i) {
        executa(c,
                QStringLiteral("insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS) "
                               "values (%1, 13, 'S%1', 'E')")
                    .arg(i)
                    .toUtf8()
                    .constData());
        executa(c, QStringLiteral("insert into TB_NFC_SERIAL (ID_SERIAL, ID_NFCITEM) values (%1, 1)")
                       .arg(i)
                       .toUtf8()
                       .constData());
    }
    executa(c, "insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS) values (7, 13, "
               "'S6', 'V')");
    ASSERT_EQ(SeriaisDisponiveisItem(c, 1, 1, 13).size(), 5u);

    TFormNFVenda_Pesquisa_Devolucao f(conexao());
    f.DefineDevolucaoParcial(1);
    f.show();
    f.grdItens->setCurrentCell(0, 4);
    EXPECT_TRUE(f.btnSeriais->isVisible());
    EXPECT_TRUE(f.btnSeriais->isEnabled());
    f.executaDialogo = [](QDialog &d) {
        auto &s = static_cast<TfrmSeriais_devolucao &>(d);
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Seriais"));
        EXPECT_EQ(s.CheckListBoxSerial->count(), 5);
        for (int i : {0, 2, 4})
            s.CheckListBoxSerial->item(i)->setCheckState(Qt::Checked);
        tavil::test::saveScreenshot(&s, QStringLiteral("TfrmSeriais_devolucao"));
        return int(QDialog::Accepted);
    };
    f.btnSeriais->click();
    EXPECT_EQ(f.grdItens->item(0, 4)->text(), QStringLiteral("3,00"));
    EXPECT_EQ(f.Linhas()[0].seriais, (std::vector<int>{1, 3, 5}));
    // chosen again: the earlier choice comes ticked
    f.executaDialogo = [](QDialog &d) {
        auto &s = static_cast<TfrmSeriais_devolucao &>(d);
        EXPECT_EQ(s.Marcados(), (std::vector<int>{1, 3, 5}));
        return int(QDialog::Rejected);
    };
    f.btnSeriais->click();
    EXPECT_EQ(f.Linhas()[0].seriais.size(), 3u);

    // The chosen serials become serial rows of the invoice line; a serial of another line is not copied.
    tavil::backoffice::sale::TDadosNFVenda dados;
    dados.NovaNota();
    EXPECT_EQ(CopiaSeriaisItem(c, dados, 1, 1, {1, 3, 5, 99}, 2, 13), 3);
    ASSERT_EQ(dados.CDSNFV_SERIAL.recordCount(), 3);
    dados.CDSNFV_SERIAL.first();
    EXPECT_EQ(dados.CDSNFV_SERIAL.fieldByName(QStringLiteral("NUM_SERIAL")).asString(), QStringLiteral("S1"));
    EXPECT_EQ(dados.CDSNFV_SERIAL.fieldByName(QStringLiteral("NUM_ITEM")).asInteger(), 2);

    // a whole return takes every available serial
    f.chbxDevolucaoTotal->setChecked(true);
    EXPECT_FALSE(f.btnSeriais->isEnabled());
    f.btnOK->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Linhas()[0].seriais, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(FormsImportacao, ImportPickerListsMarksAndHandsBackTheDocuments)
{
    Connection &c = conexao();
    tavil::test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_CUPOM_NFVENDA"), QStringLiteral("TB_CUPOM"), QStringLiteral("TB_PED_VENDA_ITEM"),
         QStringLiteral("TB_PEDIDO_VENDA")});
    for (const char *sql : {
             "insert into TB_CUPOM (ID_CUPOM, ID_CLIENTE, DT_CUPOM, VLR_TOTAL, IND_CANCEL) values (1, 1, "
             "'2026-12-10', 29, 'N')",
             "insert into TB_CUPOM (ID_CUPOM, COO, DT_CUPOM, HR_CUPOM, VLR_TOTAL, IND_CANCEL) "
             "values (2, 5002, '2026-12-11', '14:30:00', 10, 'N')",
             "insert into TB_CUPOM (ID_CUPOM, DT_CUPOM, VLR_TOTAL, IND_CANCEL) values (3, '2026-12-11', 15, "
             "'N')",
             "insert into TB_CUPOM_NFVENDA (ID_CUPOM, ID_NFVENDA) values (3, 1)",
             "insert into TB_CUPOM (ID_CUPOM, DT_CUPOM, VLR_TOTAL, IND_CANCEL) values (4, '2026-12-11', 15, "
             "'S')",
             "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_CLIENTE, ID_STATUS, DT_PEDIDO, DT_VALIDA, "
             "TIPO_FRETE, VLR_FRETE, OBSERVACAO) values (10, 1, 1, '2026-12-12', '2999-12-31', 1, 5, "
             "'Entregar pela manhã')",
             "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL, "
             "VLR_DESC, VLR_IPI) "
             "values (101, 10, 11, 2, 20, 1, 2)",
             // a line cancelled in the DAV counts in neither its total nor its numbering
             "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL, "
             "VLR_DESC, ITEM_CANCEL) values (102, 10, 11, 1, 50, 0, 'S')",
             "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS, DT_PEDIDO) values (30, 9, '2026-12-12')",
         })
        executa(c, sql);
    auto hook = tavil::test::RecordingMessageHook::install();
    TFNFVendaImportacoes f(c);
    f.dt_filtrar = QDate(2026, 12, 15);
    f.sIndPres = QStringLiteral("5"); // the NF-e origin needs the presence indicator 5
    // the documents of an invoice of any CFOP but 5929 and 6929, then the coupons and NFC-e of one of those
    const auto mostra = [&f](const char *cfop) {
        f.hide();
        f.sCFOP = QString::fromLatin1(cfop);
        f.show();
    };
    mostra("5102");
    for (int origem : {2, 3, 4, 6, 7, 8, 11}) {
        f.RadioGroupOrigem->button(origem)->click();
        EXPECT_EQ(f.Origem(), origem);
        tavil::test::saveScreenshot(&f, QStringLiteral("TFNFVendaImportacoes_origem%1").arg(origem));
    }
    mostra("5929");
    for (int origem : {0, 1}) {
        f.RadioGroupOrigem->button(origem)->click();
        EXPECT_EQ(f.Origem(), origem);
        tavil::test::saveScreenshot(&f, QStringLiteral("TFNFVendaImportacoes_origem%1").arg(origem));
    }

    // Coupons not linked and not cancelled, newest first.
    f.RadioGroupOrigem->button(oiCupom)->click();
    ASSERT_EQ(f.DBGridOrigem->rowCount(), 2);
    // the coupon's number (COO), register, date, time, total and customer
    EXPECT_EQ(f.DBGridOrigem->item(0, 1)->text(), QStringLiteral("5002"));
    EXPECT_EQ(f.DBGridOrigem->item(0, 3)->text(), QStringLiteral("11/12/2026"));
    EXPECT_EQ(f.DBGridOrigem->item(0, 4)->text(), QStringLiteral("14:30"));
    EXPECT_EQ(f.DBGridOrigem->item(1, 6)->text(), QStringLiteral("MARIA DA SILVA"));
    f.btnGravar->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Nenhum documento selecionado!")});
    // NFC-e/SAT sales say it their own way
    hook->clear();
    f.RadioGroupOrigem->button(oiNFCeSAT)->click();
    f.btnGravarClick(); // its list may hold sales none of which is marked
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Você não escolheu nenhum documento para importar.")});
    EXPECT_NE(f.result(), QDialog::Accepted);
    hook->clear();
    f.RadioGroupOrigem->button(oiCupom)->click();
    // Typing moves the list to the first coupon whose number (a whole number) or customer starts with the
    // text; nothing is left out.
    QTest::keyClicks(f.MaskEditPesquisa, QStringLiteral("mar"));
    EXPECT_EQ(f.DBGridOrigem->rowCount(), 2);
    EXPECT_EQ(f.DBGridOrigem->currentRow(), 1);
    f.MaskEditPesquisa->clear();
    QTest::keyClicks(f.MaskEditPesquisa, QStringLiteral("500"));
    EXPECT_EQ(f.DBGridOrigem->currentRow(), 0);
    // "Filtrar" keeps the document whose number starts with the text, or else the customer's, the search
    // taking the whole number or name; the origin stays as it is until the picker is shown again
    f.btnFiltrar->click();
    ASSERT_EQ(f.DBGridOrigem->rowCount(), 1);
    EXPECT_EQ(f.MaskEditPesquisa->text(), QStringLiteral("5002"));
    EXPECT_FALSE(f.gbOrigem->isEnabled());
    f.MaskEditPesquisa->setText(QStringLiteral("maria"));
    f.btnFiltrar->click();
    ASSERT_EQ(f.DBGridOrigem->rowCount(), 1);
    EXPECT_EQ(f.MaskEditPesquisa->text(), QStringLiteral("MARIA DA SILVA"));
    // "Marcar todas" marks the rows shown
    f.btnMarcar->click();
    // a text found nowhere keeps the period alone; a text like SQL is only text
    f.MaskEditPesquisa->setText(QStringLiteral("' or 1=1 --"));
    f.btnFiltrar->click();
    EXPECT_EQ(f.DBGridOrigem->rowCount(), 2);
    f.MaskEditPesquisa->clear();
    ASSERT_EQ(f.Marcados().size(), 1u);
    EXPECT_EQ(f.Marcados()[0].ID, 1);
    EXPECT_EQ(f.Marcados()[0].ID_CLIENTE, 1);
    // "Filtrar" keeps the coupons of the pickers' period (the mark stays on the row left out)
    f.dtpInicial->setDate(QDate(2026, 12, 11));
    f.dtpFinal->setDate(QDate(2026, 12, 11));
    f.btnFiltrar->click();
    ASSERT_EQ(f.DBGridOrigem->rowCount(), 1);
    EXPECT_EQ(f.DBGridOrigem->item(0, 1)->text(), QStringLiteral("5002"));
    f.dtpInicial->setDate(QDate(2026, 12, 1));
    f.btnFiltrar->click();
    EXPECT_EQ(f.DBGridOrigem->rowCount(), 2);

    // DAVs not invoiced, with their total less the discounts; "Vincular Xped/nItem" handed over.
    mostra("5102");
    EXPECT_TRUE(f.gbOrigem->isEnabled());
    f.RadioGroupOrigem->button(oiDAV)->click();
    EXPECT_TRUE(f.Marcados().empty());
    ASSERT_EQ(f.DBGridOrigem->rowCount(), 1);
    // the total with the freight the customer pays (kind 1) and the IPI: 19,00 + 5,00 + 2,00; its validity
    EXPECT_EQ(f.DBGridOrigem->item(0, 5)->text(), QStringLiteral("26,00"));
    EXPECT_EQ(f.DBGridOrigem->item(0, 4)->text(), QStringLiteral("31/12/2999"));
    EXPECT_EQ(f.DBGridOrigem->horizontalHeaderItem(8)->text(), QStringLiteral("Vendedor"));
    // the current DAV's observation is shown under the list
    EXPECT_TRUE(f.gbDAV_OBS->isVisible());
    EXPECT_EQ(f.dbmmoOBSDAV->toPlainText(), QStringLiteral("Entregar pela manhã"));
    EXPECT_TRUE(f.chbxXped->isVisible());
    f.chbxXped->setChecked(true);
    f.btnMarcar->click();
    tavil::test::saveScreenshot(&f, QStringLiteral("TFNFVendaImportacoes_DAV_marcado"));
    EXPECT_TRUE(f.Opcoes().VincularXped);
    // Enter in the list presses "Importar"
    f.DBGridOrigem->setFocus();
    QTest::keyClick(f.DBGridOrigem, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // with "Vincular Xped/nItem" a DAV whose lines had no item numbers gets them
    {
        tavil::platform::db::Query q(c, QStringLiteral("select ID_SEQUENCIA_DAV from TB_PED_VENDA_ITEM where "
                                                       "ID_ITEMPED = 101"));
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 1);
    }
    ASSERT_EQ(f.Marcados().size(), 1u);
    EXPECT_EQ(f.Marcados()[0].ID, 10);
}

// Each show offers the origins the invoice's CFOP allows: coupons and NFC-e/SAT sales into an invoice of
// 5929 or 6929, the orders, pre-sales, service orders and model-02 notes into any other; an NF-e once turned
// off by such an invoice stays off. "DAVs válidos" follows its stored setting ("S" stored when none) and
// "Importar" stores the box's state.
TEST_F(FormsImportacao, ImportPickerOffersTheOriginsOfTheInvoicesCFOP)
{
    Connection &c = conexao();
    executa(c, "delete from TB_PARAMETRO where INFORMACAO = 'NFV_IMPORTACAO_DAV_VALIDOS'");
    auto hook = tavil::test::RecordingMessageHook::install();
    TFNFVendaImportacoes f(c);
    f.dt_filtrar = QDate(2026, 12, 15);
    f.hoje = [] { return QDate(2026, 12, 15); };
    const auto habilitada = [&f](int origem) {
        return f.findChild<QRadioButton *>(QStringLiteral("rbOrigem%1").arg(origem))->isEnabled();
    };
    struct Caso
    {
        const char *cfop;
        bool cupons, documentos, nfe;
    };
    // in this order: the NF-e is enabled until an invoice of 5929 or 6929 turns it off
    const Caso casos[] = {{"5102", false, true, true},
                          {"5929", true, false, false},
                          {"6929", true, false, false},
                          {"6102", false, true, false}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.cfop);
        f.hide();
        f.sCFOP = QString::fromLatin1(caso.cfop);
        f.show();
        EXPECT_EQ(f.Origem(), -1);
        EXPECT_EQ(f.DBGridOrigem->rowCount(), 0);
        EXPECT_FALSE(f.btnGravar->isEnabled());
        for (int origem : {0, 1})
            EXPECT_EQ(habilitada(origem), caso.cupons) << origem;
        for (int origem : {2, 3, 4})
            EXPECT_EQ(habilitada(origem), caso.documentos) << origem;
        EXPECT_EQ(habilitada(6), caso.nfe);
        EXPECT_TRUE(habilitada(7));
    }
    EXPECT_EQ(tavil::shared::LeParametro(c, QStringLiteral("NFV_IMPORTACAO_DAV_VALIDOS")),
              QStringLiteral("S"));
    EXPECT_TRUE(f.chbxDAVsValidos->isChecked());
    // no cancel button; Escape closes the picker without importing
    EXPECT_FALSE(f.btnCancelar->isVisible());
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(f.isVisible());
    f.show();

    // a DAV past its validity is listed only without "DAVs válidos"; the box's state is stored at "Importar"
    // and shown so at the next opening
    tavil::test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_PED_VENDA_ITEM"), QStringLiteral("TB_PEDIDO_VENDA")});
    executa(c, "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS, DT_PEDIDO, DT_VALIDA) values (77, 1, "
               "'2026-12-12', '2999-12-31')");
    executa(c, "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS, DT_PEDIDO, DT_VALIDA) values (78, 1, "
               "'2026-12-12', '2000-01-31')");
    f.RadioGroupOrigem->button(oiDAV)->click();
    ASSERT_EQ(f.DBGridOrigem->rowCount(), 1);
    EXPECT_EQ(f.DBGridOrigem->item(0, 1)->text(), QStringLiteral("77"));
    QTest::mouseClick(f.MaskEditPesquisa, Qt::LeftButton);
    EXPECT_EQ(f.MaskEditPesquisa->toolTip(),
              QStringLiteral("Para pesquisar DAVs vencidos, desmarque a opção \"DAVs válidos\""));
    QTest::mouseClick(f.chbxDAVsValidos, Qt::LeftButton);
    EXPECT_FALSE(f.chbxDAVsValidos->isChecked());
    ASSERT_EQ(f.DBGridOrigem->rowCount(), 2);
    // the DAV past its validity is drawn in red
    EXPECT_EQ(f.DBGridOrigem->item(0, 1)->text(), QStringLiteral("78"));
    for (int coluna : {0, 1, 5})
        EXPECT_EQ(f.DBGridOrigem->item(0, coluna)->foreground().color(), QColor(Qt::red)) << coluna;
    EXPECT_NE(f.DBGridOrigem->item(1, 1)->foreground().color(), QColor(Qt::red));
    f.btnMarcar->click();
    f.btnGravar->click();
    EXPECT_EQ(tavil::shared::LeParametro(c, QStringLiteral("NFV_IMPORTACAO_DAV_VALIDOS")),
              QStringLiteral("N"));
    TFNFVendaImportacoes outra(c);
    outra.sCFOP = QStringLiteral("5102");
    outra.show();
    EXPECT_FALSE(outra.chbxDAVsValidos->isChecked());
    // a press that finds nothing marked keeps the choice all the same
    outra.RadioGroupOrigem->button(oiDAV)->click();
    QTest::mouseClick(outra.chbxDAVsValidos, Qt::LeftButton);
    ASSERT_TRUE(outra.chbxDAVsValidos->isChecked());
    hook->clear();
    outra.btnGravar->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Nenhum documento selecionado!")});
    EXPECT_EQ(tavil::shared::LeParametro(c, QStringLiteral("NFV_IMPORTACAO_DAV_VALIDOS")),
              QStringLiteral("S"));
    executa(c, "delete from TB_PEDIDO_VENDA where ID_PEDIDO in (77, 78)");
    executa(c, "delete from TB_PARAMETRO where INFORMACAO = 'NFV_IMPORTACAO_DAV_VALIDOS'");
}

// "Filtrar" on the DAVs: a period within the one the list was read for leaves rows out and keeps the marks;
// a period reaching beyond it reads the DAVs again.
TEST_F(FormsImportacao, ImportPickerDAVPeriodWithinTheReadOneKeepsTheMarks)
{
    Connection &c = conexao();
    tavil::test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_PED_VENDA_ITEM"), QStringLiteral("TB_PEDIDO_VENDA")});
    for (const char *sql : {"insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS, DT_PEDIDO, DT_VALIDA) values "
                            "(41, 1, '2026-12-12', '2999-12-31')",
                            "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS, DT_PEDIDO, DT_VALIDA) values "
                            "(42, 1, '2026-12-01', '2999-12-31')",
                            "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS, DT_PEDIDO, DT_VALIDA) values "
                            "(43, 1, '2026-05-01', '2999-12-31')"})
        executa(c, sql);
    auto hook = tavil::test::RecordingMessageHook::install();
    TFNFVendaImportacoes f(c);
    f.dt_filtrar = QDate(2026, 12, 15);
    f.sCFOP = QStringLiteral("5102");
    f.show();
    f.RadioGroupOrigem->button(oiDAV)->click();
    const auto listados = [&f] {
        QStringList r;
        for (int l = 0; l < f.DBGridOrigem->rowCount(); ++l)
            r << f.DBGridOrigem->item(l, 1)->text();
        return r;
    };
    // read for the 180 days before the issue date
    ASSERT_EQ(listados(), (QStringList{QStringLiteral("42"), QStringLiteral("41")}));
    f.InverteMarcacao(0);
    ASSERT_EQ(f.Marcados().size(), 1u);
    f.dtpInicial->setDate(QDate(2026, 12, 10));
    f.btnFiltrar->click();
    EXPECT_EQ(listados(), QStringList{QStringLiteral("41")});
    ASSERT_EQ(f.Marcados().size(), 1u);
    EXPECT_EQ(f.Marcados()[0].ID, 42);
    // back to the whole period read: the marked DAV shows again, still marked
    f.dtpInicial->setDate(QDate(2026, 6, 18));
    f.btnFiltrar->click();
    EXPECT_EQ(listados(), (QStringList{QStringLiteral("42"), QStringLiteral("41")}));
    EXPECT_EQ(f.DBGridOrigem->item(0, 0)->text(), QStringLiteral("✓"));
    // an earlier start reads the DAVs again, the older one among them
    f.dtpInicial->setDate(QDate(2026, 4, 1));
    f.btnFiltrar->click();
    EXPECT_EQ(listados(), (QStringList{QStringLiteral("43"), QStringLiteral("42"), QStringLiteral("41")}));
    // and that period is now the one within which "Filtrar" only leaves rows out
    f.InverteMarcacao(0);
    f.dtpFinal->setDate(QDate(2026, 6, 1));
    f.btnFiltrar->click();
    EXPECT_EQ(listados(), QStringList{QStringLiteral("43")});
    ASSERT_EQ(f.Marcados().size(), 1u);
    EXPECT_EQ(f.Marcados()[0].ID, 43);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
    executa(c, "delete from TB_PEDIDO_VENDA where ID_PEDIDO in (41, 42, 43)");
}

TEST_F(FormsImportacao, FutureDeliveryReportFormForOneCustomer)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TformRelEntregaFuturaCliente f;
    f.FID_ClienteSelec = 1;
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(f.chbClientesFiltrados->isEnabled());
    f.chkDetalhado->setChecked(true);
    tavil::test::saveScreenshot(&f, QStringLiteral("TformRelEntregaFuturaCliente"));
    f.CarregaConsultas();
    f.ConfiguraRelatorio();
    ASSERT_TRUE(f.frxReportPrincipal->prepare());
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("rel.pdf"));
    ASSERT_TRUE(tavil::platform::report::exportPdf(f.frxReportPrincipal->prepared(), pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *esperado : {"Relatório de Entregas Futuras", "MARIA DA SILVA", "CADEIRA", "10,00",
                                 "4,00", "6,00", "Nº NF / Série: 101 / 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

// From the keyboard: Enter in the number edit searches and leaves the picker open, Enter in the lines (also
// after a quantity typed) goes down them and from the last one to OK, Ctrl+G presses OK; entering the number
// edit again closes both lists, so that OK cannot hand back the lines of a purchase no longer shown.
TEST_F(FormsImportacao, ReturnPickerFromTheKeyboard)
{
    executa(conexao(), "update TB_NFCOMPRA set STATUS = 'E', NF_SERIE = '1', NF_MODELO = '55', "
                       "DT_EMISSAO = '2026-12-02' where ID_NFCOMPRA = 1");
    executa(conexao(),
            "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, UNI_MEDIDA, "
            "VLR_UNIT, VLR_TOTAL) values (2, 1, 12, 2, 'UN', 5, 10)");
    auto hook = tavil::test::RecordingMessageHook::install();
    TFormNFVenda_Pesquisa_Devolucao f(conexao());
    f.show();
    QApplication::setActiveWindow(&f);
    f.edtNumero->setFocus();
    QTest::keyClicks(f.edtNumero, QStringLiteral("555"));
    QTest::keyClick(f.edtNumero, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_NE(f.result(), QDialog::Accepted);
    ASSERT_EQ(f.DBGridOrigem->rowCount(), 1);
    f.btnSelecionar->click();
    ASSERT_EQ(f.grdItens->rowCount(), 2);
    f.chbxDevolucaoTotal->setChecked(false);
    f.grdItens->setFocus();
    f.grdItens->setCurrentCell(0, 4);
    QTest::keyClick(f.grdItens, Qt::Key_Return);
    EXPECT_EQ(f.grdItens->currentRow(), 1);
    QTest::keyClick(f.grdItens, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.btnOK);
    EXPECT_TRUE(f.isVisible());
    // a quantity typed into the first line and confirmed with Enter goes on to the second line
    f.grdItens->setFocus();
    f.grdItens->setCurrentCell(0, 4);
    f.grdItens->editItem(f.grdItens->item(0, 4));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f.Linhas()[0].QTD_DISPONIVEL, Currency(5));
    EXPECT_EQ(f.grdItens->currentRow(), 1);

    // back to the number: nothing stays selected
    QTest::mouseClick(f.edtNumero, Qt::LeftButton);
    EXPECT_EQ(f.ID_NFCompra(), 0);
    EXPECT_EQ(f.grdItens->rowCount(), 0);
    EXPECT_EQ(f.DBGridOrigem->rowCount(), 0);
    EXPECT_FALSE(f.btnSelecionar->isEnabled());

    // searched again and taken, Ctrl+G closes with OK
    QTest::keyClick(f.edtNumero, Qt::Key_Return);
    f.btnSelecionar->click();
    QTest::keyClick(f.btnOK, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.ID_NFCompra(), 1);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
}

// The partial return of purchase 1 (supplier 901): its number, series and the supplier's CNPJ are searched at
// once, the purchase is listed and taken with every quantity at 0 and the whole return unticked; taken
// again from the list the whole return stays unticked, the cursor on the first line with a quantity.
TEST_F(FormsImportacao, PartialReturnSearchesThePurchaseAndKeepsTheWholeReturnUnticked)
{
    executa(conexao(), "delete from TB_FORNECEDOR where ID_FORNEC = 901");
    executa(conexao(), "insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ) values (901, 'PARAFUSOS LTDA', "
                       "'45.997.418/0001-53')");
    executa(conexao(),
            "update TB_NFCOMPRA set STATUS = 'E', NF_SERIE = '1', NF_MODELO = '55', ID_FORNEC = 901, "
            "DT_EMISSAO = '2026-12-02' where ID_NFCOMPRA = 1");
    auto hook = tavil::test::RecordingMessageHook::install();
    {
        TFormNFVenda_Pesquisa_Devolucao f(conexao());
        f.DefineDevolucaoParcial(1);
        f.show();
        EXPECT_EQ(f.edtNumero->text(), QStringLiteral("555"));
        EXPECT_EQ(f.edtSerie->text(), QStringLiteral("1"));
        EXPECT_EQ(f.edtCNPJ->text(), QStringLiteral("45.997.418/0001-53"));
        ASSERT_EQ(f.DBGridOrigem->rowCount(), 1);
        EXPECT_EQ(f.DBGridOrigem->item(0, 5)->text(), QStringLiteral("PARAFUSOS LTDA"));
        EXPECT_EQ(f.ID_NFCompra(), 1);
        ASSERT_EQ(f.grdItens->rowCount(), 1);
        EXPECT_EQ(f.grdItens->item(0, 4)->text(), QStringLiteral("0,00"));
        EXPECT_FALSE(f.chbxDevolucaoTotal->isChecked());
        f.btnSelecionar->click();
        EXPECT_FALSE(f.chbxDevolucaoTotal->isChecked());
        EXPECT_TRUE(f.grdItens->isEnabled());
        EXPECT_EQ(f.grdItens->item(0, 4)->text(), QStringLiteral("7,00"));
        EXPECT_EQ(f.grdItens->currentRow(), 0);
        EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
    }
    executa(conexao(), "update TB_NFCOMPRA set ID_FORNEC = null where ID_NFCOMPRA = 1");
    executa(conexao(), "delete from TB_FORNECEDOR where ID_FORNEC = 901");
}

// A reference to a fiscal coupon: the type's edits are the fiscal printer's register number (kept as the
// series) and the COO (kept as the number), both typed; the key and the model-1 edits are not offered.
TEST_F(FormsImportacao, ManualReferenceToACouponTakesTheRegisterNumberAndTheCoo)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TFormNFVenda_Pesquisa_Devolucao f(conexao());
    f.show();
    f.pgcPesquisa->setCurrentIndex(1);
    QStringList tipos;
    for (int i = 0; i < f.rgTipoDocumento->count(); ++i)
        tipos << f.rgTipoDocumento->itemText(i);
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("NFe/NFCe/SAT "), QStringLiteral("Nota modelo 1/1A "),
                                  QStringLiteral("Cupom Fiscal")}));
    // by key only the key is offered
    f.rgTipoDocumento->setCurrentIndex(0);
    EXPECT_TRUE(f.edtChave->isVisible());
    for (QWidget *w : std::initializer_list<QWidget *>{f.edtSerieVinculo, f.edtNumeroVinculo, f.edtModelo})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();

    f.edtChave->setText(QStringLiteral("35240111222333000181650010000001231123456783"));
    f.rgTipoDocumento->setCurrentIndex(2);
    EXPECT_TRUE(f.edtChave->text().isEmpty());
    EXPECT_FALSE(f.edtChave->isVisible());
    for (QWidget *w : std::initializer_list<QWidget *>{f.edtModelo, f.edtCNPJVinculo, f.edtDataVinculo})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    ASSERT_TRUE(f.edtSerieVinculo->isVisible());
    ASSERT_TRUE(f.edtSerieVinculo->isEnabled());
    ASSERT_TRUE(f.edtNumeroVinculo->isEnabled());
    QStringList rotulos;
    for (QLabel *l : f.findChildren<QLabel *>())
        if (l->isVisible())
            rotulos << l->text();
    EXPECT_TRUE(rotulos.contains(QStringLiteral("Número do Caixa do ECF:")))
        << rotulos.join(u'|').toStdString();
    EXPECT_TRUE(rotulos.contains(QStringLiteral("COO:"))) << rotulos.join(u'|').toStdString();
    QTest::keyClicks(f.edtSerieVinculo, QStringLiteral("3"));
    QTest::keyClicks(f.edtNumeroVinculo, QStringLiteral("123456"));
    f.btnIncluirVinculo->click();
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
    ASSERT_EQ(f.VinculosManuais().size(), 1u);
    const TVinculoManual &v = f.VinculosManuais()[0];
    EXPECT_EQ(v.TIPO, QStringLiteral("C"));
    EXPECT_EQ(v.MODELO, QStringLiteral("2D"));
    EXPECT_EQ(v.SERIE, QStringLiteral("3"));
    EXPECT_EQ(v.NUMERO, QStringLiteral("123456"));
    tavil::test::saveScreenshot(&f, QStringLiteral("TFormNFVenda_Pesquisa_Devolucao_cupom"));
}

// A stored reference chosen in the list comes into the edits of its type, which stays locked until
// "Alterar"; its number changed and "OK" pressed, the same reference (its key and state kept) holds the new
// number, checked as a new one is.
TEST_F(FormsImportacao, ManualReferenceChosenInTheListIsChangedThroughItsEdits)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TFormNFVenda_Pesquisa_Devolucao f(conexao());
    TVinculoManual guardado;
    guardado.STATUSGRAVACAO = QStringLiteral("X");
    guardado.ID_NFVVINCMAN = 31;
    guardado.ID_NFVENDA = 8;
    guardado.TIPO = QStringLiteral("A");
    guardado.DT_EMISSAO = QDate(2026, 11, 30);
    guardado.MODELO = QStringLiteral("01");
    guardado.SERIE = QStringLiteral("2");
    guardado.NUMERO = QStringLiteral("321");
    guardado.UF = QStringLiteral("SP");
    guardado.CNPJ = QStringLiteral("45997418000153");
    f.DefineVinculosManuais({guardado});
    f.show();
    f.pgcPesquisa->setCurrentIndex(1);
    auto *ok = f.findChild<QPushButton *>(QStringLiteral("btnSemVinculoOK"));
    auto *alterar = f.findChild<QPushButton *>(QStringLiteral("btnTipoDocumentoAlterar"));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(alterar, nullptr);
    f.grdVinculos->setCurrentCell(0, 0);
    EXPECT_EQ(f.rgTipoDocumento->currentIndex(), 1);
    EXPECT_FALSE(f.rgTipoDocumento->isEnabled());
    EXPECT_EQ(f.edtNumeroVinculo->text(), QStringLiteral("321"));
    EXPECT_EQ(f.edtSerieVinculo->text(), QStringLiteral("2"));
    EXPECT_EQ(f.edtModelo->text(), QStringLiteral("01"));
    EXPECT_EQ(f.cbxUF->currentText(), QStringLiteral("SP"));
    EXPECT_EQ(f.edtCNPJVinculo->text(), QStringLiteral("45997418000153"));
    EXPECT_EQ(f.edtDataVinculo->date(), QDate(2026, 11, 30));
    alterar->click();
    EXPECT_TRUE(f.rgTipoDocumento->isEnabled());
    // a wrong CNPJ is refused and the reference keeps its number
    f.edtNumeroVinculo->setText(QStringLiteral("654"));
    f.edtCNPJVinculo->setText(QStringLiteral("45997418000154"));
    ok->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("CNPJ/CPF incorreto.")});
    EXPECT_EQ(f.VinculosManuais()[0].NUMERO, QStringLiteral("321"));
    hook->clear();
    f.edtCNPJVinculo->setText(QStringLiteral("45997418000153"));
    ok->click();
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
    ASSERT_EQ(f.VinculosManuais().size(), 1u);
    const TVinculoManual &v = f.VinculosManuais()[0];
    EXPECT_EQ(v.NUMERO, QStringLiteral("654"));
    EXPECT_EQ(v.ID_NFVVINCMAN, 31);
    EXPECT_EQ(v.STATUSGRAVACAO, QStringLiteral("X"));
    EXPECT_EQ(v.TIPO, QStringLiteral("A"));
    EXPECT_EQ(f.grdVinculos->item(0, 5)->text(), QStringLiteral("654"));
    // the edits are free again for a new reference
    EXPECT_TRUE(f.edtNumeroVinculo->text().isEmpty());
    EXPECT_TRUE(f.rgTipoDocumento->isEnabled());
}

} // namespace
