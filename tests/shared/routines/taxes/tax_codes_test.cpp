/*
 * Checks the tax situation code, the choice of benefit code and the monthly Simples Nacional rate.
 * The first two run on literals and an in-memory dataset, while the rate tests use the test
 * database with scripted prompt answers. The steps of the scripted rate test build on one another,
 * as each reads the table left by the one before.
 */
#include "taxes_fixture.h"

#include "platform/core/format.h"
#include "platform/dataset/client_dataset.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/taxes/tax_code_rules.h"

namespace tavil::test {
namespace {

using platform::Currency;
using platform::FieldType;
using platform::dataset::ClientDataSet;

// The first digit and the last two are judged apart: 060 passes while 960 fails on its first
// digit, and 102 passes while 101 fails on its last two. The length must be exactly three.
TEST(ValidaCSTICMS, Table)
{
    const std::pair<const char *, bool> casos[] = {
        {"060", true},  {"841", true},  {"000", true}, {"102", true},   {"101", false},
        {"960", false}, {"045", false}, {"06", false}, {"0600", false}, {"", false},
        {"115", true},  {"253", true},  {"A60", false}};
    for (const auto &[cst, valido] : casos)
        EXPECT_EQ(shared::ValidaCSTICMS(QString::fromLatin1(cst)), valido) << cst;
}

// Rows of TB_COD_BENEFICIO: code, CFOP and the flag of tax situation 60 and 00.
std::unique_ptr<ClientDataSet> codigos(const std::vector<std::array<const char *, 4>> &linhas)
{
    auto ds = std::make_unique<ClientDataSet>();
    ds->addField(QStringLiteral("CODIGO"), FieldType::ftString, 10);
    ds->addField(QStringLiteral("CFOP"), FieldType::ftString, 200);
    ds->addField(QStringLiteral("CST_60"), FieldType::ftString, 1);
    ds->addField(QStringLiteral("CST_00"), FieldType::ftString, 1);
    ds->createDataSet();
    // Values go in by position, so each row must follow the order of the addField calls above. An
    // empty list still gives an open dataset, which is not the same case as a null pointer.
    for (const auto &l : linhas) {
        ds->append();
        for (int i = 0; i < 4; ++i)
            ds->field(i).setAsString(QString::fromLatin1(l[i]));
        ds->post();
    }
    return ds;
}

TEST(DefineCodigoBeneficio, ByCfopTheLaterFlaggedRowWinsByCodeTheItemsOwnOrEmpty)
{
    // The last row is flagged for both situations but has another CFOP. As later rows win, it
    // would be chosen everywhere if the CFOP were not compared.
    auto ds = codigos({{"SC800001", "5102", "S", "N"},
                       {"SC800002", ";5405;5102;", "S", "S"},
                       {"SC800003", "5102", "N", "S"},
                       {"SC800004", "6102", "S", "S"}});
    // With porCfop 1 the dataset chooses the code: for 060 and 5102 the first two rows are
    // flagged, so SC800002 wins. With 0 or 2 the item's own code is looked up instead: it stays if
    // flagged or absent from the rows, and becomes empty if its row lacks the flag. Indicator "9"
    // takes the non-contributor's code, "1" the contributor's.
    struct Caso
    {
        const char *cst, *cfop, *contribuinte, *naoContribuinte;
        int porCfop;
        const char *indicador, *esperado;
    } casos[] = {
        {"060", "5102", "X", "Y", 1, "1", "SC800002"}, // two flagged rows: the later one
        {"000", "5102", "X", "Y", 1, "1", "SC800003"},
        {"060", "5405", "X", "Y", 1, "1", "SC800002"},        // inside a list
        {"020", "5102", "X", "Y", 1, "1", ""},                // no flag column for 20
        {"060", "5949", "X", "Y", 1, "1", ""},                // no row of the CFOP
        {"", "5102", "X", "Y", 1, "9", "Y"},                  // no CST: the item's own (non-contributor)
        {"060", "5102", "SC800001", "Y", 0, "1", "SC800001"}, // own code flagged
        {"000", "5102", "SC800001", "Y", 0, "1", ""},         // own code not flagged
        {"060", "5102", "OUTRO", "Y", 0, "1", "OUTRO"},       // own code without a row
        {"000", "5102", "X", "SC800003", 2, "9", "SC800003"}, // non-contributor's own code flagged
    };
    for (const Caso &c : casos)
        EXPECT_EQ(shared::DefineCodigoBeneficio(
                      ds.get(), QString::fromLatin1(c.cst), QString::fromLatin1(c.cfop),
                      QString::fromLatin1(c.contribuinte), QString::fromLatin1(c.naoContribuinte), c.porCfop,
                      QString::fromLatin1(c.indicador)),
                  QString::fromLatin1(c.esperado))
            << c.cst << " " << c.cfop << " " << c.contribuinte << " " << c.porCfop;
    // Without a dataset the own code comes back even in CFOP mode, whereas a filled dataset with
    // no matching CFOP gives an empty code.
    EXPECT_EQ(shared::DefineCodigoBeneficio(nullptr, QStringLiteral("060"), QStringLiteral("5102"),
                                            QStringLiteral("A"), QStringLiteral("B"), 1, QStringLiteral("1")),
              QStringLiteral("A"));
    auto vazio = codigos({});
    EXPECT_EQ(shared::DefineCodigoBeneficio(vazio.get(), QStringLiteral("060"), QStringLiteral("5102"),
                                            QStringLiteral("A"), QStringLiteral("B"), 0, QStringLiteral("1")),
              QStringLiteral("A"));
}

class SimplesTest : public TaxesTest
{
protected:
    // Year and month as one number, so March 2024 is 202403 and the remainder by 100 gives back
    // the month. The date comes from the server's clock through the main connection, so SetUp must
    // have run.
    static int mesAtual()
    {
        const QDate d = shared::LeDataHoraServidor(nullptr, QLatin1Char('D')).date();
        return d.year() * 100 + d.month();
    }
};

// The update between two calls must change the answer, so a result remembered from the first call
// would fail here.
TEST_F(SimplesTest, EmitenteSimplesNacional)
{
    EXPECT_FALSE(shared::EmitenteSimplesNacional()); // no row
    emitente(QStringLiteral("SC"), true);
    EXPECT_TRUE(shared::EmitenteSimplesNacional());
    exec(QStringLiteral("update TB_EMITENTE set SIMPLES = 'N'"));
    EXPECT_FALSE(shared::EmitenteSimplesNacional());
}

TEST_F(SimplesTest, AliquotaICMSSimplesMesWithScriptedAnswers)
{
    const int mes = mesAtual();
    // A row of an old month, which must neither count as the current month's nor be touched: the
    // count of 1 checked below is this row alone.
    exec(QStringLiteral("insert into TB_ICMS_SIMPLES (MES, ALIQUOTA) values (200001, 2.75)"));

    respostas = {QString()}; // cancel
    EXPECT_EQ(shared::AliquotaICMSSimplesMes(nullptr, true), Currency());
    // Stops the test here if nothing was asked, because at(0) needs an entry.
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_EQ(perguntas.at(0), QStringLiteral("Alíquota de ICMS do Simples Nacional \rpara o mês de ") +
                                   platform::LongMonthName(mes % 100) +
                                   QStringLiteral(",\rinformada pelo seu Contabilista"));

    respostas = {QStringLiteral("abc")};
    EXPECT_EQ(shared::AliquotaICMSSimplesMes(nullptr, true), Currency());
    // The list must hold exactly this one message, which also shows that the cancelled prompt
    // before it raised none.
    EXPECT_EQ(hook->texts(), QStringList({QStringLiteral(
                                 "Alíquota inválida\rUtilize o cadastro de parâmetros para informa-la.")}));
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_ICMS_SIMPLES")), QStringLiteral("1"));

    respostas = {QStringLiteral("3,5")};
    EXPECT_EQ(shared::AliquotaICMSSimplesMes(nullptr, true), Currency::fromDouble(3.5));
    EXPECT_EQ(le(QStringLiteral("select ALIQUOTA from TB_ICMS_SIMPLES where MES = %1").arg(mes)),
              QStringLiteral("3.5"));

    // At start-up with the month stored: not asked.
    perguntas.clear();
    // Zero means that no new rate was entered. The stored 3.5 is not returned, so a caller must
    // not take this result for the month's rate.
    EXPECT_EQ(shared::AliquotaICMSSimplesMes(nullptr, false), Currency());
    EXPECT_TRUE(perguntas.isEmpty());

    // Asked again from the settings: the new rate replaces the month's.
    respostas = {QStringLiteral("4")};
    EXPECT_EQ(shared::AliquotaICMSSimplesMes(nullptr, true), Currency(4));
    // The count of 1 shows that the row was replaced, not added. The concatenation makes the
    // database format the number, hence 4.0000, while the field read earlier through asString gave
    // 3.5.
    EXPECT_EQ(le(QStringLiteral("select count(*) || '/' || max(ALIQUOTA) from TB_ICMS_SIMPLES where MES = %1")
                     .arg(mes)),
              QStringLiteral("1/4.0000"));
}

// SetUp leaves the rate table empty, so a missing row for the current month is enough to bring up
// the notice; no earlier month is needed.
TEST_F(SimplesTest, AtStartUpANewMonthIsAskedWithTheChangeNotice)
{
    respostas = {QString()};
    EXPECT_EQ(shared::AliquotaICMSSimplesMes(nullptr, false), Currency());
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_TRUE(perguntas.at(0).startsWith(QStringLiteral("Mudança de mês detectada.\r\rAlíquota de ICMS")));
}

} // namespace
} // namespace tavil::test
