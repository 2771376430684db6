/*
 * Raises the cost, sale prices and average cost of products by their share of a freight value, and
 * writes the rows that link a purchase to other documents. gravaFretes picks the purchases and the
 * value and hands them to espalhaFrete, which reads the items back from the database, so their
 * rows must already be written. Prices go through precoPelaMargem, which uses the price settings
 * gravaItens loads into the shared Impl. gravaVinculosManuais is independent of the freight and
 * touches just its own table. All of it runs in the save's transaction.
 */
#include "backoffice/documents/purchase/save/gravacao_nfcompra_impl.h"

#include <algorithm>

#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/average_cost.h"

// Freight bills and origin references: the value of a freight bill spread over the costs of the items it
// carried, its links to those purchases, and the references typed by hand.
namespace tavil::backoffice::purchase_save {

using namespace campos;
using platform::RoundingMode;

namespace {

// Null turns into zero, as when the left join below finds no TB_EST_PRODUTO row: stock then reads
// 0 and the average is left alone.
Currency moedaOuZero(const Query &q, int i)
{
    return q.field(i).isNull() ? Currency() : q.field(i).asCurrency();
}

} // namespace

void TGravacaoNFCompra::Impl::espalhaFrete(const std::vector<int> &compras, Currency valor, bool atualizaMedio)
{
    if (valor <= Currency())
        return;
    Connection &c = t.connection();
    struct Item
    {
        int ident;
        Currency total, quantidade;
    };
    std::vector<Item> lista;
    Currency soma;
    for (const int idCompra : compras) {
        // The converter falls back from the item's own to its unit's and then to 1; a stored 0
        // counts as missing, so quantidadeEstoque never divides by it.
        Query q(c,
                QStringLiteral("select I.ID_IDENTIFICADOR, coalesce(I.VLR_TOTAL, 0), coalesce(I.QTD_ITEM, 0), "
                               "coalesce(nullif(I.CONVERSOR, 0), nullif(U.CONVERSOR, 0), 1), "
                               "coalesce(I.OPERACAO, U.OPERACAO, 0) from TB_NFC_ITEM I left join TB_UNI_MEDIDA U on "
                               "U.UNIDADE = I.UNI_MEDIDA where I.ID_NFCOMPRA = :ID order by I.NUM_ITEM"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(idCompra);
        for (q.open(); !q.eof(); q.next()) {
            TItemGravadoCompra g;
            g.qtdItem = moedaOuZero(q, 2);
            g.conversor = moedaOuZero(q, 3);
            g.operacao = int(q.field(4).asInteger());
            lista.push_back({int(q.field(0).asInteger()), moedaOuZero(q, 1), g.quantidadeEstoque()});
            soma += moedaOuZero(q, 1);
        }
    }
    // Guards the division below, and also ends the call when the list of purchases is empty.
    if (soma <= Currency())
        return;
    for (const Item &i : lista) {
        // No unit to carry the share. The item's total stays in soma, so the shares of the others
        // don't grow.
        if (i.quantidade <= Currency())
            continue;
        confereChaveE2(i.ident);
        // The item's part of the freight, and what it adds to each unit.
        const Currency parte = valor.multiplied(i.total, RoundingMode::HalfAwayFromZero)
                                   .divided(soma, RoundingMode::HalfAwayFromZero);
        // Freight of 100 over items of 300 and 700: the first takes 100 * 300 / 1000 = 30, and
        // with 10 stock units each gains 3.
        const Currency porUnidade = parte.divided(i.quantidade, RoundingMode::HalfAwayFromZero);
        // Read again for each item, so two items of one product add up: a cost of 10 goes to 13
        // with the first and to 15 with a second share of 2.
        Query p(c,
                QStringLiteral("select E.ID_ESTOQUE, E.PRC_CUSTO, E.PRC_VENDA, E.PRC_ATACADO, E.MARGEM_LB, "
                               "E.MARGEM_LB_ATAC, P.QTD_ATUAL, P.PRC_MEDIO from TB_EST_IDENTIFICADOR I join TB_ESTOQUE "
                               "E on E.ID_ESTOQUE = I.ID_ESTOQUE left join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = "
                               "I.ID_IDENTIFICADOR where I.ID_IDENTIFICADOR = :ID"),
                &t);
        p.param(QStringLiteral("ID")).setInteger(i.ident);
        p.open();
        if (p.eof())
            continue;
        const int idEstoque = int(p.field(0).asInteger());
        const Currency custo = moedaOuZero(p, 1) + porUnidade;
        // A product without a margin keeps its price even though its cost rises.
        const Currency venda = precoPelaMargem(custo, moedaOuZero(p, 4), moedaOuZero(p, 2));
        const Currency atacado = precoPelaMargem(custo, moedaOuZero(p, 5), moedaOuZero(p, 3));
        const Currency estoque = moedaOuZero(p, 6), medio = moedaOuZero(p, 7);
        p.close();
        Query u(c,
                QStringLiteral("update TB_ESTOQUE set PRC_CUSTO = :C, PRC_VENDA = :V, PRC_ATACADO = :A where "
                               "ID_ESTOQUE = :ID"),
                &t);
        u.param(QStringLiteral("C")).setCurrency(custo);
        u.param(QStringLiteral("V")).setCurrency(venda);
        u.param(QStringLiteral("A")).setCurrency(atacado);
        u.param(QStringLiteral("ID")).setInteger(idEstoque);
        shared::ExecSQLComRetentativa(u, 500, 60);
        // The freight this item carried joins the value of the product's stock.
        if (atualizaMedio && estoque > Currency())
            executa(QStringLiteral("update TB_EST_PRODUTO set PRC_MEDIO = :M where ID_IDENTIFICADOR = :ID"),
                    {{"M", QVariant::fromValue(shared::MediaPonderadaCusto(estoque, medio, parte, Currency())
                                                   .value_or(Currency()))},
                     {"ID", i.ident}});
    }
}

// Covers two separate cases: an altered purchase taking up the freight bill linked to it, and a
// purchase that is itself a freight bill.
void TGravacaoNFCompra::Impl::gravaFretes()
{
    const auto &ctx = g.m_contexto;
    // An altered purchase whose freight bill the user chose to spread over its costs.
    if (!nova && ctx.atualizaCustoFrete && ctx.idTransportadora > 0) {
        const QVariant frete =
            le(QStringLiteral("select first 1 V.TOT_NF from TB_NFCOMPRA_VINCULO CVM left join V_NFC V on "
                              "V.ID_NFCOMPRA = CVM.ID_NFDESTINO where CVM.ID_NFORIGEM = :ID"),
               {{"ID", id}});
        // The averages stay as they are here; just the cost and prices move.
        if (frete.isValid())
            espalhaFrete({id}, frete.value<Currency>(), false);
    }
    // A freight bill: the purchases it carries not linked yet are linked and share its value, each item by
    // its part of their total.
    if (!shared::CFOPTransporte(g.m_dados.estado.EditCFOP))
        return;
    std::vector<int> novas;
    for (const int origem : ctx.origensFrete) {
        // Skips ids below 1, repeats in the list and links already stored, so origins 5, 5, 0 give
        // one link. Saving the same bill again finds its links, leaves novas empty and adds no
        // freight twice.
        if (origem < 1 || std::find(novas.begin(), novas.end(), origem) != novas.end() ||
            le(QStringLiteral("select ID_NFORIGEM from TB_NFCOMPRA_VINCULO where ID_NFORIGEM = :O and ID_NFDESTINO = :D"),
               {{"O", origem}, {"D", id}})
                .isValid())
            continue;
        executa(QStringLiteral("insert into TB_NFCOMPRA_VINCULO (ID_NFORIGEM, ID_NFDESTINO) values (:O, :D)"),
                {{"O", origem}, {"D", id}}, QStringLiteral("Erro na gravação da tabela de Conhecimento de Frete."));
        novas.push_back(origem);
    }
    // Runs after the loop because the shares need the total of all the newly linked purchases
    // together.
    espalhaFrete(novas, moeda(cab, "VLR_TOTAL"), true);
}

void TGravacaoNFCompra::Impl::gravaVinculosManuais()
{
    for (const auto &v : g.m_contexto.vinculosManuais) {
        if (v.excluir) {
            // The purchase id in the condition keeps the delete within this document's own
            // references.
            executa(QStringLiteral("delete from TB_NFCOMPRA_VINCULO_MANUAL where ID_NFCVINCMAN = :ID and ID_NFCOMPRA = :NFC"),
                    {{"ID", v.id}, {"NFC", id}});
            continue;
        }
        // A reference already stored keeps its key, so the statement below updates it; a new one
        // gets a generated key and is inserted.
        const int chave = v.id > 0 ? v.id
                                   : shared::GeraNovoCodigo(t, QStringLiteral("GEN_TB_NFCOMPRA_VINC_MANUAL_ID"), 1);
        executa(QStringLiteral("update or insert into TB_NFCOMPRA_VINCULO_MANUAL (ID_NFCVINCMAN, ID_NFCOMPRA, CHAVE, "
                               "DT_EMISSAO, MODELO, SERIE, NUMERO) values (:ID, :NFC, :CHAVE, :EMISSAO, :MODELO, "
                               ":SERIE, :NUMERO) matching (ID_NFCVINCMAN)"),
                {{"ID", chave},
                 {"NFC", id},
                 {"CHAVE", v.chave.trimmed()},
                 {"EMISSAO", v.emissao},
                 {"MODELO", v.modelo.trimmed()},
                 {"SERIE", v.serie.trimmed()},
                 {"NUMERO", v.numero > 0 ? QVariant(v.numero) : QVariant()}});
    }
}

} // namespace tavil::backoffice::purchase_save
