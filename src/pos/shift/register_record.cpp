/*
 * Keeps the rows of TB_PDV for the register form. LeCadastroCaixa loads a row, ProximoNumeroCaixa
 * gives a number before saving, and GravaCadastroCaixa updates or inserts depending on whether the
 * number it receives is above 0. The number that counts is the one GravaCadastroCaixa returns,
 * which may differ from the one given earlier.
 */
#include "pos/shift/register_record.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos {

namespace {

// On an empty table max is null and coalesce makes it 0, giving 1; with registers 1, 2 and 7 the
// answer is 8, so gaps are not refilled.
int proximo(platform::db::Connection &conexao, platform::db::Transaction *transacao)
{
    platform::db::Query q(conexao, QStringLiteral("select coalesce(max(ID_PDV), 0) + 1 from TB_PDV"),
                          transacao);
    q.open();
    return q.field(0).asInteger();
}

} // namespace

int ProximoNumeroCaixa(platform::db::Connection &conexao)
{
    return proximo(conexao, nullptr);
}

TCadastroCaixa LeCadastroCaixa(platform::db::Connection &conexao, int idPdv)
{
    TCadastroCaixa caixa;
    platform::db::Query q(
        conexao, QStringLiteral("select coalesce(ID_FUNCIONARIO, 0), STATUS from TB_PDV where ID_PDV = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idPdv);
    q.open();
    // With no row the defaults stand: `existe` false, no employee, `ativo` true.
    if (q.eof())
        return caixa;
    caixa.existe = true;
    caixa.idFuncionario = q.field(0).asInteger();
    caixa.ativo = q.field(1).asString().trimmed() == QLatin1String("A");
    return caixa;
}

int GravaCadastroCaixa(platform::db::Connection &conexao, int idPdv, int idFuncionario, bool ativo)
{
    platform::db::Transaction transacao(conexao);
    int numero = idPdv;
    if (idPdv > 0) {
        platform::db::Query q(
            conexao, QStringLiteral("update TB_PDV set ID_FUNCIONARIO = :F, STATUS = :S where ID_PDV = :ID"),
            &transacao);
        q.param(QStringLiteral("F")).setInteger(idFuncionario);
        // The condition groups as (ativo || idPdv == 1), so register 1 is stored as "A" even when
        // `ativo` is false.
        q.param(QStringLiteral("S"))
            .setString(ativo || idPdv == 1 ? QStringLiteral("A") : QStringLiteral("I"));
        q.param(QStringLiteral("ID")).setInteger(idPdv);
        q.execute();
    } else {
        numero = proximo(conexao, &transacao);
        platform::db::Query q(conexao,
                              QStringLiteral("insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) "
                                             "values (:ID, :F, 'A', 'F')"),
                              &transacao);
        q.param(QStringLiteral("ID")).setInteger(numero);
        q.param(QStringLiteral("F")).setInteger(idFuncionario);
        q.execute();
    }
    transacao.commit();
    return numero;
}

} // namespace tavil::pos
