/*
 * Opens the report option windows, the purchase XML window and the content declaration window
 * against the test database, then checks what they show, save and print. The fixture's SetUp puts
 * customer 8 in place before each of its tests, and rows are written and read through the shared
 * main connection, which has to be set before any SQL runs. Printed content is checked on the real
 * output: the report is exported to a PDF in a temporary folder and turned into plain text by the
 * external pdftotext program, which must be installed. Rows that SetUp does not clear outlive a
 * test, so a test that fills other tables empties them itself.
 */
#include "backoffice/reports/registrations/ui/content_declaration_dialog.h"
#include "backoffice/reports/registrations/ui/purchase_xml_dialog.h"
#include "backoffice/reports/registrations/ui/registration_report_forms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_objects.h"
#include "platform/report/report_output.h"
#include "platform/report/ui/report_preview.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/wait_popup.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// Dereferences the shared main connection, so useTestDatabaseAsMain has to come first. The SQL is
// run exactly as given, with values already written into the text.
void Exec(const QString &sql)
{
    platform::db::Query q(*shared::ConexaoPrincipal, sql);
    q.execute();
}

// There is no TearDown: what a test leaves in the database stays there until a later SetUp or test
// empties that table.
class FormsRelatorios : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        test::TestDatabase::instance().emptyTables({"TB_PARAMS_REL", "TB_CLI_PF", "TB_CLIENTE"});
        Exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE) values (8, 'CARLOS PEREIRA', 0)");
        shared::CodigoFuncionarioLogado = 1;
    }
};

// The inner block destroys the first window before the second is built, so the mark removed in one
// can reach the other only through what was stored. The sheet lists 4 items and the history 20,
// yet item 1 has to come back unticked in the longer list.
TEST_F(FormsRelatorios, FichaDoClienteOfereceQuatroItensEGuardaAsMarcas)
{
    {
        TformRelClienteFichaFast f;
        f.bHistorico = false;
        f.iIDCliente = 8;
        test::showActive(&f);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Ficha do Cliente"));
        EXPECT_EQ(f.lista.chklbInformacoes->count(), 4);
        EXPECT_FALSE(f.dtpInicial->isEnabled());
        f.lista.chklbInformacoes->item(1)->setCheckState(Qt::Unchecked);
        test::saveScreenshot(&f, QStringLiteral("regreports_ficha_cliente"));
        // Both steps are called directly, queries first and layout second, so the report's objects
        // can be examined without opening a preview.
        f.CarregaConsultas();
        f.ConfiguraRelatorio();
        EXPECT_EQ(f.frxReportPrincipal->findText("MMTituloRel")->text, QStringLiteral("Ficha do Cliente"));
        EXPECT_FALSE(f.frxReportPrincipal->findBand("BLAdicionais")->visible);
        f.close();
    }
    TformRelClienteFichaFast g;
    g.bHistorico = true;
    g.iIDCliente = 8;
    test::showActive(&g);
    EXPECT_EQ(g.lista.chklbInformacoes->count(), 20);
    EXPECT_EQ(g.lista.chklbInformacoes->item(1)->checkState(), Qt::Unchecked);
    // The four-item list has no item 5, so nothing was stored for it by the first window and it
    // appears ticked. The click that follows therefore has a ticked item to clear.
    EXPECT_EQ(g.lista.chklbInformacoes->item(5)->checkState(), Qt::Checked);
    g.lista.chbxMarcarDesmarcar->click();
    EXPECT_EQ(g.lista.chklbInformacoes->item(5)->checkState(), Qt::Unchecked);
    test::saveScreenshot(&g, QStringLiteral("regreports_historico_cliente"));
}

// Returns the first column of the first row as text. No row and a null value both give an empty
// string, so a caller who must tell them apart needs a second query. The eof test comes first
// because field(0) may be read only when there is a row.
QString Le(const QString &sql)
{
    platform::db::Query q(*shared::ConexaoPrincipal, sql);
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString();
}

