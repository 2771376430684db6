// "&Finalizar" of the sale invoice window end to end, with the context the window builds: a plan with
// interest from the generator to the receivables, a recorded invoice saved again after a receipt taken in
// the receivables, invoices that may no longer change, the messages of the postings after the commit and
// the window taking no input while it saves.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/lines/ui/impostos_manuais_cad_item.h"
#include "backoffice/documents/payments/ui/grid_cell_editor.h"
#include "backoffice/documents/sale/ui/billing_widget.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/documents/sale/ui/nfvenda_dialogs.h"
#include "backoffice/documents/sale/ui/referencias_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_produtos_nfvenda.h"
#include "backoffice/documents/sale_form/nfvenda_fixture.h"
#include "backoffice/finance/receivables/estorno_recebimento.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"
#include "support/account_balances.h"
#include "support/ledger_check.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::sale;
using namespace tavil::test::nfvenda;
using platform::Currency;

namespace {

class FormNFVendaGravacaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_sale_ui_save";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        PreparaLoja();
        auto &c = test::TestDatabase::instance().connection();
        QStringList tabelas;
        for (const char *t :
             {"TB_CTAREC_BAIXA_MOVTO", "TB_CTAREC_MOVTO", "TB_CTAREC_BAIXA", "TB_MOVDIARIO",
              "TB_NFCE_BANDEIRA", "TB_NFVENDA_FMAPAGTO_NFCE_SAQUE", "TB_NFVENDA_FMAPAGTO_NFCE", "TB_CRED_CLI",
              "TB_CASHBACK_CLI", "TB_NFV_CTAREC", "TB_CONTA_RECEBER", "TB_CASHBACK", "TB_NFE"})
            tabelas << QString::fromLatin1(t);
        test::TestDatabase::instance().emptyTables(tabelas);
        Executa(c, QStringLiteral("update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS, "
                                  "INTERVALO, ENTRADA, ID_FMAPGTO, STATUS, INTERVALO_VAR, PERCENT_JUROS, "
                                  "RECEBAUT) values (60, '3x com juros', 3, 30, 'N', 5, 'A', '030 030 030', "
                                  "2, 0) matching (ID_PARCELA)"));
        for (const auto &[p, v] :
             {std::pair{"CTA_VENDA_MERC", "31"}, {"CTA_CAIXA", "5"}, {"CTA_CTAS_RECEBER", "30"}})
            Parametro(QString::fromLatin1(p), QString::fromLatin1(v));
        hook = test::RecordingMessageHook::install();
    }

    void TearDown() override
    {
        for (const char *p : {"CTA_VENDA_MERC", "CTA_CAIXA", "CTA_CTAS_RECEBER"})
            Parametro(QString::fromLatin1(p), QString());
        Executa(test::TestDatabase::instance().connection(),
                QStringLiteral("update TB_CLIENTE set ID_CASHBACK = null where ID_CLIENTE = 1"));
    }

    std::unique_ptr<TFormNFVenda> Abre(int tag = 0, int id = 0)
    {
        auto f = std::make_unique<TFormNFVenda>(test::TestDatabase::instance().connection());
        f->Tag = tag;
        f->iID_NFVenda = id;
        f->agora = [] { return QDateTime::currentDateTime(); };
        f->executaEditorItem = [this](backoffice::items::TFormCadItem &e) {
            e.findChild<QLineEdit *>(QStringLiteral("EditProduto"))->setText(produto);
            e.EditProdutoKeyPress(Qt::Key_Return);
            e.findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"))->setText(quantidade);
            e.KvDBEditQuantidadeExit();
            if (!unitario.isEmpty()) {
                e.findChild<QLineEdit *>(QStringLiteral("KvDBEditUnitario"))->setText(unitario);
                e.KvDBEditUnitarioExit();
            }
            if (impostoManual) {
                auto *manual = e.findChild<QCheckBox *>(QStringLiteral("chbxImpostoManual"));
                manual->setChecked(true);
                e.impostosManuais->chbxImpostoManualClick();
            }
            if (!observacao.isEmpty())
                e.findChild<QPlainTextEdit *>(QStringLiteral("dbredtItemObserv"))->setPlainText(observacao);
            if (motivoDeso > 0) {
                // goods exempt (CST 040) sold with a relief reason
                auto *cst = e.findChild<QComboBox *>(QStringLiteral("dblCST"));
                cst->setCurrentIndex(cst->findText(QStringLiteral("040")));
                auto *motivo = e.findChild<QComboBox *>(QStringLiteral("dblID_MOTIVO_DESO"));
                motivo->setCurrentIndex(motivo->findData(motivoDeso));
            }
            e.BitBtnGravarClick();
            return e.result();
        };
        f->executaDialogo = [](QDialog &) { return int(QDialog::Rejected); };
        LigaFaturamentoEGravacao(*f);
        return f;
    }

    static backoffice::payments::TFaturamentoNFVendaWidget *Faturamento(TFormNFVenda &f)
    {
        return qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f.SecaoFaturamento());
    }

    // A new invoice for `cliente` (customer 1 by default), nature 5102, with `linhas` lines of product 600
    // (10,00 each), paid with the form and plan named.
    std::unique_ptr<TFormNFVenda> NovaVenda(const QString &forma, const QString &plano, int linhas = 1,
                                            const QString &cliente = QStringLiteral("1"))
    {
        auto f = Abre();
        EXPECT_TRUE(f->FormShow()) << hook->texts().join(u'|').toStdString();
        f->natureza->EditNatOperacao->setText(QStringLiteral("5102"));
        f->natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
        f->natureza->PanelNatOperacaoExit();
        f->destinatario->EditCliente->setText(cliente);
        f->destinatario->EditClienteKeyPress(Qt::Key_Return);
        f->destinatario->PanelClienteExit();
        for (int i = 0; i < linhas; ++i) {
            produto = QStringLiteral("7891000100103");
            quantidade = QStringLiteral("2");
            f->produtos->BitBtnNovoClick();
        }
        EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), linhas) << hook->texts().join(u'|').toStdString();
        EscolhePagamento(*f, forma, plano);
        return f;
    }

    static void EscolhePagamento(TFormNFVenda &f, const QString &forma, const QString &plano)
    {
        auto *fat = Faturamento(f);
        ASSERT_NE(fat, nullptr);
        fat->dblFormaPagtoSis->setCurrentIndex(fat->dblFormaPagtoSis->findText(forma));
        ASSERT_GE(fat->dblFormaPagtoSis->currentIndex(), 0) << forma.toStdString();
        fat->dblParcelamento->setCurrentIndex(fat->dblParcelamento->findText(plano));
        ASSERT_GE(fat->dblParcelamento->currentIndex(), 0) << plano.toStdString();
    }

    // A due date typed into the instalment grid's row `linha` (from 0), as the user types it.
    static void DigitaVencimento(TFormNFVenda &f, int linha, const QDate &data)
    {
        auto *fat = Faturamento(f);
        ASSERT_NE(fat, nullptr);
        fat->DBGridFatura->setCurrentIndex(fat->DBGridFatura->model()->index(linha, 0));
        ASSERT_TRUE(fat->editorFatura->abre());
        auto *editor = qobject_cast<QLineEdit *>(fat->editorFatura->editor());
        ASSERT_NE(editor, nullptr);
        editor->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        ASSERT_EQ(
            f.dados.CDSCONTA_RECEBER
                .valueAt(linha, f.dados.CDSCONTA_RECEBER.fieldByName(QStringLiteral("DT_VENCTO")).index())
                .toDate(),
            data);
    }

    // The instalment grid's due dates and amounts, in its order.
    static QList<QDate> Vencimentos(TFormNFVenda &f)
    {
        QList<QDate> datas;
        auto &r = f.dados.CDSCONTA_RECEBER;
        for (int i = 0; i < r.recordCount(); ++i)
            datas << r.valueAt(i, r.fieldByName(QStringLiteral("DT_VENCTO")).index()).toDate();
        return datas;
    }
    static QList<Currency> Valores(TFormNFVenda &f)
    {
        QList<Currency> valores;
        auto &r = f.dados.CDSCONTA_RECEBER;
        for (int i = 0; i < r.recordCount(); ++i)
            valores << r.valueAt(i, r.fieldByName(QStringLiteral("VLR_CTAREC")).index()).value<Currency>();
        return valores;
    }

    // "&Finalizar" pressed; answers whether the invoice was recorded.
    bool Finaliza(TFormNFVenda &f)
    {
        hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
        f.BitBtnImprimirClick();
        return f.dados.estado.Tag == 2;
    }

    int Id(TFormNFVenda &f)
    {
        return f.dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
    }

    QString Texto(const QString &sql) { return Valor(sql).toString(); }

    QString produto, quantidade, unitario;
    int motivoDeso = 0;
    bool impostoManual = false;
    QString observacao; // typed in the line's observation
    std::shared_ptr<test::RecordingMessageHook> hook;
};

