/*
 * Brings an optical prescription into the open sale and searches those still to be imported. The
 * import reads the header, applies seller, payment plan and customer, then goes through the items
 * twice: once to total the quantity per product, once to check stock and append lines. A shortage
 * that dismantling cannot cover, or an exception, undoes everything since the starting point,
 * unlike a kit, where a short item is merely left out. The search builds its SQL from either a
 * number or a period and binds the matching parameters.
 */
#include "pos/sale/imports/optical_import.h"

#include <map>

#include <QStringList>

#include "platform/core/message_hook.h"
#include "platform/core/percentage.h"
#include "platform/db/query.h"
#include "pos/sale/entry/sale_item_checks.h"
#include "pos/sale/entry/sale_items.h"
#include "pos/sale/imports/import_stock_check.h"
#include "pos/sale/product_lookup.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::db::Query;

Currency DescontoItemReceita(Currency precoVenda, Currency percentual)
{
    // A negative percentage gives no discount, so it cannot raise the price. 10 percent on 200.00
    // gives 20.00 per unit.
    if (percentual <= Currency())
        return Currency();
    return platform::PercentageOf(precoVenda, percentual);
}

ResultadoReceita AbreCupomReceita(TVendaPdv &venda, int idReceita, const TOpcoesImportacaoDav &opcoes,
                                  const TAcoesImportacaoDav &acoes)
{
    platform::db::Connection &conexao = venda.conexao();
    TGravacaoVenda &g = venda.gravacao();
    // The left join keeps a prescription that has no term plan; its ID_FMAPGTO is then null and
    // becomes 0 through the lambda below.
    Query r(conexao, QStringLiteral("select t.NUM_RECEITA, t.ID_VENDEDOR, t.ID_CLIENTE, t.ID_PARCELA, t.ID_TAB_PRECO, "
                                    "tpa.ID_FMAPGTO from TB_OTICARECEITA t left join TB_PARCELAMENTO tpa on "
                                    "tpa.ID_PARCELA = t.ID_PARCELA where t.ID_OTICARECEITA = :R"));
    r.param(QStringLiteral("R")).setInteger(idReceita);
    r.open();
    if (r.eof())
        return ResultadoReceita::NaoEncontrada;
    const auto inteiro = [&](const char *c) {
        const auto f = r.field(QLatin1String(c));
        return f.isNull() ? 0 : f.asInteger();
    };
    // The seller state is taken before the import touches the sale, so the decision below rests on
    // the sale as it was.
    const TEstadoVendedorImportacao estado = EstadoVendedorVenda(venda);
    std::vector<TReceitaImportadaVenda> &receitas = g.Aberta.importados.receitas;
    // Taken before the prescription enters the list, so that undoing removes that entry too.
    const TInicioImportacao inicio(venda, receitas);
    try {
        receitas.push_back({idReceita, r.field(QStringLiteral("NUM_RECEITA")).asString()});
        // Seller, plan and customer are applied inside the try, so a failure in them also goes
        // through the undo.
        AplicaVendedorImportacao(venda, inteiro("ID_VENDEDOR"), estado, acoes);
        AplicaPlanoClienteDocumento(venda, inteiro("ID_FMAPGTO"), inteiro("ID_PARCELA"), inteiro("ID_CLIENTE"), acoes);

        Query q(conexao, QStringLiteral("select I.ID_IDENTIFICADOR, I.QTD_ITEM, I.PRC_VENDA, I.DESCONTOPORC, "
                                        "I.PRC_CUSTO from V_EST_OTICA_ITEM I where I.ID_OTICARECEITA = :R order by I.TIPO"));
        q.param(QStringLiteral("R")).setInteger(idReceita);
        // A product may appear on several lines, each of which would pass alone: two lines of 1
        // against a stock of 1 must be judged as 2. Hence a first pass for the totals, before any
        // line is added.
        std::map<int, Currency> demanda;
        for (q.open(); !q.eof(); q.next())
            demanda[q.field(0).asInteger()] += q.field(1).asCurrency();
        q.close();
        // Used only for the wording of Detalhes; Verifica is not called, so the reserve level,
        // composition flag and empty actions play no part.
        TVerificacaoEstoqueImportacao mensagem(QStringLiteral("Qtd. receita: "), 0, false, {});
        TDocumentoLinhas doc;
        doc.seriaisDoDocumento = false;
        doc.tipoLocais = shared::kImportaLocalPadrao;
        // The same query is opened again with the parameter bound above.
        for (q.open(); !q.eof(); q.next()) {
            const int idProduto = q.field(0).asInteger();
            const std::optional<TProdutoVenda> produto = LeProdutoEstoque(conexao, idProduto);
            if (!produto)
                continue;
            const bool servico = produto->servico();
            if (!opcoes.estoqueNegativo && !servico && produto->quantidadeAtual < demanda[idProduto]) {
                TEstoqueImportado e;
                e.idIdentificador = idProduto;
                e.descricao = produto->descricao;
                e.qtdAtual = produto->quantidadeAtual;
                const TDesmontagem desmontar = QtdDesmontar(conexao, idProduto);
                e.composicaoPercentual = desmontar.temComposicao;
                e.qtdDesmontar = desmontar.quantidade;
                // With 3 in stock and 2 from dismantling, a total of 5 comes in and 6 cancels the
                // whole prescription.
                if (demanda[idProduto] > e.qtdAtual + e.qtdDesmontar) {
                    shared::MostraMensagem(QString::fromUtf8(kMsgEstoqueInsuficiente) +
                                               mensagem.Detalhes(e, demanda[idProduto]) +
                                               QStringLiteral("\rA importação será cancelada."),
                                           platform::MessageKind::Information);
                    if (acoes.ocultaFoto)
                        acoes.ocultaFoto();
                    // Lines of earlier items may already be in the sale, so leaving without this
                    // would keep half a prescription.
                    DesfazImportacao(venda, inicio, receitas);
                    return ResultadoReceita::EstoqueInsuficiente;
                }
            }
            // Without the option, services are left out silently and the rest of the prescription
            // still comes in.
            if (servico && !opcoes.importaServico)
                continue;
            const Currency preco = q.field(2).asCurrency();
            TItemVendaPdv item = ItemImportado(*produto, q.field(1).asCurrency(), preco);
            TLinhaDocumento linha;
            // Every line carries the table of the prescription's header, 0 when it has none.
            linha.idTabPreco = inteiro("ID_TAB_PRECO");
            // The cost is the one given with the prescription item, not one read from the product.
            linha.prcCusto = q.field(4).asCurrency();
            linha.tipoLocais = doc.tipoLocais;
            // The lots need the item's quantity, so they come before the call that moves the item.
            LotesLinhaImportada(venda, doc, 0, idProduto, produto->descricao, item.quantidade);
            venda.AcrescentaLinhaDocumento(std::move(item),
                                           DescontoItemReceita(preco, q.field(3).asCurrency()), linha);
            // Leaves an empty lots dataset for the next item.
            venda.cdsLotesTemp.close();
            venda.cdsLotesTemp.createDataSet();
        }
    } catch (...) {
        DesfazImportacao(venda, inicio, receitas);
        throw;
    }
    return ResultadoReceita::Importada;
}

