#include "support/ledger_fixture.h"

#include <gtest/gtest.h>

#include "platform/db/connection.h"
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
    std::vector<int> ids;
    platform::db::Transaction t(conexao);
    for (const LinhaDoLivro &l : linhas) {
        const int vinculo = l.vinculo >= 0 && l.vinculo < int(ids.size()) ? ids[std::size_t(l.vinculo)] : -1;
        const int id = shared::InsereMovimentoDiario(
            conexao, l.conta, l.hora,
            l.data.isValid() ? platform::TDateTime::fromDate(l.data) : platform::TDateTime(), l.historico,
            QLatin1String(l.tipo), l.valor, vinculo,
            l.dataReal.isValid() ? l.dataReal.toString(QStringLiteral("dd/MM/yyyy")) : QString(), &t);
        if (id <= 0) {
            ADD_FAILURE() << "the daily writer refused a row of the fixture: " << l.historico.toStdString();
            return {};
        }
        ids.push_back(id);
    }
    t.commit();
    return ids;
}

} // namespace tavil::test
