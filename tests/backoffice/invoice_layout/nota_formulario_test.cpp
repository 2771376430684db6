// A sale invoice printed on its series' pre-printed form: the page against its golden bytes through a device
// file and through a CUPS queue, STATUS "I" afterwards, the refusals, the status questions, and the layout
// rules (pages by "@ NUMPROD", asterisks before the last page, serials, masks).
#include "backoffice/invoice_layout/nota_formulario.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/receivable_codes.h"
#include "standins/cups_server.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

platform::db::Connection &conexao()
{
    return TestDatabase::instance().connection();
}

void exec(const QString &sql)
{
    platform::db::Query q(conexao(), sql);
    q.execute();
}

// Returns the first column of the first row, trimmed. No row and an empty value both give an empty
// string, so a check against a real status also proves that the row exists.
QString le(const QString &sql)
{
    platform::db::Query q(conexao(), sql);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

// Compares the bytes with the golden file; a missing golden file is written from them (and the test fails).
void confere(const char *nome, const QByteArray &bytes)
{
    QFile f(QStringLiteral(TAVIL_GOLDEN_NOTA "/") + QLatin1String(nome));
    if (!f.exists()) {
        // A failed ASSERT here leaves only this helper; the calling test goes on with its next
        // line.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        ADD_FAILURE() << "golden file written: " << nome;
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    // Both sides are compared as hex so that a difference in control bytes such as ESC or CR shows
    // in the failure message.
    EXPECT_EQ(bytes.toHex(' '), f.readAll().toHex(' ')) << nome << "\n" << bytes.constData();
}

// Builds one complete sale that the tests then alter: company, customer 5, series 40, invoice 77
// with three items, one receivable and a thirteen-row layout plus the products-per-page row. A
// change to any of these values changes the golden pages.
class NotaFormulario : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shared::ConexaoPrincipal = &conexao();
        TestDatabase::instance().emptyTables({"TB_NFVENDA_CONF_SIS", "TB_NFVENDA_GEN_ID", "TB_NFV_SERIAL", "TB_NFV_ITEM",
                                              "TB_NFV_CTAREC", "TB_CONTA_RECEBER", "TB_NFVENDA", "TB_EST_SERIAL",
                                              "TB_EST_IDENTIFICADOR", "TB_ESTOQUE", "TB_CLIENTE", "TB_EMITENTE"});
        // The city table is not emptied above, so the rows are written with "update or insert",
        // which can run before every test without making duplicates.
        exec(QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (3550308, 'São "
                            "Paulo', 'SP') matching (ID_CIDADE)"));
        // No company uses this city at first; the refusal test moves the company here to put it in
        // SC.
        exec(QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (4205407, "
                            "'Florianópolis', 'SC') matching (ID_CIDADE)"));
        exec(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, NOME, CNPJ, ID_CIDADE) values (1, 'LOJA MODELO', "
                            "'11.222.333/0001-81', 3550308)"));
        // The name carries accents and the "º" sign on purpose: on paper it must come out as "JOSE
        // ACUCAR N. 1".
        exec(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, END_TIPO, END_LOGRAD, END_NUMERO, "
                            "DDD_COMER, FONE_COMER) values (5, 'JOSÉ ÁÇÚCAR Nº 1', 'A', 'Rua', 'das Flores', '12', "
                            "'11', '3333-4444')"));
        exec(QStringLiteral("insert into TB_NFVENDA_GEN_ID (ID_SERMOD, NF_SERIE, NF_MODELO, NF_PROXIMA, NF_STATUS) "
                            "values (40, '1', '1', 78, 'A')"));
        // Product and identifier share the same number, so item i of the invoice is "PRODUTO i".
        for (int i = 1; i <= 3; ++i) {
            exec(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (%1, 'PRODUTO %1')").arg(i));
            exec(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %1)").arg(i));
        }
        nota(1, "77", "1", "E");
        for (int i = 1; i <= 3; ++i)
            exec(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, "
                                "VLR_TOTAL, CFOP) values (%1, 1, %1, 1, %2, %2, '5102')")
                         .arg(i)
                         .arg(i * 1000 + 234.5));
        // The amount is the sum of the three items: 1234.50 + 2234.50 + 3234.50 = 6703.50. No row
        // is added to TB_NFV_CTAREC, so the receivable is tied to the invoice only by the
        // reference built here, with "01" at its end for the instalment.
        exec(QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DOCUMENTO, VLR_CTAREC, DT_VENCTO, "
                            "INV_REFERENCIA) values (1, 5, '77-1', 6703.5, '2027-01-30', '%1')")
                 .arg(shared::MontaDocumentoConta(77, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("NFVENDA")) +
                      QStringLiteral("01")));
        // the layout: condensed print, a 12-line page, two products per page
        linha("@ COMPRIMIDO", 1, 0, 0, "@&CHR(15)");
        // The mask stands for the bytes ESC, "C" and 12, the ESC/P command that sets the form
        // length to twelve lines.
        linha("@ TAMANHO", 1, 0, 0, "@&CHR(27)+[C]+CHR(12)");
        linha("$ TITULO", 2, 0, 11, "NOTA FISCAL");
        linha("V__NF_NUMERO", 2, 20, 0, "");
        linha("VS_ENT_SAI", 2, 30, 0, "");
        linha("C_NOME", 3, 2, 0, "");
        linha("E_NOME", 3, 30, 0, "");
        linha("C_END_LOGRAD", 4, 2, 0, "");
        linha("P_DESCRICAO", 6, 2, 0, "");
        linha("P_VLR_TOTAL", 6, 20, 0, "999.999,99");
        linha("R01_VLR_CTAREC", 9, 2, 0, "999.999,99");
        linha("VT_TOT_PRODUTO", 9, 20, 0, "999.999,99");
        linha("V1_EXTENSO", 10, 2, 30, "");
        // TAMANHO holds the count, two products a page. The row is inserted directly with key 100,
        // clear of the keys 1 to 13 that linha() has given out.
        exec(QStringLiteral("insert into TB_NFVENDA_CONF_SIS (ID_NF, CAMPO, LINHA, COLUNA, TAMANHO, ATIVO, INDICE, "
                            "MASCARA, ID_SERMOD) values (100, '@ NUMPROD', 0, 0, 2, 'S', 0, '', 40)"));
        // From here on, messages and questions are recorded instead of shown, and the tests read
        // them from hook->texts().
        hook = RecordingMessageHook::install();
    }

    void TearDown() override
    {
        hook.reset();
        // The global is a bare pointer to the shared connection, so it is cleared here and set
        // again by the next SetUp.
        shared::ConexaoPrincipal = nullptr;
    }

    // Adds an invoice header of series 1 for customer 5, without items. The number goes into the
    // SQL unquoted, so it must be numeric text, while model and status are quoted.
    static void nota(int id, const char *numero, const char *modelo, const char *status)
    {
        exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE, STATUS, "
                            "ENT_SAI, CFOP) values (%1, %2, '1', '%3', 5, '%4', 1, '5102')")
                 .arg(id)
                 .arg(QLatin1String(numero), QLatin1String(modelo), QLatin1String(status)));
    }

    // Adds an active element to the layout of series 40. The counter supplies both the key and
    // INDICE, so the order of the calls in SetUp is the order of the elements.
    void linha(const char *campo, int linha, int coluna, int tamanho, const char *mascara)
    {
        ++m_indice;
        // The marker %1 appears twice and a single arg() fills both places.
        exec(QStringLiteral("insert into TB_NFVENDA_CONF_SIS (ID_NF, CAMPO, LINHA, COLUNA, TAMANHO, ATIVO, INDICE, "
                            "MASCARA, ID_SERMOD) values (%1, '%2', %3, %4, %5, 'S', %1, '%6', 40)")
                 .arg(m_indice)
                 .arg(QLatin1String(campo))
                 .arg(linha)
                 .arg(coluna)
                 .arg(tamanho)
                 .arg(QLatin1String(mascara)));
    }

    // The station's settings: the series' printer is a dot-matrix one on this port or queue.
    QString ini(const QString &porta, const QString &nome = QString())
    {
        // Each call overwrites the same file, so a test can switch printers by calling ini()
        // again, but an earlier path then leads to the new settings.
        const QString arquivo = pasta.filePath(QStringLiteral("tavil_local.ini"));
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Numero=40 names the series by its ID_SERMOD. Impressora=3 leads to the section written
        // with two digits, "[Impressora 03]".
        f.write(QStringLiteral("[Nota Fiscal 1]\r\nNumero=40\r\nImpressora=3\r\n[Impressora 03]\r\nTipo=Matricial\r\n"
                               "Porta=%1\r\nNome=%2\r\n")
                    .arg(porta, nome)
                    .toUtf8());
        return arquivo;
    }

    // The defaults select the fixture's invoice 77, model 1. The second of the two flags is the
    // one that asks for a purchase instead of a sale; the purchase test calls ImprimeNotaFiscal
    // itself to set it.
    bool imprime(const QString &arquivoIni, const char *modelo = "1", int numero = 77)
    {
        return ImprimeNotaFiscal(conexao(), numero, QStringLiteral("1"), QLatin1String(modelo), false, false,
                                 arquivoIni);
    }

    // A new fixture object is made for each test, so the folder starts empty. That is what lets a
    // test take the existence of "lp0" as proof of printing.
    QTemporaryDir pasta;
    std::shared_ptr<RecordingMessageHook> hook;
    int m_indice = 0;
};

