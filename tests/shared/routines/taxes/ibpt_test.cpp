/*
 * Checks how the approximate tax of a product or service is looked up from the IBPT rates table,
 * and how that table is reloaded from a text file. The look-up tests insert products and rates
 * directly and compare single, four-at-once and batch reads with each other. The reload tests
 * write a rates file into a temporary program folder, run the update and then inspect the tables,
 * the stored parameters and the messages shown. The update compares the stored version with the
 * expected one, so the fixture sets the state and the expected version before each test.
 */
#include "taxes_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/program_folder.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/taxes/ibpt.h"

namespace tavil::test {
namespace {

using platform::Currency;
using shared::ValorTributosIBPT;

class IbptTest : public TaxesTest
{
protected:
    // Product `id` (item type `tipo`) with NCM, EX and CST, or a service with its NBS code.
    static void produto(int id, int tipo, const QString &ncm, const QString &ex, const QString &cst,
                        const QString &nbs = QString(), const QString &status = QStringLiteral("A"))
    {
        // The same number serves as product and identifier key, so a test needs only one id for
        // both. Tests that leave out the status get an active product.
        exec(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, STATUS, ID_TIPOITEM) values (%1, '%2', %3)")
                 .arg(id)
                 .arg(status)
                 .arg(tipo));
        exec(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %1)")
                 .arg(id));
        // Empty text is written as null, so a product without NCM, EX or CST has no value at all
        // in that column.
        exec(
            QStringLiteral(
                "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_NCM, EXTIPI, CST) values (%1, %2, %3, %4)")
                .arg(id)
                .arg(ncm.isEmpty() ? QStringLiteral("null") : "'" + ncm + "'")
                .arg(ex.isEmpty() ? QStringLiteral("null") : "'" + ex + "'")
                .arg(cst.isEmpty() ? QStringLiteral("null") : "'" + cst + "'"));
        if (!nbs.isEmpty())
            exec(QStringLiteral("insert into TB_EST_SERVICO (ID_IDENTIFICADOR, COD_NBS) values (%1, '%2')")
                     .arg(id)
                     .arg(nbs));
    }

    // A rate row: national 10, imported 20, federal national 4, federal imported 8, state 5, municipal 2,
    // each plus `mais`.
    static void aliquota(const QString &codigo, const QString &ex, int tabela, int mais = 0)
    {
        // `mais` marks which row a look-up found: with 100 the national rate becomes 110 and the
        // state rate 105, values no other row here yields.
        exec(QStringLiteral(
                 "insert into TB_ALIQUOTAS_IBPT (CODIGO, EX, TABELA, ALIQNAC, ALIQIMP, ALIQNAC_IBPT, "
                 "ALIQIMP_IBPT, ALIQEST_IBPT, ALIQMUN_IBPT) values ('%1', %2, %3, %4, %5, %6, %7, %8, %9)")
                 .arg(codigo, ex.isEmpty() ? QStringLiteral("null") : "'" + ex + "'")
                 .arg(tabela)
                 .arg(10 + mais)
                 .arg(20 + mais)
                 .arg(4 + mais)
                 .arg(8 + mais)
                 .arg(5 + mais)
                 .arg(2 + mais));
    }
};

