/*
 * Sums the rows as signed amounts, refuses a total other than zero, then passes each row to a
 * daily writer inside one transaction committed at the end. The keys gathered on the way are both
 * the answer and what later rows link to. When rows name their keys, the generator is moved before
 * each insert and put back after the commit.
 */
#include "support/ledger_fixture.h"

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/daily_movements.h"

namespace tavil::test {

std::vector<int> LancaNoLivro(platform::db::Connection &conexao, const std::vector<LinhaDoLivro> &linhas)
{
    platform::Currency saldo;
    for (const LinhaDoLivro &l : linhas)
        saldo += QLatin1String(l.tipo) == QLatin1String("D") ? l.valor : platform::Currency() - l.valor;
    if (!saldo.isZero()) {
        ADD_FAILURE() << "a posting of the fixture does not balance: " << saldo.toPlainString().toStdString();
        return {};
    }
    // A step of 0 reads the generator without moving it. Firebird generators stand outside
    // transactions, so a rollback undoes no step.
    const auto gerador = [&](qint64 passo) {
        platform::db::Query q(
            conexao, QStringLiteral("select gen_id(GEN_TB_MOVDIARIO_ID, %1) from RDB$DATABASE").arg(passo));
        q.open();
        return q.field(0).asInt64();
    };
    const bool comChaves = !linhas.empty() && linhas.front().chave > 0;
    const qint64 antes = comChaves ? gerador(0) : 0;
    std::vector<int> ids;
    platform::db::Transaction t(conexao);
    for (const LinhaDoLivro &l : linhas) {
        if ((l.chave > 0) != comChaves) {
            ADD_FAILURE() << "a posting of the fixture names the keys of some rows only";
            return {};
        }
        // Leaves the generator one short of the wanted key: at 20 with chave 50, the step is 50 -
        // 1 - 20 = 29, giving 49.
        if (comChaves)
            gerador(l.chave - 1 - gerador(0));
        // Only rows already written have keys, so an index naming this row or a later one becomes
        // -1.
        const int vinculo = l.vinculo >= 0 && l.vinculo < int(ids.size()) ? ids[std::size_t(l.vinculo)] : -1;
        const platform::TDateTime data =
            l.data.isValid() ? platform::TDateTime::fromDate(l.data) : platform::TDateTime();
        const QString dataReal =
            l.dataReal.isValid() ? l.dataReal.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        const int id =
            l.depositoNaoIdentificado
                ? shared::LancaMovimentoDiario(conexao, l.conta, data, l.hora, l.historico,
                                               QLatin1String(l.tipo), l.valor, vinculo, dataReal,
                                               QStringLiteral("S"), QString(), &t)
                : shared::InsereMovimentoDiario(conexao, l.conta, l.hora, data, l.historico,
                                                QLatin1String(l.tipo), l.valor, vinculo, dataReal, &t);
        if (id <= 0) {
            ADD_FAILURE() << "the daily writer refused a row of the fixture: " << l.historico.toStdString();
            return {};
        }
        ids.push_back(id);
    }
    t.commit();
    if (comChaves)
        gerador(antes - gerador(0));
    return ids;
}

} // namespace tavil::test