// Whoever opens the history (not only the customer form), an optical store is offered its pending
// prescriptions; the period starts at the customer's registration.
TEST_F(FormsRelatorios, HistoricoDaOticaOfereceReceitasEComecaNoCadastro)
{
    // Kept apart from ramo because an empty ramo can mean either no row or a row whose ID_RAMO is
    // null. The two cases are undone differently: the inserted row is deleted, or the old value is
    // written back.
    const bool semEmitente = Le(QStringLiteral("select count(*) from TB_EMITENTE")) == QLatin1String("0");
    const QString ramo = Le(QStringLiteral("select first 1 ID_RAMO from TB_EMITENTE"));
    if (semEmitente)
        Exec(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, ID_RAMO) values (1, 26)"));
    else
        Exec(QStringLiteral("update TB_EMITENTE set ID_RAMO = 26"));
    Exec("update TB_CLIENTE set DT_CADASTRO = '2023-07-14' where ID_CLIENTE = 8");
    {
        TformRelClienteFichaFast f;
        f.bHistorico = true;
        f.iIDCliente = 8;
        test::showActive(&f);
        // The 20 usual items plus the prescriptions make 21, with the new one last at index 20.
        // ASSERT stops the test on a shorter list, where item(20) would be a null pointer.
        ASSERT_EQ(f.lista.chklbInformacoes->count(), 21);
        EXPECT_EQ(f.lista.chklbInformacoes->item(20)->text(), QStringLiteral("Receitas (Ótica) Pendentes"));
        EXPECT_EQ(f.dtpInicial->date(), QDate(2023, 7, 14));
        f.close();
    }
    // The table is put back before the second window opens, so that window sees the original line
    // of business. In the else branch an empty ramo can only stand for null, and is written as
    // such.
    if (semEmitente)
        Exec(QStringLiteral("delete from TB_EMITENTE"));
    else
        Exec(QStringLiteral("update TB_EMITENTE set ID_RAMO = %1").arg(ramo.isEmpty() ? "null" : ramo));
    TformRelClienteFichaFast g;
    g.bHistorico = true;
    g.iIDCliente = 8;
    test::showActive(&g);
    // The expected count follows the value found at the start: a database already holding 26 still
    // gives 21 items, while another value, null or no row gives 20.
    EXPECT_EQ(g.lista.chklbInformacoes->count(), ramo == QLatin1String("26") ? 21 : 20);
    g.close();
}

// Clicks "Visualizar" on the normal preview and returns the text of the page shown there.
QString TextoDaPrevisualizacao(shared::TformRelPadraoFast &form)
{
    // The folder and the PDF vanish when the function returns, so the text has to be read before
    // that.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));
    bool exportado = false;
    // The timer is armed before the click because the preview has to be handled while the click is
    // still in progress: exportado is checked right after it. Ticks come every 50 ms, and those
    // that find no visible preview do nothing and wait for the next.
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<platform::report::ReportPreview *>(w); p && p->isVisible()) {
                // Stopped before exporting, so that no further tick can start a second export if
                // events are processed meanwhile.
                relogio.stop();
                exportado = p->exportTo(platform::report::ExportPdf, pdf);
                // Closes the preview so that the click can return.
                p->reject();
                return;
            }
    });
    relogio.start(50);
    // The enum value serves directly as the combo index, and must be set before the click that
    // reads it.
    form.cbTipoVisualizacao->setCurrentIndex(shared::tvNormal);
    form.btnVisualizar->click();
    EXPECT_TRUE(exportado);
    QProcess texto;
    // The last argument, a dash, sends the text to standard output instead of a file, and -layout
    // keeps a label and its value on the same line. If the program can't start, the output is
    // empty and the callers' searches for text fail.
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    texto.waitForFinished(-1);
    // simplified() turns each run of spaces and line breaks into one space, so expected texts can
    // be written with single spaces whatever the column widths on the page.
    return QString::fromUtf8(texto.readAllStandardOutput()).simplified();
}