// A sale on a plan with the billing section's chart account left empty is not recorded: the window says
// so and puts the focus on that selector; the account chosen there is the invoice's.
TEST_F(FormNFVendaGravacaoTest, SaleWithoutChartAccountRefusedOnItsSelector)
{
    auto f = NovaVenda(QStringLiteral("Prazo"), QStringLiteral("30/60 dias"));
    auto *fat = Faturamento(*f);
    ASSERT_NE(fat, nullptr);
    QComboBox *conta = f->findChild<QComboBox *>(QStringLiteral("dblPlanoContas"));
    ASSERT_EQ(conta, fat->dblPlanoContas);
    EXPECT_TRUE(conta->isEnabled());
    conta->setCurrentIndex(0);
    EXPECT_EQ(f->dados.estado.dblPlanoContas, 0);
    f->show();
    EXPECT_FALSE(Finaliza(*f));
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Campo Plano de Contas deve ser selecionado.")))
        << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f->focusWidget(), conta);
    EXPECT_EQ(f->dados.estado.Tag, 0);
    conta->setCurrentIndex(conta->findData(30));
    EXPECT_EQ(f->dados.estado.dblPlanoContas, 30);
    hook->clear();
    ASSERT_TRUE(Finaliza(*f)) << hook->texts().join(u'|').toStdString();
    f->close();

    // opened again, the account the sale was posted to is the window's and the one the taxes keep
    auto g = Abre(1, Id(*f));
    ASSERT_TRUE(g->FormShow()) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(Faturamento(*g)->dblPlanoContas->currentData().toInt(), 30);
    EXPECT_EQ(g->dados.estado.dblPlanoContas, 30);
    EXPECT_EQ(g->dados.estado.iCtaPlaConjugada, 30);
}

// 20,00 on a 2 % plan of three instalments: the grid the window generates (6,80 x 3) is accepted, the
// interest goes to the other expenses and the receivables add up to the recorded total.
TEST_F(FormNFVendaGravacaoTest, PlanoComJurosDoGeradorAteAsContasAReceber)
{
    auto f = NovaVenda(QStringLiteral("Prazo"), QStringLiteral("3x com juros"));
    auto &cr = f->dados.CDSCONTA_RECEBER;
    ASSERT_EQ(cr.recordCount(), 3);
    cr.first();
    EXPECT_EQ(cr.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency(), Currency::fromDouble(6.80));
    hook->clear();
    ASSERT_TRUE(Finaliza(*f)) << hook->texts().join(u'|').toStdString();
    for (const QString &t : hook->texts())
        EXPECT_FALSE(t.startsWith(QStringLiteral("O valor total da nota é diferente"))) << t.toStdString();
    const int id = Id(*f);
    EXPECT_EQ(
        Texto(QStringLiteral("select cast(VLR_TOTAL as numeric(18,2)) || '/' || cast(VLR_JUROS_PARCELAMENTO "
                             "as numeric(18,2)) from TB_NFVENDA where ID_NFVENDA = %1")
                  .arg(id)),
        QStringLiteral("20.40/0.40"));
    EXPECT_EQ(
        Texto(QStringLiteral("select count(*) || '/' || cast(sum(R.VLR_CTAREC) as numeric(18,2)) from "
                             "TB_CONTA_RECEBER R join TB_NFV_CTAREC L on L.ID_CTAREC = R.ID_CTAREC where "
                             "L.ID_NFVENDA = %1")
                  .arg(id)),
        QStringLiteral("3/20.40"));

    // Opened again and saved as it is: the same interest, the same receivables.
    const QString contas =
        Texto(QStringLiteral("select list(ID_CTAREC) from TB_NFV_CTAREC where ID_NFVENDA = %1").arg(id));
    auto g = Abre(1, id);
    ASSERT_TRUE(g->FormShow()) << hook->texts().join(u'|').toStdString();
    hook->clear();
    ASSERT_TRUE(Finaliza(*g)) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(
        Texto(QStringLiteral("select cast(VLR_TOTAL as numeric(18,2)) || '/' || cast(VLR_JUROS_PARCELAMENTO "
                             "as numeric(18,2)) from TB_NFVENDA where ID_NFVENDA = %1")
                  .arg(id)),
        QStringLiteral("20.40/0.40"));
    EXPECT_EQ(
        Texto(QStringLiteral("select list(ID_CTAREC) from TB_NFV_CTAREC where ID_NFVENDA = %1").arg(id)),
        contas);
}