// Two products make one page of twelve lines written to the port (a device file): the values, the amount in
// words, the accents taken off; the invoice becomes "I".
TEST_F(NotaFormulario, TheInvoicePrintsItsGoldenPageToAPortAndIsMarkedPrinted)
{
    // Without the third item, the two left fit the limit of two a page and the whole invoice is
    // one page.
    exec(QStringLiteral("delete from TB_NFV_ITEM where ID_NFVITEM = 3"));
    const QString porta = pasta.filePath(QStringLiteral("lp0"));
    ASSERT_TRUE(imprime(ini(porta)));
    // A clean run asks and reports nothing; any text found is joined into the failure message.
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    confere("nota_venda_unica", f.readAll());
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = 1")), QStringLiteral("I"));
}

// Three products at two a page make two pages, each a job of the CUPS queue: the instalment and the total show
// asterisks on the first page and the values on the last, and the third product goes on the second page at the
// same lines.
TEST_F(NotaFormulario, TheInvoicePrintsThroughACupsQueue)
{
    // The test needs a real CUPS daemon, so a machine without one skips it instead of failing.
    if (!CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed (packages cups-daemon, cups-client)";
    CupsTestServer servidor;
    ASSERT_TRUE(servidor.start() && servidor.addRawQueue(QStringLiteral("Matricial"))) << servidor.error().toStdString();
    // Sends this process's CUPS calls to the private test server. The matching call with nullptr
    // at the end goes back to the default server for the tests that follow.
    cupsSetServer(servidor.address().toUtf8().constData());
    // The port is only a name here, not a file path, so the job has to reach the queue given by
    // Nome.
    ASSERT_TRUE(imprime(ini(QStringLiteral("USB001"), QStringLiteral("Matricial"))));
    const auto jobs = servidor.jobs();
    // Three products at two a page give one full page and one with a single product, hence two
    // jobs. Their order matters, as each is compared with its own golden page.
    ASSERT_EQ(jobs.size(), 2u);
    confere("nota_venda_pagina1", servidor.document(jobs[0].id));
    confere("nota_venda_pagina2", servidor.document(jobs[1].id));
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = 1")), QStringLiteral("I"));
    cupsSetServer(nullptr);
}

// Models 65 and 59 and a company of SC are refused with their texts; nothing prints and the status stays.
TEST_F(NotaFormulario, ConsumerModelsAndTheStateOfSCAreRefused)
{
    const QString porta = pasta.filePath(QStringLiteral("lp0"));
    // Both invoices exist and have status "E", like the printable one, so the refusals below come
    // from the model and not from a missing invoice or its status.
    nota(2, "80", "65", "E");
    nota(3, "81", "59", "E");
    EXPECT_FALSE(imprime(ini(porta), "65", 80));
    EXPECT_FALSE(imprime(ini(porta), "59", 81));
    exec(QStringLiteral("update TB_EMITENTE set ID_CIDADE = 4205407"));
    // Invoice 77 would print with the company in SP; only the change of city makes it refused.
    EXPECT_FALSE(imprime(ini(porta)));
    // The whole list is compared, so each attempt must give exactly one message, in the order of
    // the calls.
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("Não é permitido imprimir nota fiscal de consumidor - NFC-e.\rUtilize o módulo de NFC-e."),
                           QStringLiteral("Não é permitido imprimir cupom fiscal eletrônico - SAT.\rUtilize o módulo SAT."),
                           QStringLiteral("Permitido somente NF´s eletrônicas para a UF do emitente.")}));
    EXPECT_FALSE(QFile::exists(porta));
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = 1")), QStringLiteral("E"));
}