TEST_F(FormsRelatorios, FichaDoClienteMostraAsDuasMediasDeAtraso)
{
    // Four paid receivables of the customer: 10 and 4 days late, one early, one on the day; one open.
    test::TestDatabase::instance().emptyTables({"TB_CTAREC_BAIXA", "TB_CONTA_RECEBER"});
    // Each pair is the due date and the payment date.
    const char *titulos[][3] = {{"2024-01-10", "2024-01-20"},
                                {"2024-01-10", "2024-01-14"},
                                {"2024-01-10", "2024-01-08"},
                                {"2024-01-10", "2024-01-10"},
                                {"2024-02-10", ""}};
    for (int i = 0; i < 5; ++i) {
        // Both %1 markers take the same number, so the first row gets ID 1 and document REC-1.
        Exec(QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, VLR_CTAREC, DT_VENCTO, "
                            "DOCUMENTO) values (%1, 8, 50, '%2', 'REC-%1')")
                 .arg(i + 1)
                 .arg(QLatin1String(titulos[i][0])));
        // A pair without a payment date gets no receipt row, which leaves the fifth receivable
        // open and out of both averages.
        if (*titulos[i][1])
            Exec(QStringLiteral("insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB, "
                                "TIP_RECBTO) values (%1, %1, '%2', 50, 'T')")
                     .arg(i + 1)
                     .arg(QLatin1String(titulos[i][1])));
    }
    auto hook = test::RecordingMessageHook::install();
    TformRelClienteFichaFast f;
    f.bHistorico = false;
    f.iIDCliente = 8;
    test::showActive(&f);
    const QString texto = TextoDaPrevisualizacao(f);
    // the delays of the late payments only (10 + 4) / 2, and over every receipt (10 + 4 + 0 + 0) / 4
    EXPECT_TRUE(texto.contains(QStringLiteral("Média Atraso: 7,0 Dias"))) << texto.toStdString();
    // The early payment counts as zero, not as minus two: (10 + 4 - 2 + 0) / 4 would print 3,0.
    EXPECT_TRUE(texto.contains(QStringLiteral("Média Atraso Recebimento: 3,5 Dias"))) << texto.toStdString();
    f.close();
    // SetUp does not empty these tables, and the rows belong to customer 8, whom every test of the
    // fixture uses again.
    test::TestDatabase::instance().emptyTables({"TB_CTAREC_BAIXA", "TB_CONTA_RECEBER"});
}

