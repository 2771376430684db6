#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_produtos_nfvenda.h"
#include "backoffice/documents/sale_form/nfvenda_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::sale;
using namespace tavil::test::nfvenda;
using platform::Currency;

// A product typed again on a new line, with the store's warning on: the user says Yes to changing the
// earlier line, the window drops the new line and opens the earlier one on its quantity; the quantity typed
// there is the line's, and the invoice keeps one line.
TEST(FormNFVendaItemLancado, YesOpensTheEarlierLineForItsQuantity)
{
    // QApplication keeps a reference to argc and uses argv for its whole life, so both are static.
    // The object is left alive for later tests in the same process.
    if (!qApp) {
        static int argc = 1;
        static char nome[] = "test_sale_ui_item_lancado";
        static char *argv[] = {nome, nullptr};
        new QApplication(argc, argv);
    }
    PreparaLoja();
    auto hook = test::RecordingMessageHook::install();
    auto &c = test::TestDatabase::instance().connection();
    Parametro(QStringLiteral("AVISAR_ITEM_LANCADO"), QStringLiteral("S"));

    auto f = std::make_unique<TFormNFVenda>(c);
    f->agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41)); };
    f->executaDialogo = [](QDialog &) { return int(QDialog::Rejected); };
    int aberturas = 0;
    bool focoNaQuantidade = false, produtoTravado = false;
    f->executaEditorItem = [&](backoffice::items::TFormCadItem &e) {
        ++aberturas;
        auto *quantidade = e.findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"));
        // Openings in order: 1 records the product with quantity 2, 2 types it again and meets the
        // question, 3 comes from the window itself after the Yes.
        if (aberturas == 3) {
            // the earlier line, opened for its quantity
            focoNaQuantidade = e.focusWidget() == quantidade;
            // isEnabledTo looks at the field and its parents below the editor, so the lock is seen
            // whatever the state of the editor window itself.
            produtoTravado = !e.findChild<QLineEdit *>(QStringLiteral("EditProduto"))->isEnabledTo(&e);
            quantidade->setText(QStringLiteral("5"));
            e.KvDBEditQuantidadeExit();
            e.BitBtnGravarClick();
            return e.result();
        }
        e.findChild<QLineEdit *>(QStringLiteral("EditProduto"))->setText(QStringLiteral("7891000100103"));
        e.EditProdutoKeyPress(Qt::Key_Return);
        if (aberturas == 2)
            return e.result(); // the question closed the editor
        quantidade->setText(QStringLiteral("2"));
        e.KvDBEditQuantidadeExit();
        e.BitBtnGravarClick();
        return e.result();
    };
    LigaFaturamentoEGravacao(*f);
    ASSERT_TRUE(f->FormShow()) << hook->texts().join(u'|').toStdString();
    f->natureza->EditNatOperacao->setText(QStringLiteral("5102"));
    f->natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
    f->natureza->PanelNatOperacaoExit();
    f->destinatario->EditCliente->setText(QStringLiteral("1"));
    f->destinatario->EditClienteKeyPress(Qt::Key_Return);
    f->destinatario->PanelClienteExit();
    f->produtos->BitBtnNovoClick();
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1) << hook->texts().join(u'|').toStdString();

    // Emptied so that the text looked for below can only come from the second click.
    hook->clear();
    hook->answers = {platform::AnswerYes};
    f->produtos->BitBtnNovoClick();
    EXPECT_TRUE(hook->texts().join(u'|').contains(QStringLiteral("Esse item já foi lançado com")))
        << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(aberturas, 3) << "the earlier line was opened";
    EXPECT_TRUE(focoNaQuantidade);
    EXPECT_TRUE(produtoTravado);
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1);
    // The 5 typed replaces the earlier 2; adding them would give 7.
    EXPECT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency(), Currency(5));
    // Browse means that neither the dropped insertion nor the edit of the earlier line is left
    // pending.
    EXPECT_EQ(f->dados.cdsNFV_Item.state(), platform::dataset::DataSetState::Browse);
    f.reset();
    Parametro(QStringLiteral("AVISAR_ITEM_LANCADO"), QString());
}
