/*
 * Checks card administrators, the card sales report and the card fee file against a test database
 * and a temporary folder. The administrator and sales tests insert their rows through fixture
 * helpers, call the routine with the fixture's connection, then compare what it returns or read
 * the table back with le. The fee tests need no database: they point the program folder at a
 * temporary directory and go through the write and read functions. Rates and amounts are Currency
 * values, whose raw integer counts ten-thousandths.
 */
#include "cards_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "backoffice/finance/cards/card_administrators.h"
#include "backoffice/finance/cards/card_sales_report.h"
#include "backoffice/reports/accounts/card_fees.h"
#include "platform/core/program_folder.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;
using platform::Currency;

// Keeps the order of the search result, so comparing the returned list also checks the sorting.
QStringList nomes(const std::vector<TClienteAdministradora> &clientes)
{
    QStringList r;
    for (const auto &c : clientes)
        r << c.nome;
    return r;
}

TEST_F(CardsTest, TheCustomerSearchByCodeDocumentAndNameStart)
{
    struct Caso
    {
        const char *texto;
        QStringList esperados;
    };
    // Document rows use bare digits although the stored text is punctuated. "Mercado" must not
    // bring MERCADINHO, which differs at the seventh letter, and the apostrophe in "D'Avila" must
    // reach the query as data instead of ending a literal.
    const Caso casos[] = {
        {"123", {"MERCADO CENTRAL LTDA"}},
        {"12345678000195", {"MERCADO CENTRAL LTDA"}},
        {"12345678909", {"JOSÉ DA SILVA"}},                              // a CPF
        {"Mercado", {"MERCADO CENTRAL LTDA", "MERCADO DO BAIRRO LTDA"}}, // active ones only, by name
        {"126", {}},                                                     // the inactive one
        {"mercadinho", {"MERCADINHO BOM PREÇO"}},
        {"D'Avila", {"D'AVILA CARTÕES LTDA"}},
        {"999", {}},      // no code 999 and no name starting with 999
        {"MERCADO%", {}}, // the wildcard is a character like any other
        {"   ", {}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(nomes(BuscaClientesAdministradora(conexao(), QString::fromUtf8(c.texto))), c.esperados)
            << c.texto;
    const auto achado = BuscaClientesAdministradora(conexao(), QStringLiteral("12345678000195"));
    // A fatal check, because indexing an empty vector below would be undefined.
    ASSERT_EQ(achado.size(), 1u);
    EXPECT_EQ(achado[0].id, 123);
    EXPECT_EQ(achado[0].cpfCnpj, QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(ClienteAdministradora(conexao(), 128).cpfCnpj, QStringLiteral("123.456.789-09"));
    // An unknown customer comes back as a record with id 0, not as an error.
    EXPECT_EQ(ClienteAdministradora(conexao(), 5555).id, 0);
}

TEST_F(CardsTest, SavesWithTheGeneratorsKeyAndChecksTheDescriptionAndTheDocument)
{
    TAdministradora a;
    a.descricao = QStringLiteral("STONE");
    a.idCliente = 129;
    // Raw values carry four decimals: 25000 is 2.5000 and 12345 is 1.2345, the texts expected from
    // the table below.
    a.taxaCredito = Currency::fromRaw(25000); // 2,5
    a.taxaDebito = Currency::fromRaw(12345);
    GravaAdministradora(conexao(), a);
    // The query has no filter, so it relies on the record just saved being the table's one row.
    const int id = le(QStringLiteral("select ID_ADMINISTRADORA from TB_CARTAO_ADMINISTRADORA")).toInt();
    EXPECT_GT(id, 0);
    EXPECT_EQ(le(QStringLiteral("select TAXA_CREDITO || '|' || TAXA_DEBITO || '|' || ID_CLIENTE from "
                                "TB_CARTAO_ADMINISTRADORA")),
              QStringLiteral("2.5000|1.2345|129"));
    // The last argument is the id of the record being edited, which is left out of the comparison.
    // With 0 for a new record STONE is a duplicate; with its own id it is not.
    EXPECT_TRUE(AdministradoraDuplicada(conexao(), QStringLiteral("STONE"), 0));
    EXPECT_FALSE(AdministradoraDuplicada(conexao(), QStringLiteral("STONE"), id));
    EXPECT_FALSE(AdministradoraDuplicada(conexao(), QStringLiteral("CIELO"), 0));
    // A filled id turns the second save into an update. A second row would leave the unfiltered
    // select below ambiguous.
    a.id = id;
    a.descricao = QStringLiteral("STONE D'AVILA");
    // Customer 0 means none and has to be stored as null, which coalesce makes visible as 'nulo'.
    a.idCliente = 0;
    GravaAdministradora(conexao(), a);
    EXPECT_EQ(le(QStringLiteral("select DESCRICAO || '|' || coalesce(ID_CLIENTE, 'nulo') from "
                                "TB_CARTAO_ADMINISTRADORA")),
              QStringLiteral("STONE D'AVILA|nulo"));
    EXPECT_TRUE(DocumentoEhCnpj(QStringLiteral("12.345.678/0001-95")));
    EXPECT_FALSE(DocumentoEhCnpj(QStringLiteral("123.456.789-09")));
    EXPECT_FALSE(DocumentoEhCnpj(QString()));
}

TEST_F(CardsTest, TheTablesThatReferToAnAdministratorRefuseItsDeleteInOrder)
{
    const int id = administradora(QStringLiteral("CIELO"), 123, "2", "1");
    EXPECT_FALSE(AdministradoraTemLancamentos(id));
    struct Caso
    {
        const char *insercao;
        const char *tabela;
    };
    const Caso casos[] = {
        {"insert into TB_VENDA_POS (ID_VENDA_POS, ID_ADMINISTRADORA) values (1, %1)", "Venda POS"},
        {"insert into TB_NFCE_BANDEIRA (ID_NUMPAG, ID_ADMINISTRADORA) values (1, %1)", "NFCe"},
        {"insert into TB_CUPOM_BANDEIRA (ID_NUMPAG, ID_ADMINISTRADORA) values (1, %1)", "Cupons"},
    };
    // Rows of earlier rounds stay in place. By the third round three tables refer to the
    // administrator, and the last message must still name the table filled most recently.
    for (const Caso &c : casos) {
        exec(QString::fromLatin1(c.insercao).arg(id));
        EXPECT_TRUE(AdministradoraTemLancamentos(id));
        EXPECT_EQ(hook->texts().last(),
                  QStringLiteral("Existem lançamentos referentes a este cadastro na tabela: %1.")
                      .arg(QString::fromLatin1(c.tabela)));
    }
}

// Adds two administrators with different fees to the base data. Their ids come from the database,
// so they are created only after the base SetUp has run.
class CardSalesTest : public CardsTest
{
protected:
    void SetUp() override
    {
        CardsTest::SetUp();
        // The rates are credit, then debit: STONE charges 2.5 and 1.2 percent. The report shows
        // the name of the linked customer (129 or 123), not this description.
        stone = administradora(QStringLiteral("STONE"), 129, "2.5", "1.2");
        cielo = administradora(QStringLiteral("CIELO"), 123, "3", "3");
    }
    // Fixes the period to March 2024; gr tells whether documents of model "GR" are added.
    std::vector<TLinhaVendaCartao> periodo(bool gr = false)
    {
        return VendasCartao(conexao(), QDate(2024, 3, 1), QDate(2024, 3, 31), gr);
    }
    int stone = 0, cielo = 0;
};

// Flattens a report line into one text, so that a failed comparison shows whole lines. The year is
// dropped and amounts are rounded to two decimals.
QString linha(const TLinhaVendaCartao &l)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(l.descricao, l.administradora, l.data.toString(QStringLiteral("dd/MM")))
        .arg(l.valor.toDouble(), 0, 'f', 2)
        .arg(l.taxaCartao.toDouble(), 0, 'f', 2)
        .arg(l.vlrTaxa.toDouble(), 0, 'f', 2);
}

TEST_F(CardSalesTest, SumsPerKindAdministratorAndDayWithTheFees)
{
    const QDate dia(2024, 3, 5);
    venda(QStringLiteral("65"), dia, 3, "100", stone);
    venda(QStringLiteral("65"), dia, 3, "60", stone);
    venda(QStringLiteral("55"), dia, 4, "200", stone);           // debit: its own line and fee
    venda(QStringLiteral("65"), dia.addDays(1), 3, "10", stone); // another day
    venda(QStringLiteral("65"), dia, 3, "50", cielo);
    venda(QStringLiteral("65"), dia, 1, "999", stone);               // cash: never listed
    venda(QStringLiteral("65"), dia, 17, "888", stone);              // PIX: never listed
    venda(QStringLiteral("65"), QDate(2024, 4, 1), 3, "777", stone); // outside the period
    venda(QStringLiteral("65"), dia, 3, "666", stone, "C");          // a cancelled document
    QStringList r;
    for (const auto &l : periodo())
        r << linha(l);
    // Lines are ordered by kind, customer name and day. For STONE on 05/03 credit sums 100 + 60 =
    // 160 and 2.5 percent of it is 4.00; debit is 200 at 1.2 percent, 2.40.
    EXPECT_EQ(r, (QStringList{"Crédito|MERCADO CENTRAL LTDA|05/03|50.00|3.00|1.50",
                              "Crédito|STONE PAGAMENTOS S.A.|05/03|160.00|2.50|4.00",
                              "Crédito|STONE PAGAMENTOS S.A.|06/03|10.00|2.50|0.25",
                              "Débito|STONE PAGAMENTOS S.A.|05/03|200.00|1.20|2.40"}));
}

TEST_F(CardSalesTest, ManagerialPreSalesCountOnlyWhenAsked)
{
    venda(QStringLiteral("65"), QDate(2024, 3, 5), 3, "100", stone);
    venda(QStringLiteral("GR"), QDate(2024, 3, 5), 3, "40", stone);
    ASSERT_EQ(periodo(false).size(), 1u);
    EXPECT_EQ(periodo(false)[0].valor, Currency(100));
    // The pre-sale joins the existing line, 100 + 40 = 140, instead of opening one of its own.
    ASSERT_EQ(periodo(true).size(), 1u);
    EXPECT_EQ(periodo(true)[0].valor, Currency(140));
}

class CardFeesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        platform::setProgramFolder(pasta.path());
    }
    // Clears the folder override, since the directory behind it is deleted together with the
    // fixture.
    void TearDown() override { platform::setProgramFolder(QString()); }
    QTemporaryDir pasta;
};

