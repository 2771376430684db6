/*
 * Drives the quotation windows as a user would, clicking buttons and typing into fields, and
 * checks grids, messages and stored rows. The first test builds a quotation from stock products
 * and linked suppliers, the second types offers into the analysis and passes them on to an order,
 * the third opens both windows from the list. The windows' function members for the clock, the
 * report and the nested dialogs are replaced, so nothing waits for a person. Messages go to a
 * recording hook, which also supplies the answers to questions.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "backoffice/documents/purchasing/analise.h"
#include "backoffice/documents/purchasing/cotacao_dados.h"
#include "backoffice/documents/purchasing/ui/analise_form.h"
#include "backoffice/documents/purchasing/ui/browse_cotacao.h"
#include "backoffice/documents/purchasing/ui/compras_widgets.h"
#include "backoffice/documents/purchasing/ui/cotacao_form.h"
#include "backoffice/documents/purchasing/ui/cotacao_pecas.h"
#include "backoffice/documents/purchasing/ui/ordem_form.h"
#include "forms_test_support.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "purchasing_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::purchasing;
using namespace tavil::test::compras;
using platform::Currency;

namespace {

// A Wednesday afternoon.
const QDateTime kQuarta(QDate(2026, 12, 2), QTime(14, 20));

// Each test starts from the shared registrations plus three links between products and suppliers.
// The links use the stock numbers 1 and 2, not the identifiers 10 and 20 seen in the grids.
class CotacaoForms : public ::testing::Test
{
protected:
    test::TestDatabase &tdb = test::TestDatabase::instance();
    platform::db::Connection &c = tdb.connection();
    std::shared_ptr<test::RecordingMessageHook> hook;
    void SetUp() override
    {
        // The windows' routines reach the database through the main connection too, so it is set
        // before a window is created.
        test::useTestDatabaseAsMain();
        preparaCadastros(tdb);
        hook = test::RecordingMessageHook::install();
        executa(c,
                QStringLiteral(
                    "insert into TB_EST_FORNECEDOR (ID_ESTOQUE, ID_FORNEC, PREFERENCIAL) values (1, 5, 1)"));
        executa(c,
                QStringLiteral(
                    "insert into TB_EST_FORNECEDOR (ID_ESTOQUE, ID_FORNEC, PREFERENCIAL) values (1, 6, 0)"));
        executa(c,
                QStringLiteral(
                    "insert into TB_EST_FORNECEDOR (ID_ESTOQUE, ID_FORNEC, PREFERENCIAL) values (2, 5, 1)"));
    }
    // Stores two items and three suppliers, 5, 6 and 7, and returns the new number. Despite the
    // name no price is stored: the analysis test types the offers itself.
    int cotacaoComOfertas()
    {
        TCotacaoCompra k;
        k.descricao = QStringLiteral("Mercearia");
        k.dtCotacao = kQuarta.date();
        k.hrCotacao = QTime(14, 20);
        k.dtLimite = QDate(2026, 12, 7);
        k.hrLimite = QTime(9, 0);
        // The quantities matter later: 4 of product 10 at a price of 3 make the 12,00 expected in
        // the analysis.
        for (auto [ident, qtd] : {std::pair{10, 4}, {20, 10}}) {
            TItemCotacao i;
            i.idIdentificador = ident;
            i.qtdItem = Currency(qtd);
            k.itens.push_back(i);
        }
        k.AdicionaFornecedor(5, QStringLiteral("DISTRIBUIDORA SUL"));
        k.AdicionaFornecedor(6, QStringLiteral("ATACADO NORTE"));
        k.AdicionaFornecedor(7, QStringLiteral("COMERCIAL OESTE"));
        EXPECT_TRUE(GravaCotacao(c, k, 3, QString(), nullptr));
        return k.id;
    }
};

} // namespace

TEST_F(CotacaoForms, ANewQuotationFromTheStockFrameAndThePreferredSuppliers)
{
    TFormCompra_cotacao f(c, 3);
    // The proposed limit depends on the current day, so the clock is fixed before the window is
    // shown.
    f.Agora = [] { return kQuarta; };
    f.FREstoque_pesquisa1->Hoje = [] { return kQuarta.date(); };
    // -1 opens the window for a new quotation instead of loading one.
    f.icodigo = -1;
    f.show();
    EXPECT_EQ(f.edtDataLimite->text(), QStringLiteral("07/12/2026")); // Wednesday: the next Monday
    EXPECT_EQ(f.edtHoraLimite->text(), QStringLiteral("09:00"));
    // Saving becomes possible once items and suppliers are present; printing has to wait until the
    // quotation is stored.
    EXPECT_FALSE(f.btngravar->isEnabled());
    EXPECT_FALSE(f.btnImprimir->isEnabled());
    EXPECT_FALSE(f.btnEnviarEmail->isEnabled());
    EXPECT_EQ(f.btnEmailTodos->toolTip(), QStringLiteral("Ainda não disponível nesta versão"));

    // the stock frame: nothing chosen, then two products with their suggestion
    QTest::mouseClick(f.FREstoque_pesquisa1->btnPesquisar, Qt::LeftButton);
    ASSERT_EQ(f.FREstoque_pesquisa1->gridProdutos->rowCount(), 3);
    // Clears the selection so that the next click meets the case of nothing chosen.
    f.FREstoque_pesquisa1->gridProdutos->clearSelection();
    QTest::mouseClick(f.FREstoque_pesquisa1->btnIncluirNaCotacao, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Selecione um produto"));
    // Finds a product by the beginning of its name. The rows are sorted by name, so FEIJAO is at
    // index 2.
    f.FREstoque_pesquisa1->Localiza(QStringLiteral("FEI"));
    EXPECT_EQ(f.FREstoque_pesquisa1->gridProdutos->currentRow(), 2); // ARROZ, CAFE, FEIJAO
    QTableWidget *produtos = f.FREstoque_pesquisa1->gridProdutos;
    // Adds rows 0 and 2 to the selection through the model, which gives a multiple selection
    // without simulating a click with a modifier key.
    for (int linha : {0, 2})
        produtos->selectionModel()->select(produtos->model()->index(linha, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::mouseClick(f.FREstoque_pesquisa1->btnIncluirNaCotacao, Qt::LeftButton);
    // Fatal on purpose: item() returns null for a missing row, and the next checks would
    // dereference it.
    ASSERT_EQ(f.gridItens->rowCount(), 2);
    EXPECT_EQ(f.gridItens->item(0, 1)->text(), QStringLiteral("ARROZ TIPO 1"));
    // ARROZ: no sales, minimum 10, stock 4: 6
    EXPECT_EQ(f.gridItens->item(0, 3)->text(), QStringLiteral("6,00"));

    // the preferred suppliers of both items: the shared one once
    f.gridItens->setCurrentCell(0, 0);
    // The button works for the current item, so the current cell is moved before each click.
    QTest::mouseClick(f.btnPreferenciais, Qt::LeftButton);
    f.gridItens->setCurrentCell(1, 0);
    QTest::mouseClick(f.btnPreferenciais, Qt::LeftButton);
    // The two rows are the suppliers linked to the first item, 5 and 6; the link of 6 counts
    // although its PREFERENCIAL is 0. The second item brings 5 again, which adds no row.
    ASSERT_EQ(f.gridFornecedores->rowCount(), 2);
    EXPECT_TRUE(f.btngravar->isEnabled());
    // Choosing by hand a supplier that is already listed adds nothing either.
    EscolheNoCombo(f.dblFornecedor, 5);
    QTest::mouseClick(f.btnSelecionar, Qt::LeftButton);
    EXPECT_EQ(f.gridFornecedores->rowCount(), 2);

    // a limit one minute before the quotation is refused; equal passes
    f.edtDataLimite->setText(QStringLiteral("02/12/2026"));
    // The quotation itself is dated 2 December 14:20 by the fixed clock, so 14:19 is one minute
    // too early.
    f.edtHoraLimite->setText(QStringLiteral("14:19"));
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("A data/hora de limite não podem ser menores que a cotação"));
    // The refusal comes before the first write, so no quotation row exists yet.
    EXPECT_EQ(conta(c, QStringLiteral("select count(*) from TB_PED_COMPRA_COTACAO")), 0);
    f.edtHoraLimite->setText(QStringLiteral("14:20"));
    f.memoTitulo->setPlainText(QStringLiteral("Reposição"));
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Dados gravados com sucesso."));
    EXPECT_TRUE(f.isVisible()); // stays open
    EXPECT_TRUE(f.btnImprimir->isEnabled());
    EXPECT_EQ(conta(c, QStringLiteral("select count(*) from TB_PED_COMPRA_COTACAO_ITEM")), 2);
    EXPECT_EQ(conta(c, QStringLiteral("select count(*) from TB_PED_COMPRA_COTACAO_FORNEC")), 2);
    EXPECT_FALSE(test::saveScreenshot(&f, QStringLiteral("TFormCompra_cotacao")).isEmpty());

    int paginas = 0;
    // An ASSERT inside the lambda only leaves the lambda. paginas then stays 0, and the comparison
    // after the click fails.
    f.MostraRelatorio = [&](platform::report::Report &r) {
        ASSERT_TRUE(r.prepare());
        paginas = r.prepared().pageCount();
    };
    QTest::mouseClick(f.btnImprimir, Qt::LeftButton);
    EXPECT_EQ(paginas, 1);

    // the item dialog: no product, then a product and a quantity
    int vezes = 0;
    // After an accepted item the window opens the dialog again for the next one. The second call
    // therefore answers Rejected, which ends the loop; without it the test would never finish.
    f.ExecutaDialogoItem = [&](TFormCompra_Orcamento_Edicao &d) {
        if (++vezes > 1)
            return int(QDialog::Rejected);
        d.show();
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        EXPECT_EQ(hook->texts().last(), QStringLiteral("Campo Produto/Serviço: deve ser selecionado."));
        EscolheNoCombo(d.dblProduto, 30);
        // A refused OK leaves the dialog open, so the same dialog is corrected and confirmed in
        // the following steps.
        d.edtQuantidade->setText(QStringLiteral("0"));
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        EXPECT_EQ(hook->texts().last(), QStringLiteral("Campo Quantidade inválido."));
        d.edtQuantidade->setText(QStringLiteral("8"));
        d.edtMarca->setText(QStringLiteral("PILAO"));
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        return d.result();
    };
    QTest::mouseClick(f.btnIncluirItem, Qt::LeftButton);
    ASSERT_EQ(f.gridItens->rowCount(), 3);
    EXPECT_EQ(f.gridItens->item(2, 4)->text(), QStringLiteral("PILAO"));
}

TEST_F(CotacaoForms, TheAnalysisPaintsWinnersSelectsTheWonRowsSavesOffersAndEmitsTheOrder)
{
    const int id = cotacaoComOfertas();
    TFormCompra_Analise a(c, 3, id);
    a.resize(1100, 500);
    a.show();
    ASSERT_EQ(a.gridAnalise->rowCount(), 2);
    ASSERT_EQ(a.gridAnalise->columnCount(), 9);
    // The analysis counts suppliers from 0, while the grid has fixed columns before them, so the
    // two numbers are added.
    const int sul = TFormCompra_Analise::kPrimeiraColunaFornecedor + a.Analise().ColunaFornecedor(5);
    const int norte = TFormCompra_Analise::kPrimeiraColunaFornecedor + a.Analise().ColunaFornecedor(6);
    const int oeste = TFormCompra_Analise::kPrimeiraColunaFornecedor + a.Analise().ColunaFornecedor(7);
    EXPECT_EQ(a.gridAnalise->horizontalHeaderItem(sul)->text(), QStringLiteral("DISTRIBUIDORA SUL"));
    // Changing a cell's text is enough to make the window take the offer, reformat it and repaint
    // the row: "3" becomes "3,00". The first item gets 5, 5 and 3, a single lowest price; the
    // second gets 3, 5 and 3, a tie.
    a.gridAnalise->item(0, sul)->setText(QStringLiteral("5"));
    a.gridAnalise->item(0, norte)->setText(QStringLiteral("5"));
    a.gridAnalise->item(0, oeste)->setText(QStringLiteral("3"));
    a.gridAnalise->item(1, sul)->setText(QStringLiteral("3"));
    a.gridAnalise->item(1, norte)->setText(QStringLiteral("5"));
    a.gridAnalise->item(1, oeste)->setText(QStringLiteral("3"));
    EXPECT_EQ(a.gridAnalise->item(0, oeste)->text(), QStringLiteral("3,00"));
    // Green marks a single winner, and the other offers of the row keep no background.
    EXPECT_EQ(a.gridAnalise->item(0, oeste)->background().color(), QColor(Qt::green));
    EXPECT_EQ(a.gridAnalise->item(0, sul)->background().style(), Qt::NoBrush);
    // In a tie both lowest offers get the same orange.
    const QColor laranja = a.gridAnalise->item(1, sul)->background().color();
    EXPECT_EQ(laranja, QColor(255, 128, 0)); // 33023
    EXPECT_EQ(a.gridAnalise->item(1, oeste)->background().color(), laranja);
    // Column 5 holds the grid column of the winning supplier, or 0 when the lowest price is
    // shared.
    EXPECT_EQ(a.gridAnalise->item(0, 5)->text(), QString::number(oeste));
    EXPECT_EQ(a.gridAnalise->item(1, 5)->text(), QStringLiteral("0"));
    EXPECT_FALSE(test::saveScreenshot(&a, QStringLiteral("TFormCompra_Analise")).isEmpty());

    // a supplier not asked, then the west's won rows
    executa(c, QStringLiteral(
                   "insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS) values (8, 'NAO CONSULTADO', 'A')"));
    // Showing the window again reloads it from the database. That brings the new supplier 8 into
    // the list but drops the typed offers, which are typed again below.
    a.FormShow();
    EXPECT_EQ(a.gridAnalise->item(0, oeste)->text(), QString()); // offers not saved yet
    for (auto [linha, coluna, preco] : {std::tuple{0, sul, "5"},
                                        {0, norte, "5"},
                                        {0, oeste, "3"},
                                        {1, sul, "3"},
                                        {1, norte, "5"},
                                        {1, oeste, "3"}})
        a.gridAnalise->item(linha, coluna)->setText(QString::fromLatin1(preco));
    // Supplier 8 exists in the registrations but was not asked for a price, so it can be chosen
    // and is then refused.
    EscolheNoCombo(a.dblFornecedor, 8);
    QTest::mouseClick(a.btnSelecionarVencidos, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("O fornecedor informado não encontra-se na cotação"));
    EscolheNoCombo(a.dblFornecedor, 7);
    QTest::mouseClick(a.btnSelecionarVencidos, Qt::LeftButton);
    // Only the first item is won outright: 4 x 3 = 12,00. The tied item is left out of the sum and
    // of the selection, and is named in a message instead.
    EXPECT_EQ(a.pnlStatus0->text(), QStringLiteral("Total dos itens vencidos pelo fornecedor 7: R$ 12,00"));
    EXPECT_EQ(a.gridAnalise->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(hook->texts().last().contains(QStringLiteral("20 - FEIJAO PRETO")));

    QTest::mouseClick(a.btnOK, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Dados gravados com sucesso."));
    // Two items times three suppliers: one row for each offer.
    EXPECT_EQ(conta(c, QStringLiteral("select count(*) from TB_PED_COMPRA_ORCAM_FORNEC_I")), 6);

    // "Emitir ordem" with nothing selected asks, then the order form gets every row priced where offered
    a.gridAnalise->clearSelection();
    // The answer has to be in place before the click, because the question is asked while the
    // click is being handled.
    hook->answers = {platform::AnswerYes};
    std::vector<TItemOrdem> linhas;
    bool fornecedorTravado = false;
    // Takes what it needs while the order window exists; the lines are copied because the window
    // may be gone afterwards. Rejected closes it without saving an order.
    a.ExecutaOrdem = [&](TFormCompra_Ordem &f) {
        f.show();
        linhas = f.Itens();
        // The order is bound to supplier 7, so the choice is filled in and cannot be changed.
        fornecedorTravado = !f.dblFornecedor->isEnabled() && IdDoCombo(f.dblFornecedor) == 7;
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(a.btnEmitirOrdem, Qt::LeftButton);
    EXPECT_EQ(hook->entries().back().caption, QStringLiteral("Nenhum item está selecionado"));
    ASSERT_EQ(linhas.size(), 2u);
    // Both lines carry supplier 7's own price. The tied item is included here, since the whole
    // quotation was confirmed and not just the won rows.
    EXPECT_EQ(linhas[0].vlrUnit, Currency(3));
    EXPECT_EQ(linhas[1].vlrUnit, Currency(3));
    EXPECT_EQ(linhas[1].prodServ, QStringLiteral("FEIJAO PRETO"));
    EXPECT_TRUE(fornecedorTravado);
    EXPECT_FALSE(a.btnEmitirVencedores->isEnabled());
}

TEST_F(CotacaoForms, TheListShowsTheNoticeAndOpensTheAnalysis)
{
    const int id = cotacaoComOfertas();
    TFormBrowseCotacao b(c, 3);
    int analisada = 0;
    // Replaces the modal run and notes which quotation the analysis was opened with.
    b.ExecutaAnalise = [&](TFormCompra_Analise &a) {
        a.show();
        analisada = a.lblCotacao->text().toInt();
        return int(QDialog::Rejected);
    };
    b.resize(1000, 500);
    b.show();
    b.FormShow();
    EXPECT_EQ(b.lblAviso->text(), QStringLiteral("ROTINA EM DESENVOLVIMENTO"));
    // With a single record the list's current row is known, and both buttons below act on that
    // row.
    ASSERT_EQ(b.CDSCADASTRO.recordCount(), 1);
    EXPECT_FALSE(test::saveScreenshot(&b, QStringLiteral("TFormBrowseCotacao")).isEmpty());
    QTest::mouseClick(b.btnAnalisar, Qt::LeftButton);
    EXPECT_EQ(analisada, id);
    bool aberta = false;
    b.ExecutaCotacao = [&](TFormCompra_cotacao &f) {
        f.show();
        aberta = f.edtCodigo->text() == QString::number(id) && f.gridItens->rowCount() == 2;
        return int(QDialog::Rejected);
    };
    // Calls the edit handler directly; the window must open with the stored number and both items
    // loaded.
    b.ImageButtonAlterarClick();
    EXPECT_TRUE(aberta);
}
