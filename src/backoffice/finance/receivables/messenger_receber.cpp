/*
 * Turns receivable ids into messages for the messenger queue. The rows are read by id, sorted by
 * customer and walked once; each group yields one message, whose header, body lines and footer go
 * through the same variable replacement. One mobile check decides both which customers are listed
 * as unreachable and which rows are passed over. No state is kept between calls, and the updated
 * amount comes from a callback, so its rule stays with the caller.
 */
#include "backoffice/finance/receivables/messenger_receber.h"

#include <algorithm>

#include "platform/db/query.h"
#include "shared/routines/messaging/message_variables.h"

namespace tavil::backoffice::contas {

using platform::db::Query;

// The statement is opened and closed once per id, so an id with no row is dropped silently and a
// repeated id gives a repeated row.
QList<TRegistroMessenger> CarregaRegistrosMessenger(platform::db::Connection &conexao, const QList<int> &ids)
{
    QList<TRegistroMessenger> lista;
    // The values fill TRegistroMessenger by position: the column order, the field indexes and the
    // order of the members must change together.
    Query q(conexao,
            QStringLiteral("select ID_CTAREC, DOCUMENTO, NOME, HISTORICO, DT_VENCTO, VLR_CTAREC, DESCRICAO, "
                           "ID_CLIENTE, NRO_NFSE, DDD_CELUL, FONE_CELUL from V_CONTAS_RECEBER where "
                           "ID_CTAREC = :ID"));
    for (int id : ids) {
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        if (!q.eof())
            lista.append({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString(),
                          q.field(3).asString(), q.field(4).asDate(), q.field(5).asCurrency(),
                          q.field(6).asString(), q.field(7).asInteger(), q.field(8).asString(),
                          q.field(9).asString().trimmed(), q.field(10).asString().trimmed()});
        q.close();
    }
    return lista;
}

QList<TRegistroMessenger> OrdenaPorCliente(QList<TRegistroMessenger> registros)
{
    std::stable_sort(
        registros.begin(), registros.end(),
        [](const TRegistroMessenger &a, const TRegistroMessenger &b) { return a.idCliente < b.idCliente; });
    return registros;
}

QStringList ClientesSemCelular(const QList<TRegistroMessenger> &registros)
{
    QStringList lista;
    for (const TRegistroMessenger &r : registros) {
        if (shared::NumeroCelularValido(r.celular()))
            continue;
        // The whole line is the key for duplicates, so a customer with three receivables appears
        // once, at the place of the first.
        const QString linha = QString::number(r.idCliente) + QStringLiteral(" - ") + r.nome;
        if (!lista.contains(linha))
            lista << linha;
    }
    return lista;
}

QString TextoRegistroMessenger(const QString &texto, const TRegistroMessenger &r, const QString &emitente,
                               const TValorAtualizado &valorAtualizado)
{
    shared::TVariaveis v{
        {QStringLiteral("<HISTORICO>"), r.historico},
        {QStringLiteral("<PORTADOR>"), r.descricao},
        {QStringLiteral("<DOCUMENTO>"), r.documento},
        {QStringLiteral("<DATA_VENCIMENTO>"), shared::DataMensagem(r.vencimento)},
        {QStringLiteral("<VALOR>"), shared::ValorMensagem(r.valor)},
        {QStringLiteral("<NOME_CLIENTE>"), r.nome},
        {QStringLiteral("<NOME_EMITENTE>"), emitente.trimmed()},
        {QStringLiteral("<NOTA_FISCAL>"), r.notaFiscal},
    };
    // The updated amount is worked out only for a text that uses it. The callback may be empty,
    // and calling it then would throw.
    if (texto.contains(QLatin1String("<VALOR_ATUALIZADO>")) && valorAtualizado)
        v << shared::TVariavel{QStringLiteral("<VALOR_ATUALIZADO>"),
                               shared::ValorMensagem(valorAtualizado(r))};
    return shared::SubstituiVariaveis(texto, v);
}

QList<shared::TMensagemFila> MontaMensagensReceber(const QList<TRegistroMessenger> &registros,
                                                   const TModeloLista &modelo, bool agrupa,
                                                   const QString &emitente,
                                                   const TValorAtualizado &valorAtualizado)
{
    // The loop only joins neighbours, so the rows must be sorted first: customers 7, 3, 7 with
    // valid mobiles become 3, 7, 7 and give two messages when grouped, three when not.
    const QList<TRegistroMessenger> ordenados = OrdenaPorCliente(registros);
    QList<shared::TMensagemFila> mensagens;
    qsizetype i = 0;
    while (i < ordenados.size()) {
        const TRegistroMessenger &primeiro = ordenados.at(i);
        // Only this row is passed over; the customer's next row is tested on its own number and
        // may still open a group.
        if (!shared::NumeroCelularValido(primeiro.celular())) {
            ++i;
            continue;
        }
        const QString cabecalho = TextoRegistroMessenger(modelo.msg, primeiro, emitente, valorAtualizado);
        const QString rodape = TextoRegistroMessenger(modelo.rodape, primeiro, emitente, valorAtualizado);
        QString linhas;
        // The first row gives a line even without grouping, so the index moves on in every round.
        // Rows joined after it are not tested for a mobile, since the message goes to the first
        // row's number.
        do {
            linhas += TextoRegistroMessenger(modelo.corpo, ordenados.at(i), emitente, valorAtualizado) +
                      QStringLiteral("\r\n");
            ++i;
        } while (agrupa && i < ordenados.size() && ordenados.at(i).idCliente == primeiro.idCliente);
        mensagens.append({primeiro.celular(),
                          cabecalho + QLatin1Char('\r') + linhas + QLatin1Char('\r') + rodape, QString()});
    }
    return mensagens;
}

} // namespace tavil::backoffice::contas
