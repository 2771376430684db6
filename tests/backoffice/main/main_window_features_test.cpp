// The main window's small capabilities without widgets: the product tax export, the web notices and the
// audit viewer's searches.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "backoffice/main/audit_viewer.h"
#include "backoffice/main/product_tax_export.h"
#include "backoffice/main/reference_tables.h"
#include "backoffice/main/web_notices.h"
#include "platform/core/cp1252.h"
#include "platform/db/query.h"
#include "shared/routines/system/local_paths.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// A missing or unreadable file comes back as an empty array, the same result as an empty file. A
// test comparing two files read this way first has to establish that one of them has content.
QByteArray leArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Base of the database fixtures. The test database is a single shared instance, so rows written by
// one test are still there for the next unless removed; that is why each derived fixture empties
// the tables it uses in its own SetUp before inserting anything.
class Recursos : public ::testing::Test
{
protected:
    test::TestDatabase &tdb = test::TestDatabase::instance();
    platform::db::Connection &conexao() { return tdb.connection(); }

    // Runs a statement whose text is already complete. Values are spliced in as literals by the
    // callers, so this suits constants written in the tests; text with accents or quotes goes
    // through named parameters instead.
    void executa(const QString &sql) { platform::db::Query(conexao(), sql).execute(); }
    // Returns the first column of the first row as text. No row and a null column both give a null
    // string, so a check with isEmpty() says nothing about whether the row exists.
    QString coluna(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.open();
        return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString();
    }
};

// --- product tax export ------------------------------------------------------------------------------

class ExportacaoTributos : public Recursos
{
protected:
    // Each product stands for one case of the export: 1 has two identifiers and so two lines, 2
    // has an identifier without fiscal data, 3 is inactive, 4 is an ordinary second product and 5
    // has another item type. The lines expected are those of identifiers 10, 11, 20 and 40. The
    // golden file depends on this data, so a change here has to be matched there.
    void SetUp() override
    {
        // Listed from the rows that refer to others towards the products: fiscal data points to an
        // identifier, and an identifier to a product.
        tdb.emptyTables({QStringLiteral("TB_EST_PRODUTO"), QStringLiteral("TB_EST_IDENTIFICADOR"),
                         QStringLiteral("TB_ESTOQUE")});
        // The fiscal text is pasted into the select list, so it must hold exactly eight SQL
        // literals in the order CFOP, CFOP_NF, ID_CTI, ID_CTI_CFE, CST_COFINS, COFINS, CST_PIS,
        // PIS. The description is a parameter, which lets it carry accents and symbols without
        // quoting. Selecting from RDB$DATABASE, Firebird's one-row table, makes the statement
        // insert one row.
        const auto produto = [this](int id, const QString &descricao, const char *status, int tipo,
                                    const char *fiscal) {
            platform::db::Query q(
                conexao(),
                QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, ID_TIPOITEM, "
                               "CFOP, CFOP_NF, ID_CTI, ID_CTI_CFE, CST_COFINS, COFINS, CST_PIS, PIS) "
                               "select :ID, :DESCRICAO, :STATUS, :TIPO, ") +
                    QString::fromLatin1(fiscal) + QStringLiteral(" from RDB$DATABASE"));
            q.param(QStringLiteral("ID")).setInteger(id);
            q.param(QStringLiteral("DESCRICAO")).setString(descricao);
            q.param(QStringLiteral("STATUS")).setString(QString::fromLatin1(status));
            q.param(QStringLiteral("TIPO")).setInteger(tipo);
            q.execute();
        };
        // Writes the identifier and, when fiscal text is given, its TB_EST_PRODUTO row. That text
        // must again hold eight literals, here from COD_NCM to IPI. The barcode is placed between
        // quotes in the statement, so it cannot contain an apostrophe.
        const auto identificador = [this](int id, int estoque, const char *barra, const char *fiscal) {
            executa(QStringLiteral(
                        "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %2)")
                        .arg(id)
                        .arg(estoque));
            // Leaving here gives an identifier with no TB_EST_PRODUTO row, and the barcode is not
            // read, so it may be null too. The export is still expected to list such an
            // identifier, as number 20 shows.
            if (!fiscal)
                return;
            // The number fills %1 first; the two-string arg() then fills %2 and %3 in a single
            // pass, so a percent sign inside the barcode would not be taken for a placeholder.
            executa(QStringLiteral(
                        "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA, COD_NCM, COD_CEST, CST, "
                        "CSOSN, CST_CFE, CSOSN_CFE, CST_IPI, IPI) values (%1, '%2', %3)")
                        .arg(id)
                        .arg(QString::fromLatin1(barra), QString::fromLatin1(fiscal)));
        };
        produto(1, QStringLiteral("CAFÉ PILÃO 500G"), "A", 0,
                "'5102', '5102', 'T18', 'F01', '01', 7.6, '01', 1.65");
        // The last literal, IPI, is null on purpose: the line of identifier 10 must show that rate
        // as 0.00 and not as an empty field.
        identificador(10, 1, "7891234567895",
                      "'09012100', '1709600', '000', '102', '000', '102', '99', null");
        identificador(11, 1, "7891234567901",
                      "'09012100', '1709600', '000', '102', '000', '102', '99', null");
        // A separator and a character outside Windows-1252 in the description; no fiscal row.
        produto(2, QStringLiteral("CAIXA | GRANDE ✓ MODELO"), "A", 0,
                "'5405', null, null, null, null, null, null, null");
        identificador(20, 2, nullptr, nullptr);
        produto(3, QStringLiteral("PRODUTO INATIVO"), "I", 0,
                "'5102', '5102', 'T18', 'F01', '01', 7.6, '01', 1.65");
        identificador(30, 3, "7890000000000", "'09012100', null, '000', '102', '000', '102', '99', 0");
        produto(4, QStringLiteral("PARAFUSO SEXTAVADO 1/4"), "A", 0,
                "'5102', '5102', 'T12', 'F01', '04', 0, '04', 0");
        identificador(40, 4, "7890000000017", "'73181500', null, '060', '500', '060', '500', '50', 5");
        // Active, but with item type 9 where the exported products have 0. Its description must
        // not appear in the output.
        produto(5, QStringLiteral("INSTALAÇÃO"), "A", 9,
                "'5933', '5933', 'S01', 'S01', '01', 7.6, '01', 1.65");
        identificador(50, 5, "", "null, null, null, null, null, null, null, null");
    }
};