// A line sold to a public body (ICMS relief reason 8) brings "Nota de Empenho": its three texts go to the
// invoice as typed (the note takes 22 characters), a cancelled dialog changes nothing, an emptied edit
// empties its text, and the button is there again when the recorded invoice is opened.
TEST_F(FormNFVendaGravacaoTest, ALineSoldToAPublicBodyBringsTheCommitmentNote)
{
    auto f = NovaVenda(QStringLiteral("A Vista"), QStringLiteral("A Vista"));
    EXPECT_TRUE(f->referencias->bNotaEmpenho->isHidden()) << "a line with no relief reason";
    motivoDeso = 8;
    f->produtos->BitBtnNovoClick();
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 2) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_MOTIVO_DESO")).asInteger(), 8);
    EXPECT_FALSE(f->referencias->bNotaEmpenho->isHidden());

    auto cabecalho = [&f](const char *campo) {
        return f->dados.CDSNFVENDA.fieldByName(QString::fromLatin1(campo)).asString();
    };
    f->executaDialogo = [](QDialog &d) {
        auto &n = static_cast<TfmCompraNotaEmpenho &>(d);
        n.edtNotaEmpenho->clear();
        for (int i = 0; i < 23; ++i) {
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
            QApplication::sendEvent(n.edtNotaEmpenho, &tecla);
        }
        n.edtPedido->setText(QStringLiteral("PED 2027/15"));
        n.edtContrato->setText(QStringLiteral("CT 44/2026"));
        return int(QDialog::Accepted);
    };
    f->referencias->bNotaEmpenhoClick();
    EXPECT_EQ(cabecalho("NOTA_EMPENHO_COMPRA"), QString(22, QLatin1Char('7')));
    EXPECT_EQ(cabecalho("PEDIDO_COMPRA"), QStringLiteral("PED 2027/15"));
    EXPECT_EQ(cabecalho("CONTRATO_COMPRA"), QStringLiteral("CT 44/2026"));
    QString abertoCom;
    f->executaDialogo = [&abertoCom](QDialog &d) {
        auto &n = static_cast<TfmCompraNotaEmpenho &>(d);
        abertoCom = n.edtPedido->text();
        n.edtPedido->clear();
        return int(QDialog::Rejected);
    };
    f->referencias->bNotaEmpenhoClick();
    EXPECT_EQ(abertoCom, QStringLiteral("PED 2027/15"));
    EXPECT_EQ(cabecalho("PEDIDO_COMPRA"), QStringLiteral("PED 2027/15"));
    f->executaDialogo = [](QDialog &d) {
        static_cast<TfmCompraNotaEmpenho &>(d).edtContrato->clear();
        return int(QDialog::Accepted);
    };
    f->referencias->bNotaEmpenhoClick();
    EXPECT_EQ(cabecalho("CONTRATO_COMPRA"), QString());
    f->executaDialogo = [](QDialog &) { return int(QDialog::Rejected); };
    hook->clear();
    ASSERT_TRUE(Finaliza(*f)) << hook->texts().join(u'|').toStdString();
    const int id = Id(*f);
    EXPECT_EQ(Texto(QStringLiteral("select NOTA_EMPENHO_COMPRA || '/' || PEDIDO_COMPRA || '/' || "
                                   "coalesce(CONTRATO_COMPRA, '') from TB_NFVENDA where ID_NFVENDA = %1")
                        .arg(id)),
              QString(22, QLatin1Char('7')) + QStringLiteral("/PED 2027/15/"));

    motivoDeso = 0;
    auto g = Abre(1, id);
    ASSERT_TRUE(g->FormShow()) << hook->texts().join(u'|').toStdString();
    EXPECT_FALSE(g->referencias->bNotaEmpenho->isHidden()) << "the recorded line sold to a public body";
}

// A line changed in the item list to the relief reason of a sale to a public body brings "Nota de Empenho"
// as a new one does.
TEST_F(FormNFVendaGravacaoTest, ALineChangedToAPublicBodySaleBringsTheCommitmentNote)
{
    auto f = NovaVenda(QStringLiteral("A Vista"), QStringLiteral("A Vista"));
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    EXPECT_TRUE(f->referencias->bNotaEmpenho->isHidden());
    motivoDeso = 8;
    f->produtos->BitBtnAlterarClick();
    motivoDeso = 0;
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_MOTIVO_DESO")).asInteger(), 8);
    EXPECT_FALSE(f->referencias->bNotaEmpenho->isHidden());
}

