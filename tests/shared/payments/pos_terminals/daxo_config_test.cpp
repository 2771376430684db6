#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "shared/payments/pos_terminals/daxo_config.h"
#include "shared/routines/business/parameter_rows.h"
#include "support/test_database.h"

using namespace tavil;
namespace cfg = shared::pos::config_daxo;

namespace {

TEST(DaxoConfig, ParameterKeys)
{
    EXPECT_EQ(cfg::PARAM_Caminho_Server(), QStringLiteral("DAXO_CAMINHO_SERVER"));
    EXPECT_EQ(cfg::PARAM_Porta_Server(), QStringLiteral("DAXO_PORTA_SERVER"));
    EXPECT_EQ(cfg::PARAM_TimeOut_Server(), QStringLiteral("DAXO_TIMEOUT_SERVER"));
    EXPECT_EQ(cfg::PARAM_ImpressaoPOS(), QStringLiteral("DAXO_IMPRESSAO_POS"));
    EXPECT_TRUE(cfg::Str_Integradora(false).startsWith(
        QStringLiteral("case integradora  when 0 then 'Vero - Banrisul' when 1 then 'PagBank - PagSeguro'")));
    EXPECT_TRUE(cfg::Str_Integradora(true).endsWith(QStringLiteral(" else '' end  as str_integradora ")));
}

TEST(DaxoConfig, TheTillsTerminalsWithTheConnection)
{
    auto &tdb = test::TestDatabase::instance();
    auto &conn = tdb.connection();
    tdb.emptyTables({QStringLiteral("TB_CONFIG_DAXO")});
    conn.executeImmediate(QStringLiteral("insert into TB_CONFIG_DAXO (ID_PDV, INTEGRADORA, SERIAL_POS, "
                                         "MODELO_POS, IMP_VIA_ESTAB, APELIDO_POS) "
                                         "values (1, 1, 'PB1', 1, 'S', 'Balcão')"));
    conn.executeImmediate(
        QStringLiteral("insert into TB_CONFIG_DAXO (ID_PDV, INTEGRADORA, SERIAL_POS) values (1, 2, 'ST1')"));
    conn.executeImmediate(
        QStringLiteral("insert into TB_CONFIG_DAXO (ID_PDV, INTEGRADORA, SERIAL_POS) values (2, 3, 'CI1')"));
    EXPECT_FALSE(shared::GravaParametro(conn, cfg::PARAM_Caminho_Server(), QStringLiteral("caixa-srv"), {}));
    EXPECT_FALSE(shared::GravaParametro(conn, cfg::PARAM_Porta_Server(), QStringLiteral("4000"), {}));

    platform::db::Query q(conn, cfg::SQL_ConfigDaxo() + QStringLiteral(" order by INTEGRADORA"));
    q.param(QStringLiteral("ID_PDV")).setInteger(1);
    q.open();
    QStringList linhas;
    for (; !q.eof(); q.next())
        linhas << q.field(QStringLiteral("SERIAL_POS")).asString() + QLatin1Char('|') +
                      q.field(QStringLiteral("STR_INTEGR_APELIDO")).asString() + QLatin1Char('|') +
                      q.field(QStringLiteral("IP_DAXO")).asString() + QLatin1Char('|') +
                      q.field(QStringLiteral("PORTA_DAXO")).asString() + QLatin1Char('|') +
                      q.field(QStringLiteral("TIMEOUTDAXO")).asString();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("PB1|PagBank - PagSeguro (Balcão)|caixa-srv|4000|"),
                                   QStringLiteral("ST1|Stone|caixa-srv|4000|")}));
}

} // namespace
