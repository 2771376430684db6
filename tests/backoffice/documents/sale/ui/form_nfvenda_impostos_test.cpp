// The sale invoice window's tax section after a computation: the relieved ICMS and the monophase fuel ICMS
// shown beside the totals, a line CFOP that cannot follow the customer's state sending the user to the
// nature, and the button that takes the last purchase's ST for the lines with substituted ICMS.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_produtos_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_totais_nfvenda.h"
#include "backoffice/documents/sale_form/nfvenda_fixture.h"
#include "platform/dataset/field.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::sale;
using namespace tavil::test::nfvenda;
using platform::Currency;

namespace {

class FormNFVendaImpostosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_sale_ui_taxes";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        PreparaLoja();
        hook = test::RecordingMessageHook::install();
        auto &c = test::TestDatabase::instance().connection();
        // an 18 % rate class whose ICMS base is half the value, for the store's nature and a product
        // with a relief reason ("Outros") taxed under CST 020
        Executa(c, QStringLiteral("insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS, BASE_ICMSFE, UF_SP, "
                                  "UF_MG) values ('R50', 'REDUCAO 50', 50, 50, 18, 12)"));
        Executa(c, QStringLiteral("update TB_NAT_OPERACAO set ID_CTI = 'R50' where ID_NATOPE = 1"));
        InsereProduto({603, 603, QStringLiteral("LEITE EM PO 400G"), QStringLiteral("7891000100134"), 10, 50,
                       QStringLiteral("UN"), QStringLiteral("5102"), QString(), QStringLiteral("N"),
                       QStringLiteral("A"), QStringLiteral("020")});
        Executa(c, QStringLiteral(
                       "update TB_ESTOQUE set ID_CTI = 'R50', ID_MOTIVO_DESO = 9 where ID_ESTOQUE = 603"));
    }

    void TearDown() override
    {
        auto &c = test::TestDatabase::instance().connection();
        Executa(c, QStringLiteral("update TB_ESTOQUE set ID_CTI = null, ID_MOTIVO_DESO = null where "
                                  "ID_ESTOQUE = 603"));
        Executa(c, QStringLiteral("update TB_NAT_OPERACAO set ID_CTI = null where ID_NATOPE = 1"));
        Executa(c, QStringLiteral("delete from TB_TAXA_UF where ID_CTI = 'R50'"));
        PreparaLoja();
    }

    std::unique_ptr<TFormNFVenda> Abre()
    {
        auto f = std::make_unique<TFormNFVenda>(test::TestDatabase::instance().connection());
        f->agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41)); };
        f->executaEditorItem = [this](backoffice::items::TFormCadItem &e) {
            e.findChild<QLineEdit *>(QStringLiteral("EditProduto"))->setText(produto);
            e.EditProdutoKeyPress(Qt::Key_Return);
            e.findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"))->setText(quantidade);
            e.KvDBEditQuantidadeExit();
            if (!cfopLinha.isEmpty()) {
                auto *cfop = e.findChild<QComboBox *>(QStringLiteral("dblCFOP"));
                EXPECT_NE(cfop, nullptr);
                if (cfop) {
                    const int i = cfop->findData(cfopLinha);
                    EXPECT_GE(i, 0) << cfopLinha.toStdString();
                    cfop->setCurrentIndex(i);
                    Q_EMIT cfop->activated(i);
                }
            }
            e.BitBtnGravarClick();
            return e.result();
        };
        f->executaDialogo = [](QDialog &) { return int(QDialog::Rejected); };
        EXPECT_TRUE(f->FormShow()) << hook->texts().join(u'|').toStdString();
        return f;
    }

    void Escolhe(TFormNFVenda &f, const QString &natureza, const QString &cliente)
    {
        f.natureza->EditNatOperacao->setText(natureza);
        f.natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
        f.natureza->PanelNatOperacaoExit();
        f.destinatario->EditCliente->setText(cliente);
        f.destinatario->EditClienteKeyPress(Qt::Key_Return);
        f.destinatario->PanelClienteExit();
    }

    void Inclui(TFormNFVenda &f, const QString &codigo, const QString &qtd)
    {
        produto = codigo;
        quantidade = qtd;
        f.produtos->BitBtnNovoClick();
    }

    static Currency Linha(TFormNFVenda &f, const char *campo)
    {
        const auto &c = f.dados.cdsNFV_Item.fieldByName(QString::fromLatin1(campo));
        return c.isNull() ? Currency() : c.asCurrency();
    }

    QString produto, quantidade, cfopLinha;
    std::shared_ptr<test::RecordingMessageHook> hook;
};

} // namespace

