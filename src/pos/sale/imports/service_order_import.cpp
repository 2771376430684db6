/*
 * Brings one service order into the open sale: it is listed among the imported ones, its seller,
 * term plan and customer are applied, and its lines are then handed to the shared line import. The
 * price table is handled only after at least one line came in. The starting point is captured
 * before the first change, so the catch block can take the import back.
 */
#include "pos/sale/imports/service_order_import.h"

#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "pos/sale/entry/sale_items.h"
#include "pos/sale/imports/service_order_rules.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

using platform::dataset::ClientDataSet;
using platform::db::Query;

TResultadoImportacaoDav AbreCupomDavOs(TVendaPdv &venda, int idOs, bool validaVendedor,
                                       const TOpcoesImportacaoDav &opcoes, const TAcoesImportacaoDav &acoes)
{
    platform::db::Connection &conexao = venda.conexao();
    TGravacaoVenda &g = venda.gravacao();
    TResultadoImportacaoDav r;
    // The left join keeps a service order whose term plan is missing; its ID_FMAPGTO is then null
    // and passes as 0.
    Query q(conexao, QStringLiteral("select tos.ID_VENDEDOR, tos.ID_CLIENTE, tos.ID_PARCELA, tos.VLR_TOTAL, "
                                    "tos.ID_TAB_PRECO, tpa.ID_FMAPGTO from V_OS tos left join TB_PARCELAMENTO tpa "
                                    "on tpa.ID_PARCELA = tos.ID_PARCELA where tos.ID_OS = :S"));
    q.param(QStringLiteral("S")).setInteger(idOs);
    q.open();
    // An unknown id leaves the sale untouched and returns the default result.
    if (q.eof())
        return r;
    const auto inteiro = [&](const char *c) {
        const auto f = q.field(QLatin1String(c));
        return f.isNull() ? 0 : f.asInteger();
    };
    // Taken before the service order joins the list, so the seller step works from the sale as it
    // was.
    const TEstadoVendedorImportacao estado = EstadoVendedorVenda(venda);
    std::vector<TDocumentoImportadoVenda> &ordens = g.Aberta.importados.ordensServico;
    const TInicioImportacao inicio(venda, ordens);
    try {
        ordens.push_back({idOs, q.field(QStringLiteral("VLR_TOTAL")).asCurrency()});
        if (validaVendedor)
            AplicaVendedorImportacao(venda, inteiro("ID_VENDEDOR"), estado, acoes);
        AplicaPlanoClienteDocumento(venda, inteiro("ID_FMAPGTO"), inteiro("ID_PARCELA"), inteiro("ID_CLIENTE"), acoes);
        // Stands even when no line follows: the counts below tell that case apart, and the list
        // entry is not undone.
        r.cabecalho = ResultadoCabecalhoPedido::Importado;
        bool comTabela = false;
        const TResultadoImportacaoDav linhas =
            ImportaLinhasDocumento(venda, idOs, TDocumentoLinhas::OrdemServico(),
                                   opcoes.importaServico ? EscolhaServicosDav::Todos : EscolhaServicosDav::Produtos,
                                   opcoes, acoes, &comTabela);
        r.linhasImportadas = linhas.linhasImportadas;
        r.linhasRecusadas = linhas.linhasRecusadas;
        if (r.linhasImportadas == 0) {
            // The parts value: the service order's lines that are not services.
            Query p(conexao, QStringLiteral("select coalesce(sum(I.VLR_TOTAL), 0) from TB_OS_ITEM I join "
                                            "TB_EST_IDENTIFICADOR D on D.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR join "
                                            "TB_ESTOQUE E on E.ID_ESTOQUE = D.ID_ESTOQUE where I.ID_OS = :S and "
                                            "coalesce(E.ID_TIPOITEM, 0) <> 9"));
            p.param(QStringLiteral("S")).setInteger(idOs);
            p.open();
            shared::MostraMensagem(MensagemNenhumItemOs(p.field(0).asCurrency(), opcoes.importaServico),
                                   platform::MessageKind::Information);
        } else {
            // comTabela was filled by the line import, so this call has to come after it.
            AplicaTabelaPrecoDocumento(venda, inteiro("ID_TAB_PRECO"), comTabela, QStringLiteral("DAV-OS"), acoes);
        }
    } catch (...) {
        // Undoes first and then rethrows, so the caller receives the original exception with the
        // import already taken back.
        DesfazImportacao(venda, inicio, ordens);
        throw;
    }
    return r;
}

QList<int> OrdensServicoImportadas(const TGravacaoVenda &g)
{
    return IdsDocumentosImportados(g.Aberta.importados.ordensServico);
}

} // namespace tavil::pos
