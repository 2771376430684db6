/*
 * Opens the invoice sheet window on a seeded database, works its options and checks the result
 * through the prepared report's text and the row counts of its data sets. The suite setup loads
 * the rows once, so the window cases share one database state and one set of stored ticks, and a
 * case that changes them can affect the next. The sale id goes into iIDNFVenda before the window
 * is shown; the print button is clicked before Dados() or the report text is read. The last case
 * needs no window and calls the freight and ICMS sharing text functions directly.
 */
#include "backoffice/reports/commercial/ui/rel_nfvenda_ficha_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include "commercial_fixtures.h"
#include "commercial_test_support.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/receivable_codes.h"
#include "shared/routines/system/program_values.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

// Runs one statement without parameters, so values have to be part of the SQL text.
// ConexaoPrincipal is dereferenced here and must already point at the test database.
void exec(const QString &sql)
{
    platform::db::Query q(*shared::ConexaoPrincipal, sql);
    q.execute();
}

// On top of the store month: NF-e 1001 (sale 1) with two serials on its first line, a batch on its
// second, ICMS sharing on the second, a complementary text and one receivable paid in cash; the
// cancelled sale 6 with the reason of its NF-e.
void CarregaFicha()
{
    // Has to run first: the statements below refer to sales 1 and 6 and to items 1 and 2 by id,
    // and the update of TB_NFVENDA would change no row if sale 1 were not there yet.
    rel::CarregaEntregasMes();
    // Apart from TB_PARAMS_REL, these tables get plain inserts with fixed ids below and would
    // collide with rows left from an earlier load. The remaining inserts use "update or insert ...
    // matching", which overwrites a row with the same key and leaves the other rows of the table
    // alone.
    test::TestDatabase::instance().emptyTables({"TB_NFV_SERIAL", "TB_EST_SERIAL", "TB_NFV_LOTE", "TB_LOTE",
                                                "TB_NFV_ITEM_ICMS_PARTILHA", "TB_PARAMS_REL"});
    // Ties the receivable to the sale: the same text fills INV_REFERENCIA and, followed by "/1",
    // DOCUMENTO. One arg() call is enough because it replaces both occurrences of %1.
    const QString doc = shared::MontaDocumentoConta(1001, QStringLiteral("55"), QStringLiteral("1"),
                                                    QStringLiteral("NFVENDA"));
    // Run in list order, with a serial, batch, NF-e or receivable ahead of the row that carries
    // its id.
    for (const QString &s : {
             QStringLiteral("insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL) values (1, 100, "
                            "'SN-A1')"),
             QStringLiteral("insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL) values (2, 100, "
                            "'SN-A2')"),
             QStringLiteral("insert into TB_NFV_SERIAL (ID_SERIAL, ID_NFVITEM) values (1, 1)"),
             QStringLiteral("insert into TB_NFV_SERIAL (ID_SERIAL, ID_NFVITEM) values (2, 1)"),
             QStringLiteral("insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_VALIDAD) values (7, 110, "
                            "'L-77', '2025-06-30')"),
             QStringLiteral("insert into TB_NFV_LOTE (ID_NFVITEM, ID_LOTE, QTIDADE) values (2, 7, 1)"),
             QStringLiteral("insert into TB_NFV_ITEM_ICMS_PARTILHA (ID_NFVITEM, VLR_ICMS_REMET, VLR_ICMS_DEST, "
                            "VLR_FCP) values (2, 1.5, 3, 0.6)"),
             QStringLiteral("update TB_NFVENDA set INF_COMPLEMENTAR = 'PEDIDO 55', TIPO_FRETE = 1 where "
                            "ID_NFVENDA = 1"),
             QStringLiteral("update or insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, EMISSAO) values (61, 6, "
                            "'101', '2024-03-20') matching (ID_REGISTRO)"),
             QStringLiteral("update or insert into TB_NFE_CANC (ID_CANCELA, ID_REGISTRO, JUSTIFICATIVA) values "
                            "(9061, 61, 'CLIENTE DESISTIU DA COMPRA') matching (ID_CANCELA)"),
             QStringLiteral("update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, DESCRICAO) values (1, "
                            "'DINHEIRO') matching (ID_FMANFCE)"),
             QStringLiteral("update or insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, "
                            "VLR_CTAREC, ID_CLIENTE, INV_REFERENCIA) values (9001, '%1/1', '2024-03-05', "
                            "'2024-03-05', 130, 1, '%1') matching (ID_CTAREC)")
                 .arg(doc),
             QStringLiteral("update or insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC, ID_NUMPAG) values (1, 9001, "
                            "'4') matching (ID_NFVENDA, ID_CTAREC)"),
         })
        exec(s);
}