// A cancelled invoice says so and prints nothing; a printed one asks first, and a No prints nothing.
TEST_F(NotaFormulario, CancelledAndPrintedInvoicesFollowTheirStatus)
{
    const QString porta = pasta.filePath(QStringLiteral("lp0"));
    exec(QStringLiteral("update TB_NFVENDA set STATUS = 'C'"));
    // A cancelled invoice returns true although nothing is printed, unlike the refusals above,
    // which return false. Callers cannot read true as "a page came out".
    EXPECT_TRUE(imprime(ini(porta)));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Esta nota fiscal foi cancelada.")});
    // The lower-case "i" must be taken as printed, just like the "I" that printing itself writes.
    exec(QStringLiteral("update TB_NFVENDA set STATUS = 'i'"));
    hook->clear();
    // The answer has to be set before the call, because the question is put and answered while the
    // invoice is being printed.
    hook->answers = {platform::AnswerNo};
    EXPECT_TRUE(imprime(ini(porta)));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Esta nota fiscal já foi impressa.\rImprimir novamente?")});
    EXPECT_FALSE(QFile::exists(porta));
    hook->answers = {platform::AnswerYes};
    EXPECT_TRUE(imprime(ini(porta)));
    // The answer No left no file behind, so the one found here comes from this last call.
    EXPECT_TRUE(QFile::exists(porta));
}

