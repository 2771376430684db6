/*
 * Runs the tax calculation between the invoice's datasets and plain rows: it copies lines, header
 * and state out, loads the context for them, calculates, and writes the result back. Nothing is
 * written before the calculation has finished.
 */
#include "backoffice/documents/purchase/model/calculo_dados_nfcompra.h"

#include "backoffice/documents/purchase/model/calculo_impostos_nfcompra.h"
#include "backoffice/documents/purchase/model/contexto_nfcompra.h"
#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "platform/core/message_hook.h"
#include "platform/db/db_error.h"

namespace tavil::backoffice::purchase {

QString CalculaImpostos(TDadosNFCompra &dados, platform::db::Connection &conexao)
{
    if (dados.estado.bshowing || !dados.cdsNFC_Item.active())
        return QString();
    const std::vector<TLinhaCompra> linhas = dados.LinhasCompra();
    const TCabecalhoCompra cabecalho = dados.CabecalhoCompra();
    const TEstadoCompra estado = dados.EstadoCompra();
    TContextoCompra contexto;
    // Only DbError becomes a message and a returned text; other exceptions pass on to the caller.
    try {
        contexto = CarregaContextoCompra(conexao, cabecalho, linhas, estado);
    } catch (const platform::db::DbError &e) {
        platform::messageHook().showMessage(e.message(), platform::MessageKind::Error, QString());
        return e.message();
    }
    // Set after the load, because the assignment above replaces the whole context.
    contexto.declaracoes = dados.Declaracoes();
    const TResultadoCompra r =
        TCalculoImpostosNFCompra(contexto).CalculaImpostos(linhas, cabecalho, estado, dados.NumItemAtual());
    dados.AplicaResultado(r);
    dados.estado.baseIcmsLiberada = r.baseIcmsLiberada;
    dados.estado.baseIpiLiberada = r.baseIpiLiberada;
    dados.estado.pagamentoSemValor = r.pagamentoSemValor;
    // Shown last, when the datasets and the state flags already hold the new result.
    for (const auto &aviso : r.avisos)
        platform::messageHook().showMessage(aviso.texto, aviso.tipo, QString());
    return QString();
}

} // namespace tavil::backoffice::purchase