TEST_F(IbptTest, ValorTributosIBPTByNatureKindCstServiceAndEx)
{
    exec(QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, STATUS, CFOP, GRAVA_TOT_TRIBUTOS) values "
                        "(1, 'A', '5102', 'S')"));
    exec(QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, STATUS, CFOP, GRAVA_TOT_TRIBUTOS) values "
                        "(2, 'A', '5102', 'N')"));
    // Products 1 to 4 differ only in CST, 5 is a service, 6 has an EX, 7 is inactive and 8 has no
    // NCM. Number 99, used below, is never inserted.
    produto(1, 0, QStringLiteral("22030000"), QString(), QStringLiteral("200"));
    produto(2, 0, QStringLiteral("22030000"), QString(), QStringLiteral("000"));
    produto(3, 0, QStringLiteral("22030000"), QString(), QStringLiteral("300"));
    produto(4, 0, QStringLiteral("22030000"), QString(), QString());
    produto(5, 9, QString(), QString(), QString(), QStringLiteral("010700"));
    produto(6, 0, QStringLiteral("22030000"), QStringLiteral("01"), QStringLiteral("000"));
    produto(7, 0, QStringLiteral("22030000"), QString(), QStringLiteral("000"), QString(),
            QStringLiteral("I"));
    produto(8, 0, QString(), QString(), QStringLiteral("000"));
    // Two rows share the NCM and differ in EX, so product 6 must find the second and the others
    // the first. The service code is stored short, as "0107", in table 1, while product 5 carries
    // "010700".
    aliquota(QStringLiteral("22030000"), QString(), 0);
    aliquota(QStringLiteral("22030000"), QStringLiteral("01"), 0, 100);
    aliquota(QStringLiteral("0107"), QString(), 1, 1000);
    aliquota(QStringLiteral("010700"), QString(), 0, 5000); // not a service table: never used for services

    // On a base of 100 the tax equals the rate, so the expected values can be read straight from
    // the rows above.
    const Currency cem(100);
    // Kind 0 is the overall rate, 1 federal, 2 state and 3 municipal; an unknown kind such as 7
    // gives zero. The origin affects only kinds 0 and 1: CST 200 takes the imported 20 and 8,
    // while 000, 300 and a missing CST take the national 10 and 4.
    struct Caso
    {
        int id, natureza, tipo;
        double esperado;
    } casos[] = {
        {1, 1, 0, 20},  {1, 1, 1, 8},    {1, 1, 2, 5},    {1, 1, 3, 2}, {1, 1, 7, 0}, // CST 200: imported
        {1, 2, 0, 0},                                                                 // nature "N"
        {1, 0, 0, 20},                                                                // no nature
        {2, 1, 0, 10},  {2, 1, 1, 4},    {3, 1, 0, 10},   {3, 1, 1, 4}, {4, 1, 0, 10},
        {4, 1, 1, 4},   {5, 1, 0, 1010}, {5, 1, 3, 1002}, // 010700 as 0107
        {6, 1, 0, 110}, {6, 1, 2, 105},                   // only the EX row
        {7, 1, 0, 0},   {8, 1, 0, 0},    {99, 1, 0, 0},   // inactive, no code, none
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(ValorTributosIBPT(c.id, c.natureza, c.tipo, cem), Currency::fromDouble(c.esperado))
            << "produto " << c.id << " natureza " << c.natureza << " tipo " << c.tipo;
        // the four rates read at once are those of each kind (the sale's save reads them so)
        if (c.tipo <= shared::kTributoMunicipal)
            EXPECT_EQ(shared::AliquotasTributosIBPT(c.id, c.natureza)[std::size_t(c.tipo)],
                      Currency::fromDouble(c.esperado))
                << "produto " << c.id << " natureza " << c.natureza << " tipo " << c.tipo;
    }
    // 20% of 33.33 is 6.666: the result keeps its third decimal and is not rounded to cents, so
    // any rounding is left to the caller.
    EXPECT_EQ(ValorTributosIBPT(1, 1, 0, Currency::fromDouble(33.33)), Currency::fromDouble(6.666));
    // the products read together (as a sale's lines are) get each the rates of its own look-up, the
    // missing and inactive ones too
    const std::vector<int> todos{1, 2, 3, 4, 5, 6, 7, 8, 99};
    // Natures 0, 1 and 2 stand for none given, one that records the taxes and one that does not.
    // The size is asserted first because each id, even 99, must have its own entry before it is
    // read by key.
    for (const int natureza : {0, 1, 2}) {
        const auto juntos = shared::AliquotasTributosIBPT(todos, natureza);
        ASSERT_EQ(juntos.size(), todos.size());
        for (const int id : todos)
            EXPECT_EQ(juntos.at(id), shared::AliquotasTributosIBPT(id, natureza))
                << "produto " << id << " natureza " << natureza;
    }
    // Missing products, missing codes and unknown kinds all end in zero without a message to the
    // user.
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(IbptTest, ServiceCodeNormalised)
{
    // Trailing zeros are dropped, and a result of three digits then gets a leading zero: "10500"
    // becomes "105" and then "0105". Leading zeros already there stay, as in "001234". A single
    // digit is not padded, and a code of zeros only ends up empty.
    const std::pair<const char *, const char *> casos[] = {
        {"010700", "0107"}, {"0107", "0107"},      {"1401", "1401"}, {"14010", "1401"}, {"10500", "0105"},
        {"12340", "1234"},  {"0012340", "001234"}, {"100000", "1"},  {"000", ""}};
    for (const auto &[codigo, esperado] : casos)
        EXPECT_EQ(shared::CodigoServicoNormalizado(QString::fromLatin1(codigo)),
                  QString::fromLatin1(esperado))
            << codigo;
}