// 2 x 10,00 under CST 020 at 18 % on half the value: ICMS 1,80 on the base 10,00, and 18 % of the whole
// value (3,60) less that ICMS relieved, 1,80, shown in the tax section; no fuel line, so the two monophase
// figures read zero.
TEST_F(FormNFVendaImpostosTest, RelievedAndMonophaseIcmsAreShownAfterTheComputation)
{
    auto f = Abre();
    auto *deso = f->findChild<QLineEdit *>(QStringLiteral("mskedtICMSDesonerado"));
    auto *monoRetido = f->findChild<QLineEdit *>(QStringLiteral("mkVLR_ICMS_MONO_RETEN"));
    auto *monoAnterior = f->findChild<QLineEdit *>(QStringLiteral("mkVLR_ICMS_MONO_RET"));
    ASSERT_NE(deso, nullptr);
    ASSERT_NE(monoRetido, nullptr);
    ASSERT_NE(monoAnterior, nullptr);
    for (QLineEdit *e : {deso, monoRetido, monoAnterior})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();

    Escolhe(*f, QStringLiteral("5102"), QStringLiteral("1"));
    Inclui(*f, QStringLiteral("7891000100134"), QStringLiteral("2"));
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("CST")).asString(), QStringLiteral("020"));
    EXPECT_EQ(Linha(*f, "VLR_BC_ICMS"), Currency(10));
    EXPECT_EQ(Linha(*f, "VLR_ICMS"), Currency::fromRaw(18000));
    EXPECT_EQ(Linha(*f, "VLR_ICM_DESO"), Currency::fromRaw(18000));
    EXPECT_EQ(deso->text(), QStringLiteral("1,80"));
    EXPECT_EQ(monoRetido->text(), QStringLiteral("0,00"));
    EXPECT_EQ(monoAnterior->text(), QStringLiteral("0,00"));
}

// The tax section shows, read only, the invoice's poverty fund charged by substitution and withheld earlier,
// its ISS base and value and its total, each from the header field it stands for.
TEST_F(FormNFVendaImpostosTest, PovertyFundIssAndTotalAreShownInTheTaxSection)
{
    auto f = Abre();
    const std::pair<const char *, const char *> campos[] = {{"KvDBEdit8", "VLR_FCP_ST"},
                                                            {"KvDBEdit9", "VLR_FCP_ST_RET"},
                                                            {"KvDBEditBaseISS", "BASEISS"},
                                                            {"KvDBEditVlrISS", "VLR_ISS"},
                                                            {"KvDBEditTotal", "VLR_TOTAL"}};
    int centavos = 101;
    auto &cabecalho = f->dados.CDSNFVENDA;
    cabecalho.edit();
    for (const auto &[editor, campo] : campos) {
        cabecalho.fieldByName(QString::fromLatin1(campo))
            .setAsCurrency(Currency::fromRaw(qint64(centavos) * 100));
        centavos += 101;
    }
    cabecalho.post();
    f->totais->MostraTotais();
    centavos = 101;
    for (const auto &[editor, campo] : campos) {
        auto *e = f->findChild<QLineEdit *>(QString::fromLatin1(editor));
        ASSERT_NE(e, nullptr) << editor;
        EXPECT_TRUE(e->isReadOnly()) << editor;
        EXPECT_EQ(e->text(),
                  QStringLiteral("%1,%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0')))
            << editor;
        centavos += 101;
    }
}

// A line kept on CFOP 5405 for a customer of the store's state; a customer of another state then turns the
// invoice's CFOP to 6102, the user keeps the lines' CFOP, but the line's 6405 is not registered: the warning
// is shown once and the focus goes to the nature to mend it.
TEST_F(FormNFVendaImpostosTest, LineCfopThatCannotFollowTheStateSendsTheFocusToTheNature)
{
    auto f = Abre();
    f->show();
    Escolhe(*f, QStringLiteral("5102"), QStringLiteral("1"));
    cfopLinha = QStringLiteral("5405");
    Inclui(*f, QStringLiteral("7891000100103"), QStringLiteral("1"));
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    ASSERT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("CFOP")).asString(), QStringLiteral("5405"));
    hook->clear();
    // the lines keep their CFOP when asked
    hook->answers = {platform::AnswerNo};
    f->destinatario->EditCliente->setProperty("Tag", 0);
    f->destinatario->EditCliente->setFocus();
    f->destinatario->EditCliente->setText(QStringLiteral("2"));
    f->destinatario->EditClienteKeyPress(Qt::Key_Return);
    f->destinatario->PanelClienteExit();
    ASSERT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("6102"));
    EXPECT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("CFOP")).asString(), QStringLiteral("5405"));
    const QString aviso =
        QStringLiteral("O cliente informado é de UF diferente da UF do emitente, portanto não "
                       "pode ser alterado para o CFOP 6405.\r\rPor favor verifique a "
                       "natureza de operação informada.");
    EXPECT_EQ(hook->texts().count(aviso), 1) << hook->texts().join(u'|').toStdString();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->natureza->EditNatOperacao)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    // shown once for the window: the next computation says nothing more
    hook->clear();
    f->CalculaImpostos();
    EXPECT_FALSE(hook->texts().contains(aviso));
    f->hide();
}

