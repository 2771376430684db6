// The Simples Nacional credit texts of the sale invoice window's fixed additional information: written when
// the invoice opens, and following the lines (included, changed, deleted) and the header's freight, with the
// credit of the month's rate over the lines that may pass it on.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_adicionais_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_produtos_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_totais_nfvenda.h"
#include "backoffice/documents/sale_form/nfvenda_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::sale;
using namespace tavil::test::nfvenda;

namespace {

const QString kLinha0 = QStringLiteral("I-DOC.EMITIDO P/ME OU EPP OPTANTE P/SIMPLES NACIONAL ");
const QString kLinha1 = QStringLiteral("II-NÃO GERA DIREITO A CRÉDITO FISCAL DE IPI ");
const QString kLei = QStringLiteral("NOS TERMOS DO ART. 23 DA LC 123/2006. ");

QString Credito(const char *valor)
{
    return QStringLiteral("PERMITE APROVEITAMENTO CRÉDITO ICMS VALOR R$ %1 ").arg(QString::fromUtf8(valor));
}

class FormNFVendaSimplesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_sale_ui_simples";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        PreparaLoja();
        hook = test::RecordingMessageHook::install();
        auto &c = test::TestDatabase::instance().connection();
        // a store in the Simples Nacional whose accountant gave 2,5 % for December 2026; the coffee may
        // pass the credit on (CSOSN 101), the sugar may not (102)
        Executa(c, QStringLiteral("update TB_EMITENTE set SIMPLES = 'S' where ID_EMITENTE = 1"));
        Executa(c,
                QStringLiteral("update or insert into TB_ICMS_SIMPLES (MES, ALIQUOTA) values (202612, 2.5) "
                               "matching (MES)"));
        Executa(c, QStringLiteral("update TB_EST_PRODUTO set CSOSN = '101' where ID_IDENTIFICADOR = 600"));
    }

    void TearDown() override
    {
        auto &c = test::TestDatabase::instance().connection();
        Executa(c, QStringLiteral("delete from TB_ICMS_SIMPLES where MES = 202612"));
        Executa(c, QStringLiteral("delete from TB_EST_PRODUTO_COMBUSTIVEL where ID_IDENTIFICADOR = 601"));
        PreparaLoja();
    }

    std::unique_ptr<TFormNFVenda> Abre()
    {
        auto f = std::make_unique<TFormNFVenda>(test::TestDatabase::instance().connection());
        f->agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41)); };
        f->executaEditorItem = [this](backoffice::items::TFormCadItem &e) {
            // a change keeps the line's product and types its quantity only
            if (!produto.isEmpty()) {
                e.findChild<QLineEdit *>(QStringLiteral("EditProduto"))->setText(produto);
                e.EditProdutoKeyPress(Qt::Key_Return);
            }
            e.findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"))->setText(quantidade);
            e.KvDBEditQuantidadeExit();
            e.BitBtnGravarClick();
            return e.result();
        };
        f->executaDialogo = [](QDialog &) { return int(QDialog::Rejected); };
        EXPECT_TRUE(f->FormShow()) << hook->texts().join(u'|').toStdString();
        return f;
    }

    void Escolhe(TFormNFVenda &f)
    {
        f.natureza->EditNatOperacao->setText(QStringLiteral("5102"));
        f.natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
        f.natureza->PanelNatOperacaoExit();
        f.destinatario->EditCliente->setText(QStringLiteral("1"));
        f.destinatario->EditClienteKeyPress(Qt::Key_Return);
        f.destinatario->PanelClienteExit();
    }

    void Inclui(TFormNFVenda &f, const QString &codigo, const QString &qtd)
    {
        produto = codigo;
        quantidade = qtd;
        f.produtos->BitBtnNovoClick();
    }

    static QStringList Texto(TFormNFVenda &f)
    {
        auto *e = f.findChild<QPlainTextEdit *>(QStringLiteral("dbredtINF_COMP_FIXA"));
        EXPECT_NE(e, nullptr);
        return e ? e->toPlainText().split(u'\n') : QStringList();
    }

    QString produto, quantidade;
    std::shared_ptr<test::RecordingMessageHook> hook;
};

} // namespace