TEST_F(IbptTest, RatesLineParsedOnlyAsPlainInsert)
{
    // The description holds a doubled quote, a comma and parentheses, none of which may end the
    // value or split the list. The doubled quote must come out as a single one.
    const auto boa = shared::InterpretaLinhaAliquotaIBPT(
        QStringLiteral("INSERT INTO TB_ALIQUOTAS_IBPT (CODIGO, EX, TABELA, DESCRICAO, ALIQNAC) VALUES "
                       "('01012100', null, 0, 'Cavalo d''água, (reprodutor)', 13.45);"));
    // Asserted, not just expected, because the lines below dereference the optional.
    ASSERT_TRUE(boa.has_value());
    EXPECT_EQ(boa->colunas, QStringList({"CODIGO", "EX", "TABELA", "DESCRICAO", "ALIQNAC"}));
    EXPECT_EQ(boa->valores.at(0).toString(), QStringLiteral("01012100"));
    // An unquoted null has to arrive as a null value, not as the text "null"; an unquoted number
    // arrives as Currency.
    EXPECT_TRUE(boa->valores.at(1).isNull());
    EXPECT_EQ(boa->valores.at(3).toString(), QStringLiteral("Cavalo d'água, (reprodutor)"));
    EXPECT_EQ(boa->valores.at(4).value<Currency>(), Currency::fromDouble(13.45));

    // Only literal values for known columns of this one table are accepted. The list covers other
    // statements and tables, a second statement after the semicolon, subqueries, expressions and
    // function calls as values, a value count that differs from the columns, an unknown column and
    // an unclosed quote.
    const char *ruins[] = {
        "delete from TB_ALIQUOTAS_IBPT",
        "insert into TB_PARAMETRO (INFORMACAO) values ('x')",
        "insert into TB_ALIQUOTAS_IBPT (CODIGO) values ('1'); delete from TB_PARAMETRO",
        "insert into TB_ALIQUOTAS_IBPT (CODIGO) values ((select first 1 INFORMACAO from TB_PARAMETRO))",
        "insert into TB_ALIQUOTAS_IBPT (CODIGO, ALIQNAC) values ('1')",
        "insert into TB_ALIQUOTAS_IBPT (SENHA) values ('1')",
        "insert into TB_ALIQUOTAS_IBPT (CODIGO) values ('1' || '2')",
        "insert into TB_ALIQUOTAS_IBPT (CODIGO) values ('1)",
        "insert into TB_ALIQUOTAS_IBPT (ALIQNAC) values (gen_id(GEN_TB_PARAMETRO_ID, 1))",
        "insert into TB_ALIQUOTAS_IBPT (CODIGO) select INFORMACAO from TB_PARAMETRO",
    };
    for (const char *linha : ruins)
        EXPECT_FALSE(shared::InterpretaLinhaAliquotaIBPT(QString::fromLatin1(linha)).has_value()) << linha;
}