TEST_F(FormsRelatorios, FichaDaPessoaFisicaMostraOsDadosPessoaisEOsEmails)
{
    // Not among the tables SetUp empties, so a leftover row for customer 8 is removed before the
    // insert below.
    test::TestDatabase::instance().emptyTables({"TB_CLI_PF_ADICIONAIS"});
    Exec("update TB_CLIENTE set EMAIL_ADIC = 'carlos@casa.com.br', EMAIL_NFE = 'nfe@carlos.com.br' where "
         "ID_CLIENTE = 8");
    // The birth date is stored as 1980-05-17 and looked for on the page as 17/05/1980, which also
    // checks the date format.
    Exec("insert into TB_CLI_PF (ID_CLIENTE, CPF, IDENTIDADE, NOME_MAE, PROFISSAO, DT_NASCTO) values (8, "
         "'529.982.247-25', '12.345.678-9', 'ANA PEREIRA', 'PEDREIRO', '1980-05-17')");
    Exec("insert into TB_CLI_PF_ADICIONAIS (ID_CLIENTE, CASA_PROPR, CASA_FINAN) values (8, 'S', 'N')");
    auto hook = test::RecordingMessageHook::install();
    TformRelClienteFichaFast f;
    f.bHistorico = false;
    f.iIDCliente = 8;
    test::showActive(&f);
    const QString texto = TextoDaPrevisualizacao(f);
    // Labels and values are searched for separately, so their relative position is not checked. A
    // failure names the missing piece and then shows the whole page text.
    for (const QString &esperado :
         {QStringLiteral("RG:"), QStringLiteral("12.345.678-9"), QStringLiteral("e-mail Adic.:"),
          QStringLiteral("carlos@casa.com.br"), QStringLiteral("e-mail NF-e:"),
          QStringLiteral("nfe@carlos.com.br"), QStringLiteral("Dados Adicionais - Pessoa Física"),
          QStringLiteral("Nascimento:"), QStringLiteral("17/05/1980"), QStringLiteral("Mãe:"),
          QStringLiteral("ANA PEREIRA"), QStringLiteral("PEDREIRO"), QStringLiteral("Casa Própria:")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    // Managerial documents are not counted: no managerial note.
    EXPECT_FALSE(texto.contains(QStringLiteral("Existem Documentos Gerenciais pendentes")));
    f.close();
    test::TestDatabase::instance().emptyTables({"TB_CLI_PF_ADICIONAIS", "TB_CLI_PF"});
    Exec("update TB_CLIENTE set EMAIL_ADIC = null, EMAIL_NFE = null where ID_CLIENTE = 8");
}

// Records every wait popup shown, with its message.
class PopupsAguarde : public QObject
{
public:
    QStringList mensagens;
    // Installed on the application object, it sees the events of every widget, hence the test on
    // type and class. The message is read at the moment of showing, so later changes to the label
    // are not recorded. Returning false lets the event go on to its widget; true would swallow it.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            if (auto *a = qobject_cast<shared::TFormAguarde *>(o))
                mensagens << a->lblProgresso->text();
        return false;
    }
};

TEST_F(FormsRelatorios, HistoricoDoFornecedorMostraAguardeEnquantoLeAsConsultas)
{
    TformRelFornecedorFichaFast f;
    f.bHistorico = true;
    f.iIDFornecedor = 42;
    test::showActive(&f);
    PopupsAguarde popups;
    // Installed once the form is already on screen and removed right after the preview closes, so
    // only popups shown while the report is produced are counted.
    qApp->installEventFilter(&popups);
    // The returned text is not needed here; the call serves to take the report from the click to
    // the closed preview.
    TextoDaPrevisualizacao(f);
    qApp->removeEventFilter(&popups);
    // Comparing with a one-element list also fails if the popup is shown twice.
    EXPECT_EQ(popups.mensagens, QStringList{QStringLiteral("Por favor, aguarde...")});
    // the popup is gone once the report is built
    EXPECT_TRUE(shared::uFuncoesKv::FormAguarde.isNull());
    f.close();
}

TEST_F(FormsRelatorios, OutrasJanelas)
{
    TformRelFornecedorFichaFast f;
    // the supplier form sets the mode and the supplier through the registry, by property
    f.bHistorico = false;
    // Starts from false so that the change is visible. The members are read afterwards because
    // setProperty with an undeclared name would only create a dynamic property and leave them
    // untouched.
    f.setProperty("bHistorico", true);
    f.setProperty("iIDFornecedor", 42);
    EXPECT_TRUE(f.bHistorico);
    EXPECT_EQ(f.iIDFornecedor, 42);
    test::showActive(&f);
    EXPECT_EQ(f.lista.chklbInformacoes->count(), 5);
    test::saveScreenshot(&f, QStringLiteral("regreports_historico_fornecedor"));
    f.close();
    TformRelMovItemFast m;
    m.bHistorico = false;
    test::showActive(&m);
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Ficha do Estoque"));
    EXPECT_EQ(m.lista.chklbInformacoes->count(), 2);
    EXPECT_FALSE(m.dtpFinal->isEnabled());
    test::saveScreenshot(&m, QStringLiteral("regreports_ficha_estoque"));
    m.close();
    TformRelEstoqueHistoricoSeriaisFast s;
    test::showActive(&s);
    EXPECT_FALSE(s.dtpInicial->isVisible());
    // The date option is ticked first so that the next click has something to undo: ticking
    // chbxAtivos must untick it and hide the date field again.
    s.chbxDataVenda->click();
    EXPECT_TRUE(s.dtpInicial->isVisible());
    s.chbxAtivos->click();
    EXPECT_FALSE(s.chbxDataVenda->isChecked());
    EXPECT_FALSE(s.dtpInicial->isVisible());
    test::saveScreenshot(&s, QStringLiteral("regreports_historico_seriais"));
    s.close();
    TformRelMovContingencia c;
    test::showActive(&c);
    test::saveScreenshot(&c, QStringLiteral("regreports_mov_contingencia"));
}

// A plain TEST, so it makes the application and database calls itself instead of getting them from
// the fixture's SetUp.
TEST(JanelaXmlCompras, TicksRowsAndSavesOnlyThemByTheirKeys)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    test::TestDatabase::instance().emptyTables(
        {"TB_ARQUIVOS", "TB_NFC_ITEM", "TB_NFCOMPRA", "TB_FORNECEDOR"});
    Exec("insert into TB_FORNECEDOR (ID_FORNEC, NOME, NOME_FANTA) values (4, 'ACO NORTE SA', 'ACO NORTE')");
    // Two keys have the 44 digits of an NF-e access key; the third does not, and must end up in
    // the message instead of in a file.
    const QString chaves[] = {QStringLiteral("42240312345678000195550010000001231000001234"),
                              QStringLiteral("42240312345678000195550010000001241000001235"),
                              QStringLiteral("CHAVE-INVALIDA")};
    for (int i = 0; i < 3; ++i) {
        Exec(
            QStringLiteral("insert into TB_NFCOMPRA (ID_NFCOMPRA, ID_FORNEC, NFE_ORIGEM, DT_ENTRADA, STATUS) "
                           "values (%1, 4, '%2', '2024-03-05', 'F')")
                .arg(i + 1)
                .arg(chaves[i]));
        // The XML is stored under the same text as the purchase's NFE_ORIGEM. The invalid key gets
        // one too, so its refusal can't come from a missing document.
        platform::db::Query q(*shared::ConexaoPrincipal,
                              "insert into TB_ARQUIVOS (ID_ARQUIVO, DESCRICAO, ARQUIVO) values (:I, :D, :A)");
        q.param("I").setInteger(i + 1);
        q.param("D").setString(chaves[i]);
        q.param("A").setBlob(QByteArray("<nfeProc/>"));
        q.execute();
    }
    auto hook = test::RecordingMessageHook::install();
    QTemporaryDir dir;
    TfrmBaixaXmlCompra f;
    f.pasta = dir.filePath("Compra/XML");
    EXPECT_EQ(f.dpInicio->date(), QDate::currentDate());
    // an empty result: nothing to save, no folder
    f.btnBuscarClick();
    f.btnBaixarClick();
    EXPECT_FALSE(QDir(f.pasta).exists());
    EXPECT_TRUE(hook->texts().isEmpty());

    f.dpInicio->setDate(QDate(2024, 3, 1));
    f.dpFim->setDate(QDate(2024, 3, 31));
    f.btnBuscarClick();
    ASSERT_EQ(f.dbgItens->rowCount(), 3);
    f.chbxSelecionarTodos->click();
    EXPECT_EQ(f.chbxSelecionarTodos->text(), QStringLiteral("Desmarcar todos"));
    // a click on a row unticks it
    int primeira = -1;
    // The grid's row order is not assumed: the row is looked up by key, relying on linhas having
    // the same index as the grid.
    for (int r = 0; r < 3; ++r)
        if (f.linhas[size_t(r)].chave == chaves[0])
            primeira = r;
    // Stops here if the key was not found, since -1 used as an index below would be out of range.
    ASSERT_GE(primeira, 0);
    // Raises the signal directly, which needs no visible window. The real mouse clicks further
    // down depend on the cells' positions, so the window is shown before them.
    Q_EMIT f.dbgItens->cellClicked(primeira, 1);
    EXPECT_EQ(f.dbgItens->item(primeira, 0)->checkState(), Qt::Unchecked);
    test::showActive(&f);
    // a real click on the row's check box ticks it again (once)
    {
        // Asks the style where it draws the check box inside the cell. The cell rectangle and the
        // check indicator feature must be set first, because the style computes the position from
        // them.
        QStyleOptionViewItem opcao;
        opcao.initFrom(f.dbgItens->viewport());
        opcao.rect = f.dbgItens->visualItemRect(f.dbgItens->item(primeira, 0));
        opcao.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect caixa =
            f.dbgItens->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, f.dbgItens);
        // Here Qt toggles the check box by itself and the grid's click signal fires as well. If
        // both changed the mark, it would end up unticked again.
        QTest::mouseClick(f.dbgItens->viewport(), Qt::LeftButton, {}, caixa.center());
        EXPECT_EQ(f.dbgItens->item(primeira, 0)->checkState(), Qt::Checked);
        // The mark is held twice, in the grid item and in linhas, and the two must agree after
        // each click.
        EXPECT_TRUE(f.linhas[size_t(primeira)].marcado);
        // and a real click on another cell of the row unticks it
        QTest::mouseClick(f.dbgItens->viewport(), Qt::LeftButton, {},
                          f.dbgItens->visualItemRect(f.dbgItens->item(primeira, 2)).center());
        EXPECT_EQ(f.dbgItens->item(primeira, 0)->checkState(), Qt::Unchecked);
        EXPECT_FALSE(f.linhas[size_t(primeira)].marcado);
    }
    test::saveScreenshot(&f, QStringLiteral("regreports_baixa_xml_compra"));
    // At this point the first row is unticked and the other two are ticked, so one file is written
    // and the invalid key is reported.
    f.btnBaixarClick();
    const QStringList arquivos = QDir(f.pasta).entryList(QDir::Files);
    EXPECT_EQ(arquivos, QStringList{chaves[1] + "-nfe.xml"});
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].startsWith("Arquivos salvos em " + f.pasta));
    EXPECT_TRUE(hook->texts()[0].contains("CHAVE-INVALIDA"));
    hook.reset();
    f.close();
}

} // namespace