// A line changed in the item list spreads the invoice's new total over the instalments as the user left
// them: the due date typed into the grid stays. Recorded, opened again and a line changed without changing
// its value, the save keeps the invoice's receivables (the same keys, the typed due date).
TEST_F(FormNFVendaGravacaoTest, AChangedLineSpreadsTheTotalOverTheTypedInstalments)
{
    auto f = NovaVenda(QStringLiteral("Prazo"), QStringLiteral("30/60/90 dias"));
    ASSERT_EQ(f->dados.CDSCONTA_RECEBER.recordCount(), 3);
    const QDate emissao = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("DT_EMISSAO")).asDate();
    const QDate digitada = emissao.addDays(45);
    DigitaVencimento(*f, 1, digitada);
    QList<QDate> vencimentos = Vencimentos(*f);
    ASSERT_EQ(vencimentos.size(), 3);
    EXPECT_EQ(vencimentos[1], digitada);
    EXPECT_EQ(Valores(*f), (QList<Currency>{Currency::fromDouble(6.67), Currency::fromDouble(6.67),
                                            Currency::fromDouble(6.66)}));

    // 3 units instead of 2: 30,00 over the same three instalments
    quantidade = QStringLiteral("3");
    f->produtos->BitBtnAlterarClick();
    ASSERT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency(), Currency(30));
    EXPECT_EQ(Vencimentos(*f), vencimentos);
    EXPECT_EQ(Valores(*f), (QList<Currency>{Currency(10), Currency(10), Currency(10)}));
    hook->clear();
    ASSERT_TRUE(Finaliza(*f)) << hook->texts().join(u'|').toStdString();
    const int id = Id(*f);
    const QString receber =
        QStringLiteral("select list(R.ID_CTAREC || ':' || R.DT_VENCTO || ':' || cast(R.VLR_CTAREC as "
                       "numeric(18,2)), ' ') from TB_CONTA_RECEBER R join TB_NFV_CTAREC L on L.ID_CTAREC = "
                       "R.ID_CTAREC where L.ID_NFVENDA = %1")
            .arg(id);
    const QString gravadas = Texto(receber);
    EXPECT_TRUE(gravadas.contains(digitada.toString(Qt::ISODate) + QStringLiteral(":10.00")))
        << gravadas.toStdString();

    auto g = Abre(1, id);
    ASSERT_TRUE(g->FormShow()) << hook->texts().join(u'|').toStdString();
    g->produtos->BitBtnAlterarClick();
    EXPECT_EQ(Vencimentos(*g), vencimentos);
    EXPECT_EQ(Valores(*g), (QList<Currency>{Currency(10), Currency(10), Currency(10)}));
    hook->clear();
    ASSERT_TRUE(Finaliza(*g)) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(Texto(receber), gravadas);
}

// A line whose ICMS and IPI are typed by hand keeps its ICMS base beside it as it is included (the tax
// computation starts from it); deleted, the line takes that base away with it.
TEST_F(FormNFVendaGravacaoTest, ALineWithTaxesTypedByHandKeepsItsBase)
{
    impostoManual = true;
    auto f = NovaVenda(QStringLiteral("A Vista"), QStringLiteral("A Vista"));
    impostoManual = false;
    auto &l = f->dados.cdsNFV_Item;
    ASSERT_EQ(l.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    ASSERT_EQ(l.fieldByName(QStringLiteral("IMP_MANUAL")).asString(), QStringLiteral("S"));
    auto &bases = f->dados.memBC;
    ASSERT_TRUE(bases.active());
    ASSERT_TRUE(
        bases.locate(QStringLiteral("Cod_item"), l.fieldByName(QStringLiteral("NUM_ITEM")).asInteger()));
    EXPECT_EQ(bases.fieldByName(QStringLiteral("BC_Original")).asCurrency(),
              l.fieldByName(QStringLiteral("VLR_BC_ICMS")).asCurrency());
    hook->answers = {platform::AnswerYes};
    f->produtos->BitBtnExcluirClick();
    ASSERT_EQ(l.recordCount(), 0) << hook->texts().join(u'|').toStdString();
    EXPECT_FALSE(bases.locate(QStringLiteral("Cod_item"), 1));
}

// On a nature that adds the relieved ICMS to the price, the next inclusion remembers the unit price each
// line was typed with; a line whose price the user changes forgets it, and the inclusion after that one
// remembers the new price.
TEST_F(FormNFVendaGravacaoTest, TheNextInclusionRemembersTheLinesPrices)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("update TB_NAT_OPERACAO set ACRES_ITEM_COMP_DESO = 'S' where ID_NATOPE = 1"));
    auto f = NovaVenda(QStringLiteral("A Vista"), QStringLiteral("A Vista"), 2);
    auto &originais = f->dados.cdsValorOriginalItem;
    const auto lembrado = [&originais](int numItem) -> std::optional<Currency> {
        if (!originais.active() || !originais.locate(QStringLiteral("NUM_ITEM"), numItem))
            return std::nullopt;
        return originais.fieldByName(QStringLiteral("VALOR_ORIGINAL")).asCurrency();
    };
    EXPECT_EQ(lembrado(1), std::optional<Currency>(Currency(10)));
    EXPECT_EQ(lembrado(2), std::nullopt) << "the last line is remembered at the next inclusion";
    auto &l = f->dados.cdsNFV_Item;
    l.setRecNo(1);
    unitario = QStringLiteral("12,00");
    f->produtos->BitBtnAlterarClick();
    unitario.clear();
    EXPECT_EQ(lembrado(1), std::nullopt) << "the user set another price";
    f->produtos->BitBtnNovoClick();
    Executa(c, QStringLiteral("update TB_NAT_OPERACAO set ACRES_ITEM_COMP_DESO = null where ID_NATOPE = 1"));
    EXPECT_EQ(lembrado(1), std::optional<Currency>(Currency(12)));
    EXPECT_EQ(lembrado(2), std::optional<Currency>(Currency(10)));
}