// GoogleTest calls SetUpTestSuite once, ahead of the first case, so no rows are reloaded between
// cases.
class FormFichaNFVenda : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Qt needs its application object before a widget is built, and the main connection has to
        // be switched before CarregaFicha sends its statements through it.
        test::formsApp();
        test::useTestDatabaseAsMain();
        CarregaFicha();
    }
};

// Prepares the report and returns its text; callers click the print button first so that the
// window has loaded its data. The expectation does not stop the case, so after a failed prepare
// the dump is still taken and the text checks that follow report their own failures.
QString dump(TformRelNFVendaFichaFast &f)
{
    EXPECT_TRUE(f.frxReportPrincipal->prepare());
    return f.frxReportPrincipal->prepared().dump();
}

TEST_F(FormFichaNFVenda, FichaCompletaComSeriaisLoteFaturaEPartilha)
{
    // Collects the message texts, so that when no preview is counted the assertion below can print
    // what the window said.
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelNFVendaFichaFast> f(nullptr, shared::ConexaoPrincipal);
    // Sets the sale by property name, where the other cases write the member. If the name were not
    // a declared property, setProperty would just add a dynamic one, the window would keep its own
    // value and the checks on sale 1 would fail.
    f.setProperty("iIDNFVenda", 1);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Visualização da Nota Fiscal de Venda"));
    ASSERT_EQ(f.lista.chklbInformacoes->count(), 6);
    EXPECT_EQ(f.lista.chklbInformacoes->item(4)->text(), QStringLiteral("Fatura"));
    test::saveScreenshot(&f, QStringLiteral("commercialreports_ficha_nfvenda"));
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1) << hook->texts().join(QLatin1Char('\n')).toStdString();
    // every line once, the serials and the batch as its details
    EXPECT_EQ(f.Dados().itens->rowCount(), 2);
    // Serials and batches share this data set: two serials of item 1 plus one batch of item 2 make
    // 3 rows.
    EXPECT_EQ(f.Dados().seriais->rowCount(), 3);
    EXPECT_EQ(f.Dados().fatura->rowCount(), 1);
    const QString d = dump(f);
    EXPECT_TRUE(d.contains(QStringLiteral("Documento Nº 1001 Série: 1 Modelo: 55"))) << d.toStdString();
    // Both serials begin with SN-A, so a count of 2 catches a missing serial as well as one
    // printed twice.
    EXPECT_EQ(d.count(QStringLiteral("SN-A")), 2);
    EXPECT_TRUE(d.contains(QStringLiteral("L-77")));
    // The expiry stored as 2025-06-30 has to print day first.
    EXPECT_TRUE(d.contains(QStringLiteral("30/06/2025")));
    EXPECT_TRUE(d.contains(QStringLiteral("MARIA SILVA")));
    EXPECT_TRUE(d.contains(QStringLiteral("DINHEIRO")));
    EXPECT_TRUE(d.contains(QStringLiteral("TRANSPORTES RAPIDO")));
    EXPECT_TRUE(d.contains(QStringLiteral("130,00")));
    // the sharing lines after the complementary text
    EXPECT_EQ(f.Dados().complemento->value(0, 0).toString(),
              QStringLiteral("PEDIDO 55\nValor da partilha ICMS da UF Remetente: R$ 1,50\n"
                             "Valor da partilha ICMS da UF Destino: R$ 3,00\nValor do FCP UF Destino: R$ 0,60"));
    // no reason: the cancellation line does not print; the summary page is not printed
    EXPECT_FALSE(d.contains(QStringLiteral("Justificativa Cancelamento:")));
    EXPECT_FALSE(d.contains(QStringLiteral("NÃO É DOCUMENTO FISCAL")));
}