// Compares raw bytes, so the encoding, the line ends, the order of the lines and the number format
// are all fixed by the golden file. GOLDEN_DIR is a string literal supplied by the build and
// joined to the path at compile time.
TEST_F(ExportacaoTributos, FileMatchesTheGoldenBytes)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Estoque.csv"));
    ExportaTributacaoProdutos(conexao(), arquivo);
    const QByteArray gerado = leArquivo(arquivo);
    const QByteArray esperado = leArquivo(QStringLiteral(GOLDEN_DIR "/tributacao/Estoque.csv"));
    // Without this check a golden file that cannot be read and an export that wrote nothing would
    // both be empty arrays, and the comparison below would pass.
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_EQ(gerado, esperado) << gerado.toStdString();
    // Nothing else was left in the folder (no temporary file).
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("Estoque.csv")});
}

TEST_F(ExportacaoTributos, EveryLineKeepsNineteenFieldsAndTheRatesTwoDecimals)
{
    // Works on the content in memory, without a file. It is decoded from Windows-1252 first so
    // that the fields can be compared as ordinary text.
    const QString texto = platform::fromCp1252(ConteudoTributacaoProdutos(conexao()));
    QStringList linhas = texto.split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.takeLast(), QString()); // the last line ends with CR LF too
    // An assertion that stops the test, because the lines are read by index further down: 0 is the
    // header, 1 is identifier 10 and 3 is identifier 20.
    ASSERT_EQ(linhas.size(), 5);             // header, identifiers 10, 11, 20 and 40
    for (const QString &linha : linhas) {
        // Nineteen fields mean eighteen separators. The description of product 2 has a separator
        // of its own, which would give its line twenty fields if it were written unchanged.
        EXPECT_EQ(linha.split(QLatin1Char('|')).size(), 19) << linha.toStdString();
        EXPECT_FALSE(linha.contains(QLatin1Char('\n')));
    }
    EXPECT_EQ(linhas[0], CabecalhoTributacaoProdutos());
    const QStringList cafe = linhas[1].split(QLatin1Char('|'));
    EXPECT_EQ(cafe[0], QStringLiteral("10"));
    EXPECT_EQ(cafe[14], QStringLiteral("7.60")); // COFINS 7,6
    EXPECT_EQ(cafe[16], QStringLiteral("1.65"));
    EXPECT_EQ(cafe[18], QStringLiteral("0.00")); // an empty IPI rate
    // Each replaced character becomes one other character. The separator turns into a space, which
    // with the spaces around it makes three in a row, and the check mark, which has no code in
    // Windows-1252, turns into a question mark.
    EXPECT_EQ(linhas[3].split(QLatin1Char('|'))[1], QStringLiteral("CAIXA   GRANDE ? MODELO"));
    EXPECT_FALSE(texto.contains(QStringLiteral("INATIVO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("INSTALA")));
}

TEST_F(ExportacaoTributos, AFailureLeavesTheOlderFileAndNoHalfFile)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Estoque.csv"));
    {
        // The inner block closes the file when it ends, so its content is on disk before the
        // export is tried on the same path.
        QFile anterior(arquivo);
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("anterior");
    }
    // The query fails: the older file stays as it was.
    executa(QStringLiteral("update TB_ESTOQUE set DESCRICAO = DESCRICAO"));
    // A second connection built from the same parameters but not opened in this test; the export
    // is expected to throw when it uses it.
    platform::db::Connection fechada(tdb.params());
    EXPECT_ANY_THROW(ExportaTributacaoProdutos(fechada, arquivo));
    EXPECT_EQ(leArquivo(arquivo), QByteArray("anterior"));
    // A folder that does not exist: nothing written anywhere.
    EXPECT_ANY_THROW(ExportaTributacaoProdutos(conexao(), pasta.filePath(QStringLiteral("nao/existe.csv"))));
    // The listing covers the files directly in the folder, so a temporary file left beside the
    // older one by either failed export would show up here.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("Estoque.csv")});
}

// --- web notices -------------------------------------------------------------------------------------

TEST(MarcadoresNotificacao, TheFirstOccurrenceIgnoringCaseIsReplacedAndTheRestKept)
{
    const struct
    {
        const char *texto;
        const char *esperado;
    } casos[] = {
        {"a ??SERIAL?? b", "a X1 b"},
        {"a ??serial?? b ??SERIAL??", "a X1 b ??SERIAL??"},
        {"<script src=\"js/App.js\">??Serial?\?</script>", "<script src=\"js/App.js\">X1</script>"},
        {"sem marcador", "sem marcador"},
        {"", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(SubstituiPrimeiroMarcador(QString::fromUtf8(c.texto), QStringLiteral("??SERIAL??"),
                                            QStringLiteral("X1")),
                  QString::fromUtf8(c.esperado))
            << c.texto;
}

TEST(PaginaNotificacao, PageKeepsTheNoticeAsWrittenWithTheSerialAndCnpjOnce)
{
    TDadosPaginaNotificacao dados;
    // Given without a final slash. The page must add one in its base address, since a browser
    // resolves css/style.css against the part of the base up to the last slash.
    dados.pastaPrograma = QStringLiteral("/opt/tavil");
    dados.enderecoPopup = QStringLiteral("https://avisos.exemplo.com.br/popup");
    dados.serial = QStringLiteral("ABC123");
    dados.cnpj = QStringLiteral("11222333000181");
    // The serial marker appears twice and the CNPJ marker once, in mixed case. The first serial
    // marker and the CNPJ are to be filled, and the second serial marker must reach the page
    // unchanged.
    const QString html =
        QStringLiteral("<div class=\"Aviso\">Série ??serial?? - CNPJ ??Cnpj?? - ??SERIAL?\?</div>"
                       "<script src=\"js/Notas.js\"></script>");
    const QStringList linhas = MontaPaginaNotificacao(html, dados);
    // Joined with line breaks so that the checks below can search the whole page whatever line a
    // piece is on.
    const QString pagina = linhas.join(QLatin1Char('\n'));
    EXPECT_EQ(linhas.first(), QStringLiteral("<html>"));
    EXPECT_EQ(linhas.last(), QStringLiteral("</html>"));
    EXPECT_TRUE(pagina.contains(QStringLiteral("<title>Dashboard Kv</title>")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("charset=utf-8")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("<base href=\"file:///opt/tavil/\"/>")));
    for (const char *arquivo :
         {"css/bootstrap.min.css", "css/font-awesome.css", "css/style.css", "css/responsive.css",
          "css/morris.css", "js/jquery-3.2.1.min.js", "js/echarts-all.js", "js/bootstrap.min.js",
          "js/datepicker.js", "js/scripts.js"})
        EXPECT_TRUE(pagina.contains(QString::fromLatin1(arquivo))) << arquivo;
    // The notice as written (case and file names kept), its first placeholders filled.
    EXPECT_TRUE(pagina.contains(QStringLiteral("<div class=\"Aviso\">Série ABC123 - CNPJ 11222333000181 - "
                                               "??SERIAL?\?</div><script src=\"js/Notas.js\"></script>")));
    // The address becomes part of the markup, so the & between its two parameters has to be
    // written as &amp;. The serial and the CNPJ are added to the address by the page builder, not
    // by the caller.
    EXPECT_TRUE(pagina.contains(
        QStringLiteral("https://avisos.exemplo.com.br/popup?serial=ABC123&amp;cnpj=11222333000181")));
    // The notice sits between the two sections.
    EXPECT_LT(pagina.indexOf(QStringLiteral("main-wrapper")), pagina.indexOf(QStringLiteral("Aviso")));
    EXPECT_LT(pagina.indexOf(QStringLiteral("Aviso")), pagina.indexOf(QStringLiteral("</section>")));

    // With no popup address the page must leave the frame out altogether, not include one with an
    // empty source.
    dados.enderecoPopup.clear();
    EXPECT_FALSE(MontaPaginaNotificacao(html, dados).join(QString()).contains(QStringLiteral("iframe")));
}

class Notificacoes : public Recursos
{
protected:
    void SetUp() override { tdb.emptyTables({QStringLiteral("TB_NOTIFICACAO")}); }
    // Inserts one notice. The named parameter ID occurs twice in the statement and is set once, so
    // ID and ID_NOTIF receive the same number.
    void notificacao(int id, const char *tipo, const QString &html, bool lida = false)
    {
        platform::db::Query q(
            conexao(),
            QStringLiteral("insert into TB_NOTIFICACAO (ID, ID_NOTIF, DESCRICAO, MENSAGEM, TIPO, "
                           "DT_RECEBIDO, DT_LEITURA, HTML, WIDTH, HEIGHT) values (:ID, :ID, 'Aviso', "
                           "'Texto', :TIPO, current_timestamp, :LIDA, :HTML, 640, 480)"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.param(QStringLiteral("TIPO")).setString(QString::fromLatin1(tipo));
        // The reading date is what separates the two states: a null DT_LEITURA means unread, any
        // date means read.
        if (lida)
            q.param(QStringLiteral("LIDA")).setDateTime(QDateTime::currentDateTime());
        else
            q.param(QStringLiteral("LIDA")).setNull();
        q.param(QStringLiteral("HTML")).setTextBlob(html);
        q.execute();
    }
};

TEST_F(Notificacoes, OnlyTheFirstUnreadWebNoticeIsShownAndMarkedRead)
{
    // Notice 1 is of the web type but already read and notice 2 is unread but of another type, so
    // each fails one condition. Notices 3 and 4 meet both, and the lower ID has to come first.
    notificacao(1, "W", QStringLiteral("lida"), true);
    notificacao(2, "M", QStringLiteral("mensagem"));
    notificacao(3, "W", QStringLiteral("<p>Primeira ação</p>"));
    notificacao(4, "W", QStringLiteral("<p>Segunda</p>"));

    auto primeira = PrimeiraNotificacaoWebNaoLida(conexao());
    // Stops the test when nothing was found, because the result is dereferenced in the next lines.
    ASSERT_TRUE(primeira);
    EXPECT_EQ(primeira->id, 3);
    EXPECT_EQ(primeira->largura, 640);
    EXPECT_EQ(primeira->altura, 480);
    // One call does two things: it returns the HTML and stamps the reading date. The two queries
    // after it check that notice 3 received the date and that notice 4 was left alone.
    EXPECT_EQ(LeNotificacaoMarcandoLida(conexao(), 3), QStringLiteral("<p>Primeira ação</p>"));
    EXPECT_FALSE(coluna(QStringLiteral("select DT_LEITURA from TB_NOTIFICACAO where ID = 3")).isEmpty());
    EXPECT_TRUE(coluna(QStringLiteral("select DT_LEITURA from TB_NOTIFICACAO where ID = 4")).isEmpty());

    // The next start: the second one.
    primeira = PrimeiraNotificacaoWebNaoLida(conexao());
    ASSERT_TRUE(primeira);
    EXPECT_EQ(primeira->id, 4);
    LeNotificacaoMarcandoLida(conexao(), 4);
    // Notice 2 is still unread at this point, but its type is M, so the search must come back
    // empty.
    EXPECT_FALSE(PrimeiraNotificacaoWebNaoLida(conexao()));
}

TEST(ArquivoNotificacao, PageGoesToTheUsersFolderAndTheFixedFileWinsWhenPresent)
{
    QTemporaryDir usuario;
    QTemporaryDir programa;
    // The local folder is a global shared by the whole program. Its value is kept here and put
    // back in the last line, so that tests run later do not work with this temporary folder.
    const QString localAnterior = shared::PastaLocal;
    // QTemporaryDir gives its path without a final slash, so one is added to form the folder
    // prefix.
    shared::PastaLocal = usuario.path() + QLatin1Char('/');
    const QString pasta = PastaNotificacoes();
    EXPECT_TRUE(pasta.startsWith(usuario.path()));
    // The mask keeps just the read bits of the group and of other users; zero means neither is
    // set. The same check is made on the page file below.
    EXPECT_EQ(QFileInfo(pasta).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);

    // The page is passed as a list of lines. Each line is written in UTF-8 followed by a single
    // line feed, and the path of the file comes back for the checks that follow.
    const QString arquivo = GravaPaginaNotificacao({QStringLiteral("<p>ação</p>")}, pasta);
    EXPECT_EQ(QFileInfo(arquivo).fileName(), QStringLiteral("notificacao.html"));
    EXPECT_EQ(leArquivo(arquivo), QStringLiteral("<p>ação</p>\n").toUtf8());
    EXPECT_EQ(QFileInfo(arquivo).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    // Written again, the older page is replaced.
    GravaPaginaNotificacao({QStringLiteral("nova")}, pasta);
    EXPECT_EQ(leArquivo(arquivo), QByteArray("nova\n"));

    // While the program folder has no fixed file, the page just generated is the one to show.
    EXPECT_FALSE(ExisteArquivoNotificacaoFixo(programa.path()));
    EXPECT_EQ(ArquivoNotificacaoExibido(programa.path(), arquivo), arquivo);
    // Opening the file for writing creates it, and it stays empty. Its mere presence is enough for
    // it to be shown in place of the generated page.
    QFile fixo(programa.filePath(QStringLiteral("notificacao2.html")));
    ASSERT_TRUE(fixo.open(QIODevice::WriteOnly));
    fixo.close();
    EXPECT_TRUE(ExisteArquivoNotificacaoFixo(programa.path()));
    EXPECT_EQ(ArquivoNotificacaoExibido(programa.path(), arquivo), fixo.fileName());
    shared::PastaLocal = localAnterior;
}

// --- audit viewer -----------------------------------------------------------------------------------

class Auditoria : public Recursos
{
protected:
    // The events surround 10 May 2026. Two of type 30 fall on that day, one a second before it
    // begins and one a second after it ends, so a wrong limit at either end changes the results.
    // The type 31 event on the same day checks the filter by type.
    void SetUp() override
    {
        tdb.emptyTables({QStringLiteral("TB_FUNC_AUDITORIA_SIS"), QStringLiteral("TB_CONVERSAOCSVESTOQUE")});
        evento(30, 5, QDate(2026, 5, 10), QTime(9, 15, 42), QStringLiteral("Login de 5"));
        evento(30, 6, QDate(2026, 5, 10), QTime(10, 0, 0), QStringLiteral("Login de 6"));
        evento(30, 5, QDate(2026, 5, 9), QTime(23, 59, 59), QStringLiteral("Login da véspera"));
        evento(30, 5, QDate(2026, 5, 11), QTime(0, 0, 1), QStringLiteral("Login do dia seguinte"));
        evento(31, 5, QDate(2026, 5, 10), QTime(8, 0, 0), QStringLiteral("Rejeitado"));
        // Product 7 is inserted before product 3, so the insertion order would give NCM first,
        // while the search by product must give CEST first. The third change is two days later and
        // appears only in a longer period.
        executa(
            QStringLiteral("insert into TB_CONVERSAOCSVESTOQUE (ID_IDENTIFICADOR, CAMPO_ALTERADO, INFO_NOVA, "
                           "INFO_ANTERIOR, DATA_HORA) values (7, 'NCM', '09012100', '09011100', "
                           "'2026-05-10 11:30:00')"));
        executa(QStringLiteral(
            "insert into TB_CONVERSAOCSVESTOQUE (ID_IDENTIFICADOR, CAMPO_ALTERADO, INFO_NOVA, "
            "INFO_ANTERIOR, DATA_HORA) values (3, 'CEST', '1709600', '', '2026-05-10 12:00:00')"));
        executa(QStringLiteral(
            "insert into TB_CONVERSAOCSVESTOQUE (ID_IDENTIFICADOR, CAMPO_ALTERADO, INFO_NOVA, "
            "INFO_ANTERIOR, DATA_HORA) values (3, 'CST', '060', '000', '2026-05-12 12:00:00')"));
    }
    // Adds one event with a chosen date and time in two steps, an insert and then an update of
    // DATA and HORA. The ID is drawn from the generator beforehand so that the update can find the
    // same row.
    void evento(int tipo, int funcionario, const QDate &data, const QTime &hora, const QString &texto)
    {
        // The database stamps a new row with its own clock; the test dates it afterwards.
        const int id = coluna(QStringLiteral("select next value for GEN_TB_FUNC_AUDITORIA_SIS_ID from "
                                             "RDB$DATABASE"))
                           .toInt();
        platform::db::Query q(
            conexao(),
            QStringLiteral("insert into TB_FUNC_AUDITORIA_SIS (ID_AUDITORIA, DESCRICAO, ID_AUDTIPO, "
                           "ID_FUNCIONARIO, BUILD) values (:ID, :D, :T, :F, '1.0')"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.param(QStringLiteral("D")).setTextBlob(texto);
        q.param(QStringLiteral("T")).setInteger(tipo);
        q.param(QStringLiteral("F")).setInteger(funcionario);
        q.execute();
        platform::db::Query u(conexao(),
                              QStringLiteral("update TB_FUNC_AUDITORIA_SIS set DATA = :DATA, HORA = :HORA "
                                             "where ID_AUDITORIA = :ID"));
        u.param(QStringLiteral("DATA")).setDate(data);
        u.param(QStringLiteral("HORA")).setTime(hora);
        u.param(QStringLiteral("ID")).setInteger(id);
        u.execute();
    }
    // Runs a search the way the viewer's code prepares it: PreparaConsultaAuditoria sets up the
    // empty query from the filter, and opening and reading it is left to the caller. The parameter
    // hides the fixture's method of the same name, so inside this function coluna is the name of
    // the field to collect. The rows keep the order of the query, which the tests compare.
    QStringList busca(const TFiltroAuditoria &filtro, const char *coluna)
    {
        platform::db::Query q(conexao());
        PreparaConsultaAuditoria(q, filtro);
        QStringList r;
        for (q.open(); !q.eof(); q.next())
            r << q.field(QString::fromLatin1(coluna)).asString();
        return r;
    }
};

TEST_F(Auditoria, TypesOfTheTreeArePaddedAndBelowForty)
{
    // SetUp inserts no types, so the ones read here come with the test database itself.
    const QVector<TTipoAuditoria> tipos = TiposAuditoria(conexao());
    QStringList legendas;
    for (const auto &t : tipos)
        legendas << t.legenda();
    // The number is padded to two digits, so type 1 reads 01.
    EXPECT_EQ(legendas.first(), QStringLiteral("01 - Eventos gerais"));
    EXPECT_TRUE(legendas.contains(QStringLiteral("32 - Alterações de produtos (Cadastro Inteligente)")));
    for (const auto &t : tipos)
        EXPECT_LT(t.id, 40);
    // The reverse of the caption: the part before the dash is recovered from the tree's text with
    // its zero kept, as text, which is also how the search filter takes the type.
    EXPECT_EQ(TipoDoNo(QStringLiteral("02 - Erros do sistema")), QStringLiteral("02"));
}

TEST_F(Auditoria, PeriodRule)
{
    // An empty result means that the period is accepted, and equal dates are a valid period of one
    // day. A refusal returns the message to show.
    EXPECT_FALSE(ConferePeriodoAuditoria(QDate(2026, 5, 10), QDate(2026, 5, 10)));
    EXPECT_FALSE(ConferePeriodoAuditoria(QDate(2026, 5, 10), QDate(2026, 5, 11)));
    // value_or turns a missing message into an empty string, so an accepted period fails the
    // comparison here instead of reading an empty optional.
    EXPECT_EQ(ConferePeriodoAuditoria(QDate(2026, 5, 10), QDate(2026, 5, 9)).value_or(QString()),
              QStringLiteral("Período inválido.\rA data final deve ser maior ou igual a inicial."));
}

TEST_F(Auditoria, SearchesByTypePeriodAndUser)
{
    // The filters below give the type, the first day, the last day and the user, where -1 stands
    // for any user.
    const QDate dia(2026, 5, 10);
    // Equal dates: that day's events, newest first.
    EXPECT_EQ(busca({QStringLiteral("30"), dia, dia, -1}, "DESCRICAO"),
              (QStringList{QStringLiteral("Login de 6"), QStringLiteral("Login de 5")}));
    // The same day limited to user 5, which drops the event of user 6.
    EXPECT_EQ(busca({QStringLiteral("30"), dia, dia, 5}, "DESCRICAO"),
              QStringList{QStringLiteral("Login de 5")});
    // One day more on each side takes in the events at 23:59:59 and 00:00:01. With the one at
    // 09:15:42 that makes three for user 5; the event of user 6 stays out.
    EXPECT_EQ(busca({QStringLiteral("30"), dia.addDays(-1), dia.addDays(1), 5}, "DESCRICAO").size(), 3);
    EXPECT_EQ(busca({QStringLiteral("31"), dia, dia, -1}, "DESCRICAO"),
              QStringList{QStringLiteral("Rejeitado")});
    // A type that is not a number finds nothing (and is never part of the statement).
    EXPECT_TRUE(busca({QStringLiteral("3'"), dia, dia, -1}, "DESCRICAO").isEmpty());
    // Type 32: the product field changes of the period, by product; the user does not apply.
    EXPECT_EQ(busca({kTipoAlteracoesProdutos, dia, dia, 5}, "CAMPO_ALTERADO"),
              (QStringList{QStringLiteral("CEST"), QStringLiteral("NCM")}));
    // Two more days bring in the CST change of 12 May, so three rows are expected. User 999 has no
    // events at all, which shows that the user is ignored for this type.
    EXPECT_EQ(busca({kTipoAlteracoesProdutos, dia, dia.addDays(2), 999}, "CAMPO_ALTERADO").size(), 3);
}

// --- reference tables --------------------------------------------------------------------------------

TEST(CSVReferencia, QuotedFieldsAndDoubledQuotes)
{
    EXPECT_EQ(CamposCSV(QStringLiteral("1,a,b")), (QStringList{"1", "a", "b"}));
    // A comma between quotes belongs to the field, and the quotes around it are dropped. The
    // apostrophe has no special meaning.
    EXPECT_EQ(CamposCSV(QStringLiteral("2,\"Pau D'Arco, Velho\",PA")),
              (QStringList{"2", "Pau D'Arco, Velho", "PA"}));
    // Inside a quoted field two quotes stand for one, so the field read is: Diz "oi".
    EXPECT_EQ(CamposCSV(QStringLiteral("3,\"Diz \"\"oi\"\"\",SP")), (QStringList{"3", "Diz \"oi\"", "SP"}));
    // Empty fields are kept, including the one after the last comma, so the number of fields is
    // still three.
    EXPECT_EQ(CamposCSV(QStringLiteral("4,,")), (QStringList{"4", "", ""}));
}

// GoogleTest builds a new fixture object for each test, so every test starts with an empty
// temporary folder as well as emptied tables. The loader is pointed at that folder and finds the
// files by name.
class TabelasReferencia : public Recursos
{
protected:
    void SetUp() override
    {
        tdb.emptyTables({QStringLiteral("TB_EMITENTE"), QStringLiteral("TB_CIDADE_SIS"),
                         QStringLiteral("TB_CEST_NCM"), QStringLiteral("TB_EST_SERVICO_SIS")});
    }
    // Writes a reference file, the one of municipalities unless another name is given. Opening for
    // writing truncates, so a second call with the same name replaces the content. The file is
    // closed on return, before the loader reads it. ASSERT_TRUE leaves just this helper, not the
    // test that called it.
    void escreve(const QByteArray &conteudo, const QString &nome = QStringLiteral("ibge_municipios.csv"))
    {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    QTemporaryDir pasta;
};

TEST_F(TabelasReferencia, MunicipalitiesAndTheAbroadRowAreWrittenAndRefreshedByKey)
{
    escreve("codigo,nome,uf,codigo_uf\n4205407,Florianópolis,SC,42\n2605459,\"Fernando de Noronha\",PE,26\n");
    // A row with the same key as the first line of the file but another name: the load must update
    // it, not add a second one or fail on the key.
    executa(QStringLiteral(
        "insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (4205407, 'Antigo', 'SC')"));
    const TCargaReferencia carga = CarregaTabelasReferencia(conexao(), pasta.path());
    // Two municipalities from the file plus the row for abroad, 9999999 with state EX, which the
    // loader adds itself.
    EXPECT_EQ(carga.cidades, 3);
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_CIDADE_SIS")), QStringLiteral("3"));
    EXPECT_EQ(coluna(QStringLiteral("select NOME from TB_CIDADE_SIS where ID_CIDADE = 4205407")),
              QStringLiteral("Florianópolis"));
    EXPECT_EQ(coluna(QStringLiteral("select SIGLA_UF from TB_CIDADE_SIS where ID_CIDADE = 9999999")),
              QStringLiteral("EX"));
    // Loaded again: nothing doubles.
    CarregaTabelasReferencia(conexao(), pasta.path());
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_CIDADE_SIS")), QStringLiteral("3"));
}

TEST_F(TabelasReferencia, AMalformedFileWritesNothingAndAMissingOneIsSkipped)
{
    // The folder has no files yet. The count is zero, so the row for abroad is not counted either
    // when the list of municipalities is absent.
    EXPECT_EQ(CarregaTabelasReferencia(conexao(), pasta.path()).cidades, 0);
    // The first line is valid and the second has a code that is not a number. The table must still
    // be empty afterwards, so the valid line may not remain either.
    escreve("codigo,nome,uf,codigo_uf\n4205407,Florianópolis,SC,42\nX,Sem código,SC,42\n");
    EXPECT_ANY_THROW(CarregaTabelasReferencia(conexao(), pasta.path()));
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_CIDADE_SIS")), QStringLiteral("0"));
    // A value with SQL in it is only data.
    escreve("codigo,nome,uf,codigo_uf\n1,\"x'); delete from TB_CIDADE_SIS; --\",SC,42\n");
    CarregaTabelasReferencia(conexao(), pasta.path());
    EXPECT_EQ(coluna(QStringLiteral("select NOME from TB_CIDADE_SIS where ID_CIDADE = 1")),
              QStringLiteral("x'); delete from TB_CIDADE_SIS; --"));
}

// The CEST chooser's table and the product form's service list come from their reference files: one CEST
// row per NCM it lists (a code without NCM has none), refreshed when loaded again.
TEST_F(TabelasReferencia, CestOfEachNcmAndTheServiceList)
{
    // The NCM field holds several codes separated by spaces, and each one becomes a row: two for
    // 0100100, one for 0100200 and none for 0199900. A shortened code such as 3917 is stored as it
    // is.
    escreve("cest,cest_formatado,ncm,descricao,segmento,item\n"
            "0100100,01.001.00,38151210 38151290,Catalisadores,01. Autopeças,1.0\n"
            "0100200,01.002.00,3917,\"Tubos, de plásticos\",01. Autopeças,2.0\n"
            "0199900,01.999.00,,Outras,01. Autopeças,999.0\n",
            QStringLiteral("cest.csv"));
    escreve("item,descricao\n01.01,Análise e desenvolvimento de sistemas.\n07.02,Execução de obras.\n",
            QStringLiteral("servicos_lc116.csv"));
    const TCargaReferencia carga = CarregaTabelasReferencia(conexao(), pasta.path());
    // Counts the rows written, not the lines of the file: 2 + 1 + 0 gives 3.
    EXPECT_EQ(carga.cest, 3);
    EXPECT_EQ(carga.servicos, 2);
    // Firebird's list() joins the rows into a single text, so one comparison covers them all. The
    // inner select sorts them first to give the text a fixed order.
    EXPECT_EQ(coluna(QStringLiteral("select list(CEST || '/' || NCM || '/' || DESCRICAO, '|') from (select * "
                                    "from TB_CEST_NCM order by CEST, NCM)")),
              QStringLiteral("0100100/38151210/Catalisadores|0100100/38151290/Catalisadores|0100200/3917/Tubos, "
                             "de plásticos"));
    EXPECT_EQ(coluna(QStringLiteral("select DESCRICAO from TB_EST_SERVICO_SIS where COD_LST = '07.02'")),
              QStringLiteral("Execução de obras."));
    // The same two files are still in the folder, and the counts must not grow.
    CarregaTabelasReferencia(conexao(), pasta.path());
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_CEST_NCM")), QStringLiteral("3"));
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_EST_SERVICO_SIS")), QStringLiteral("2"));
    // A malformed code writes nothing.
    escreve("item,descricao\n7.2,Sem o formato\n", QStringLiteral("servicos_lc116.csv"));
    // The item 7.2 lacks the two digits on each side of the point that 07.02 has, so the load is
    // refused.
    EXPECT_ANY_THROW(CarregaTabelasReferencia(conexao(), pasta.path()));
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_EST_SERVICO_SIS where COD_LST = '7.2'")),
              QStringLiteral("0"));
}

TEST_F(TabelasReferencia, TheOfficialListLoadsEveryMunicipalityOfEveryState)
{
    // The real reference folder, located from the source directory that the build supplies. The
    // test is skipped when the file of municipalities is not there, so a checkout without that
    // folder does not fail.
    const QString oficial = QStringLiteral(TAVIL_SOURCE_DIR "/../shared/data");
    if (!QFileInfo::exists(oficial + QStringLiteral("/ibge_municipios.csv")))
        GTEST_SKIP() << "reference folder not present";
    const TCargaReferencia carga = CarregaTabelasReferencia(conexao(), oficial);
    // A lower limit, not an exact number, so the list may grow without breaking the test. The
    // count includes the row for abroad.
    EXPECT_GE(carga.cidades, 5571);
    // The 26 states and the Federal District. The row for abroad uses EX in the same column and
    // has to be left out of the count.
    EXPECT_EQ(
        coluna(QStringLiteral("select count(distinct SIGLA_UF) from TB_CIDADE_SIS where SIGLA_UF <> 'EX'")),
        QStringLiteral("27"));
    EXPECT_EQ(coluna(QStringLiteral("select NOME from TB_CIDADE_SIS where ID_CIDADE = 3550308")),
              QStringLiteral("São Paulo"));
    EXPECT_GT(carga.cest, 1000);
    // Unlike the two limits above, this number is exact: a service added to or removed from the
    // reference file has to be reflected here.
    EXPECT_EQ(carga.servicos, 200);
}

} // namespace