// The cashier received the first instalment in the receivables: the invoice saved again as it was keeps
// the receipt; with another plan it is refused and nothing is undone.
TEST_F(FormNFVendaGravacaoTest, NovaGravacaoDepoisDeUmRecebimentoNoContasAReceber)
{
    auto f = NovaVenda(QStringLiteral("Prazo"), QStringLiteral("30/60 dias"));
    ASSERT_TRUE(Finaliza(*f)) << hook->texts().join(u'|').toStdString();
    const int id = Id(*f);
    auto &c = test::TestDatabase::instance().connection();
    const int primeira =
        Valor(QStringLiteral("select min(ID_CTAREC) from TB_NFV_CTAREC where ID_NFVENDA = %1").arg(id))
            .toInt();
    {
        platform::db::Transaction t(c);
        ASSERT_EQ(shared::LancaBaixaContaReceber(
                      t, primeira, QDate::currentDate(), QStringLiteral("10:00:00"), Currency(10), Currency(),
                      Currency(), Currency(), 5, Currency(), QStringLiteral("T"), QString(), 0, 0),
                  shared::kBaixaTituloFeita);
        // The receipt's other side, as the receiving window posts it: the debit on the till.
        ASSERT_GT(shared::LancaMovimentoDiario(c, 5, platform::TDateTime(), QStringLiteral("10:00"),
                                               QStringLiteral("Recebimento"), QStringLiteral("D"),
                                               Currency(10), -1, QString(), QString(), QString(), &t),
                  0);
        t.commit();
    }
    const QString baixas =
        Texto(QStringLiteral("select list(ID_BAIXA || ':' || ID_CTAREC) from TB_CTAREC_BAIXA"));
    const QString contas = Texto(QStringLiteral("select list(ID_CTAREC) from TB_CONTA_RECEBER"));

    auto g = Abre(1, id);
    ASSERT_TRUE(g->FormShow()) << hook->texts().join(u'|').toStdString();
    hook->clear();
    ASSERT_TRUE(Finaliza(*g)) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(Texto(QStringLiteral("select list(ID_BAIXA || ':' || ID_CTAREC) from TB_CTAREC_BAIXA")),
              baixas);
    EXPECT_EQ(Texto(QStringLiteral("select list(ID_CTAREC) from TB_CONTA_RECEBER")), contas);

    auto h = Abre(1, id);
    ASSERT_TRUE(h->FormShow()) << hook->texts().join(u'|').toStdString();
    EscolhePagamento(*h, QStringLiteral("Prazo"), QStringLiteral("30/60/90 dias"));
    ASSERT_EQ(h->dados.CDSCONTA_RECEBER.recordCount(), 3);
    hook->clear();
    EXPECT_FALSE(Finaliza(*h));
    EXPECT_TRUE(hook->texts().join(u'|').contains(QStringLiteral("já foi recebida no Contas a Receber")))
        << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(Texto(QStringLiteral("select list(ID_BAIXA || ':' || ID_CTAREC) from TB_CTAREC_BAIXA")),
              baixas);
    EXPECT_EQ(Texto(QStringLiteral("select list(ID_CTAREC) from TB_CONTA_RECEBER")), contas);
}

// What the save took in at once (an invoice paid at sight in cash) is undone by the receipt's one undo when
// the invoice is saved again on a plan: the cash is as before the sale, and the books hold only the sale on
// the receivables. Every balance compared.
TEST_F(FormNFVendaGravacaoTest, RecebidaNaGravacaoERegravadaAPrazoVoltaOCaixa)
{
    auto &c = test::TestDatabase::instance().connection();
    const auto antes = test::FotografaSaldos(c);
    auto f = NovaVenda(QStringLiteral("A Vista"), QStringLiteral("A Vista"));
    ASSERT_TRUE(Finaliza(*f)) << hook->texts().join(u'|').toStdString();
    const int id = Id(*f);
    const auto recebida = test::FotografaSaldos(c);
    ASSERT_EQ(recebida.plano(5) - antes.plano(5), Currency(20));

    auto g = Abre(1, id);
    ASSERT_TRUE(g->FormShow()) << hook->texts().join(u'|').toStdString();
    EscolhePagamento(*g, QStringLiteral("Prazo"), QStringLiteral("30/60 dias"));
    hook->clear();
    ASSERT_TRUE(Finaliza(*g)) << hook->texts().join(u'|').toStdString();
    auto esperado = antes;
    esperado.planos[31] -= Currency(20);
    esperado.planos[30] += Currency(20);
    esperado.receber[1] += Currency(20);
    EXPECT_EQ(test::TextoDiferencas(esperado, test::FotografaSaldos(c)), "");
    EXPECT_EQ(test::ConfereLivros(c), QStringList());
    EXPECT_EQ(Texto(QStringLiteral("select count(*) from TB_CTAREC_BAIXA")), QStringLiteral("0"));
}