// "Calcular ST última compra" is off until a line carries ICMS already charged by substitution (CST 060);
// pressed, it fills that line's ST from the product's last purchase (none yet: zeros, marked as informed) and
// says so; a change given up on another line and a deletion answered No keep it on, and deleting the line
// with ST turns it off.
TEST_F(FormNFVendaImpostosTest, TheLastPurchaseStButtonFollowsTheLinesWithSubstitutedIcms)
{
    InsereProduto({604, 604, QStringLiteral("REFRIGERANTE 2L"), QStringLiteral("7891000100141"), 8, 50,
                   QStringLiteral("UN"), QStringLiteral("5405"), QString(), QStringLiteral("N"),
                   QStringLiteral("A"), QStringLiteral("060")});
    auto f = Abre();
    auto *botao = f->findChild<QPushButton *>(QStringLiteral("btnCalculaST"));
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->text(), QStringLiteral("Calcular ST última compra"));
    EXPECT_FALSE(botao->isEnabled());
    Escolhe(*f, QStringLiteral("5102"), QStringLiteral("1"));
    Inclui(*f, QStringLiteral("7891000100110"), QStringLiteral("1"));
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    EXPECT_FALSE(botao->isEnabled());
    cfopLinha = QStringLiteral("5405");
    Inclui(*f, QStringLiteral("7891000100141"), QStringLiteral("2"));
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 2) << hook->texts().join(u'|').toStdString();
    ASSERT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("CST")).asString(), QStringLiteral("060"));
    EXPECT_TRUE(botao->isEnabled());

    hook->clear();
    botao->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Ajuste realizado com sucesso.")});
    auto &l = f->dados.cdsNFV_Item;
    ASSERT_TRUE(l.locate(QStringLiteral("ID_IDENTIFICADOR"), 604));
    EXPECT_EQ(l.fieldByName(QStringLiteral("INFORMA_ST")).asString(), QStringLiteral("S"));
    EXPECT_EQ(Linha(*f, "VLR_ICMS_ST_DG"), Currency());
    ASSERT_TRUE(l.locate(QStringLiteral("ID_IDENTIFICADOR"), 601));
    EXPECT_NE(l.fieldByName(QStringLiteral("INFORMA_ST")).asString(), QStringLiteral("S"));

    f->executaEditorItem = [](backoffice::items::TFormCadItem &) { return int(QDialog::Rejected); };
    f->produtos->BitBtnAlterarClick();
    EXPECT_TRUE(botao->isEnabled());
    ASSERT_TRUE(l.locate(QStringLiteral("ID_IDENTIFICADOR"), 604));
    hook->answers = {platform::AnswerNo};
    f->produtos->BitBtnExcluirClick();
    ASSERT_EQ(l.recordCount(), 2);
    EXPECT_TRUE(botao->isEnabled());
    hook->answers = {platform::AnswerYes};
    f->produtos->BitBtnExcluirClick();
    ASSERT_EQ(l.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    EXPECT_FALSE(botao->isEnabled());
}
