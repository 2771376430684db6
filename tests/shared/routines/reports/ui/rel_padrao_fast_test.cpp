/*
 * Drives the report forms against a test database and checks what a click leaves behind: a PDF, an
 * HTML page or a spreadsheet, plus messages, opened files and feature uses. TformRelVendasTeste
 * adds a sales band to the period form and logs its steps in passos, while RelPadraoFast refills
 * the tables, points PastaLocal at a temporary folder and installs the recorders. A DesktopDeTeste
 * has to be alive while a form looks for spreadsheet applications. For the normal view,
 * naPrevisualizacao is armed before the click, since the preview holds the click until it closes.
 */
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "forms_test_support.h"
#include "platform/dataset/dataset_error.h"
#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "platform/report/ui/report_preview.h"
#include "preview_test_support.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/local_paths.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using tavil::test::naPrevisualizacao;
using namespace tavil;
using namespace tavil::shared;
using platform::db::Query;
using platform::report::ReportPreview;

namespace {

// Runs one statement on the main connection, which SetUpTestSuite has to set up first.
void exec(const QString &sql)
{
    Query q(*ConexaoPrincipal, sql);
    q.execute();
}

// A period report of the sales of the fixture table, as a report form builds it on the period base.
class TformRelVendasTeste : public TformRelPadraoPeriodoFast
{
public:
    TformRelVendasTeste()
    {
        // The object name ties the form to its feature number: RecursoRelatorio gives 38 for it,
        // the number the tests expect in Recurso and in the recorded use.
        setObjectName("formRelVendasFast");
        auto &r = *frxReportPrincipal;
        r.findText("MMTituloRel")->text = "Relatório de Vendas";
        auto &b = r.findPage("Page1")->addBand(platform::report::BandKind::MasterData, "MDVendas", 18.9);
        // The band finds its rows by this name, so it must be the one CarregaConsultas passes to
        // setDataSet; the data itself comes only when a run starts.
        b.dataSet = "frxDBDSVendas";
        // What follows the # is the format: 2024-02-29 prints as 29/02/2024. The value column
        // below names the MascaraValor variable instead, and 1349.50 prints as 1.349,50.
        b.addText("MMData", 0, 0, 100, 18.9, "[frxDBDSVendas.DATA #ddd/mm/yyyy]");
        b.addText("MMDescricao", 100, 0, 400, 18.9, "[frxDBDSVendas.DESCRICAO]");
        b.addText("MMValor", 500, 0, 218, 18.9, "[frxDBDSVendas.VALOR #MascaraValor]").hAlign =
            platform::report::HAlign::Right;
        r.setClock([] { return platform::TDateTime::fromDateTime(QDate(2024, 3, 10), QTime(14, 5, 30)); });
        OpcoesRelatorio.siteFabricante = "www.tavil.com.br";
    }

    void Validacoes() override
    {
        // Logged before the base check, so a refused period still leaves this one entry in passos.
        passos << "Validacoes";
        TformRelPadraoPeriodoFast::Validacoes();
        if (semDados) {
            MostraMensagem("Nenhum registro encontrado.", MessageKind::Information);
            // Abort is the silent exception: it ends the run before the queries without a second
            // message, so the reason has to be shown before it is thrown.
            throw platform::dataset::Abort();
        }
    }
    void CarregaConsultas() override
    {
        TformRelPadraoPeriodoFast::CarregaConsultas();
        passos << "CarregaConsultas";
        // The same Query serves each click, so the result of the previous run is closed before the
        // SQL and the dates are set again.
        vendas.close();
        vendas.setSql("select DATA, DESCRICAO, VALOR from T_REL_VENDAS where DATA between :INI and :FIM "
                      "order by DATA, ID");
        // BETWEEN includes both ends: for February 2024 the sales of the 1st and the 29th are in,
        // and the one of 1 March is out.
        vendas.param("INI").setDate(dtpInicial->date());
        vendas.param("FIM").setDate(dtpFinal->date());
        vendas.open();
        // Set again on each run under the name the band uses, once the query is open.
        frxReportPrincipal->setDataSet("frxDBDSVendas",
                                       std::make_shared<platform::report::QueryReportData>(vendas));
    }
    void ConfiguraRelatorio() override
    {
        TformRelPadraoPeriodoFast::ConfiguraRelatorio();
        // Logged after the base method, so the entry also shows that the standard configuration
        // finished without throwing.
        passos << "ConfiguraRelatorio";
    }
    bool VisualizaRelatorio() override
    {
        // Logged before the base call, which in the normal view comes back only when the preview
        // is closed.
        passos << "VisualizaRelatorio";
        return TformRelPadraoPeriodoFast::VisualizaRelatorio();
    }