// The first instalment received in the receivables, whole or in part (the rest left in an open complement):
// the invoice on another plan is refused and moves nothing; once the reversal window has undone the receipt
// (the complement removed with it) the invoice is saved on the new plan and every balance is that of the sale
// alone on its receivables.
TEST_F(FormNFVendaGravacaoTest, RecebidaNoContasAReceberERegravadaDepoisDoEstorno)
{
    struct Caso
    {
        const char *nome;
        const char *tipo; // the settlement's kind: whole ("T") or in part ("P")
        int recebido;
    };
    const Caso casos[] = {{"inteira", "T", 10}, {"em parte", "P", 4}};
    auto &c = test::TestDatabase::instance().connection();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // the store as the fixture leaves it (the message hook put in again once the old one is gone)
        hook.reset();
        SetUp();
        const auto antes = test::FotografaSaldos(c);
        auto f = NovaVenda(QStringLiteral("Prazo"), QStringLiteral("30/60 dias"));
        ASSERT_TRUE(Finaliza(*f)) << hook->texts().join(u'|').toStdString();
        const int id = Id(*f);
        const int primeira =
            Valor(QStringLiteral("select min(ID_CTAREC) from TB_NFV_CTAREC where ID_NFVENDA = %1").arg(id))
                .toInt();
        const QString documento =
            Texto(QStringLiteral("select trim(DOCUMENTO) from TB_CONTA_RECEBER where ID_CTAREC = %1")
                      .arg(primeira));
        {
            platform::db::Transaction t(c);
            ASSERT_EQ(shared::LancaBaixaContaReceber(t, primeira, QDate::currentDate(),
                                                     QStringLiteral("10:00:00"), Currency(caso.recebido),
                                                     Currency(), Currency(), Currency(), 5, Currency(),
                                                     QString::fromLatin1(caso.tipo), QString(), 0, 0),
                      shared::kBaixaTituloFeita)
                << shared::UltimoErroFinanceiro().toStdString();
            // the money into the cash, as the receiving window posts it with the settlement
            ASSERT_GT(shared::LancaMovimentoDiario(c, 5, platform::TDateTime(), QStringLiteral("10:00"),
                                                   QStringLiteral("Recebimento"), QStringLiteral("D"),
                                                   Currency(caso.recebido), -1, QString(), QString(),
                                                   QString(), &t),
                      0);
            t.commit();
        }
        const auto recebida = test::FotografaSaldos(c);
        ASSERT_EQ(recebida.plano(5) - antes.plano(5), Currency(caso.recebido));

        auto g = Abre(1, id);
        ASSERT_TRUE(g->FormShow()) << hook->texts().join(u'|').toStdString();
        EscolhePagamento(*g, QStringLiteral("Prazo"), QStringLiteral("30/60/90 dias"));
        ASSERT_EQ(g->dados.CDSCONTA_RECEBER.recordCount(), 3);
        hook->clear();
        EXPECT_FALSE(Finaliza(*g)) << hook->texts().join(u'|').toStdString();
        EXPECT_TRUE(hook->texts().join(u'|').contains(QStringLiteral("já foi recebida no Contas a Receber")))
            << hook->texts().join(u'|').toStdString();
        EXPECT_EQ(test::TextoDiferencas(recebida, test::FotografaSaldos(c)), "");

        backoffice::contas::TDadosEstornoRecebimento estorno;
        estorno.idContaReceber = primeira;
        estorno.documento = documento;
        estorno.destino = QStringLiteral("<Dinheiro/Cheque>");
        estorno.idFuncionario = 1;
        hook->clear();
        ASSERT_TRUE(backoffice::contas::EstornaRecebimento(c, estorno))
            << hook->texts().join(u'|').toStdString();
        EXPECT_EQ(Texto(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), QStringLiteral("2"));

        auto h = Abre(1, id);
        ASSERT_TRUE(h->FormShow()) << hook->texts().join(u'|').toStdString();
        EscolhePagamento(*h, QStringLiteral("Prazo"), QStringLiteral("30/60/90 dias"));
        hook->clear();
        ASSERT_TRUE(Finaliza(*h)) << hook->texts().join(u'|').toStdString();
        auto esperado = antes;
        esperado.planos[31] -= Currency(20);
        esperado.planos[30] += Currency(20);
        esperado.receber[1] += Currency(20);
        EXPECT_EQ(test::TextoDiferencas(esperado, test::FotografaSaldos(c)), "");
        EXPECT_EQ(test::ConfereLivros(c), QStringList());
        EXPECT_EQ(
            Texto(QStringLiteral("select count(*) || '/' || count(B.ID_BAIXA) from TB_CONTA_RECEBER R left "
                                 "join TB_CTAREC_BAIXA B on B.ID_CTAREC = R.ID_CTAREC")),
            QStringLiteral("3/0"));
    }
}

// A cancelled or authorised invoice does not open for change; one cancelled by another station while it
// was open is not written again.
TEST_F(FormNFVendaGravacaoTest, NotaCanceladaOuAutorizadaNaoEGravadaDeNovo)
{
    auto f = NovaVenda(QStringLiteral("A Vista"), QStringLiteral("A Vista"));
    ASSERT_TRUE(Finaliza(*f)) << hook->texts().join(u'|').toStdString();
    const int id = Id(*f);
    auto &c = test::TestDatabase::instance().connection();
    struct Caso
    {
        const char *sql;
        const char *mensagem;
    };
    for (const Caso &caso : {Caso{"update TB_NFVENDA set STATUS = 'C' where ID_NFVENDA = %1",
                                  "Esta nota fiscal já foi cancelada."},
                             Caso{"update TB_NFE set STATUS = '100' where ID_NFVENDA = %1",
                                  "Não é possível alterar nota fiscal eletrônica.\rStatus da nota: 100"}}) {
        SCOPED_TRACE(caso.mensagem);
        Executa(c, QString::fromLatin1(caso.sql).arg(id));
        auto g = Abre(1, id);
        hook->clear();
        EXPECT_FALSE(g->FormShow());
        ASSERT_EQ(hook->entries().size(), 1u) << hook->texts().join(u'|').toStdString();
        EXPECT_EQ(hook->entries().front().text, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(hook->entries().front().kind, platform::MessageKind::Information);
        Executa(c, QStringLiteral("update TB_NFVENDA set STATUS = 'E' where ID_NFVENDA = %1").arg(id));
        Executa(c, QStringLiteral("update TB_NFE set STATUS = null where ID_NFVENDA = %1").arg(id));
    }
    // Opened, then cancelled at another station: "&Finalizar" refuses and the status stays.
    auto g = Abre(1, id);
    ASSERT_TRUE(g->FormShow()) << hook->texts().join(u'|').toStdString();
    Executa(c, QStringLiteral("update TB_NFVENDA set STATUS = 'C' where ID_NFVENDA = %1").arg(id));
    hook->clear();
    EXPECT_FALSE(Finaliza(*g));
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Esta nota fiscal já foi cancelada.")))
        << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(Texto(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = %1").arg(id)),
              QStringLiteral("C"));
}

// A customer in a cash-back programme: the notice of what the sale earned is shown after the commit, when
// another station may already take the series row.
TEST_F(FormNFVendaGravacaoTest, AvisoDoCashbackSemTravarASerie)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR, BASE_CALC, "
                              "DIAS_VENC, PERC_CASHBACK) values (1, 'Programa', 'A', 0, 1, 30, 10)"));
    Executa(c, QStringLiteral("update TB_CLIENTE set ID_CASHBACK = 1 where ID_CLIENTE = 1"));
    auto f = NovaVenda(QStringLiteral("A Vista"), QStringLiteral("A Vista"));
    auto outra = test::TestDatabase::instance().connect();
    struct Espiao : platform::MessageHook
    {
        std::shared_ptr<test::RecordingMessageHook> gravador;
        platform::db::Connection *outra = nullptr;
        QStringList travada;
        void showMessage(const QString &text, platform::MessageKind kind, const QString &caption) override
        {
            platform::db::Transaction t(*outra, platform::db::TransactionOptions::noWait());
            try {
                platform::db::Query q(
                    *outra, QStringLiteral("update TB_NFVENDA_GEN_ID set NF_PROXIMA = NF_PROXIMA"), &t);
                q.execute();
            } catch (const platform::db::DbError &) {
                travada << text;
            }
            t.rollback();
            gravador->showMessage(text, kind, caption);
        }
        int ask(const QString &text, const QString &caption, int flags) override
        {
            return gravador->ask(text, caption, flags);
        }
    };
    auto espiao = std::make_shared<Espiao>();
    espiao->gravador = hook;
    espiao->outra = outra.get();
    auto anterior = platform::installMessageHook(espiao);
    const bool gravou = Finaliza(*f);
    platform::installMessageHook(anterior);
    ASSERT_TRUE(gravou) << hook->texts().join(u'|').toStdString();
    EXPECT_TRUE(hook->texts().join(u'|').contains(QStringLiteral("Cliente com Cashback Ativo.")))
        << hook->texts().join(u'|').toStdString();
    EXPECT_TRUE(espiao->travada.isEmpty()) << espiao->travada.join(u'|').toStdString();
}

