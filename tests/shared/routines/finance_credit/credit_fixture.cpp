/*
 * Prepares the database for the credit tests and reads balances back from it. SetUp builds on the
 * finance fixture, empties the credit, PIX, sale and parameter tables and then writes the accounts
 * the routines look up. The two balance readers query the stored rows directly, so a test can
 * check a routine without relying on its own result.
 */
#include "credit_fixture.h"

#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

namespace tavil::test {

using platform::Currency;
using platform::db::Query;

void CreditTest::SetUp()
{
    FinanceTest::SetUp();
    // Must come before the parametro calls, since TB_PARAMETRO is among the emptied tables and the
    // accounts would be lost.
    TestDatabase::instance().emptyTables(
        {"TB_CRED_CLI", "TB_PIX_BANCO", "TB_NFVENDA_FMAPAGTO_NFCE", "TB_NFVENDA", "TB_PARAMETRO"});
    parametro(QStringLiteral("CTA_CAIXA"), QStringLiteral("5"));
    parametro(QStringLiteral("CTA_CTAS_RECEBER"), QStringLiteral("30"));
    parametro(QStringLiteral("CTA_VENDA_CANCELAMENTO"), QStringLiteral("22"));
    parametro(QStringLiteral("CTA_ADIANT_CLIENTE"), QStringLiteral("76"));
    parametro(QStringLiteral("CTA_ADIANT_FORNEC"), QStringLiteral("28"));
    parametro(QStringLiteral("CTA_CTAS_PAGAR"), QStringLiteral("75"));
    exec(QStringLiteral(
        "insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, DESCRICAO, ID_BANCO) values (1, 40, "
        "'A', 'Banco do Povo', 1)"));
}

void CreditTest::TearDown()
{
    FinanceTest::TearDown();
}

Currency CreditTest::saldoCredito(int idCliente)
{
    Query q(conexao(), QStringLiteral("select SALDO from V_CRED_CLI where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    q.open();
    return q.eof() ? Currency() : q.field(0).asCurrency();
}

QMap<QString, Currency> CreditTest::saldosContas()
{
    QMap<QString, Currency> saldos;
    // Debits add and credits subtract: a debit of 1000 and a credit of 150 give 850. An entry
    // without movements has no key in the map.
    Query plano(conexao(),
                QStringLiteral("select ID_CTAPLA, sum(iif(TIP_MOVTO = 'D', VLR_MOVTO, -VLR_MOVTO)) "
                               "from TB_MOVDIARIO group by ID_CTAPLA"));
    for (plano.open(); !plano.eof(); plano.next())
        saldos.insert(QStringLiteral("plano %1").arg(plano.field(0).asString()), plano.field(1).asCurrency());
    // Bank amounts already carry their sign, so a plain sum is the balance.
    Query banco(conexao(),
                QStringLiteral("select ID_CONTA, sum(VALOR) from TB_BANCO_CTA_MOVTO group by ID_CONTA"));
    for (banco.open(); !banco.eof(); banco.next())
        saldos.insert(QStringLiteral("banco %1").arg(banco.field(0).asString()), banco.field(1).asCurrency());
    return saldos;
}

} // namespace tavil::test
