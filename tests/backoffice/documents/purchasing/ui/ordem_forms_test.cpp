/*
 * Exercises the purchase order windows from entry to output: the order itself, its item dialog,
 * the list with cloning and cancelling, the status dialog and the registration of the window
 * classes. Tests type into the real widgets and then read the tables to see what was stored. The
 * order window runs its item dialog through a function member, which the tests replace to play the
 * user's part. A fixed clock and a recording message hook make dates, texts and answers
 * predictable. Output buttons save the order first, so those tests check both the output and the
 * stored row.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "backoffice/documents/purchasing/ordem_dados.h"
#include "backoffice/documents/purchasing/ui/browse_ordem.h"
#include "backoffice/documents/purchasing/ui/compras_widgets.h"
#include "backoffice/documents/purchasing/ui/instala_compras.h"
#include "backoffice/documents/purchasing/ui/ordem_edicao_form.h"
#include "backoffice/documents/purchasing/ui/ordem_form.h"
#include "backoffice/documents/purchasing/ui/status_ordem_dialog.h"
#include "backoffice/registrations/products/ui/product_search_frame.h"
#include "forms_test_support.h"
#include "platform/core/format.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "purchasing_fixture.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/ui/form_registry.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::purchasing;
using namespace tavil::test::compras;
using platform::Currency;

namespace {

// Lies two days before the end of the year, so a term of seven days reaches into 2027.
const QDateTime kAgora(QDate(2026, 12, 30), QTime(14, 20));

// Provides a clean set of registrations and two shortcuts, one that types a line into the item
// dialog and one that stores a small order without any window. Employee 3 is the user of the
// windows, while stored orders name employee 4 as buyer, so the two can be told apart.
class OrdemForms : public ::testing::Test
{
protected:
    test::TestDatabase &tdb = test::TestDatabase::instance();
    platform::db::Connection &c = tdb.connection();
    std::shared_ptr<test::RecordingMessageHook> hook;
    void SetUp() override
    {
        test::useTestDatabaseAsMain();
        preparaCadastros(tdb);
        // The rights table is not among those preparaCadastros empties, so rights given by another
        // test would otherwise stay in force here.
        tdb.emptyTables({QStringLiteral("TB_FUNC_MODULO")});
        hook = test::RecordingMessageHook::install();
    }
    // Types a line in the item dialog: product, quantity, unit price, discount; OK.
    static int digitaLinha(TFormCompra_Ordem_Edicao &d, int produto, const char *qtd, const char *unit,
                           const char *desconto)
    {
        d.show();
        // Hands over the product directly instead of going through the search frame, which has its
        // own check further down.
        d.ProdutoEscolhido(produto);
        d.edtQuantidade->setText(QString::fromLatin1(qtd));
        d.edtValorUnitario->setText(QString::fromLatin1(unit));
        d.edtValorDesconto->setText(QString::fromLatin1(desconto));
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        // When OK is refused the dialog stays open and the result keeps its initial 0, which
        // equals QDialog::Rejected.
        return d.result();
    }
    // Stores an order of one line, 4 x 5 with a discount of 2, plus a freight of 10 and a term of
    // 3 days, dated 1 December. Returns the number that GravaOrdem puts into the order.
    int gravaOrdem(int fornecedor, int status = kStatusNovaOrdem)
    {
        TOrdemCompra o;
        o.dtOrdem = QDate(2026, 12, 1);
        o.hrOrdem = QTime(9, 15);
        o.idFornecedor = fornecedor;
        o.idFuncionario = 4;
        o.vlrFrete = Currency(10);
        o.prazoEntrega = 3;
        o.status = status;
        TItemOrdem i;
        i.idIdentificador = 10;
        i.qtdItem = Currency(4);
        i.vlrUnit = Currency(5);
        i.vlrDesconto = Currency(2);
        i.vlrTotal = Currency(20);
        i.observacao = QStringLiteral("nota");
        std::vector<TItemOrdem> itens{i};
        EXPECT_TRUE(GravaOrdem(c, o, itens, 3, QString(), nullptr));
        return o.id;
    }
};

} // namespace

TEST_F(OrdemForms, ANewOrderTypedThroughTheWindowIsSavedWithStatus6AndTheBuyer)
{
    TFormCompra_Ordem f(c, 3);
    f.Agora = [] { return kAgora; };
    f.icodigo = -1;
    int chamadas = 0;
    // The first call types a line, the second one cancels. The window keeps asking for further
    // lines until the dialog is rejected.
    f.ExecutaDialogoItem = [&](TFormCompra_Ordem_Edicao &d) {
        return ++chamadas == 1 ? digitaLinha(d, 10, "4", "5", "2") : int(QDialog::Rejected);
    };
    f.show();
    EXPECT_EQ(f.dblStatus->currentText(), QStringLiteral("NOVO PEDIDO"));
    EXPECT_EQ(f.dblComprador->currentText(), QStringLiteral("ANA COMPRADORA"));
    EXPECT_EQ(f.edtData->text(), QStringLiteral("30/12/2026"));
    EXPECT_FALSE(f.btngravar->isEnabled());
    EXPECT_FALSE(f.btnImprimir->isEnabled());
    EXPECT_FALSE(f.btnWhatsApp->isVisibleTo(&f)); // MESSENGER_UTILIZA not "S"

    QTest::mouseClick(f.btnIncluir, Qt::LeftButton);
    EXPECT_EQ(chamadas, 2); // the dialog comes again for the next line
    ASSERT_EQ(f.gridItens->rowCount(), 1);
    EXPECT_EQ(f.gridItens->item(0, 1)->text(), QStringLiteral("ARROZ TIPO 1"));
    // The line shows 4 x 5 without its discount of 2, which appears in the order's sum of item
    // discounts.
    EXPECT_EQ(f.gridItens->item(0, 5)->text(), QStringLiteral("20,00"));
    // One line is enough to enable saving; the supplier is checked only when the button is
    // pressed.
    EXPECT_TRUE(f.btngravar->isEnabled());
    f.edtFrete->setText(QStringLiteral("10,00"));
    f.edtDescontoTotal->setText(QStringLiteral("5,00"));
    ASSERT_TRUE(f.CalculaTotais());
    EXPECT_EQ(f.edtProdutos->text(), QStringLiteral("R$ 20,00"));
    EXPECT_EQ(f.edtDescontoItens->text(), QStringLiteral("R$ 2,00"));
    EXPECT_EQ(f.edtTotal->text(), QStringLiteral("R$ 23,00"));

    // a total discount leaving exactly 0 is refused; 0,01 passes
    f.edtDescontoTotal->setText(QStringLiteral("28,00"));
    // 20 - 2 + 10 = 28, so a discount of 28,00 leaves zero, and 27,99 leaves the smallest accepted
    // total.
    EXPECT_FALSE(f.CalculaTotais());
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Valor total precisa ser maior que zero.\rRevise o valor do desconto."));
    f.edtDescontoTotal->setText(QStringLiteral("27,99"));
    EXPECT_TRUE(f.CalculaTotais());
    EXPECT_EQ(f.edtTotal->text(), QStringLiteral("R$ 0,01"));
    f.edtDescontoTotal->setText(QStringLiteral("5,00"));

    // a negative freight is refused when the field is left; Enter in the term moves to the notes
    QApplication::setActiveWindow(&f);
    // The check runs when the focus leaves the field, so the bad value is typed while the field
    // has it.
    f.edtFrete->setFocus();
    f.edtFrete->setText(QStringLiteral("-10"));
    f.edtPrazo->setFocus();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Não é possível informar valor negativo."));
    // After the message the focus is back in the freight field, so the value has to be corrected
    // before moving on.
    EXPECT_EQ(f.focusWidget(), f.edtFrete);
    f.edtFrete->setText(QStringLiteral("10,00"));
    f.edtPrazo->setFocus();
    // Return acts as a step to the next field here and must not press a button of the dialog.
    QTest::keyClick(f.edtPrazo, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.memoObs);

    // term and date in step: 0 keeps the date, a date 7 days later sets 7
    f.edtPrazo->setText(QStringLiteral("0"));
    EXPECT_EQ(f.dtpEntrega->date(), QDate(2026, 12, 30));
    // The focus goes to the date first, as it would when a user picks another day.
    f.dtpEntrega->setFocus();
    // One day to 31 December and six more to 6 January make 7; the term follows the date across
    // the turn of the year.
    f.dtpEntrega->setDate(QDate(2027, 1, 6));
    EXPECT_EQ(f.edtPrazo->text(), QStringLiteral("7"));

    // the checks before writing
    f.edtData->setText(QStringLiteral("31/12/2026"));
    // The fixed clock says 30 December, so an order dated the 31st lies in the future and is
    // refused.
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Data maior que a atual."));
    f.edtData->setText(QStringLiteral("30/12/2026"));
    // With the date corrected the next check speaks up: the supplier is still missing. Neither
    // attempt writes a row.
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Campo Fornecedor deve ser selecionado."));
    EXPECT_EQ(conta(c, QStringLiteral("select count(*) from TB_PED_COMPRA_ORDEM")), 0);
    EscolheNoCombo(f.dblFornecedor, 5);
    // Choosing the supplier brings in its credit limit of 1500 from the registration.
    EXPECT_EQ(f.edtLimite->text(), QStringLiteral("1.500,00"));
    EXPECT_FALSE(test::saveScreenshot(&f, QStringLiteral("TFormCompra_Ordem")).isEmpty());
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    // Unlike the quotation window, which stays open, a successful save closes this one as
    // accepted.
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    // The total is read from the view, which works it out from the stored order and its lines. It
    // is a whole number here, so the cast to integer loses nothing.
    platform::db::Query q(c, QStringLiteral("select PED_COMPRA_STATUS, ID_FUNCIONARIO, PRAZO_ENTREGA, "
                                            "cast(VLR_TOTAL as integer) from V_PED_COMPRA_ORDEM"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asInteger(), 6);
    EXPECT_EQ(q.field(1).asInteger(), 3);
    // The term that was stored is the one derived from the changed delivery date.
    EXPECT_EQ(q.field(2).asInteger(), 7);
    EXPECT_EQ(q.field(3).asInteger(), 23);
    EXPECT_GT(f.UltimoCodigo(), 0);
}

TEST_F(OrdemForms, TheItemDialogChecksValuesShowsHistoryAndWarnsOfALineAlreadyOnTheOrder)
{
    // The loop number serves as key, day and price at once, because arg replaces every %1: invoice
    // 2 is dated 2 November and has a unit price of 2.
    for (int n = 1; n <= 2; ++n) {
        executa(c, QStringLiteral(
                       "insert into TB_NFCOMPRA (ID_NFCOMPRA, ID_FORNEC, DT_ENTRADA, STATUS) values (%1, 5, "
                       "'2026-11-0%1', 'F')")
                       .arg(n));
        executa(
            c, QStringLiteral("insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, VLR_UNIT) "
                              "values (%1, %1, 10, %1)")
                   .arg(n));
    }
    {
        TFormCompra_Ordem_Edicao d(c, 3);
        // 4 x 2,50 = 10,00, and a discount of the same amount leaves nothing, so OK is refused.
        // The dialog is still open and is used again below with 9,99.
        EXPECT_EQ(digitaLinha(d, 10, "4", "2,50", "10"), int(QDialog::Rejected));
        EXPECT_EQ(hook->texts().last(), QStringLiteral("Valor total precisa ser maior que zero."));
        d.edtValorDesconto->setText(QStringLiteral("9,99"));
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
        // Current and minimum stock, 4 and 10, come from the product row written by
        // preparaCadastros.
        EXPECT_EQ(d.lblQtdAtual->text(), QStringLiteral("4,00"));
        EXPECT_EQ(d.lblQtdMinima->text(), QStringLiteral("10,00"));
        ASSERT_EQ(d.gridCompras->rowCount(), 2);
        EXPECT_EQ(d.gridCompras->item(0, 0)->text(), QStringLiteral("02/11/2026")); // newest first
        EXPECT_EQ(d.gridCompras->item(0, 2)->text(), QStringLiteral("DISTRIBUIDORA SUL"));
        EXPECT_FALSE(test::saveScreenshot(&d, QStringLiteral("TFormCompra_Ordem_Edicao")).isEmpty());
    }
    {
        // the product typed in the search frame and chosen with Enter
        TFormCompra_Ordem_Edicao d(c, 3);
        // Key presses and focus changes need an active window, so the test stops here if the
        // dialog cannot become one.
        ASSERT_TRUE(test::showActive(&d));
        QTest::keyClicks(d.FrPadrao_pesquisa1->EditProduto, QStringLiteral("10"));
        QTest::keyClick(d.FrPadrao_pesquisa1->EditProduto, Qt::Key_Return);
        // Return in the search field chooses the product and fills the dialog just as
        // ProdutoEscolhido does.
        EXPECT_EQ(d.idIdentificador, 10);
        EXPECT_EQ(d.descricao, QStringLiteral("ARROZ TIPO 1"));
        EXPECT_EQ(d.lblQtdMinima->text(), QStringLiteral("10,00"));
        EXPECT_EQ(d.focusWidget(), d.edtQuantidade); // the quantity is typed next
        // the list shows the price, the stock and the reserve with the program's masks
        const QAbstractItemModel *lista = d.FrPadrao_pesquisa1->DBGridProdutos->model();
        QStringList titulos;
        for (int c = 0; c < lista->columnCount(); ++c)
            titulos << lista->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titulos, (QStringList{QStringLiteral("Ident."), QStringLiteral("Produto/Serviço"),
                                        QStringLiteral("Preço"), QStringLiteral("Estoque"),
                                        QStringLiteral("Reserva")}));
        ASSERT_GE(lista->rowCount(), 1);
        // The expected text is built with the shared quantity mask, so the check holds if the
        // number of decimals in the mask changes.
        EXPECT_EQ(lista->index(0, 3).data().toString(), platform::FormatFloat(shared::sFormatoQtde, 4.0));
        d.reject();
    }
    {
        TFormCompra_Ordem_Edicao d(c, 3);
        // "No" means the user does not want to enter another value, so the line is accepted with
        // quantity zero. The text is "0,00" because a bare "0" counts as an invalid quantity and
        // would not lead to this question.
        hook->answers = {platform::AnswerNo};
        EXPECT_EQ(digitaLinha(d, 20, "0,00", "3", "0"), int(QDialog::Accepted)); // kept at quantity 0
        EXPECT_EQ(hook->entries().back().text,
                  QStringLiteral("O Valor Unitário ou a Quantidade está zerada, deseja informar um valor?"));
    }

    // AVISAR_ITEM_LANCADO "S": the product already on the order asks, Yes changes that line
    ASSERT_FALSE(shared::GravaParametro(c, QStringLiteral("AVISAR_ITEM_LANCADO"), QStringLiteral("S"),
                                        QString(), 0, true));
    // The order already holds product 10 with quantity 4, the line that the dialog is going to
    // find.
    const int id = gravaOrdem(5);
    TFormCompra_Ordem f(c, 3);
    f.Agora = [] { return kAgora; };
    f.icodigo = id;
    std::vector<int> tags;
    // Plays both dialogs of this path. The first, with Tag 0, is for a new line; choosing product
    // 10 there and answering Yes ends it and leaves the product in iItem_Agrupar. The window then
    // opens a second dialog with Tag 1 on the existing line, where the quantity goes from 4 to 6.
    f.ExecutaDialogoItem = [&](TFormCompra_Ordem_Edicao &d) {
        tags.push_back(d.Tag);
        if (d.Tag == 1) {
            EXPECT_EQ(d.edtQuantidade->text(), QStringLiteral("4,00"));
            d.edtQuantidade->setText(QStringLiteral("6"));
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
            return d.result();
        }
        hook->answers = {platform::AnswerYes};
        d.show();
        d.ProdutoEscolhido(10);
        EXPECT_EQ(d.iItem_Agrupar, 10);
        return d.result();
    };
    f.show();
    QTest::mouseClick(f.btnIncluir, Qt::LeftButton);
    // Two dialogs and no third: after the existing line has been changed the window does not ask
    // for another.
    EXPECT_EQ(tags, (std::vector<int>{0, 1}));
    EXPECT_TRUE(hook->entries().back().text.startsWith(QStringLiteral("Esse item já foi lançado com 4,00")));
    EXPECT_EQ(hook->entries().back().caption, QStringLiteral("Item já lançado"));
    // The line was changed in place, not added a second time.
    ASSERT_EQ(f.gridItens->rowCount(), 1);
    EXPECT_EQ(f.gridItens->item(0, 3)->text(), QStringLiteral("6,00"));
    // The line came from the table, so the edit marks it as changed; a line typed in this session
    // would still be marked new.
    EXPECT_EQ(f.Itens()[0].statusGravacao, kLinhaAlterada);

    // a deleted line leaves the grid at once and the table only when OK succeeds
    hook->answers = {platform::AnswerYes};
    // Deleting asks first, and the answer Yes is taken from the hook. The line vanishes from the
    // grid while its table row stays until the order is saved.
    QTest::mouseClick(f.btnExcluir, Qt::LeftButton);
    EXPECT_EQ(f.gridItens->rowCount(), 0);
    EXPECT_EQ(conta(c, QStringLiteral("select count(*) from TB_PED_COMPRA_ORDEM_ITEM")), 1);
    f.btngravarClick(); // OK itself is disabled without a current line
    EXPECT_EQ(conta(c, QStringLiteral("select count(*) from TB_PED_COMPRA_ORDEM_ITEM")), 0);
}

TEST_F(OrdemForms, PrintEmailAndWhatsAppSaveFirst)
{
    // With "S" the WhatsApp button appears; without the parameter it stays hidden, as the first
    // test shows.
    ASSERT_FALSE(shared::GravaParametro(c, QStringLiteral("MESSENGER_UTILIZA"), QStringLiteral("S"),
                                        QString(), 0, true));
    // Supplier 6 has no e-mail address, which the second block below relies on.
    const int id = gravaOrdem(6);
    {
        TFormCompra_Ordem f(c, 3);
        f.Agora = [] { return kAgora; };
        f.icodigo = id;
        int paginas = 0;
        f.MostraRelatorio = [&](platform::report::Report &r) {
            ASSERT_TRUE(r.prepare());
            paginas = r.prepared().pageCount();
        };
        f.show();
        EXPECT_TRUE(f.btnWhatsApp->isVisibleTo(&f));
        // The note is changed only in the window. Finding it in the table afterwards shows that
        // printing saved the order first.
        f.memoObs->setPlainText(QStringLiteral("impresso"));
        QTest::mouseClick(f.btnImprimir, Qt::LeftButton);
        EXPECT_EQ(paginas, 1);
        // Printing also closes the window, as saving does.
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(CarregaOrdem(c, id)->obsComprador, QStringLiteral("impresso"));
    }
    {
        TFormCompra_Ordem f(c, 3);
        f.Agora = [] { return kAgora; };
        f.icodigo = id;
        f.show();
        // The order is saved and the window closes even though the mail cannot be sent; the user
        // only gets the message.
        QTest::mouseClick(f.btnEmail, Qt::LeftButton);
        EXPECT_EQ(hook->texts().last(), QStringLiteral("Fornecedor sem e-mail cadastrado."));
        EXPECT_FALSE(f.isVisible());
    }
    {
        // WhatsApp: saved, then one message queued with this order's own PDF
        QTemporaryDir pasta;
        // The ini path is global to the process, so the old one is kept and put back after the
        // click.
        const QString iniAnterior = shared::ArquivoIniLocal;
        shared::ArquivoIniLocal = pasta.filePath(QStringLiteral("tavil_local.ini"));
        // The folder named in the parameter is created beforehand, so the PDF has a place to go.
        QDir().mkpath(pasta.filePath(QStringLiteral("whatsapp")));
        ASSERT_FALSE(shared::GravaParametro(c, QStringLiteral("MESSENGER_CAMINHO_ARQUIVOS"),
                                            pasta.filePath(QStringLiteral("whatsapp")), QString(), 0, true));
        ASSERT_FALSE(shared::GravaParametro(c, QStringLiteral("MESSENGER_NUM_PADRAO"),
                                            QStringLiteral("49 33334444"), QString(), 0, true));
        // Supplier 5 has a mobile number, which the message needs as its destination.
        const int paraSul = gravaOrdem(5);
        TFormCompra_Ordem f(c, 3);
        f.Agora = [] { return kAgora; };
        f.icodigo = paraSul;
        f.show();
        QTest::mouseClick(f.btnWhatsApp, Qt::LeftButton);
        // Restored before the checks below, since a failing ASSERT there would leave the function
        // at once.
        shared::ArquivoIniLocal = iniAnterior;
        EXPECT_FALSE(f.isVisible());
        platform::db::Query q(c,
                              QStringLiteral("select MENSAGEM, CAMINHO_ARQUIVO from TB_MENSAGENS_MESSENGER"));
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_TRUE(
            q.field(0).asString().contains(QStringLiteral("*%1*").arg(NumeroOrdemDezDigitos(paraSul))));
        // Compares only the beginning of the name; the rest is the moment at which the file was
        // made.
        EXPECT_TRUE(QFileInfo(q.field(1).asString())
                        .fileName()
                        .startsWith(QStringLiteral("ordem_compra_%1_").arg(NumeroOrdemDezDigitos(paraSul))));
        q.next();
        EXPECT_TRUE(q.eof());
    }
}

TEST_F(OrdemForms, TheListClonesCancelsOnceAndFollowsTheRights)
{
    const int id = gravaOrdem(5);
    // The window reads the rights of employee 3 in module 30. SetUp emptied this table, so this
    // row is the only one that counts.
    executa(c,
            QStringLiteral("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (3, 30, "
                           "'11100000')"));
    TFormBrowseOrdem b(c, 3);
    // Takes the place of the modal run: looks at the cloned order as the user would see it, saves
    // it through the button's handler and returns the window's own result to the list.
    b.ExecutaOrdem = [](TFormCompra_Ordem &f) {
        f.Agora = [] { return kAgora; };
        f.show();
        EXPECT_EQ(f.Itens().size(), 1u);
        // A cloned line has to be marked as new; marked as loaded, it would still stand for the
        // row of the source order.
        EXPECT_EQ(f.Itens()[0].statusGravacao, kLinhaNova);
        EXPECT_EQ(IdDoCombo(f.dblFornecedor), 5);
        f.btngravarClick();
        return f.result();
    };
    b.resize(1000, 500);
    b.show();
    b.FormShow();
    ASSERT_EQ(b.CDSCADASTRO.recordCount(), 1);
    EXPECT_TRUE(b.MenuItemClonar->isEnabled());
    b.MenuItemClonar->trigger();
    EXPECT_EQ(b.iOrdem_Clonar, 0); // reset when the form closed
    // The list has been read again after the save and shows the source and the clone.
    ASSERT_EQ(b.CDSCADASTRO.recordCount(), 2);
    // With two orders in the table, leaving out the source's number selects the clone.
    platform::db::Query q(
        c, QStringLiteral("select ID_PED_COMPRA_ORDEM, DT_ORDEM, PED_COMPRA_STATUS, PRAZO_ENTREGA from "
                          "TB_PED_COMPRA_ORDEM where ID_PED_COMPRA_ORDEM <> %1")
               .arg(id));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_GT(q.field(0).asInteger(), id);
    // The clone is dated by the window's clock, not by the source's 1 December, and starts with
    // status 6. The term of 3 days is carried over.
    EXPECT_EQ(q.field(1).asDate(), kAgora.date());
    EXPECT_EQ(q.field(2).asInteger(), 6);
    EXPECT_EQ(q.field(3).asInteger(), 3);
    EXPECT_FALSE(test::saveScreenshot(&b, QStringLiteral("TFormBrowseOrdem")).isEmpty());

    // cancelling: once, then "already cancelled"
    b.CDSCADASTRO.locate(QStringLiteral("ID_PED_COMPRA_ORDEM"), id);
    // Cancelling asks for confirmation, so the answer is set before the handler runs.
    hook->answers = {platform::AnswerYes};
    b.ImageButtonExcluirClick();
    EXPECT_TRUE(OrdemCancelada(c, id));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Registro cancelado com sucesso."));
    // Goes back to the same order before the second try, because the list's current row may have
    // changed after the first.
    b.CDSCADASTRO.locate(QStringLiteral("ID_PED_COMPRA_ORDEM"), id);
    b.ImageButtonExcluirClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Ordem de compra já está cancelada."));
    // Cancelling changes the status of the order and keeps the row, so both orders are still
    // counted.
    EXPECT_EQ(conta(c, QStringLiteral("select count(*) from TB_PED_COMPRA_ORDEM")), 2);

    // rights other than "11100000" disable the edits
    executa(c, QStringLiteral("update TB_FUNC_MODULO set NIVEL_1 = '10000000' where ID_FUNCIONARIO = 3"));
    // Reads the rights again and applies them to the open window, so a change takes effect without
    // opening it anew.
    b.AplicaPermissoes();
    EXPECT_FALSE(b.MenuItemClonar->isEnabled());
    EXPECT_FALSE(b.ImageButtonNovo->isEnabled());
    EXPECT_FALSE(b.ImageButtonExcluir->isEnabled());
    // Giving the right back shows that the buttons are switched both ways and not only turned off.
    executa(c, QStringLiteral("update TB_FUNC_MODULO set NIVEL_1 = '11100000' where ID_FUNCIONARIO = 3"));
    b.AplicaPermissoes();
    EXPECT_TRUE(b.ImageButtonNovo->isEnabled());
}

TEST_F(OrdemForms, TheStatusDialogAndTheRegistry)
{
    // No record number is set, so the dialog starts as an entry for a new status.
    TfrmCadStatusOrdemCompra d(c);
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Cadastro "));
    EXPECT_TRUE(d.cbAtivo->isChecked());
    EXPECT_FALSE(d.btnCancelar->isVisibleTo(&d));
    d.edDescricao->setText(QStringLiteral("APROVADO"));
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    // Relies on the test database already holding APROVADO under number 3; preparaCadastros
    // neither empties nor fills the status table.
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Esse Status já está cadastrado."));
    EXPECT_TRUE(d.isVisible());
    // The property tells the dialog which record it is editing. The duplicate check leaves that
    // record out, so an unchanged name can be saved again.
    d.setProperty("id", 3); // the same status itself
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));

    // the main window's items and the settings' status button wait for these classes
    QAction ordens(QStringLiteral("Ordem de Compra"));
    QAction cotacoes(QStringLiteral("Cotação de Compra"));
    QPushButton incluirStatus(QStringLiteral("Incluir"));
    // The controls state which window class they need before that class is installed, which is the
    // order the main window works in.
    shared::RequerFormulario(&ordens, QStringLiteral("TFormBrowseOrdem"));
    shared::RequerFormulario(&cotacoes, QStringLiteral("TFormBrowseCotacao"));
    shared::RequerFormulario(&incluirStatus, QStringLiteral("TfrmCadStatusOrdemCompra"));
    // Registers the three purchasing classes by name. The controls are brought up to date only by
    // the loop that follows.
    InstalaFormulariosCompras();
    // The list type is spelled out because actions and buttons have different pointer types and
    // only share QObject.
    for (QObject *controle : std::initializer_list<QObject *>{&ordens, &cotacoes, &incluirStatus})
        shared::AplicaDisponibilidade(controle); // as the windows do when the installations change
    EXPECT_TRUE(ordens.isEnabled());
    EXPECT_TRUE(cotacoes.isEnabled());
    EXPECT_TRUE(incluirStatus.isEnabled());
    EXPECT_NE(ordens.toolTip(), shared::kTextoNaoDisponivel);
    for (const char *classe : {"TFormBrowseOrdem", "TFormBrowseCotacao", "TfrmCadStatusOrdemCompra"})
        EXPECT_TRUE(shared::FormularioInstalado(QLatin1String(classe))) << classe;
    // Created without a parent, so the test owns the widget and the unique_ptr deletes it.
    std::unique_ptr<QWidget> status(
        shared::CriaFormulario(QStringLiteral("TfrmCadStatusOrdemCompra"), nullptr));
    ASSERT_TRUE(status);
    // The fields are found by object name, so renaming them breaks callers that know the window
    // only through the registry.
    EXPECT_TRUE(status->findChild<QLineEdit *>(QStringLiteral("edDescricao")));
    EXPECT_TRUE(status->findChild<QCheckBox *>(QStringLiteral("cbAtivo")));
}