// A term sale of a customer in a cash-back programme through the window: every message of the save (the
// earning's notice among them) is shown with no write transaction open (the guard of the tests fails one
// shown inside) and every balance moves by the sale alone.
TEST_F(FormNFVendaGravacaoTest, ATermSaleOfACashbackCustomerTellsAfterTheCommitAndMovesItsBalancesOnly)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR, BASE_CALC, "
                              "DIAS_VENC, PERC_CASHBACK) values (1, 'Programa', 'A', 0, 1, 30, 10)"));
    Executa(c, QStringLiteral("update TB_CLIENTE set ID_CASHBACK = 1 where ID_CLIENTE = 1"));
    auto f = NovaVenda(QStringLiteral("Prazo"), QStringLiteral("3x com juros"));
    const auto antes = test::FotografaSaldos(c);
    hook->clear();
    ASSERT_TRUE(Finaliza(*f)) << hook->texts().join(u'|').toStdString();
    const auto depois = test::FotografaSaldos(c);
    EXPECT_EQ(hook->writeTransactionsAt(QStringLiteral("Cliente com Cashback Ativo.")), 0)
        << hook->texts().join(u'|').toStdString();
    for (const auto &e : hook->entries())
        EXPECT_EQ(e.writeTransactions, 0) << e.text.toStdString();
    // the receivables of 20,40 against the sale, owed by the customer, and the 10 % earned
    EXPECT_EQ(test::DiferencasSaldos(antes, depois),
              (QStringList{QStringLiteral("conta do plano 30: 0.0000 -> 20.4000 (+20.4000)"),
                           QStringLiteral("conta do plano 31: 0.0000 -> -20.4000 (-20.4000)"),
                           QStringLiteral("a receber do cliente 1: 0.0000 -> 20.4000 (+20.4000)"),
                           QStringLiteral("cashback do cliente 1: 0.0000 -> 2.0400 (+2.0400)")}));
    EXPECT_EQ(test::ConfereLivros(c), QStringList());
}

// Keys reaching the lines' grid while the save writes the lines (the wait popup repaints in between) are
// not taken: the grid sees none, and every line is written once.
TEST_F(FormNFVendaGravacaoTest, JanelaNaoRecebeTeclasDuranteAGravacao)
{
    auto f = NovaVenda(QStringLiteral("A Vista"), QStringLiteral("A Vista"), 3);
    auto *grade = f->findChild<platform::ui::DBGrid *>(QStringLiteral("DBGridItens"));
    ASSERT_NE(grade, nullptr);
    int teclas = 0;
    grade->onKeyDown = [&teclas](QKeyEvent *) {
        ++teclas;
        return true;
    };
    bool enviou = false;
    QTimer::singleShot(0, grade, [&] {
        QKeyEvent baixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(grade, &baixo);
        enviou = true;
    });
    ASSERT_TRUE(Finaliza(*f)) << hook->texts().join(u'|').toStdString();
    EXPECT_TRUE(enviou);
    EXPECT_EQ(teclas, 0);
    EXPECT_EQ(
        Texto(QStringLiteral("select count(*) || '/' || count(distinct NUM_ITEM) from TB_NFV_ITEM where "
                             "ID_NFVENDA = %1")
                  .arg(Id(*f))),
        QStringLiteral("3/3"));
    // Once the save is over the grid takes keys again.
    QKeyEvent baixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(grade, &baixo);
    EXPECT_EQ(teclas, 1);
}

} // namespace

namespace {

// A company customer whose IE situation was never given: the save asks for it and presses the recipient's
// section button, which opens the section where the situation is chosen; nothing is written.
TEST_F(FormNFVendaGravacaoTest, SemSituacaoDaIEOSalvarAbreODestinatario)
{
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("update TB_CLI_PJ set IND_IE_DEST = null where ID_CLIENTE = 2"));
    auto f = NovaVenda(QStringLiteral("A Vista"), QStringLiteral("A Vista"), 1, QStringLiteral("2"));
    // the user closed the recipient's section
    if (f->PanelDestinatario->aberta())
        f->ExpandePainel(f->PanelDestinatario);
    ASSERT_FALSE(f->PanelDestinatario->aberta());
    EXPECT_FALSE(Finaliza(*f));
    EXPECT_TRUE(
        hook->texts().contains(QStringLiteral("Informe a situação do cliente no campo Inscrição Estadual.")))
        << hook->texts().join(u'|').toStdString();
    EXPECT_TRUE(f->PanelDestinatario->aberta());
    EXPECT_EQ(Valor(QStringLiteral("select count(1) from TB_NFVENDA")).toInt(), 0);
}