// The store's own purchase of the same number prints its supplier, items and payable on the form; a number
// without a purchase is refused.
TEST_F(NotaFormulario, ThePurchaseOfTheSameNumberPrintsItsOwnData)
{
    // SetUp does not clear the purchase tables, so this test empties them before filling them with
    // its own rows.
    TestDatabase::instance().emptyTables({"TB_NFC_CTAPAG", "TB_CTAPAG_BAIXA", "TB_CONTA_PAGAR", "TB_NFC_ITEM", "TB_NFCOMPRA"});
    exec(QStringLiteral("update or insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS) values (8, 'DISTRIBUIDORA ÉPSILON', "
                        "'A') matching (ID_FORNEC)"));
    // Number, series and model equal those of sale 77, so nothing but the flag passed below
    // decides which document is printed.
    exec(QStringLiteral("insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_FORNEC, STATUS) values "
                        "(4, 77, '1', '1', 8, 'E')"));
    exec(QStringLiteral("insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, VLR_TOTAL, "
                        "CFOP) values (1, 4, 2, 1, 50, 50, '1102')"));
    exec(QStringLiteral("insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, VLR_CTAPAG, DT_VENCTO) values (1, 'NF77-01', 50, "
                        "'2027-01-30')"));
    // A payable is tied to its purchase by this link row, whereas the fixture's receivable is
    // found by its reference text.
    exec(QStringLiteral("insert into TB_NFC_CTAPAG (ID_NFCOMPRA, ID_CTAPAG) values (4, 1)"));
    // The company's name at column 30 gives way to the field that shows the supplier on a
    // purchase.
    exec(QStringLiteral("update TB_NFVENDA_CONF_SIS set CAMPO = 'V__CLIENTE', COLUNA = 30 where CAMPO = 'E_NOME'"));
    const QString porta = pasta.filePath(QStringLiteral("lp0"));
    ASSERT_TRUE(ImprimeNotaFiscal(conexao(), 77, QStringLiteral("1"), QStringLiteral("1"), false, true, ini(porta)));
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    // Guards the indexes used below; a shorter page would otherwise be read past its end.
    ASSERT_GE(linhas.size(), 11);
    // lines 2, 3, 6 and 9 of the page (after the reset): an entry document has no exit mark
    EXPECT_EQ(linhas[2], QByteArray("NOTA FISCAL         77\r"));
    // A column is the number of characters before the text: 2 blanks, 16 letters of the name and
    // 12 more blanks make 30. The name at column 2 is still that of the sale's customer.
    EXPECT_EQ(linhas[3], QByteArray("  JOSE ACUCAR N. 1            DISTRIBUIDORA EPSILON\r"));
    // The amount field starts at column 20 and is ten wide, so "50,00" is set to its right end and
    // begins after 25 characters.
    EXPECT_EQ(linhas[6], QByteArray("  PRODUTO 2              50,00\r"));
    // The instalment field R01 now shows the payable of 50, and the total is that of the
    // purchase's single item.
    EXPECT_EQ(linhas[9], QByteArray("       50,00             50,00\r"));
    // Rows that refer to the purchase are deleted before the purchase itself.
    exec(QStringLiteral("delete from TB_NFC_CTAPAG"));
    exec(QStringLiteral("delete from TB_CONTA_PAGAR"));
    exec(QStringLiteral("delete from TB_NFC_ITEM"));
    exec(QStringLiteral("delete from TB_NFCOMPRA"));
    hook->clear();
    // Sale 77 is still there, yet the call fails: a missing purchase does not fall back to the
    // sale of the same number.
    EXPECT_FALSE(ImprimeNotaFiscal(conexao(), 77, QStringLiteral("1"), QStringLiteral("1"), false, true, ini(porta)));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Nota fiscal de compra não encontrada para impressão.")});
}