// Opening writes the two fixed lines; 2 coffees of 10,00 give a base of 20,00 and 2,5 % of it, 0,50; the
// sugar (CSOSN 102) adds nothing; a freight of 4,00 on the header joins the base once spread over the lines;
// 4 coffees double the credit in place; deleting the coffee leaves no credit and empties those lines.
TEST_F(FormNFVendaSimplesTest, CreditTextsFollowTheLinesAndTheHeader)
{
    auto f = Abre();
    EXPECT_EQ(Texto(*f), (QStringList{kLinha0, kLinha1}));

    Escolhe(*f);
    Inclui(*f, QStringLiteral("7891000100103"), QStringLiteral("2"));
    Inclui(*f, QStringLiteral("7891000100110"), QStringLiteral("3"));
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 2) << hook->texts().join(u'|').toStdString();
    const QStringList comCredito{kLinha0, kLinha1, Credito("0,50"),
                                 QStringLiteral("CORRESPONDENTE ALÍQUOTA DE 2,50% "), kLei};
    EXPECT_EQ(Texto(*f), comCredito) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("INF_COMP_FIXA")).asString(),
              comCredito.join(u'\n'));

    // 4,00 of freight over 20,00 + 15,00: the coffee carries 2,2857 of it
    f->totais->KvDBEditFrete->setText(QStringLiteral("4"));
    f->totais->KvDBEditValorExit(f->totais->KvDBEditFrete);
    ASSERT_TRUE(f->dados.cdsNFV_Item.locate(QStringLiteral("ID_IDENTIFICADOR"), 600));
    const auto frete = f->dados.cdsNFV_Item.fieldByName(QStringLiteral("VLR_FRETE")).asCurrency();
    ASSERT_GT(frete, platform::Currency());
    // (20,00 + 2,2857) x 2,5 % = 0,5571
    EXPECT_EQ(Texto(*f).value(2), Credito("0,56")) << Texto(*f).join(u'|').toStdString();
    f->totais->KvDBEditFrete->setText(QStringLiteral("0"));
    f->totais->KvDBEditValorExit(f->totais->KvDBEditFrete);
    EXPECT_EQ(Texto(*f), comCredito);

    ASSERT_TRUE(f->dados.cdsNFV_Item.locate(QStringLiteral("ID_IDENTIFICADOR"), 600));
    produto.clear();
    quantidade = QStringLiteral("4");
    f->produtos->BitBtnAlterarClick();
    EXPECT_EQ(Texto(*f), (QStringList{kLinha0, kLinha1, Credito("1,00"),
                                      QStringLiteral("CORRESPONDENTE ALÍQUOTA DE 2,50% "), kLei}))
        << hook->texts().join(u'|').toStdString();

    ASSERT_TRUE(f->dados.cdsNFV_Item.locate(QStringLiteral("ID_IDENTIFICADOR"), 600));
    hook->answers = {platform::AnswerYes};
    f->produtos->BitBtnExcluirClick();
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_EQ(Texto(*f), (QStringList{kLinha0, kLinha1, QString(), QString(), QString()}));
}

// A note the user typed on the third line before the first credit ends below the legal texts.
TEST_F(FormNFVendaSimplesTest, UsersNoteMovesBelowTheCreditTexts)
{
    auto f = Abre();
    auto *e = f->findChild<QPlainTextEdit *>(QStringLiteral("dbredtINF_COMP_FIXA"));
    ASSERT_NE(e, nullptr);
    e->setPlainText(QStringList{kLinha0, kLinha1, QStringLiteral("ENTREGA NO BALCAO")}.join(u'\n'));
    Escolhe(*f);
    Inclui(*f, QStringLiteral("7891000100103"), QStringLiteral("2"));
    EXPECT_EQ(Texto(*f), (QStringList{kLinha0, kLinha1, Credito("0,50"),
                                      QStringLiteral("CORRESPONDENTE ALÍQUOTA DE 2,50% "), kLei,
                                      QStringLiteral("ENTREGA NO BALCAO")}));
}