// Prints twice from the same window: first the full layout with the items summarised, then the
// summary layout. The second half starts from the state the first one left, so the order of the
// clicks matters.
TEST_F(FormFichaNFVenda, ResumoDosItensEVisualizacaoResumida)
{
    rel::SemPrevia<TformRelNFVendaFichaFast> f(nullptr, shared::ConexaoPrincipal);
    f.iIDNFVenda = 1;
    ASSERT_TRUE(test::showActive(&f));
    f.chkItemResumo->click();
    f.btnVisualizar->click();
    EXPECT_EQ(f.Dados().itens->rowCount(), 2);
    // Summarising keeps the two item rows and leaves the detail set empty, which is why no serial
    // can reach the print.
    EXPECT_EQ(f.Dados().seriais->rowCount(), 0);
    EXPECT_FALSE(dump(f).contains(QStringLiteral("SN-A")));
    // the summary layout has fixed sections
    f.chkFormataDanfe->click();
    EXPECT_FALSE(f.lista.chklbInformacoes->isEnabled());
    EXPECT_FALSE(f.chkItemResumo->isEnabled());
    EXPECT_FALSE(f.lista.chbxMarcarDesmarcar->isEnabled());
    // The data has to be loaded again after the layout changes, since the first click left the
    // detail set empty.
    f.btnVisualizar->click();
    const QString d = dump(f);
    EXPECT_TRUE(d.contains(QStringLiteral("NÃO É DOCUMENTO FISCAL"))) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("Total de itens lançados: 2")));
    EXPECT_TRUE(d.contains(QStringLiteral("1-Contrat. Frete p/conta do Dest.(FOB)")));
    // The serials return here although the item summary was ticked earlier: the summary layout
    // prints them regardless.
    EXPECT_EQ(d.count(QStringLiteral("SN-A")), 2);
    EXPECT_FALSE(d.contains(QStringLiteral("Dados dos Produtos/Serviços")));
    f.chkFormataDanfe->click();
    EXPECT_TRUE(f.lista.chklbInformacoes->isEnabled());
}

// Sale 5 has no number, so its id takes that place in the heading, giving "Nº 5" with model GR.
// Sale 6 has a reason in TB_NFE_CANC, so the cancellation line that stays out of sale 1's sheet
// prints here. Both windows are alive together, each with its own sale id.
TEST_F(FormFichaNFVenda, SemNumeroMostraOIdECanceladaMostraAJustificativa)
{
    rel::SemPrevia<TformRelNFVendaFichaFast> gr(nullptr, shared::ConexaoPrincipal);
    gr.iIDNFVenda = 5; // the managerial document, not numbered
    ASSERT_TRUE(test::showActive(&gr));
    gr.btnVisualizar->click();
    EXPECT_TRUE(dump(gr).contains(QStringLiteral("Documento Nº 5 Série: 1 Modelo: GR")));
    rel::SemPrevia<TformRelNFVendaFichaFast> c(nullptr, shared::ConexaoPrincipal);
    c.iIDNFVenda = 6;
    ASSERT_TRUE(test::showActive(&c));
    c.btnVisualizar->click();
    const QString d = dump(c);
    EXPECT_TRUE(d.contains(QStringLiteral("Justificativa Cancelamento:")));
    EXPECT_TRUE(d.contains(QStringLiteral("CLIENTE DESISTIU DA COMPRA")));
}

TEST_F(FormFichaNFVenda, EmitenteDoSimplesMostraCSOSNEICMSZero)
{
    exec(QStringLiteral("update TB_NFV_ITEM set CSOSN = '102' where ID_NFVENDA = 1"));
    // The issuer table may be empty or already filled, and the count decides both the change and
    // its undoing. With 0 rows an issuer is inserted and deleted afterwards; otherwise SIMPLES is
    // switched to 'S' on the existing rows and to 'N' afterwards.
    platform::db::Query antes(*shared::ConexaoPrincipal, QStringLiteral("select count(*) from TB_EMITENTE"));
    antes.open();
    const bool semEmitente = antes.field(0).asInteger() == 0;
    antes.close();
    exec(semEmitente ? QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, SIMPLES) values (1, 'S')")
                     : QStringLiteral("update TB_EMITENTE set SIMPLES = 'S'"));
    rel::SemPrevia<TformRelNFVendaFichaFast> f(nullptr, shared::ConexaoPrincipal);
    f.iIDNFVenda = 1;
    ASSERT_TRUE(test::showActive(&f));
    f.btnVisualizar->click();
    const QString d = dump(f);
    exec(semEmitente ? QStringLiteral("delete from TB_EMITENTE") : QStringLiteral("update TB_EMITENTE set SIMPLES = 'N'"));
    // The quotes belong to the searched text, so the match has to be a whole quoted entry of the
    // dump; "102" inside a longer number would not count.
    EXPECT_TRUE(d.contains(QStringLiteral("\"CSOSN:\""))) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("\"102\"")));
    EXPECT_FALSE(d.contains(QStringLiteral("\"CST:\"")));
}