// The masks and the page rules without a database.
TEST(NotaFormularioRegras, MasksSerialsAndPageLength)
{
    // Builds a numeric field. The decimal flag is what makes the mask apply, as the text field
    // further down shows.
    const auto decimal = [](double v) {
        TCampoNota c;
        c.decimal = true;
        c.numero = v;
        return c;
    };
    const struct
    {
        double valor;
        // The mask sets both width and decimals: 1234.5 in the ten characters of "999.999,99" gets
        // two decimals and two leading blanks, 7 in "9999" gets three blanks, and four nines after
        // the comma keep four decimals.
        const char *mascara, *esperado;
    } casos[] = {{1234.5, "999.999,99", "  1.234,50"}, {0.5, "999.999,99", "      0,50"}, {7, "9999", "   7"},
                 {1234.5678, "9.999,9999", "1.234,5678"}};
    for (const auto &caso : casos) {
        const TCampoNota c = decimal(caso.valor);
        EXPECT_EQ(FormataCampoMascara(&c, QLatin1String(caso.mascara)), QLatin1String(caso.esperado)) << caso.mascara;
    }
    // A text field ignores a numeric mask and is only trimmed.
    TCampoNota texto;
    texto.texto = QStringLiteral("  ABC  ");
    EXPECT_EQ(FormataCampoMascara(&texto, QStringLiteral("999")), QStringLiteral("ABC"));
    // A null field is accepted and gives an empty string.
    EXPECT_EQ(FormataCampoMascara(nullptr, QStringLiteral("999")), QString());

    // two products with three serials, 15 lines a page: the serials follow the items at the serial column
    TDadosNotaFormulario d;
    for (const char *p : {"A", "B"}) {
        TRegistroNota r;
        r.insert(QStringLiteral("DESCRICAO"), TCampoNota{QLatin1String(p)});
        d.produtos << r;
    }
    for (const char *s : {"S1", "S2", "S3"}) {
        TRegistroNota r;
        r.insert(QStringLiteral("NUM_SERIAL"), TCampoNota{QLatin1String(s)});
        r.insert(QStringLiteral("ID_IDENTIFICADOR"), TCampoNota{QStringLiteral("9")});
        d.seriais << r;
    }
    TLinhaLayoutNF item;
    item.CAMPO = QStringLiteral("P_DESCRICAO");
    item.LINHA = 5;
    item.COLUNA = 1;
    item.INDICE = 1;
    // No line is set for the serial element: its place depends on where the items of the page end.
    TLinhaLayoutNF serial;
    serial.CAMPO = QStringLiteral("I_SERIAL");
    serial.COLUNA = 4;
    serial.INDICE = 2;
    const TPaginasNota r = MontaPaginasNota({item, serial}, d);
    ASSERT_EQ(r.paginas.size(), 1);
    EXPECT_EQ(r.paginas[0].mid(4, 6),
              (QStringList{QStringLiteral(" A"), QStringLiteral(" B"), QStringLiteral("    N.Série do item 9: S1  "),
                           QStringLiteral("    N.Série do item 9: S2  "), QStringLiteral("    N.Série do item 9: S3  "),
                           QString()}));
    // The layout has no page-length element, so the page gets the default of 72 lines.
    EXPECT_EQ(r.paginas[0].size(), 72);
    EXPECT_EQ(BytesPaginaNota({QStringLiteral("ÁÇº\nx")}), QByteArray("\x1B@\r\nAC. x\r\n"));
}

} // namespace
} // namespace tavil::test