TEST_F(CardFeesTest, TheFileBesideTheProgramTheInitialTextsAndAWholeRewrite)
{
    const QString arquivo = ArquivoTaxasCartaoRel();
    EXPECT_EQ(arquivo, QDir(pasta.path()).filePath(QStringLiteral("TaxasCartaoRel.ini")));
    // The file does not exist yet, so reading returns the 21 initial texts, and the check below
    // shows that reading does not create it.
    QStringList textos = LeTaxasCartaoRel(arquivo);
    ASSERT_EQ(textos.size(), 21);
    EXPECT_EQ(textos.first(), QStringLiteral("1,69"));
    EXPECT_EQ(textos[19], QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(arquivo));
    textos[7] = QStringLiteral("2,10");
    textos[19].clear(); // an empty text keeps what the file holds
    ASSERT_TRUE(GravaTaxasCartaoRel(arquivo, textos));
    const QStringList lidos = LeTaxasCartaoRel(arquivo);
    EXPECT_EQ(lidos[7], QStringLiteral("2,10"));
    EXPECT_EQ(lidos[19], QStringLiteral("0")); // not in the file: the initial text
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString conteudo = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(conteudo.startsWith(QStringLiteral("[TAXAS_CARTAO_REL]")));
    // One key per non-empty text: 21 texts less the cleared one at index 19 gives 20 equals signs.
    // The absent key is American_Debito.
    EXPECT_EQ(conteudo.count(QLatin1Char('=')), 20);
    EXPECT_FALSE(conteudo.contains(QStringLiteral("American_Debito")));
}