    // Dereferences the main connection while the form is being built, so the connection must exist
    // before the form does.
    Query vendas{*ConexaoPrincipal};
    // The steps in the order they ran; it keeps growing over several clicks until a test clears
    // it.
    QStringList passos;
    // Makes Validacoes behave as if the filters had found no record.
    bool semDados = false;
};

// A desktop whose xdg-mime knows an application for XLSX and/or ODS files (and none for anything else),
// put before the rest of PATH.
class DesktopDeTeste
{
public:
    DesktopDeTeste(bool excel, bool calc)
    {
        // Kept so that the destructor can put back exactly the value found here.
        m_caminhoAntes = qgetenv("PATH");
        const QString script = m_pasta.filePath("xdg-mime");
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        // The script picks its answer by its third argument, the file type in "xdg-mime query
        // default <type>". A known type prints the name of a .desktop file, anything else an empty
        // line, which stands for no application.
        f.write("#!/bin/sh\ncase \"$3\" in\n");
        if (excel)
            f.write("  application/vnd.openxmlformats-officedocument.spreadsheetml.sheet) echo "
                    "planilha.desktop ;;\n");
        if (calc)
            f.write("  application/vnd.oasis.opendocument.spreadsheet) echo calc.desktop ;;\n");
        f.write("  *) echo ;;\nesac\n");
        f.close();
        // Without the execute permission the search through PATH would pass over the script and
        // reach a real xdg-mime.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The folder goes in front so that this xdg-mime is found first, and the old PATH stays
        // behind it because sh, pdftotext and pdfimages are still needed.
        qputenv("PATH", (m_pasta.path() + ":").toUtf8() + m_caminhoAntes);
    }
    // The body runs before m_pasta is destroyed, so PATH stops naming the folder before the folder
    // is deleted.
    ~DesktopDeTeste() { qputenv("PATH", m_caminhoAntes); }

private:
    QTemporaryDir m_pasta;
    QByteArray m_caminhoAntes;
};

// Returns what the program wrote to standard output, or an empty string when it can't start or
// takes more than 60 seconds; the text checks of the caller then fail.
QString executa(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QByteArray logoPng()
{
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return png;
}

class RelPadraoFast : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Comes first, as it provides the ConexaoPrincipal used from here on.
        test::useTestDatabaseAsMain();
        auto &c = *ConexaoPrincipal;
        // RDB$RELATIONS is Firebird's own list of tables. The table is created only when it isn't
        // there yet, since it stays in the database after a run and a second CREATE TABLE would
        // fail.
        Query q(c, "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'T_REL_VENDAS'");
        q.open();
        const bool existe = q.field(0).asInteger() > 0;
        q.close();
        if (!existe)
            c.executeImmediate("create table T_REL_VENDAS (ID integer not null primary key, DATA date, "
                               "DESCRICAO varchar(40), VALOR numeric(15,2))");
    }

    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        // The slash at the end is needed because file names are appended directly to PastaLocal.
        PastaLocal = pasta.path() + "/";
        // Emptied before each test, since the rows below use fixed keys and would collide with
        // those of the test before.
        test::TestDatabase::instance().emptyTables(
            {"T_REL_VENDAS", "TB_PARAMETRO", "TB_EMITENTE", "TB_CIDADE_SIS"});
        // The city goes in first, because the company row refers to it by ID_CIDADE and takes
        // "Chapecó - SC" from it. That row leaves LOGO out, so the company starts without a
        // picture.
        exec("insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (4204202, 'Chapecó', 'SC')");
        exec(
            "insert into TB_EMITENTE (ID_EMITENTE, NOME, NOME_FANTA, CNPJ, INSC_ESTAD, END_TIPO, END_LOGRAD, "
            "END_COMPLE, END_NUMERO, END_BAIRRO, END_CEP, ID_CIDADE, DDD_COMER, FONE_COMER, SITE, SIMPLES) "
            "values (1, 'Comercial Tavares Ltda', 'Tavares Calçados', '12.345.678/0001-95', '254.123.456', "
            "'Rua', 'das Flores', 'Sala 2', '120', 'Centro', '89800-000', 4204202, '49', '3322-1100', "
            "'www.tavares.com.br', 'N')");
        // Three sales lie at the start, in the middle and on the last day of February 2024, and
        // the fourth one day after it, so a wrong limit at either end changes the rows shown.
        exec("insert into T_REL_VENDAS values (1, '2024-02-01', 'Sapato social', 289.90)");
        exec("insert into T_REL_VENDAS values (2, '2024-02-15', 'Tênis de corrida', 1349.50)");
        exec("insert into T_REL_VENDAS values (3, '2024-02-29', 'Sandália', 99.00)");
        exec("insert into T_REL_VENDAS values (4, '2024-03-01', 'Bota de março', 500.00)");
        hook = test::RecordingMessageHook::install();
        abertos = test::recordDesktopOpens();
        // Each use becomes one text of module, feature and quantity, such as 39/38/1.
        setRegistroUsoRecurso([this](int modulo, int recurso, int quantidade) {
            usos << QStringLiteral("%1/%2/%3").arg(modulo).arg(recurso).arg(quantidade);
        });
    }
    void TearDown() override
    {
        // The callback holds a pointer to this fixture, so it is removed before the fixture goes
        // away.
        setRegistroUsoRecurso({});
        PastaLocal.clear();
    }

    // The user picks February 2024 (the final date follows).
    static void fevereiro(TformRelVendasTeste &form)
    {
        form.dtpInicial->setDate(QDate(2024, 2, 1));
        // A failed ASSERT_EQ leaves only this helper; the test that called it goes on.
        ASSERT_EQ(form.dtpFinal->date(), QDate(2024, 2, 29));
    }

    // Runs the form in the normal view and saves the preview as a PDF, whose path it returns. On
    // the way it notes the export formats the preview offers and, when captura is given, takes a
    // screenshot.
    QString pdfDaPrevisualizacao(TformRelVendasTeste &form, const QString &captura = QString())
    {
        const QString pdf = pasta.filePath("relatorio.pdf");
        int exportacoes = -1;
        // The action refers to local variables of this method, so it and the reading of
        // exportacoes below rely on click() not returning before the preview has closed.
        naPrevisualizacao([&](ReportPreview *p) {
            exportacoes = p->allowedExports();
            if (!captura.isEmpty())
                test::saveScreenshot(p, captura);
            EXPECT_TRUE(p->exportTo(platform::report::ExportPdf, pdf));
        });
        form.cbTipoVisualizacao->setCurrentIndex(tvNormal);
        form.btnVisualizar->click();
        exportacoesVistas = exportacoes;
        return pdf;
    }

    QTemporaryDir pasta;
    std::shared_ptr<test::RecordingMessageHook> hook;
    std::shared_ptr<test::OpenedTargets> abertos;
    QStringList usos;
    // The export flags of the last preview, combined by bitwise or; -1 means that no preview was
    // seen.
    int exportacoesVistas = -1;
};

} // namespace