// Redirects the program folder to a temporary one, where the update looks for
// aliquotas/aliquotas_SC.txt. No file exists until a test calls arquivo(), which is how the
// missing-file case is set up.
class RatesFileTest : public IbptTest
{
protected:
    void SetUp() override
    {
        IbptTest::SetUp();
        ASSERT_TRUE(m_pasta.isValid());
        // The program folder is global, so the old value is kept here and put back in TearDown,
        // before the temporary folder is deleted along with the fixture.
        m_anterior = platform::programFolder();
        platform::setProgramFolder(m_pasta.path());
        QDir(m_pasta.path()).mkpath(QStringLiteral("aliquotas"));
        emitente(QStringLiteral("SC"), false);
        // This is the version the update expects to find. The version already loaded is a separate
        // parameter, absent at first, so a first run always has work to do.
        parametro(QStringLiteral("VERSAO_ALIQUOTAS_IBPT_VIGENTE"), QStringLiteral("24.1.A"));
    }
    void TearDown() override
    {
        platform::setProgramFolder(m_anterior);
        IbptTest::TearDown();
    }

    // The file of `linhas` inserts after the three header lines; `troca` replaces line number n (1-based).
    void arquivo(int linhas, const QString &versao = QStringLiteral("24.1.A"), int n = 0,
                 const QString &troca = {})
    {
        QStringList texto = {QStringLiteral("versao:") + versao,
                             QStringLiteral("fonte: IBPT/empresometro.com.br ç"),
                             QStringLiteral("chave: 0A1B2C")};
        for (int i = 0; i < linhas; ++i)
            texto << QStringLiteral(
                         "insert into TB_ALIQUOTAS_IBPT (CODIGO, EX, TABELA, DESCRICAO, ALIQNAC, ALIQIMP, "
                         "ALIQEST_IBPT, ALIQMUN_IBPT) values ('%1', null, 0, 'Item nº %2', 13.45, 15.45, 17, "
                         "0);")
                         .arg(10000000 + i)
                         .arg(i);
        if (n > 0)
            texto[n - 1] = troca;
        // The state in the file name has to match the issuer's state set in SetUp, or the update
        // would not find the file.
        QFile f(m_pasta.filePath(QStringLiteral("aliquotas/aliquotas_SC.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written as UTF-8 with CRLF line ends, so the accented source and descriptions also test
        // the decoding when they are read back from the database.
        f.write(texto.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    }

    QTemporaryDir m_pasta;
    QString m_anterior;
};

TEST_F(RatesFileTest, LoadsInOneTransactionAndWritesTheParameters)
{
    // An old row that the file does not contain: it must be gone afterwards, which shows that the
    // load replaces the table and does not add to it.
    exec(QStringLiteral("insert into TB_ALIQUOTAS_IBPT (CODIGO) values ('velho')"));
    // One parameter exists and the version and key do not, so the same run has to update one and
    // create the others.
    parametro(QStringLiteral("FONTE_ALIQUOTAS_IBPT"), QStringLiteral("antiga")); // the others are missing
    arquivo(500);
    shared::AtualizaAliquotasIBPT();
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_ALIQUOTAS_IBPT")), QStringLiteral("500"));
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_ALIQUOTAS_IBPT where CODIGO = 'velho'")),
              QStringLiteral("0"));
    // The last of the 500 inserts, with `i` = 499, shows that the file was read to its end and
    // that "nº" survived the decoding.
    EXPECT_EQ(le(QStringLiteral("select DESCRICAO from TB_ALIQUOTAS_IBPT where CODIGO = '10000499'")),
              QStringLiteral("Item nº 499"));
    EXPECT_EQ(le(QStringLiteral("select ALIQIMP from TB_ALIQUOTAS_IBPT where CODIGO = '10000000'")),
              QStringLiteral("15.45"));
    // The state is stored in front of the version, and the "versao:" prefix of the header line is
    // dropped.
    EXPECT_EQ(
        le(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'VERSAO_ALIQUOTAS_IBPT'")),
        QStringLiteral("SC24.1.A"));
    EXPECT_EQ(
        le(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'FONTE_ALIQUOTAS_IBPT'")),
        QStringLiteral("IBPT/empresometro.com.br ç"));
    EXPECT_EQ(
        le(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'CHAVE_ALIQUOTAS_IBPT'")),
        QStringLiteral("0A1B2C"));
    // The second entry records the closing of the wait notice, which must not stay open after the
    // load.
    EXPECT_EQ(aguarde, QStringList({QStringLiteral("Aguarde, atualizando tabelas de alíquotas..."),
                                    QStringLiteral("<fecha>")}));
    ASSERT_EQ(hook->texts().size(), 2);
    EXPECT_TRUE(hook->texts().at(0).contains(QStringLiteral("Este procedimento irá atualizar as tabelas")));
    EXPECT_EQ(hook->texts().at(1), QStringLiteral("Tabelas de alíquotas atualizadas."));

    // Current now: nothing happens at the next start.
    hook->clear();
    // The stored "SC24.1.A" now equals the state plus the expected version, so the call returns
    // before it shows even the opening notice.
    shared::AtualizaAliquotasIBPT();
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(RatesFileTest, CurrentVersionOfAnotherStateReloads)
{
    // The version number is current but belongs to another state, so "SP24.1.A" differs from
    // "SC24.1.A" and the rates are loaded again.
    parametro(QStringLiteral("VERSAO_ALIQUOTAS_IBPT"), QStringLiteral("SP24.1.A"));
    arquivo(3);
    shared::AtualizaAliquotasIBPT();
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_ALIQUOTAS_IBPT")), QStringLiteral("3"));
    EXPECT_EQ(
        le(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'VERSAO_ALIQUOTAS_IBPT'")),
        QStringLiteral("SC24.1.A"));
}

TEST_F(RatesFileTest, WrongVersionWarnsAndAborts)
{
    // The file is well formed but carries another version than the expected 24.1.A. The update
    // shows an error and throws Abort before loading any row; the message quotes the header line
    // as found, prefix included.
    arquivo(5, QStringLiteral("23.2.B"));
    EXPECT_THROW(shared::AtualizaAliquotasIBPT(), platform::dataset::Abort);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(
        hook->texts().at(0).contains(QStringLiteral("em sua versão correta.\r\rVersão esperada: 24.1.A\r"
                                                    "Versão encontrada: versao:23.2.B\r\r")));
    EXPECT_EQ(hook->entries().at(0).kind, platform::MessageKind::Error);
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_ALIQUOTAS_IBPT")), QStringLiteral("0"));
}

TEST_F(RatesFileTest, MissingFileWarnsAndChangesNothing)
{
    exec(QStringLiteral("insert into TB_ALIQUOTAS_IBPT (CODIGO) values ('velho')"));
    // arquivo() was not called, so there is no file. Unlike a wrong version, this gives a warning
    // and returns normally, keeping the old rates and recording no loaded version.
    shared::AtualizaAliquotasIBPT();
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().at(0).endsWith(
        QStringLiteral("Arquivo necessário: ") +
        QDir::toNativeSeparators(m_pasta.filePath(QStringLiteral("aliquotas/aliquotas_SC.txt"))) +
        QStringLiteral("\r\rEntre em contato com o suporte técnico. Este aviso não será repetido até que o "
                       "arquivo seja instalado.")));
    EXPECT_EQ(hook->entries().at(0).kind, platform::MessageKind::Warning);
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_ALIQUOTAS_IBPT")), QStringLiteral("1"));
    EXPECT_EQ(
        le(QStringLiteral("select count(*) from TB_PARAMETRO where INFORMACAO = 'VERSAO_ALIQUOTAS_IBPT'")),
        QStringLiteral("0"));

    // The next starts say nothing while the same file of the same version is missing.
    hook->clear();
    shared::AtualizaAliquotasIBPT();
    shared::AtualizaAliquotasIBPT();
    EXPECT_TRUE(hook->texts().isEmpty());
    // A newer version expected: told again, once.
    exec(QStringLiteral(
        "update TB_PARAMETRO set CONTEUDO = '24.2.A' where INFORMACAO = 'VERSAO_ALIQUOTAS_IBPT_VIGENTE'"));
    // The silence applies to one expected version. After the change to 24.2.A the first call warns
    // again and the second is quiet, hence a single message.
    shared::AtualizaAliquotasIBPT();
    shared::AtualizaAliquotasIBPT();
    EXPECT_EQ(hook->texts().size(), 1);
}

TEST_F(RatesFileTest, AnyOtherStatementRefusesTheWholeFile)
{
    // The first two lines are not inserts into the rates table. The third has the right shape but
    // puts text in a numeric column. All three must lead to the same refusal.
    const QString linhas[] = {
        QStringLiteral("delete from TB_PARAMETRO"),
        QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO) values (999, 'X')"),
        QStringLiteral("insert into TB_ALIQUOTAS_IBPT (CODIGO, ALIQNAC) values ('1', 'texto')")};
    for (const QString &linha : linhas) {
        hook->clear();
        // Each round starts from a single old row, whatever the round before it left behind.
        exec(QStringLiteral("delete from TB_ALIQUOTAS_IBPT"));
        exec(QStringLiteral("insert into TB_ALIQUOTAS_IBPT (CODIGO) values ('velho')"));
        // The bad line stands among 299 good inserts, so keeping any of those would show up as
        // extra codes in the table.
        arquivo(300, QStringLiteral("24.1.A"), 200, linha);
        shared::AtualizaAliquotasIBPT();
        EXPECT_EQ(hook->texts().last(), QStringLiteral("Problema ao atualizar as tabelas de alíquotas."))
            << linha.toStdString();
        // list() joins all codes into one text, so equality with "velho" proves both that the old
        // row is back and that no new row stayed.
        EXPECT_EQ(le(QStringLiteral("select list(CODIGO) from TB_ALIQUOTAS_IBPT")), QStringLiteral("velho"));
        // A count of one shows that the delete on this table never ran, that row 999 was not added
        // and that none of the header values were written.
        EXPECT_EQ(le(QStringLiteral("select count(*) from TB_PARAMETRO")),
                  QStringLiteral("1")); // the expected version
    }
}

TEST_F(RatesFileTest, NoStateAbortsSilently)
{
    // Without a state neither the file name nor the version to compare can be formed, so the
    // update stops with Abort and shows no message.
    exec(QStringLiteral("update TB_CIDADE_SIS set SIGLA_UF = null"));
    EXPECT_THROW(shared::AtualizaAliquotasIBPT(), platform::dataset::Abort);
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST(RatesFileText, Utf8OrWindows1252)
{
    // The bytes c3 a3 are valid UTF-8 for "ã". A lone e3 at the end of the second text is not, so
    // that text is read as Windows-1252, where e3 is the same letter. Both CRLF and LF split
    // lines, and a final line break adds no empty line.
    EXPECT_EQ(shared::LeLinhasTexto(QByteArray("versao:1\r\nfonte: S\xc3\xa3o\r\n")),
              QStringList({QStringLiteral("versao:1"), QStringLiteral("fonte: São")}));
    EXPECT_EQ(shared::LeLinhasTexto(QByteArray("versao:1\nfonte: S\xe3o")),
              QStringList({QStringLiteral("versao:1"), QStringLiteral("fonte: São")}));
}

} // namespace
} // namespace tavil::test
