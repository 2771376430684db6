/*
 * Turns the filter into one select over TB_BANCO_CTA and reads its rows into a vector. The
 * conditions are gathered as separate texts and joined with "and" at the end, then the order is
 * appended. Account numbers travel as parameters, bound once the text is final.
 */
#include "shared/routines/finance/bank_account_list.h"

#include <QStringList>

#include "platform/db/query.h"

namespace tavil::shared {

std::vector<TContaBancariaLida> LeContasBancarias(platform::db::Connection &conexao,
                                                  const TFiltroContasBancarias &filtro)
{
    using F = TFiltroContasBancarias;
    QStringList condicoes;
    if (filtro.situacao == F::Situacao::Ativas)
        condicoes << QStringLiteral("B.STATUS = 'A'");
    else if (filtro.situacao == F::Situacao::AtivasOuSemSituacao)
        condicoes << QStringLiteral("coalesce(B.STATUS, 'A') = 'A'");
    if (filtro.comContaPlano)
        condicoes << QStringLiteral(
            "exists (select 1 from TB_PLANO_CONTAS P where P.ID_CTAPLA = B.ID_CTAPLA)");
    // Must run before the :SOMENTE condition is added, so that the exception loosens only the
    // situation and chart account filters. With Ativas and incluiConta 7 the text becomes
    // "((B.STATUS = 'A') or B.ID_CONTA = :INCLUI)"; the outer parentheses keep the "or" from
    // reaching conditions joined later. With no condition yet, account 7 passes anyway.
    if (filtro.incluiConta != 0 && !condicoes.isEmpty())
        condicoes = QStringList{QStringLiteral("((") + condicoes.join(QStringLiteral(") and (")) +
                                QStringLiteral(") or B.ID_CONTA = :INCLUI)")};
    if (filtro.somenteConta != 0)
        condicoes << QStringLiteral("B.ID_CONTA = :SOMENTE");
    QString sql =
        QStringLiteral("select B.ID_CONTA, B.DESCRICAO, B.ID_BANCO, B.ID_CTAPLA, B.AGENCIA, B.CONTA, "
                       "B.HABILITAR_RECEBIMENTO from TB_BANCO_CTA B");
    // The join also serves the order by S.NOME. The left join keeps accounts without a bank row,
    // while the inner join drops them, even the one in incluiConta.
    if (filtro.comBanco || filtro.ordem == F::Ordem::NomeBancoDescricao)
        sql += filtro.comBanco ? QStringLiteral(" inner join TB_BANCO_SIS S on S.ID_BANCO = B.ID_BANCO")
                               : QStringLiteral(" left join TB_BANCO_SIS S on S.ID_BANCO = B.ID_BANCO");
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" where ") + condicoes.join(QStringLiteral(" and "));
    if (filtro.ordem) {
        switch (*filtro.ordem) {
        case F::Ordem::Descricao:
            sql += QStringLiteral(" order by B.DESCRICAO");
            break;
        case F::Ordem::Conta:
            sql += QStringLiteral(" order by B.ID_CONTA");
            break;
        case F::Ordem::ContaDescricao:
            sql += QStringLiteral(" order by B.ID_CONTA, B.DESCRICAO");
            break;
        case F::Ordem::NomeBancoDescricao:
            sql += QStringLiteral(" order by S.NOME, B.DESCRICAO");
            break;
        }
    }
    platform::db::Query q(conexao, sql);
    // Asks the text, not the filter: incluiConta may be set while its condition was left out
    // above.
    if (sql.contains(QLatin1String(":INCLUI")))
        q.param(QStringLiteral("INCLUI")).setInteger(filtro.incluiConta);
    if (filtro.somenteConta != 0)
        q.param(QStringLiteral("SOMENTE")).setInteger(filtro.somenteConta);
    std::vector<TContaBancariaLida> contas;
    for (q.open(); !q.eof(); q.next()) {
        TContaBancariaLida c;
        c.id = int(q.field(0).asInteger());
        c.descricao = q.field(1).asString();
        c.idBanco = q.field(2).isNull() ? 0 : int(q.field(2).asInteger());
        c.idContaPlano = q.field(3).isNull() ? 0 : int(q.field(3).asInteger());
        c.agencia = q.field(4).asString();
        c.conta = q.field(5).asString();
        c.habilitarRecebimento = q.field(6).asString();
        contas.push_back(c);
    }
    return contas;
}

} // namespace tavil::shared