TEST_F(RelPadraoFast, ThePeriodReportInPdfShowsTheCompanyThePeriodAndItsRows)
{
    // Only ODS files have an application here, which is why the expected exports below lack XLSX.
    // It is created before the form so that the form's lookups meet this desktop.
    DesktopDeTeste desktop(false, true);
    TformRelVendasTeste form;
    ASSERT_TRUE(test::showActive(&form));
    fevereiro(form);
    test::saveScreenshot(&form, "TformRelPadraoPeriodoFast");

    const QString pdf = pdfDaPrevisualizacao(form, "TformRelPadraoPeriodoFast_previsualizacao");
    EXPECT_EQ(exportacoesVistas,
              platform::report::ExportPdf | platform::report::ExportHtml | platform::report::ExportOds);
    // The "-" makes pdftotext write to standard output, where executa picks the text up.
    const QString texto = executa("pdftotext", {pdf, "-"});
    for (const char *esperado :
         {"Comercial Tavares Ltda - Tavares Calçados",
          "CNPJ: 12.345.678/0001-95 - Insc. Estadual: 254.123.456", "Rua das Flores - Sala 2, 120 - Centro",
          "89800-000 - Chapecó - SC", "Fone: (49) 3322-1100", "Página 1/1", "Relatório de Vendas",
          "Período analisado, de 01/02/2024 até 29/02/2024", "Tênis de corrida", "1.349,50", "29/02/2024",
          "Relatório gerado em 10/03/2024 14:05, através do sistema TAVIL - www.tavil.com.br"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("Bota de março"));
    // No LOGO: no picture.
    const QStringList imagens = executa("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(imagens.size(), 2) << imagens.join('\n').toStdString(); // the two heading lines only
    EXPECT_EQ(form.passos,
              (QStringList{"Validacoes", "CarregaConsultas", "ConfiguraRelatorio", "VisualizaRelatorio"}));
    // Module 39 is ModuloRelatorios, 38 the number of this form and 1 the quantity: one run
    // records one use.
    EXPECT_EQ(usos, QStringList{"39/38/1"});
}

TEST_F(RelPadraoFast, TheNameAloneWithoutATradeNameAndTheLogoWhenThereIsOne)
{
    // The form reads the company afresh, so changing the row before it is built is enough to alter
    // the header.
    Query q(*ConexaoPrincipal, "update TB_EMITENTE set NOME_FANTA = null, LOGO = :LOGO");
    q.param("LOGO").setBlob(logoPng());
    q.execute();
    DesktopDeTeste desktop(true, true);
    TformRelVendasTeste form;
    fevereiro(form);
    const QString pdf = pdfDaPrevisualizacao(form);
    EXPECT_EQ(exportacoesVistas, platform::report::ExportPdf | platform::report::ExportHtml |
                                     platform::report::ExportXlsx | platform::report::ExportOds);
    const QString texto = executa("pdftotext", {pdf, "-"});
    // The line break right after the name shows that the separator went away together with the
    // trade name.
    EXPECT_TRUE(texto.contains("Comercial Tavares Ltda\n")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Comercial Tavares Ltda -"));
    // The two heading lines of pdfimages plus one line for the logo.
    EXPECT_EQ(executa("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts).size(), 3);
}

TEST_F(RelPadraoFast, TheFormOpensOnTheCurrentMonthAndTheSharedOutputChoice)
{
    // The stored value is an index into the list, so "2" selects its third entry, Excel.
    ASSERT_FALSE(GravaParametro(*ConexaoPrincipal, "VISUALIZACAO_PADRAO_REL", "2", "Visualização padrão"));
    TformRelVendasTeste form;
    EXPECT_FALSE(form.btnInfo->isVisible());
    ASSERT_TRUE(test::showActive(&form));
    EXPECT_EQ(form.cbTipoVisualizacao->count(), 4);
    EXPECT_EQ(form.cbTipoVisualizacao->currentText(), "Visualização em Excel");
    EXPECT_FALSE(form.chkDesignReport->isVisible());
    EXPECT_EQ(form.windowTitle(), "Relatório Padrão Período Fast");
    EXPECT_EQ(form.size(), QSize(424, 325));
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(form.dtpInicial->date(), QDate(hoje.year(), hoje.month(), 1));
    // The form opens with today as the final date, not with the month end that day 1 gives once
    // the user changes the initial date.
    EXPECT_EQ(form.dtpFinal->date(), hoje);
    EXPECT_EQ(form.dtpInicial->parentWidget(), form.GroupBoxPrincipal1);
    EXPECT_EQ(form.Recurso, 38);

    form.dtpInicial->setDate(QDate(2024, 1, 31));
    EXPECT_EQ(form.dtpFinal->date(), QDate(2024, 2, 29));
    form.dtpInicial->setDate(QDate(2024, 3, 15));
    EXPECT_EQ(form.dtpFinal->date(), QDate(2024, 4, 15));

    QTest::keyClick(form.cbTipoVisualizacao, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(RelPadraoFast, AChoiceOutOfTheListSelectsNothingAndProducesNothing)
{
    // Whole numbers outside 0 to 3 leave the list without a selection, and a run then ends with no
    // message, no file and no recorded use.
    for (const char *valor : {"7", "-1"}) {
        ASSERT_FALSE(GravaParametro(*ConexaoPrincipal, "VISUALIZACAO_PADRAO_REL", valor, ""));
        TformRelVendasTeste form;
        form.show();
        EXPECT_EQ(form.cbTipoVisualizacao->currentIndex(), -1) << valor;
        fevereiro(form);
        form.btnVisualizarClick();
        EXPECT_TRUE(hook->texts().isEmpty());
        EXPECT_TRUE(abertos->targets.isEmpty());
        EXPECT_TRUE(usos.isEmpty());
        EXPECT_FALSE(QFile::exists(pasta.filePath("tavil_exportado.htm")));
    }
    // Text that isn't a number falls back to the first entry instead, and blanks around a number
    // don't count: " 3 " selects index 3.
    for (const char *valor : {"", " 3 ", "x"}) {
        ASSERT_FALSE(GravaParametro(*ConexaoPrincipal, "VISUALIZACAO_PADRAO_REL", valor, ""));
        TformRelVendasTeste form;
        form.show();
        EXPECT_EQ(form.cbTipoVisualizacao->currentIndex(), QString(valor).trimmed() == "3" ? 3 : 0) << valor;
    }
}

TEST_F(RelPadraoFast, TheHtmlChoiceWritesTheLocalFileAndOpensIt)
{
    TformRelVendasTeste form;
    fevereiro(form);
    form.cbTipoVisualizacao->setCurrentIndex(tvHTML);
    form.btnVisualizarClick();
    const QString arquivo = pasta.filePath("tavil_exportado.htm");
    EXPECT_EQ(abertos->targets, QStringList{arquivo});
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read as UTF-8, otherwise the accented names below wouldn't match.
    const QString pagina = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(pagina.contains("Comercial Tavares Ltda - Tavares Calçados"));
    EXPECT_TRUE(pagina.contains("Sandália"));
    EXPECT_FALSE(pagina.contains("Bota de março"));
    EXPECT_EQ(usos, QStringList{"39/38/1"});
}

TEST_F(RelPadraoFast, SpreadsheetsNeedAnApplicationForTheirFiles)
{
    {
        // The block ends this desktop before the next one is made, so each puts back the PATH it
        // found.
        DesktopDeTeste desktop(true, false);
        TformRelVendasTeste form;
        fevereiro(form);
        form.cbTipoVisualizacao->setCurrentIndex(tvCalc);
        form.btnVisualizarClick();
        EXPECT_EQ(hook->texts(),
                  QStringList{"Calc não foi encontrado no computador. Exportação só é possível "
                              "com o OpenOffice Calc instalado."});
        // The check comes before the export: with no application for the type there is a message,
        // but no file, nothing opened and no use recorded.
        EXPECT_FALSE(QFile::exists(pasta.filePath("tavil_exportado.ods")));
        EXPECT_TRUE(abertos->targets.isEmpty());
        EXPECT_TRUE(usos.isEmpty());

        form.cbTipoVisualizacao->setCurrentIndex(tvExcel);
        form.btnVisualizarClick();
        const QString xlsx = pasta.filePath("tavil_exportado.xlsx");
        EXPECT_EQ(abertos->targets, QStringList{xlsx});
        QFile f(xlsx);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // An XLSX file is a ZIP archive, and those begin with the letters PK.
        EXPECT_TRUE(f.read(2) == "PK");
    }
    // Both recorders outlive the block and still hold the Calc message and the XLSX path, which
    // would spoil the comparisons below.
    hook->clear();
    abertos->targets.clear();
    DesktopDeTeste desktop(false, true);
    TformRelVendasTeste form;
    fevereiro(form);
    form.cbTipoVisualizacao->setCurrentIndex(tvExcel);
    form.btnVisualizarClick();
    EXPECT_EQ(hook->texts(),
              QStringList{"Excel não foi encontrado no computador. Exportação só é possível com "
                          "o Microsoft Excel instalado."});
    form.cbTipoVisualizacao->setCurrentIndex(tvCalc);
    form.btnVisualizarClick();
    EXPECT_EQ(abertos->targets, QStringList{pasta.filePath("tavil_exportado.ods")});
}

TEST_F(RelPadraoFast, ASilentAbortInTheChecksStopsBeforeTheQueriesAndEachClickRunsAgain)
{
    TformRelVendasTeste form;
    fevereiro(form);
    form.cbTipoVisualizacao->setCurrentIndex(tvHTML);
    form.semDados = true;
    form.btnVisualizar->click();
    EXPECT_EQ(form.passos, QStringList{"Validacoes"});
    // Just the message Validacoes showed; the Abort that followed it added none.
    EXPECT_EQ(hook->texts(), QStringList{"Nenhum registro encontrado."});
    EXPECT_TRUE(abertos->targets.isEmpty());
    EXPECT_TRUE(usos.isEmpty());

    form.semDados = false;
    form.passos.clear();
    form.btnVisualizar->click();
    form.btnVisualizar->click();
    const QStringList uma{"Validacoes", "CarregaConsultas", "ConfiguraRelatorio", "VisualizaRelatorio"};
    // Two clicks give the four steps twice over, so a run leaves nothing behind that blocks or
    // shortens the next.
    EXPECT_EQ(form.passos, uma + uma);
    EXPECT_EQ(abertos->targets.size(), 2);
    EXPECT_EQ(usos.size(), 2);
}

TEST_F(RelPadraoFast, AFinalDateBeforeTheInitialOneIsRefused)
{
    TformRelVendasTeste form;
    ASSERT_TRUE(test::showActive(&form));
    fevereiro(form);
    form.cbTipoVisualizacao->setCurrentIndex(tvHTML);
    // Changing the final date doesn't move the initial one, so the period now runs from 01/02/2024
    // back to 31/01/2024.
    form.dtpFinal->setDate(QDate(2024, 1, 31));
    // Focus moves to the button first, so finding it on dtpFinal afterwards proves that the
    // refusal put it there.
    form.btnVisualizar->setFocus();
    form.btnVisualizar->click();
    EXPECT_EQ(hook->texts(),
              QStringList{"Período inválido.\rA data final deve ser maior ou igual a inicial."});
    EXPECT_EQ(form.passos, QStringList{"Validacoes"});
    EXPECT_TRUE(abertos->targets.isEmpty());
    EXPECT_TRUE(form.dtpFinal->hasFocus());

    // Equal dates pass.
    form.dtpFinal->setDate(QDate(2024, 2, 1));
    form.btnVisualizar->click();
    // One file in all, since the refused click opened nothing.
    EXPECT_EQ(abertos->targets.size(), 1);
    QFile f(abertos->targets.value(0));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString pagina = QString::fromUtf8(f.readAll());
    // A period of the single day 01/02/2024 keeps the sale of that day and drops the one of the
    // 29th.
    EXPECT_TRUE(pagina.contains("Sapato social"));
    EXPECT_FALSE(pagina.contains("Sandália"));
}

TEST_F(RelPadraoFast, TheInformationButtonExplainsTheFilters)
{
    // The base form is used as it is, without a period or a sales band; its name has no feature
    // number, so Recurso is 0.
    TformRelPadraoFast form;
    EXPECT_EQ(form.windowTitle(), "Relatório Padrão Fast");
    EXPECT_EQ(form.Recurso, 0);
    form.btnInfo->click();
    EXPECT_EQ(hook->texts(), QStringList{"Este relatório é gerado com base nos dados filtrados em tela. A "
                                         "visualização do relatório poderá levar um tempo maior caso não "
                                         "houverem filtros."});
    // The plain base produces its header alone; a form without a feature number records nothing.
    form.cbTipoVisualizacao->setCurrentIndex(tvHTML);
    form.btnVisualizarClick();
    EXPECT_EQ(abertos->targets.size(), 1);
    EXPECT_TRUE(usos.isEmpty());
}
