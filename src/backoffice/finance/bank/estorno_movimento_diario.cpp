#include "backoffice/finance/bank/estorno_movimento_diario.h"

#include "platform/core/datetime.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/messages/messages_on_exit.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::TDateTime;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

QString motivo(const TEntradaDiario &e)
{
    if (e.id == 0 || e.vinculo == 0)
        return kMovimentoSemVinculo;
    if (e.data != e.dataReal)
        return kMovimentoDatasDiferentes;
    return QString();
}

void estornaEDesvincula(Connection &conexao, Transaction &t, int id)
{
    if (!shared::EstornaMovimentoDiario(conexao, id, &t))
        throw DbError(QStringLiteral("estorno recusado"));
    Query q(conexao, QStringLiteral("update TB_MOVDIARIO set ID_MOVTO_VINC = null where ID_MOVTO = :ID"), &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
}

} // namespace

void EspelhaEstornoNoBanco(Transaction &t, int contaPlano, const QString &historico, int tamanhoHistorico,
                           int contraPartida, const char *tipo, Currency valor, const QDate &data)
{
    Connection &conexao = t.connection();
    Query q(conexao, QStringLiteral("select first 1 ID_CONTA from TB_BANCO_CTA where ID_CTAPLA = :C"), &t);
    q.param(QStringLiteral("C")).setInteger(contaPlano);
    q.open();
    if (q.eof())
        return;
    const int conta = q.field(0).asInteger();
    if (shared::InsereMovimentoBancario(conexao, 0, conta, TDateTime::fromDate(data),
                                        (QStringLiteral("Estorno ") + historico).left(tamanhoHistorico),
                                        QLatin1String(tipo), valor, contraPartida, QStringLiteral("E"),
                                        data.toString(QStringLiteral("dd/MM/yyyy")), &t) == 0)
        throw DbError(QStringLiteral("movimento bancário recusado"));
}

TEntradaDiario LeEntradaDiario(Connection &conexao, Transaction *t, int id, bool trava)
{
    Query q(conexao,
            QStringLiteral("select ID_MOVTO, ID_MOVTO_VINC, ID_CTAPLA, VLR_MOVTO, HISTORICO, TIP_MOVTO, DT_MOVTO, "
                           "DT_MOVTO_REAL, DEP_NAO_IDENTIFICADO from TB_MOVDIARIO where ID_MOVTO = :ID") +
                (trava ? QStringLiteral(" with lock") : QString()),
            t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    TEntradaDiario e;
    if (q.eof())
        return e;
    e.id = q.field(0).asInteger();
    e.vinculo = q.field(1).isNull() ? 0 : q.field(1).asInteger();
    e.contaPlano = q.field(2).asInteger();
    e.valor = q.field(3).asCurrency();
    e.historico = q.field(4).asString().trimmed();
    e.tipo = q.field(5).asString().trimmed();
    e.data = q.field(6).asDate();
    e.dataReal = q.field(7).isNull() ? e.data : q.field(7).asDate();
    e.naoIdentificado = q.field(8).asString().trimmed();
    return e;
}

QString MotivoEstornoNaoPermitido(Connection &conexao, int idMovimento)
{
    return motivo(LeEntradaDiario(conexao, nullptr, idMovimento));
}

bool EstornaParMovimentoDiario(Connection &conexao, int idMovimento)
{
    shared::TMensagensAoSair avisos; // what the postings say, once the transaction ended
    Transaction t(conexao);
    try {
        // locked and checked again: a second station waits here and then finds the pair unlinked
        const TEntradaDiario atual = LeEntradaDiario(conexao, &t, idMovimento, true);
        if (!motivo(atual).isEmpty()) {
            t.rollback();
            return false;
        }
        const TEntradaDiario vinculada = LeEntradaDiario(conexao, &t, atual.vinculo);
        estornaEDesvincula(conexao, t, atual.id);
        if (vinculada.id != 0)
            estornaEDesvincula(conexao, t, vinculada.id);
        const bool atualCredito = atual.tipo == QLatin1String("C");
        const TEntradaDiario &debito = atualCredito ? vinculada : atual;
        const TEntradaDiario &credito = atualCredito ? atual : vinculada;
        Query agora(conexao, QStringLiteral("select current_date from rdb$database"), &t);
        agora.open();
        const QDate hoje = agora.field(0).asDate();
        EspelhaEstornoNoBanco(t, debito.contaPlano, debito.historico, 100, credito.contaPlano, "D", -debito.valor,
                              hoje);
        EspelhaEstornoNoBanco(t, credito.contaPlano, credito.historico, 100, debito.contaPlano, "C", credito.valor,
                              hoje);
        t.commit();
        return true;
    } catch (const DbError &) {
        t.rollback();
        return false;
    }
}

} // namespace tavil::backoffice