QList<int> ReceitasImportadas(const TGravacaoVenda &g)
{
    return IdsDocumentosImportados(g.Aberta.importados.receitas);
}

std::vector<TReceitaEncontrada> PesquisaReceitas(platform::db::Connection &conexao, const QString &numero,
                                                 const QDate &inicial, const QDate &final,
                                                 const QList<int> &jaImportadas)
{
    std::vector<TReceitaEncontrada> r;
    const QString n = numero.trimmed();
    bool ehNumero = false;
    const qlonglong valor = n.toLongLong(&ehNumero);
    // Text that is not a whole number, such as "12A", finds nothing and runs no query.
    if (!n.isEmpty() && !ehNumero)
        return r;
    // Without a number both dates are needed; one alone gives an empty result.
    if (n.isEmpty() && !(inicial.isValid() && final.isValid()))
        return r;
    // The inner join leaves out prescriptions without a matching customer, and a null IMPORTADO
    // counts as not imported.
    QString sql =
        QStringLiteral("select r.ID_OTICARECEITA, r.NUM_RECEITA, r.DT_RECEITA, c.NOME from "
                       "TB_OTICARECEITA r join TB_CLIENTE c on c.ID_CLIENTE = r.ID_CLIENTE left join "
                       "TB_PARCELAMENTO p on p.ID_PARCELA = r.ID_PARCELA where coalesce(r.IMPORTADO, 'N') = "
                       "'N'");
    // The clause is added only when there are ids, because an empty "not in ()" is not valid SQL.
    if (!jaImportadas.isEmpty()) {
        QStringList ids; // integers only
        for (int id : jaImportadas)
            ids << QString::number(id);
        sql += QStringLiteral(" and r.ID_OTICARECEITA not in (") + ids.join(QLatin1Char(',')) + QStringLiteral(")");
    }
    // A typed number takes precedence and the period is then ignored. The parameters bound below
    // must follow the same choice.
    sql += n.isEmpty() ? QStringLiteral(" and r.DT_RECEITA between :I and :F order by r.DT_RECEITA desc")
                       : QStringLiteral(" and r.NUM_RECEITA = :N");
    Query q(conexao, sql);
    if (n.isEmpty()) {
        q.param(QStringLiteral("I")).setDate(inicial);
        q.param(QStringLiteral("F")).setDate(final);
    } else {
        // The parsed value is bound rather than the typed text, so "0012" searches for "12".
        q.param(QStringLiteral("N")).setString(QString::number(valor));
    }
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed(),
                     q.field(2).isNull() ? QDate() : q.field(2).asDate(), q.field(3).asString().trimmed()});
    return r;
}

} // namespace tavil::pos
