/*
 * Follows stock kept in two places from the line editor's grid to the database. The fixture rows
 * give product 600 a balance in each place, a scripted editor callback shares the quantity between
 * them, and the billing section is filled in before the invoice is recorded. The result is then
 * read back by SQL, both as the balances left and as the rows that link places to the line.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/sale/ui/billing_widget.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_produtos_nfvenda.h"
#include "backoffice/documents/sale_form/nfvenda_fixture.h"
#include "shared/routines/business/stock_locations.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::sale;
using namespace tavil::test::nfvenda;
using platform::Currency;

namespace {

// Reads the balance from the database rather than from the window, so it shows what the save
// really wrote for product 600.
double NoLocal(int idLocal)
{
    return Valor(QStringLiteral("select QTD_LOCAL from TB_EST_PRODUTO_LOCAIS where ID_IDENTIFICADOR = 600 "
                                "and ID_LOCAL = ?"),
                 {idLocal})
        .toDouble();
}

} // namespace

// A product kept by location, sold through the window: the line editor takes 2 from one place and 3 from
// the other, "&Finalizar" records the invoice and each place gives up what the line took from it.
TEST(FormNFVendaLocais, LineTakenFromTwoPlacesLowersEachOnSave)
{
    if (!qApp) {
        static int argc = 1;
        static char nome[] = "test_sale_ui_locais";
        static char *argv[] = {nome, nullptr};
        new QApplication(argc, argv);
    }
    PreparaLoja();
    auto hook = test::RecordingMessageHook::install();
    auto &c = test::TestDatabase::instance().connection();
    // Place 1 starts with 8 and place 2 with 4, and CONTROLA_LOCAIS = 'S' marks the product as
    // kept by location. The editor callback below relies on exactly these two rows.
    for (const char *sql :
         {"insert into TB_ESTOQUE_LOCAIS (ID_LOCAL, DESCRICAO, STATUS) values (1, 'DEPOSITO', 'A')",
          "insert into TB_ESTOQUE_LOCAIS (ID_LOCAL, DESCRICAO, STATUS) values (2, 'LOJA', 'A')",
          "insert into TB_EST_PRODUTO_LOCAIS (ID_EST_PRODUTO_LOCAL, ID_IDENTIFICADOR, ID_LOCAL, QTD_LOCAL, "
          "LOCAL_PADRAO) values (1, 600, 1, 8, 'S')",
          "insert into TB_EST_PRODUTO_LOCAIS (ID_EST_PRODUTO_LOCAL, ID_IDENTIFICADOR, ID_LOCAL, QTD_LOCAL, "
          "LOCAL_PADRAO) values (2, 600, 2, 4, 'N')",
          "update TB_EST_PRODUTO set CONTROLA_LOCAIS = 'S' where ID_IDENTIFICADOR = 600"})
        Executa(c, QString::fromLatin1(sql));
    Parametro(QStringLiteral("CTA_VENDA_MERC"), QStringLiteral("31"));

    auto f = std::make_unique<TFormNFVenda>(c);
    f->agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41)); };
    f->executaDialogo = [](QDialog &) { return int(QDialog::Rejected); };
    bool tinhaLocais = false;
    f->executaEditorItem = [&](backoffice::items::TFormCadItem &e) {
        e.findChild<QLineEdit *>(QStringLiteral("EditProduto"))->setText(QStringLiteral("7891000100103"));
        e.EditProdutoKeyPress(Qt::Key_Return);
        auto *grid = e.findChild<QTableWidget *>(QStringLiteral("gridLocais"));
        // The row count is checked before any cell is touched, because item() returns null for a
        // cell that does not exist. The flag carries the outcome out to the test body, which stops
        // there if the grid was not as expected.
        tinhaLocais = grid && grid->rowCount() == 2;
        // The cast keeps both returns of the lambda as int, as the deduced return type must be the
        // same on each path.
        if (!tinhaLocais)
            return int(QDialog::Rejected);
        // Column 3 takes the quantity for each place. No total is typed: the line's quantity of 5
        // checked later comes from 2 + 3.
        grid->item(0, 3)->setText(QStringLiteral("2"));
        grid->item(1, 3)->setText(QStringLiteral("3"));
        e.BitBtnGravarClick();
        return e.result();
    };
    LigaFaturamentoEGravacao(*f);
    ASSERT_TRUE(f->FormShow()) << hook->texts().join(u'|').toStdString();
    // qobject_cast gives null when the section is missing or of another type, hence the assertion
    // before its combos are used.
    auto *faturamento =
        qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f->SecaoFaturamento());
    ASSERT_NE(faturamento, nullptr);
    f->natureza->EditNatOperacao->setText(QStringLiteral("5102"));
    f->natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
    f->natureza->PanelNatOperacaoExit();
    f->destinatario->EditCliente->setText(QStringLiteral("1"));
    f->destinatario->EditClienteKeyPress(Qt::Key_Return);
    f->destinatario->PanelClienteExit();
    f->produtos->BitBtnNovoClick();
    ASSERT_TRUE(tinhaLocais);
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency(), Currency(5));
    // the window holds the line's entries (until now the save refused such a line)
    ASSERT_EQ(f->ProdLocaisDoc().produtoLocais.size(), 2u);

    // findText gives -1 when the text is absent, which would leave the combo with no choice; the
    // assertion that follows catches it.
    faturamento->dblFormaPagtoSis->setCurrentIndex(
        faturamento->dblFormaPagtoSis->findText(QStringLiteral("A Vista")));
    ASSERT_GE(faturamento->dblFormaPagtoSis->currentIndex(), 0);
    const int aVista = faturamento->dblParcelamento->findText(QStringLiteral("A Vista"));
    // Falls back to the first instalment plan when none is called "A Vista".
    faturamento->dblParcelamento->setCurrentIndex(aVista >= 0 ? aVista : 0);
    hook->clear();
    // Yes is lined up for the questions that recording may ask.
    hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
    f->BitBtnImprimirClick();
    ASSERT_EQ(f->result(), int(QDialog::Accepted)) << hook->texts().join(u'|').toStdString();

    // The id limits the link check below to this invoice. Its rows are read as place:quantity in
    // order of place, so "1:2;2:3" means 2 from place 1 and 3 from place 2; the cast to integer
    // keeps decimals out of the compared text.
    const int id = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
    ASSERT_GT(id, 0);
    EXPECT_DOUBLE_EQ(NoLocal(1), 6.0); // 8 - 2
    EXPECT_DOUBLE_EQ(NoLocal(2), 1.0); // 4 - 3
    // each place's quantity is linked to the recorded line
    EXPECT_EQ(
        Valor(QStringLiteral("select list(L.ID_LOCAL || ':' || cast(L.QUANTIDADE as integer), ';') from "
                             "(select ID_LOCAL, QUANTIDADE, ID_NFVITEM from TB_NFV_ITEM_LOCAIS order by "
                             "ID_LOCAL) L join TB_NFV_ITEM I on I.ID_NFVITEM = L.ID_NFVITEM where "
                             "I.ID_NFVENDA = ?"),
              {id})
            .toString(),
        QStringLiteral("1:2;2:3"));
    // The parameter lives in the shared test database, so it is emptied again for the tests that
    // follow.
    Parametro(QStringLiteral("CTA_VENDA_MERC"), QString());
}