// A line of a product sold by serial and without its serial: the save asks for it and opens the line in the
// editor; a return without its origin document: the save asks for it and opens the return's search.
TEST_F(FormNFVendaGravacaoTest, RefusalsOpenWhereTheMissingDataIsTyped)
{
    auto &c = test::TestDatabase::instance().connection();
    {
        auto f = NovaVenda(QStringLiteral("A Vista"), QStringLiteral("A Vista"));
        Executa(c, QStringLiteral("update TB_ESTOQUE set GRADE_SERIE = 'S' where ID_ESTOQUE = 600"));
        QStringList editor;
        f->executaEditorItem = [&editor](backoffice::items::TFormCadItem &e) {
            editor << e.sAlteracao;
            return int(QDialog::Rejected);
        };
        EXPECT_FALSE(Finaliza(*f));
        Executa(c, QStringLiteral("update TB_ESTOQUE set GRADE_SERIE = 'N' where ID_ESTOQUE = 600"));
        EXPECT_TRUE(hook->texts().contains(QStringLiteral("Informe o serial para o item lançado.")))
            << hook->texts().join(u'|').toStdString();
        EXPECT_EQ(editor, QStringList{QStringLiteral("S")});
    }
    Executa(c, QStringLiteral("update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX, DEV_RET) values "
                              "('5202', 'DEVOLUCAO DE COMPRA', 'S', 'S') matching (CFOP)"));
    Executa(c, QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) values "
                              "(9, 'DEVOLUCAO DE COMPRA', '5202', 'A', 'F')"));
    {
        auto f = NovaVenda(QStringLiteral("A Vista"), QStringLiteral("A Vista"));
        f->natureza->EditNatOperacao->setText(QStringLiteral("5202"));
        f->natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
        f->natureza->PanelNatOperacaoExit();
        QStringList dialogos;
        f->executaDialogo = [&dialogos](QDialog &d) {
            dialogos << d.objectName();
            return int(QDialog::Rejected);
        };
        hook->clear();
        EXPECT_FALSE(Finaliza(*f));
        EXPECT_TRUE(hook->texts().contains(QStringLiteral(
            "Para uma natureza da operação de devolução, informe o documento fiscal de origem.")))
            << hook->texts().join(u'|').toStdString();
        EXPECT_TRUE(dialogos.contains(QStringLiteral("TFormNFVenda_Pesquisa_Devolucao")))
            << dialogos.join(u'|').toStdString();
    }
    Executa(c, QStringLiteral("delete from TB_NAT_OPERACAO where ID_NATOPE = 9"));
    Executa(c, QStringLiteral("delete from TB_CFOP_SIS where CFOP = '5202'"));
    EXPECT_EQ(Valor(QStringLiteral("select count(1) from TB_NFVENDA")).toInt(), 0);
}

} // namespace

// A recorded invoice opened again brings each line's tax rows, observation and links back: saved again as
// it is, it keeps the PIS, COFINS, ICMS and observation rows it had.
TEST_F(FormNFVendaGravacaoTest, RecordedLinesOpenWithTheirTaxRowsAndSaveAgainWhole)
{
    observacao = QStringLiteral("ENTREGAR NA PORTARIA");
    auto f = NovaVenda(QStringLiteral("Prazo"), QStringLiteral("30/60 dias"));
    observacao.clear();
    const QStringList campos = {"CST_PIS",    "POR_PIS",       "POR_BC_PIS",    "VLR_BC_PIS",   "CST_COFINS",
                                "POR_COFINS", "POR_BC_COFINS", "VLR_BC_COFINS", "ICMS_EFETIVO", "ISS",
                                "OBSERVACAO", "CST",           "VLR_BC_ICMS"};
    const auto linha = [&campos](TFormNFVenda &janela) {
        auto &l = janela.dados.cdsNFV_Item;
        l.first();
        QStringList valores;
        for (const QString &c : campos)
            valores << c + QLatin1Char('=') + l.fieldByName(c).asString();
        return valores.join(u' ').toStdString();
    };
    const std::string antes = linha(*f);
    EXPECT_NE(antes.find("CST_PIS=01"), std::string::npos) << antes;
    EXPECT_NE(antes.find("OBSERVACAO=ENTREGAR NA PORTARIA"), std::string::npos) << antes;
    ASSERT_TRUE(Finaliza(*f)) << hook->texts().join(u'|').toStdString();
    const int id = Id(*f);
    const QString filhas =
        QStringLiteral(
            "select (select list(P.CST_PIS || ':' || cast(P.POR_BC_PIS as numeric(18,2))) from "
            "TB_NFV_ITEM_PIS P join TB_NFV_ITEM I on I.ID_NFVITEM = P.ID_NFVITEM where "
            "I.ID_NFVENDA = %1) || '/' || (select list(C.CST_COFINS) from TB_NFV_ITEM_COFINS C join "
            "TB_NFV_ITEM I on I.ID_NFVITEM = C.ID_NFVITEM where I.ID_NFVENDA = %1) || '/' || "
            "(select list(cast(O.OBSERVACAO as varchar(100))) from TB_NFV_ITEM_OBSERV O join "
            "TB_NFV_ITEM I on I.ID_NFVITEM = O.ID_NFVITEM where I.ID_NFVENDA = %1) || '/' || "
            "(select list(M.CST_ICMS) from TB_NFV_ITEM_ICMS M join TB_NFV_ITEM I on I.ID_NFVITEM = "
            "M.ID_NFVITEM where I.ID_NFVENDA = %1) from RDB$DATABASE")
            .arg(id);
    const QString gravadas = Texto(filhas);
    EXPECT_EQ(gravadas, QStringLiteral("01:100.00/01/ENTREGAR NA PORTARIA/000"));
    f->close();

    auto g = Abre(1, id);
    ASSERT_TRUE(g->FormShow()) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(linha(*g), antes);
    hook->clear();
    ASSERT_TRUE(Finaliza(*g)) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(Texto(filhas), gravadas);
}