// A fuel line taxed earlier (CST 061) of 10 units, 0,5 taxed unit each at 1,20: 6,00 of monophase ICMS
// withheld before, shown beside the totals; 20 units double it; the coffee (CST 000) adds nothing.
TEST_F(FormNFVendaSimplesTest, MonophaseWithheldEarlierFollowsTheFuelLines)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("update TB_EST_PRODUTO set CST = '061' where ID_IDENTIFICADOR = 601"));
    Executa(c, QStringLiteral("update or insert into TB_EST_PRODUTO_COMBUSTIVEL (ID_IDENTIFICADOR, ADREMRET, "
                              "QTD_TRIB_RET) values (601, 1.2, 0.5) matching (ID_IDENTIFICADOR)"));
    auto f = Abre();
    auto *mono = f->findChild<QLineEdit *>(QStringLiteral("mkVLR_ICMS_MONO_RET"));
    ASSERT_NE(mono, nullptr);
    Escolhe(*f);
    Inclui(*f, QStringLiteral("7891000100103"), QStringLiteral("3"));
    EXPECT_EQ(mono->text(), QStringLiteral("0,00"));
    Inclui(*f, QStringLiteral("7891000100110"), QStringLiteral("10"));
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 2) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(mono->text(), QStringLiteral("6,00"));

    ASSERT_TRUE(f->dados.cdsNFV_Item.locate(QStringLiteral("ID_IDENTIFICADOR"), 601));
    produto.clear();
    quantidade = QStringLiteral("20");
    f->produtos->BitBtnAlterarClick();
    EXPECT_EQ(mono->text(), QStringLiteral("12,00"));

    ASSERT_TRUE(f->dados.cdsNFV_Item.locate(QStringLiteral("ID_IDENTIFICADOR"), 601));
    hook->answers = {platform::AnswerYes};
    f->produtos->BitBtnExcluirClick();
    EXPECT_EQ(mono->text(), QStringLiteral("0,00"));
}

// A new invoice of a store in the Simples that takes a return nature leaves the Simples' two fixed lines
// out of its fixed information (and leaving the nature again takes nothing more); the same nature on a
// store outside the Simples, or a sale nature, keeps the text as it is.
TEST_F(FormNFVendaSimplesTest, AReturnNatureLeavesTheSimplesFixedLinesOut)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX, DEV_RET) values "
                              "('5202', 'DEVOLUCAO DE COMPRA', 'S', 'S') matching (CFOP)"));
    Executa(c, QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) values "
                              "(3, 'DEVOLUCAO DE COMPRA', '5202', 'A', 'N')"));
    const auto escolhe = [](TFormNFVenda &f, const char *natureza) {
        f.natureza->EditNatOperacao->setText(QString::fromLatin1(natureza));
        f.natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
        f.natureza->PanelNatOperacaoExit();
        f.adicionais->MostraAdicionais();
    };
    const auto grava = [](TFormNFVenda &f, const QString &texto) {
        auto &cab = f.dados.CDSNFVENDA;
        cab.edit();
        cab.fieldByName(QStringLiteral("INF_COMP_FIXA")).setAsString(texto);
        cab.post();
        f.adicionais->MostraAdicionais();
    };
    const auto fixa = [](TFormNFVenda &f) {
        return f.dados.CDSNFVENDA.fieldByName(QStringLiteral("INF_COMP_FIXA")).asString();
    };
    const struct
    {
        const char *natureza;
        bool simples;
        QStringList texto;
    } casos[] = {
        {"5202", true, {QString()}}, {"5102", true, {kLinha0, kLinha1}}, {"5202", false, {kLinha0, kLinha1}}};
    for (const auto &caso : casos) {
        Executa(c, QStringLiteral("update TB_EMITENTE set SIMPLES = '%1' where ID_EMITENTE = 1")
                       .arg(caso.simples ? QLatin1Char('S') : QLatin1Char('N')));
        auto f = Abre();
        // the fixed lines the opening wrote
        grava(*f, (QStringList{kLinha0, kLinha1}).join(u'\n'));
        escolhe(*f, caso.natureza);
        EXPECT_EQ(Texto(*f), caso.texto) << caso.natureza << caso.simples;
        EXPECT_EQ(fixa(*f), caso.texto.join(u'\n')) << caso.natureza << caso.simples;
        // a text that does not begin with them is kept whole
        grava(*f, QStringLiteral("NOTA A\nNOTA B\nNOTA C"));
        escolhe(*f, caso.natureza);
        EXPECT_EQ(fixa(*f), QStringLiteral("NOTA A\nNOTA B\nNOTA C")) << caso.natureza << caso.simples;
    }
    Executa(c, QStringLiteral("update TB_EMITENTE set SIMPLES = 'S' where ID_EMITENTE = 1"));
    Executa(c, QStringLiteral("delete from TB_NAT_OPERACAO where ID_NATOPE = 3"));
    Executa(c, QStringLiteral("delete from TB_CFOP_SIS where CFOP = '5202'"));
}
