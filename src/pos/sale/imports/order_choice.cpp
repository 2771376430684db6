/*
 * Words the questions asked before orders are imported and judges a set of marked ones. The
 * judgement stops at the first obstacle, nothing marked or several marked while observations are
 * imported, and otherwise builds one message of notices ending in the question. It shows nothing
 * itself: the caller gets the decision, the text, the count and whether the sellers differ.
 */
#include "pos/sale/imports/order_choice.h"

namespace tavil::pos {

QString PerguntaImportaDav(int idPedido, int idModulo)
{
    // Module 4 is worded as a sales order and any other value as a quotation.
    return QStringLiteral("Deseja importar o ") +
           (idModulo == 4 ? QStringLiteral("pedido de venda") : QStringLiteral("orçamento")) +
           QStringLiteral(" nº ") + QString::number(idPedido) + QStringLiteral(" para finalizar a venda?");
}

QString PerguntaImportaOs(int idOs)
{
    return QStringLiteral("Deseja importar a ordem de serviço nº ") + QString::number(idOs) +
           QStringLiteral(" para finalizar a venda?");
}

TAvaliacaoDavsMarcados AvaliaDavsMarcados(const std::vector<TDavMarcado> &marcados, bool importaObservacao,
                                          bool parcelasVisiveis, bool ordensServico)
{
    TAvaliacaoDavsMarcados r;
    r.marcados = int(marcados.size());
    // Comparing with the first is enough to find any difference. With an empty list the body does
    // not run, so front() is not called on it.
    for (const TDavMarcado &m : marcados)
        if (m.idVendedor != marcados.front().idVendedor)
            r.vendedoresDiferentes = true;
    // The decision keeps its initial value here; only the message is filled in.
    if (marcados.empty()) {
        r.mensagem = QString::fromUtf8(kMsgNenhumMarcado);
        return r;
    }
    // A single marked document passes even when observations are imported; two or more are turned
    // back before any question.
    if (importaObservacao && r.marcados > 1) {
        r.decisao = DecisaoDavsMarcados::ObservacaoMultiplos;
        r.mensagem = QString::fromUtf8(kMsgObservacaoMultiplos);
        return r;
    }
    r.decisao = DecisaoDavsMarcados::Pergunta;
    // The notices add up: two documents with sellers 3 and 5 and visible instalments give this
    // one, the seller notice and then the question.
    if (parcelasVisiveis && r.marcados > 1)
        r.mensagem += QStringLiteral("Não é possível importar o parcelamento para o documento fiscal quando "
                                     "importado múltiplos documentos.\r\n\r\n");
    // The kind of document changes only the wording; differing sellers do not stop the import.
    if (r.vendedoresDiferentes && ordensServico)
        r.mensagem += QStringLiteral("As Ordens de Serviço selecionadas possuem vendedores diferentes, ao seguir com a "
                                     "importação o documento fiscal ficará vinculado ao usuário logado no Caixa. Caso "
                                     "necessite que fique vinculado ao vendedor da Ordem de Serviço importe "
                                     "individualmente ou agrupados do mesmo vendedor.\r\n\r\n");
    else if (r.vendedoresDiferentes)
        r.mensagem += QStringLiteral("Os DAVs selecionados possuem vendedores diferentes, ao seguir com a importação o "
                                     "documento fiscal ficará vinculado ao usuário logado no Caixa. Caso necessite "
                                     "que fique vinculado ao vendedor do DAV importe individualmente ou agrupados do "
                                     "mesmo vendedor.\r\n\r\n");
    r.mensagem += QStringLiteral("Deseja importar os registros marcados para finalizar a venda?");
    return r;
}

} // namespace tavil::pos
