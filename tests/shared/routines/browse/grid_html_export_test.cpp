/*
 * Checks the HTML page made from a grid: its exact text, its row colours, and the files that an
 * export leaves on disk. A table of cases describes fields, columns and records; preenche turns
 * one case into a filled dataset, and escreve renders it in memory with a fixed date and time. The
 * results are compared with stored golden pages. The export tests go through ExportaGridHTML
 * instead, which reads the issuer and the grace days from the database and writes into the folder
 * named by PastaLocal.
 */
#include "shared/routines/browse/grid_html_export.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "browse_fixture.h"
#include "platform/core/convert_error.h"
#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/text/numbers.h"

using namespace tavil;
using namespace tavil::shared;
using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::dataset::GridColumn;
using platform::db::Query;

namespace {

// A fixed "today": due dates are set relative to it, so colours and pages do not change with the
// day of the run.
const QDate kHoje(2024, 3, 10);

// Parses an amount written with a point as decimal separator, such as "100.5", so that no binary
// fraction gets into the expected values.
Currency c(const char *texto)
{
    Currency v;
    Currency::tryParse(QString::fromLatin1(texto), &v);
    return v;
}

// One record: field name -> value (absent: null).
using Registro = QList<QPair<QString, QVariant>>;

struct Caso
{
    // Names the golden folder of the case and labels its failures.
    const char *pasta;
    const char *titulo;
    QList<QPair<QString, platform::FieldType>> campos;
    QVector<GridColumn> colunas;
    QList<Registro> registros;
    // Whether the page carries the issuer's name and logo.
    bool emitente;
};

void preenche(ClientDataSet &ds, const Caso &caso)
{
    for (const auto &[nome, tipo] : caso.campos) {
        // Only text fields take a length; for the other types the size passed is 0.
        auto &f = ds.addField(nome, tipo, tipo == platform::ftString ? 60 : 0);
        if (tipo == platform::ftDate)
            f.setDisplayFormat("dd/mm/yyyy");
    }
    // The fields have to be complete before the dataset is created, and records can be added only
    // after that.
    ds.createDataSet();
    for (const Registro &r : caso.registros) {
        ds.append();
        // Only the listed fields are set. A field missing from the record stays null, which the
        // colour rules treat differently from a value.
        for (const auto &[nome, valor] : r)
            ds.fieldByName(nome).setValue(valor);
        ds.post();
    }
    ds.first();
}

QVariant moeda(const char *texto)
{
    return QVariant::fromValue(c(texto));
}

// Tests pick cases by position: 0 is receivables, 1 payables and 2 customers. A new case therefore
// belongs after these three.
QList<Caso> casos()
{
    const QList<QPair<QString, platform::FieldType>> receber{
        {"DT_VENCTO", platform::ftDate},   {"NOME", platform::ftString},       {"VALOR", platform::ftBCD},
        {"VLR_RECEBIDO", platform::ftBCD}, {"TIP_RECBTO", platform::ftString}, {"SALDO", platform::ftBCD}};
    // TIP_RECBTO is hidden (width 0, not visible) but still present in the dataset, because the
    // row colour depends on it.
    const QVector<GridColumn> colunasReceber{{"DT_VENCTO", "Vencimento"},
                                             {"NOME", "Cliente"},
                                             {"VALOR", "Valor"},
                                             {"VLR_RECEBIDO", "Recebido"},
                                             {"TIP_RECBTO", "Tipo", 0, false},
                                             {"SALDO", "Saldo"}};
    // A null pointer for the received amount or the type leaves that field out of the record, so
    // it stays null.
    auto r = [](QDate d, const char *nome, const char *valor, const char *recebido, const char *tipo) {
        Registro reg{{"DT_VENCTO", d},
                     {"NOME", QString::fromUtf8(nome)},
                     {"VALOR", moeda(valor)},
                     {"SALDO", moeda(valor)}};
        if (recebido)
            reg.append({"VLR_RECEBIDO", moeda(recebido)});
        if (tipo)
            reg.append({"TIP_RECBTO", QString::fromLatin1(tipo)});
        return reg;
    };
    const QList<QPair<QString, platform::FieldType>> pagar{
        {"DT_VENCTO", platform::ftDate},   {"FORNECEDOR", platform::ftString},
        {"VALOR", platform::ftBCD},        {"VLR_PAGTO", platform::ftBCD},
        {"TIP_PAGTO", platform::ftString}, {"TIP_CTAPAG", platform::ftString}};
    // Works like the lambda above; the last argument fills TIP_CTAPAG, which changes the colour of
    // a bill paid by cheque.
    auto p = [](QDate d, const char *nome, const char *valor, const char *pago, const char *tipo,
                const char *conta) {
        Registro reg{{"DT_VENCTO", d}, {"FORNECEDOR", QString::fromUtf8(nome)}, {"VALOR", moeda(valor)}};
        if (pago)
            reg.append({"VLR_PAGTO", moeda(pago)});
        if (tipo)
            reg.append({"TIP_PAGTO", QString::fromLatin1(tipo)});
        if (conta)
            reg.append({"TIP_CTAPAG", QString::fromLatin1(conta)});
        return reg;
    };
    const QList<QPair<QString, platform::FieldType>> diversos{{"CODIGO", platform::ftInteger},
                                                              {"NOME", platform::ftString},
                                                              {"QTD_ATUAL", platform::ftBCD},
                                                              {"SALARIO", platform::ftBCD},
                                                              {"AJUSTE", platform::ftBCD}};
    // The amounts go through the same exact parsing, and a null adjustment stays null instead of
    // becoming zero.
    auto d = [](int codigo, const char *nome, const char *qtd, const char *salario, const char *ajuste) {
        Registro reg{{"CODIGO", codigo},
                     {"NOME", QString::fromUtf8(nome)},
                     {"QTD_ATUAL", moeda(qtd)},
                     {"SALARIO", moeda(salario)}};
        if (ajuste)
            reg.append({"AJUSTE", moeda(ajuste)});
        return reg;
    };
    // The customers carry markup, an ampersand and quotes in their names to exercise escaping. In
    // the totals case the adjustments are 10, -10 and null, so they cancel out. The last case has
    // two records but no visible column.
    return {
        {"receivables",
         "Relatório de Contas a Receber",
         receber,
         colunasReceber,
         {r(kHoje.addDays(-1), "Ontem", "100.5", nullptr, nullptr),
          r(kHoje.addDays(-3), "Três dias", "10", nullptr, nullptr),
          r(kHoje.addDays(-5), "Cinco dias", "20", nullptr, nullptr),
          r(kHoje, "Hoje", "30", nullptr, nullptr), r(kHoje.addDays(-40), "Recebida", "40", "10", nullptr),
          r(kHoje.addDays(-1), "Cheque", "50", nullptr, "C"),
          r(kHoje.addDays(-1), "Boleto", "60", nullptr, "B"),
          r(kHoje.addDays(9), "Futura", "70", nullptr, "C")},
         false},
        {"payables",
         "Relatório de Contas a Pagar",
         pagar,
         {{"DT_VENCTO", "Vencimento"},
          {"FORNECEDOR", "Fornecedor"},
          {"VALOR", "Valor"},
          {"VLR_PAGTO", "Pago"}},
         {p(kHoje.addDays(-1), "Atrasada", "10", nullptr, nullptr, nullptr),
          p(kHoje, "Hoje", "20", nullptr, nullptr, nullptr),
          p(kHoje.addDays(-2), "Paga", "30", "30", nullptr, nullptr),
          p(kHoje.addDays(-2), "Cheque", "40", "40", "C", nullptr),
          p(kHoje.addDays(-2), "Fixa paga com cheque", "50", "50", "C", "F"),
          p(kHoje.addDays(5), "Futura", "60", nullptr, nullptr, nullptr)},
         false},
        {"customers",
         "Relatório de Clientes",
         diversos,
         {{"CODIGO", "Código"}, {"NOME", "Nome"}, {"SALARIO", "Renda"}},
         {d(1, "<b>Zé & Cia</b>", "1", "1500.5", nullptr), d(2, "O'Brien \"Filhos\"", "2", "2000", nullptr)},
         true},
        {"totals",
         "",
         diversos,
         {{"CODIGO", "Código"},
          {"NOME", "Nome"},
          {"QTD_ATUAL", "Estoque"},
          {"SALARIO", "Salário"},
          {"AJUSTE", "Ajuste"}},
         {d(1, "Primeiro", "1.5", "1234.5", "10"), d(2, "Segundo", "2.25", "1000", "-10"),
          d(3, "Sem ajuste", "0", "0", nullptr)},
         false},
        {"no_columns",
         "Listagem das Taxas",
         diversos,
         {{"CODIGO", "Código", 0, false}},
         {d(1, "a", "1", "1", nullptr), d(2, "b", "1", "1", nullptr)},
         false},
    };
}

QByteArray escreve(const Caso &caso)
{
    // The display masks are global state, so they are set here on each call and the page does not
    // depend on which test ran before.
    DefineMascarasExibicao(2, 3);
    ClientDataSet ds;
    preenche(ds, caso);
    TDadosPaginaHTML dados;
    dados.diasCarencia = 3;
    dados.hoje = kHoje;
    // Without a fixed time of generation the page would differ on each run and could not match a
    // stored file.
    dados.geradoEm = QDateTime(QDate(2024, 3, 10), QTime(14, 35, 50));
    dados.siteFabricante = "www.example.com.br";
    if (caso.emitente) {
        dados.temEmitente = true;
        // The name contains markup on purpose, so the golden page shows how it is written out.
        dados.nomeEmitente = "<b>Zé & Cia</b> Ltda";
        dados.arquivoLogo = "tavil_exportado_logo.jpeg";
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EscrevePaginaGridHTML(buffer, ds, caso.colunas, QString::fromUtf8(caso.titulo), dados);
    return buffer.data();
}

QString pastaGolden(const char *caso)
{
    return QStringLiteral(TAVIL_SOURCE_DIR "/tests/shared/routines/browse/golden/") +
           QString::fromLatin1(caso);
}

class GridHtmlExport : public test::BrowseTest
{
};

} // namespace

TEST_F(GridHtmlExport, PagesMatchTheirGoldenFiles)
{
    // With this variable set the test rewrites the golden files and compares nothing, so the
    // changed files have to be read before they are kept.
    const bool atualiza = qEnvironmentVariableIsSet("TAVIL_UPDATE_GOLDEN");
    for (const Caso &caso : casos()) {
        SCOPED_TRACE(caso.pasta);
        const QByteArray pagina = escreve(caso);
        const QString arquivo = pastaGolden(caso.pasta) + "/expected.htm";
        if (atualiza) {
            QDir().mkpath(pastaGolden(caso.pasta));
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(pagina);
            continue;
        }
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        // Compared as standard strings, so that a failure prints readable text with the lines that
        // differ.
        EXPECT_EQ(QString::fromUtf8(pagina).toStdString(), QString::fromUtf8(f.readAll()).toStdString());
    }
}

TEST_F(GridHtmlExport, RowColoursFollowDueDatesAndStates)
{
    const QList<Caso> todos = casos();
    ClientDataSet receber;
    preenche(receber, todos[0]);
    const QString titulo = QString::fromUtf8(todos[0].titulo);
    QStringList cores;
    for (int i = 0; i < receber.recordCount(); ++i)
        cores << CorLinhaHTML(receber, i, titulo, kHoje, 3);
    // With 3 days of grace, one and three days late are still orange and five days is red. Due
    // today is blue, and a received amount gives green even when it is only 10 of 40. Late rows of
    // type C or B have their own colours, but the last row, type C and due in nine days, stays
    // black.
    EXPECT_EQ(cores, (QStringList{"\"#ff8000\"", "\"#ff8000\"", "\"Red\"", "\"Blue\"", "\"Green\"",
                                  "\"#ff8080\"", "\"#818181\"", "\"Black\""}));
    ClientDataSet pagar;
    preenche(pagar, todos[1]);
    cores.clear();
    for (int i = 0; i < pagar.recordCount(); ++i)
        cores << CorLinhaHTML(pagar, i, QString::fromUtf8(todos[1].titulo), kHoje, 3);
    // Payables have no grace: one day late is already red. A paid bill is green, but paid by
    // cheque it is #ff8080, and with TIP_CTAPAG "F" as well it is #ff8000.
    EXPECT_EQ(cores,
              (QStringList{"\"Red\"", "\"Blue\"", "\"Green\"", "\"#ff8080\"", "\"#ff8000\"", "\"Black\""}));
    // The title selects the rules. The same overdue row, red above, is black under a title that is
    // neither of the two reports.
    EXPECT_EQ(CorLinhaHTML(pagar, 0, "Outra lista", kHoje, 3), "\"Black\"");
}

TEST_F(GridHtmlExport, ExportWritesThePageAndTheLogoBesideIt)
{
    QTemporaryDir pasta;
    // The slash at the end is needed, because the expected file path has the name directly after
    // it.
    PastaLocal = pasta.path() + "/";
    test::TestDatabase::instance().emptyTables({"TB_EMITENTE", "TB_CIDADE_SIS"});
    // The issuer row refers to this city by its number, and V_EMITENTE takes the city name and
    // state from it.
    exec("insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (4205407, 'Florianópolis', 'SC')");
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QByteArray png;
    // The buffer writes straight into png, which then holds the whole encoded image for the LOGO
    // column.
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    logo.save(&b, "PNG");
    Query e(conn(),
            "insert into TB_EMITENTE (ID_EMITENTE, NOME, ID_CIDADE, LOGO) values (1, :NOME, 4205407, :LOGO)");
    e.param("NOME").setString("<b>Zé & Cia</b>");
    e.param("LOGO").setBlob(png);
    e.execute();
    Query v(conn(), "select CIDADE, UF from V_EMITENTE");
    v.open();
    EXPECT_EQ(v.field(0).asString(), "Florianópolis");
    EXPECT_EQ(v.field(1).asString(), "SC");
    v.close();
    // The spaces around the 3 do not stop the export, unlike the word used in the next test.
    GravaParametro(conn(), "DIAS_CARENCIA", " 3 ", "");

    ClientDataSet ds;
    preenche(ds, casos()[2]);
    const QString arquivo = ExportaGridHTML(conn(), ds, casos()[2].colunas, "Relatório de Clientes");
    EXPECT_EQ(arquivo, pasta.path() + "/tavil_exportado.htm");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString pagina = QString::fromUtf8(f.readAll());
    // The name has to appear escaped inside the bold tags that belong to the page itself. The next
    // check makes sure that the raw form is nowhere.
    EXPECT_TRUE(pagina.contains("<b>&lt;b&gt;Zé &amp; Cia&lt;/b&gt;</b>"));
    EXPECT_FALSE(pagina.contains("<b>Zé"));
    EXPECT_TRUE(pagina.contains("<br><img src = \"tavil_exportado_logo.jpeg\" height=\"58\">"));
    EXPECT_TRUE(pagina.contains("Número de registros: 2"));
    // The logo went in as PNG and comes out as a JPEG file of the same size; the height of 58 in
    // the page affects only its display.
    EXPECT_TRUE(QImage(pasta.path() + "/tavil_exportado_logo.jpeg").size() == QSize(40, 20));
    // PastaLocal is global, and the temporary folder disappears with this test, so the path must
    // not stay behind for others.
    PastaLocal.clear();
}

TEST_F(GridHtmlExport, ANonNumericGraceDaysStopsBeforeAnyFileIsWritten)
{
    QTemporaryDir pasta;
    PastaLocal = pasta.path() + "/";
    // The value is a word, so the conversion to a number fails.
    GravaParametro(conn(), "DIAS_CARENCIA", "tres", "");
    ClientDataSet ds;
    preenche(ds, casos()[0]);
    EXPECT_THROW(ExportaGridHTML(conn(), ds, casos()[0].colunas, "Relatório de Contas a Receber"),
                 platform::EConvertError);
    // Neither a page nor a logo may remain, so the grace days have to be read before the first
    // file is created.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    PastaLocal.clear();
}
