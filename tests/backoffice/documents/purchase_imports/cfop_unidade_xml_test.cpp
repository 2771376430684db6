// The entry CFOP and unit proposed for a supplier's item, from the look-ups of the real engine.
#include "backoffice/documents/purchase/imports/cfop_unidade_xml.h"

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "support/test_database.h"

using namespace tavil::backoffice;

namespace {

void executa(const QString &sql)
{
    tavil::platform::db::Query q(tavil::test::TestDatabase::instance().connection(), sql);
    q.execute();
}

} // namespace

TEST(CFOPUnidadeXml, PropostasDaCompra)
{
    // Leaves the row inserted next as the sole conversion. The CFOP and unit tables are not
    // emptied, which is why their rows are written with update or insert.
    tavil::test::TestDatabase::instance().emptyTables({"TB_CFOP_CONV"});
    executa(
        QStringLiteral("insert into TB_CFOP_CONV (ID, CFOP_ORIGEM, CFOP_CONV) values (1, '5405', '1403')"));
    // 1405 is registered on purpose: 5405 could then also become 1405 by its first digit, and the
    // test shows that the conversion to 1403 comes first.
    for (const char *cfop : {"1102", "1403", "1405", "2102"})
        executa(QStringLiteral("update or insert into TB_CFOP_SIS (CFOP) values ('%1') matching (CFOP)")
                    .arg(QLatin1String(cfop)));
    executa(QStringLiteral(
        "update or insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, DESCRICAO, STATUS) "
        "values ('CX', 0, 1, 'CAIXA', 'A') matching (UNIDADE)"));
    executa(QStringLiteral(
        "update or insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, DESCRICAO, STATUS) "
        "values ('FD', 0, 1, 'FARDO', 'I') matching (UNIDADE)"));
    // The look-ups are read after the rows above are written, and both proposals below work from
    // this one result.
    const TTabelasItemXml t = CarregaTabelasItemXml(tavil::test::TestDatabase::instance().connection());

    // Without a conversion row the first digit changes from 5 to 1 or from 6 to 2, so 5102 gives
    // 1102 and 6102 gives 2102. An empty result means that no CFOP is proposed.
    const QList<QPair<QString, QString>> cfops = {
        {QStringLiteral("5405"), QStringLiteral("1403")}, // the conversion row wins over 1405
        {QStringLiteral("5102"), QStringLiteral("1102")},
        {QStringLiteral("6102"), QStringLiteral("2102")},
        {QStringLiteral("1202"), QString()},
        {QStringLiteral("5999"), QString()}, // 1999 is no entry CFOP of the system
        {QString(), QString()},
    };
    for (const auto &[cfop, esperado] : cfops)
        EXPECT_EQ(PropoeCFOPEntrada(cfop, t), esperado) << qPrintable(cfop);

    // Lower case cx still finds CX. A unit that cannot be used falls back to UN.
    const QList<QPair<QString, QString>> unidades = {
        {QStringLiteral("cx"), QStringLiteral("CX")},
        {QStringLiteral("Pç"), QStringLiteral("UN")},
        {QStringLiteral("fd"), QStringLiteral("UN")}, // inactive
    };
    for (const auto &[uCom, esperado] : unidades)
        EXPECT_EQ(PropoeUnidade(uCom, t), esperado) << qPrintable(uCom);
}
