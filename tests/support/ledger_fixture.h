#pragma once

// Ledger rows for the fixtures of reports, dashboards and browses, written as the system writes them: each
// posting's rows through the daily writer (InsereMovimentoDiario) in one transaction of their own, so the
// posting balances as the ledger check (ledger_check.h) wants every posting to:
//
//     const std::vector<int> ids = tavil::test::LancaNoLivro(
//         conexao, {{5, "D", Currency(100), QStringLiteral("APORTE")},
//                   {148, "C", Currency(100), QStringLiteral("APORTE"), {}, QStringLiteral("09:00"), 0}});

#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::test {

struct LinhaDoLivro
{
    int conta = 0; // the chart account
    const char *tipo = "D";
    platform::Currency valor;
    QString historico;
    QDate data;                             // the posting date; invalid: the server's date
    QString hora = QStringLiteral("09:00"); // HR_MOVTO as written
    int vinculo = -1;                       // the index, in the same posting, of the row it is linked to
    QDate dataReal;                         // DT_MOVTO_REAL; invalid: the posting date
    // the key a fixture's other rows and tests name (the writer's generator is set to give it and put back
    // once the posting is written); 0: the generator's next. Either every row of a posting has one or none.
    int chave = 0;
    bool depositoNaoIdentificado = false; // DEP_NAO_IDENTIFICADO "S", as the unidentified deposit writes it
};

// Writes the rows as one posting and answers their keys in order. Rows that do not balance fail the test
// that asked for them (and write nothing).
std::vector<int> LancaNoLivro(platform::db::Connection &conexao, const std::vector<LinhaDoLivro> &linhas);

} // namespace tavil::test
