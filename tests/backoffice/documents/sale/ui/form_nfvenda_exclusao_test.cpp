#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "backoffice/documents/lines/composition.h"
#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_produtos_nfvenda.h"
#include "backoffice/documents/sale_form/nfvenda_fixture.h"
#include "platform/dataset/field.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::sale;
using namespace tavil::test::nfvenda;
using platform::Currency;

namespace {

// Product 600 (10,00) sold at 8,00 each once an invoice holds 10 of it (wholesale kind 0).
class FormNFVendaExclusao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_sale_ui_exclusao";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        PreparaLoja();
        hook = test::RecordingMessageHook::install();
        Executa(test::TestDatabase::instance().connection(),
                QStringLiteral("update TB_ESTOQUE set PRC_ATACADO = 8, QTD_ATACADO = 10, TP_PRC_ATACADO = 0"
                               " where ID_ESTOQUE = 600"));
        AbreJanela();
    }

    // A new invoice of nature 5102 for customer 1.
    void AbreJanela()
    {
        f.reset();
        f = std::make_unique<TFormNFVenda>(test::TestDatabase::instance().connection());
        f->agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41)); };
        f->executaDialogo = [](QDialog &) { return int(QDialog::Rejected); };
        // the line editor: the product, its quantity and, when given, the unit price typed, then OK
        f->executaEditorItem = [this](backoffice::items::TFormCadItem &e) {
            if (!quantidade.isEmpty()) {
                e.findChild<QLineEdit *>(QStringLiteral("EditProduto"))->setText(codigo);
                e.EditProdutoKeyPress(Qt::Key_Return);
                e.findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"))->setText(quantidade);
                e.KvDBEditQuantidadeExit();
            }
            if (!unitario.isEmpty()) {
                e.findChild<QLineEdit *>(QStringLiteral("KvDBEditUnitario"))->setText(unitario);
                e.KvDBEditUnitarioExit();
            }
            e.BitBtnGravarClick();
            return e.result();
        };
        ASSERT_TRUE(f->FormShow()) << hook->texts().join(u'|').toStdString();
        f->natureza->EditNatOperacao->setText(QStringLiteral("5102"));
        f->natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
        f->natureza->PanelNatOperacaoExit();
        f->destinatario->EditCliente->setText(QStringLiteral("1"));
        f->destinatario->EditClienteKeyPress(Qt::Key_Return);
        f->destinatario->PanelClienteExit();
    }

    void TearDown() override
    {
        f.reset();
        Executa(test::TestDatabase::instance().connection(),
                QStringLiteral("update TB_ESTOQUE set PRC_ATACADO = null, QTD_ATACADO = null,"
                               " TP_PRC_ATACADO = null where ID_ESTOQUE = 600"));
        Executa(test::TestDatabase::instance().connection(),
                QStringLiteral("update TB_CLIENTE set ID_TIPO = null where ID_CLIENTE = 1"));
        Parametro(QStringLiteral("PRC_ATACADO_GRADE"), QString());
        Executa(test::TestDatabase::instance().connection(),
                QStringLiteral("delete from TB_EST_PRODUTO where ID_IDENTIFICADOR = 6001"));
        Executa(test::TestDatabase::instance().connection(),
                QStringLiteral("delete from TB_EST_IDENTIFICADOR where ID_IDENTIFICADOR = 6001"));
    }

    void Inclui(const QString &qtd, const QString &produto = QStringLiteral("7891000100103"))
    {
        codigo = produto;
        quantidade = qtd;
        unitario.clear();
        f->findChild<QPushButton *>(QStringLiteral("BitBtnNovo"))->click();
    }

    // The line `n` opened with "&Alterar" and its unit price typed.
    void DigitaUnitario(int n, const QString &valor)
    {
        f->dados.cdsNFV_Item.setRecNo(n);
        quantidade.clear();
        unitario = valor;
        f->findChild<QPushButton *>(QStringLiteral("BitBtnAlterar"))->click();
    }

    void Exclui(int n)
    {
        f->dados.cdsNFV_Item.setRecNo(n);
        hook->answers = {platform::AnswerYes};
        f->findChild<QPushButton *>(QStringLiteral("BitBtnExcluir"))->click();
    }

    Currency Linha(int n, const char *campo)
    {
        f->dados.cdsNFV_Item.setRecNo(n);
        const auto &c = f->dados.cdsNFV_Item.fieldByName(QString::fromLatin1(campo));
        return c.isNull() ? Currency() : c.asCurrency();
    }

    bool Nulo(int n, const char *campo)
    {
        f->dados.cdsNFV_Item.setRecNo(n);
        return f->dados.cdsNFV_Item.fieldByName(QString::fromLatin1(campo)).isNull();
    }

    Currency TotalProdutos() const
    {
        return f->dados.CDSNFVENDA.fieldByName(QStringLiteral("VLR_TOTPROD")).asCurrency();
    }

    std::unique_ptr<TFormNFVenda> f;
    QString codigo, quantidade, unitario;
    std::shared_ptr<test::RecordingMessageHook> hook;
};

} // namespace