TEST_F(FormsRelatorios, DeclaracaoDeConteudoCorrigidaNaTelaEImpressa)
{
    auto &tdb = test::TestDatabase::instance();
    tdb.emptyTables({"TB_NFVENDA_NOME", "TB_NFV_ITEM", "TB_NFVENDA", "TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR",
                     "TB_ESTOQUE"});
    // The description and the weight are reached through identifier 11, which the sale items below
    // refer to.
    Exec("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (1, 'LIVRO DE RECEITAS')");
    Exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)");
    Exec("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, PESO) values (11, 1.5)");
    Exec("insert into TB_NFVENDA (ID_NFVENDA, NF_MODELO, STATUS) values (70, '55', 'A')");
    Exec("insert into TB_NFVENDA_NOME (ID_NFVENDA, NOME, CPF_CNPJ) values (70, 'JOAO COMPRADOR', "
         "'123.456.789-09')");
    // Three equal lines of quantity 2 and value 30 give the totals expected below: 6 units, R$
    // 90,00 and 6 x 1.5 = 9,00 kg.
    for (int i = 1; i <= 3; ++i)
        Exec(QStringLiteral(
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL, "
                 "NUM_ITEM) values (%1, 70, 11, 2, 30, %1)")
                 .arg(i));

    // no sale: refused before any window
    auto hook = test::RecordingMessageHook::install();
    AbreDeclaracaoConteudo(*shared::ConexaoPrincipal, 0, nullptr);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Não encontramos registros para declaração de conteúdo.")});

    // The date is passed in so that the month shown, março, doesn't depend on the day the test
    // runs.
    TfmDeclaracaoConteudo janela(*shared::ConexaoPrincipal, 70, nullptr, QDate(2024, 3, 10));
    ASSERT_EQ(janela.grdItens->rowCount(), 15); // 3 lines and 12 empty rows
    EXPECT_EQ(janela.grdItens->item(2, 1)->text(), QStringLiteral("LIVRO DE RECEITAS"));
    EXPECT_TRUE(janela.grdItens->item(3, 1)->text().isEmpty());
    EXPECT_EQ(janela.lblTotalQuantidade->text(), QStringLiteral("6,00"));
    EXPECT_EQ(janela.lblTotalValor->text(), QStringLiteral("R$ 90,00"));
    EXPECT_EQ(janela.edtPesoTotal->text(), QStringLiteral("9,00"));
    EXPECT_EQ(janela.edtDestinatario[0]->text(), QStringLiteral("JOAO COMPRADOR"));
    EXPECT_EQ(janela.edtMes->text(), QStringLiteral("março"));
    test::showActive(&janela);
    test::saveScreenshot(&janela, QStringLiteral("declaracao_conteudo_janela"));

    // corrections on screen: a value changed, a line typed in an empty row, the recipient's name
    janela.grdItens->item(0, 3)->setText(QStringLiteral("50,00"));
    // Column 3 holds the line's value, so the total becomes 50 + 30 + 30 = 110, recalculated as
    // soon as the cell changes.
    EXPECT_EQ(janela.lblTotalValor->text(), QStringLiteral("R$ 110,00"));
    janela.grdItens->item(3, 0)->setText(QStringLiteral("4"));
    janela.grdItens->item(3, 1)->setText(QStringLiteral("MARCADOR DE PÁGINA"));
    janela.grdItens->item(3, 2)->setText(QStringLiteral("1"));
    janela.grdItens->item(3, 3)->setText(QStringLiteral("5"));
    // The typed line counts like the loaded ones: 6 + 1 = 7 units and 110 + 5 = 115, although its
    // numbers were entered without decimals.
    EXPECT_EQ(janela.lblTotalQuantidade->text(), QStringLiteral("7,00"));
    EXPECT_EQ(janela.lblTotalValor->text(), QStringLiteral("R$ 115,00"));
    janela.edtDestinatario[0]->setText(QStringLiteral("JOAO C. COMPRADOR"));
    // Typed with one decimal and expected on paper with two, as 9,50.
    janela.edtPesoTotal->setText(QStringLiteral("9,5"));

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("declaracao.pdf"));
    int impressos = 0;
    // Receives the prepared report in place of a printer, counts the calls and writes the PDF. It
    // holds references to impressos and pdf, so it may run only while they exist.
    janela.imprime = [&](const platform::report::PreparedReport &r) {
        ++impressos;
        platform::report::exportPdf(r, pdf);
    };
    janela.btnImprimirClick();
    // Without exactly one printout there is no PDF worth reading, so the test stops here.
    ASSERT_EQ(impressos, 1);
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(-1));
    const QString impresso = QString::fromUtf8(texto.readAllStandardOutput()).simplified();
    EXPECT_TRUE(impresso.contains(QStringLiteral("JOAO C. COMPRADOR"))) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(QStringLiteral("MARCADOR DE PÁGINA")));
    // The printed totals must be those of the corrected grid, not the 6,00 and R$ 90,00 loaded
    // from the sale.
    EXPECT_TRUE(impresso.contains(QStringLiteral("TOTAIS 7,00 R$ 115,00"))) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(QStringLiteral("PESO TOTAL (kg): 9,50")));
}