TEST_F(FormFichaNFVenda, AsMarcasFicamParaOUsuario)
{
    {
        // The inner block closes and destroys this window before the next one is built, so the
        // second can get its ticks only from what was stored. SemPrevia is not needed because
        // nothing is printed.
        TformRelNFVendaFichaFast f(nullptr, shared::ConexaoPrincipal);
        ASSERT_TRUE(test::showActive(&f));
        f.lista.chklbInformacoes->item(4)->setCheckState(Qt::Unchecked);
        f.chkItemResumo->click();
        f.close();
    }
    TformRelNFVendaFichaFast g(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&g));
    EXPECT_EQ(g.lista.chklbInformacoes->item(4)->checkState(), Qt::Unchecked);
    // The neighbouring section is the control: it shows that the sections are stored one by one
    // and not as a single state.
    EXPECT_EQ(g.lista.chklbInformacoes->item(3)->checkState(), Qt::Checked);
    EXPECT_TRUE(g.chkItemResumo->isChecked());
    // Position 4 in secoes matches row 4 of the list, so the restored tick also reaches the
    // options used for the report.
    EXPECT_FALSE(g.Opcoes().secoes[4]);
    {
        // another user still sees every section ticked
        const auto antes = shared::CodigoFuncionarioLogado;
        // The user code is a global, changed just for the life of this window. It goes back before
        // g is closed, so g stores its ticks under the first user again.
        shared::CodigoFuncionarioLogado = 2;
        TformRelNFVendaFichaFast outro(nullptr, shared::ConexaoPrincipal);
        ASSERT_TRUE(test::showActive(&outro));
        EXPECT_EQ(outro.lista.chklbInformacoes->item(4)->checkState(), Qt::Checked);
        shared::CodigoFuncionarioLogado = antes;
    }
    // put back for the other cases
    g.lista.chklbInformacoes->item(4)->setCheckState(Qt::Checked);
    // The second click unticks the summary again, and closing the window is what stores both
    // reverted marks.
    g.chkItemResumo->click();
    g.close();
}

TEST(FichaNFVenda, FretePorContaEPartilha)
{
    // The wording depends on the version: code 0 gives "Remet.(CIF)" under 4.00 but "Emitente"
    // under 3.10, and an empty version uses the older texts. Under 4.00 the unknown code 7 and a
    // null both fall back to the text of 9, while under 3.10 the unknown code 3 gives an empty
    // text.
    const struct
    {
        QVariant tipo;
        const char *versao, *texto;
    } casos[] = {
        {0, "4.00", "0-Contrat. Frete p/conta do Remet.(CIF)"}, {4, "4.00", "4-Transp. Próprio p/conta do Dest."},
        {9, "4.00", "9-Sem Ocorrência de Transporte."},         {7, "4.00", "9-Sem Ocorrência de Transporte."},
        {QVariant(), "4.00", "9-Sem Ocorrência de Transporte."}, {0, "3.10", "0-Emitente"},
        {2, "", "2-Terceiros"},                                 {9, "3.10", "9-Sem frete"},
        {3, "3.10", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TextoFretePorConta(c.tipo, QLatin1String(c.versao)), QString::fromUtf8(c.texto))
            << c.tipo.toString().toStdString() << " " << c.versao;
    // With the three amounts at zero the text comes back untouched, outer spaces included. One
    // amount above zero is enough to add the three lines, zeros printed as R$ 0,00, and an empty
    // text gets no line break in front of them.
    EXPECT_EQ(IncluiPartilhaICMS(QStringLiteral("  OBS "), 0, 0, 0), QStringLiteral("  OBS "));
    EXPECT_EQ(IncluiPartilhaICMS(QString(), 1234.5, 0, 0),
              QStringLiteral("Valor da partilha ICMS da UF Remetente: R$ 1.234,50\n"
                             "Valor da partilha ICMS da UF Destino: R$ 0,00\nValor do FCP UF Destino: R$ 0,00"));
}

} // namespace