// 4, 6 and 3 units reach the wholesale quantity; the third line's price is typed below it. Deleting the line
// of 6 leaves 7: the first line goes back to the retail price, the typed price stays, and neither line keeps
// a wholesale part.
TEST_F(FormNFVendaExclusao, DeletingALineBelowTheWholesaleQuantityRepricesTheOthers)
{
    Inclui(QStringLiteral("4"));
    Inclui(QStringLiteral("6"));
    Inclui(QStringLiteral("3"));
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 3) << hook->texts().join(u'|').toStdString();
    for (int n = 1; n <= 3; ++n)
        ASSERT_EQ(Linha(n, "VLR_UNIT"), Currency(8)) << n;
    DigitaUnitario(3, QStringLiteral("7"));
    ASSERT_EQ(Linha(3, "VLR_UNIT"), Currency(7));
    ASSERT_EQ(Linha(1, "QTD_ATACADO_ITEM"), Currency(4));

    hook->clear();
    Exclui(2);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Confirma a exclusão?")});
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 2);
    EXPECT_EQ(Linha(1, "QTD_ITEM"), Currency(4));
    EXPECT_EQ(Linha(1, "VLR_UNIT"), Currency(10));
    EXPECT_EQ(Linha(1, "VLR_TOTAL"), Currency(40));
    EXPECT_TRUE(Nulo(1, "QTD_ATACADO_ITEM"));
    EXPECT_TRUE(Nulo(1, "TP_PRC_ATACADO"));
    EXPECT_EQ(Linha(2, "VLR_UNIT"), Currency(7));
    EXPECT_EQ(Linha(2, "VLR_TOTAL"), Currency(21));
    EXPECT_TRUE(Nulo(2, "QTD_ATACADO_ITEM"));
    EXPECT_TRUE(Nulo(2, "TP_PRC_ATACADO"));
    EXPECT_EQ(TotalProdutos(), Currency(61));
}

// 6, 6 and 3 units: deleting the 3 leaves 12, still at the wholesale quantity, and the lines keep 8,00.
TEST_F(FormNFVendaExclusao, DeletingALineThatLeavesTheWholesaleQuantityKeepsThePrices)
{
    Inclui(QStringLiteral("6"));
    Inclui(QStringLiteral("6"));
    Inclui(QStringLiteral("3"));
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 3) << hook->texts().join(u'|').toStdString();
    Exclui(3);
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 2);
    for (int n = 1; n <= 2; ++n) {
        EXPECT_EQ(Linha(n, "VLR_UNIT"), Currency(8)) << n;
        EXPECT_EQ(Linha(n, "QTD_ATACADO_ITEM"), Currency(6)) << n;
    }
    EXPECT_EQ(TotalProdutos(), Currency(96));
}

// A wholesale customer (category 11) buys at the wholesale price whatever the quantity: deleting one of its
// lines leaves the other at 8,00.
TEST_F(FormNFVendaExclusao, AWholesaleCustomerKeepsItsPrices)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("update TB_CLIENTE set ID_TIPO = 11 where ID_CLIENTE = 1"));
    f->destinatario->EditCliente->setText(QStringLiteral("1"));
    f->destinatario->EditClienteKeyPress(Qt::Key_Return);
    f->destinatario->PanelClienteExit();
    ASSERT_FALSE(f->destinatario->lblAtacado->isHidden());
    Inclui(QStringLiteral("4"));
    Inclui(QStringLiteral("6"));
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 2) << hook->texts().join(u'|').toStdString();
    ASSERT_EQ(Linha(1, "VLR_UNIT"), Currency(8));
    Exclui(2);
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_EQ(Linha(1, "VLR_UNIT"), Currency(8));
}

// With the wholesale quantity counted over the product's grid, 4 units of one size and 6 of another reach it;
// deleting the 6 puts the other size back to the retail price.
TEST_F(FormNFVendaExclusao, TheGridCountsTogetherWhenTheStoreSaysSo)
{
    auto &c = test::TestDatabase::instance().connection();
    // a second size of product 600, as the product's grid records it
    Executa(c, QStringLiteral(
                   "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (6001, 600)"));
    Executa(c,
            QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_BARRA, STATUS,"
                           " CONTROLA_LOTE_VENDA, BAIXA_LOTE_NFV, CST, CSOSN,"
                           " PRC_MEDIO, COD_NCM) select 6001, 0, '7891000160015', 'A', CONTROLA_LOTE_VENDA,"
                           " BAIXA_LOTE_NFV, CST, CSOSN, PRC_MEDIO, COD_NCM from TB_EST_PRODUTO"
                           " where ID_IDENTIFICADOR = 600"));
    Parametro(QStringLiteral("PRC_ATACADO_GRADE"), QStringLiteral("S"));
    AbreJanela();
    Inclui(QStringLiteral("4"));
    Inclui(QStringLiteral("6"), QStringLiteral("7891000160015"));
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 2) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(Linha(1, "VLR_UNIT"), Currency(8));
    EXPECT_EQ(Linha(2, "VLR_UNIT"), Currency(8));
    Exclui(2);
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_EQ(Linha(1, "VLR_UNIT"), Currency(10));
    EXPECT_TRUE(Nulo(1, "QTD_ATACADO_ITEM"));
}

// A new line that was to produce its product from its composition, deleted: the composition leaves with it,
// so the next line, given the same number, produces nothing it did not ask for.
TEST_F(FormNFVendaExclusao, DeletingANewLineDropsItsComposition)
{
    Inclui(QStringLiteral("2"));
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    const int numItem = f->dados.cdsNFV_Item.fieldByName(QStringLiteral("NUM_ITEM")).asInteger();
    auto &composicao = *f->Composicao();
    composicao.cdsProduzir.push_back({1, Currency(2), numItem, 600, 0});
    Exclui(1);
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 0);
    EXPECT_TRUE(composicao.cdsProduzir.empty());
}