TEST_F(CardFeesTest, AFileThatCannotBeWrittenIsReportedAndLeftAsItWas)
{
    const auto hook = RecordingMessageHook::install();
    // The folder nao_existe is never created, so opening the file for writing has to fail.
    const QString semPasta = QDir(pasta.path()).filePath(QStringLiteral("nao_existe/TaxasCartaoRel.ini"));
    EXPECT_FALSE(GravaTaxasCartaoRel(semPasta, LeTaxasCartaoRel(semPasta)));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não foi possível gravar o parâmetro")});
    EXPECT_FALSE(QFile::exists(semPasta));
}

TEST_F(CardFeesTest, OnlyAPercentWithADecimalCommaIsRead)
{
    struct Caso
    {
        const char *texto;
        bool valido;
        std::int64_t bruto;
    };
    // Surrounding blanks and a comma at either end are accepted. A dot is refused in any role, so
    // "2.10" can become neither 210 nor 2,10. Raw values are ten-thousandths: "-0,25" gives -2500.
    const Caso casos[] = {{"2,10", true, 21000}, {"3", true, 30000},     {" 1,5 ", true, 15000},
                          {",5", true, 5000},    {"-0,25", true, -2500}, {"2,", true, 20000},
                          {"2.10", false, 0},    {"1.234,5", false, 0},  {"abc", false, 0},
                          {"2,1,0", false, 0},   {"", false, 0},         {"1e3", false, 0}};
    for (const Caso &c : casos) {
        Currency v;
        EXPECT_EQ(ConverteTaxaCartao(QString::fromLatin1(c.texto), &v), c.valido) << c.texto;
        // The output value is compared only for accepted texts; nothing is promised about it after
        // a refusal.
        if (c.valido)
            EXPECT_EQ(v.raw(), c.bruto) << c.texto;
    }
    QStringList textos(21, QStringLiteral("1,00"));
    EXPECT_EQ(PrimeiraTaxaInvalida(textos), -1);
    // An empty text counts as valid here although ConverteTaxaCartao refuses it, because saving
    // simply skips empty texts.
    textos[3].clear();
    EXPECT_EQ(PrimeiraTaxaInvalida(textos), -1);
    textos[12] = QStringLiteral("2.10");
    textos[15] = QStringLiteral("x");
    // With indexes 12 and 15 both invalid, the lower one is returned.
    EXPECT_EQ(PrimeiraTaxaInvalida(textos), 12);
}

} // namespace
} // namespace tavil::test
