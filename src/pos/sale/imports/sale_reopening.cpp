/*
 * Rebuilds an open sale from a recorded one. The record and its retrato are read in one snapshot
 * transaction, which is committed before the header, the customer and the lines are put into the
 * TVendaPdv received. Lines are added in id order, and the serials and lots they held are gathered
 * meanwhile in a TVendaReaberta. That object reaches the TGravacaoVenda last, so a throw midway
 * leaves the open sale partly filled and without it.
 */
#include "pos/sale/imports/sale_reopening.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/db/transaction.h"
#include "pos/sale/entry/sale_item_checks.h"
#include "pos/sale/entry/sale_items.h"
#include "pos/sale/product_lookup.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/recording/gravacao_venda_reabertura.h"
#include "pos/sale_data/le_venda.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_locations.h"

namespace tavil::pos {

using platform::Currency;
using platform::RoundingMode;
using platform::dataset::ClientDataSet;
using platform::db::Transaction;

namespace {

// Steps 2-3: the seller, the typed complement and the customer.
void CabecalhoECliente(TVendaPdv &venda, const TDadosVendaPdv &gravada, const TAcoesImportacaoDav &acoes)
{
    TGravacaoVenda &g = venda.gravacao();
    const TCabecalhoVendaPdv &c = gravada.cabecalho;
    const int idTabPreco = c.idTabelaPreco;
    AplicaVendedorImportacao(venda, c.idVendedor, EstadoVendedorVenda(venda), acoes);
    g.Aberta.cabecalho.informacaoComplementar =
        c.informacaoComplementar.left(TCabecalhoVendaAberta::kTamanhoInformacao);
    // Without a recorded table (id 0) the header keeps the one it has, though the callback below
    // still receives the 0.
    if (idTabPreco > 0)
        g.Aberta.cabecalho.idTabelaPreco = idTabPreco;
    // step 4: the sale's table chosen again on the screen (its label and the header follow)
    if (acoes.tabelaReaberta)
        acoes.tabelaReaberta(idTabPreco);

    TClienteAberto &cli = g.Aberta.cliente;
    cli.idCliente = c.idCliente;
    if (!gravada.consumidor)
        return;
    if (gravada.contaCliente && gravada.contaCliente->idCashback != 0)
        cli.idCashback = gravada.contaCliente->idCashback;
    const TConsumidorVendaPdv &nomeado = *gravada.consumidor;
    // Blank recorded values are skipped, so a name of spaces leaves the open sale's name as it
    // was.
    for (auto [valor, destino] :
         {std::pair{&nomeado.nome, &cli.nome}, std::pair{&nomeado.cpfCnpj, &cli.cpfCnpj},
          std::pair{&nomeado.email, &cli.email}}) {
        const QString v = valor->trimmed();
        if (!v.isEmpty())
            *destino = v;
    }
}

// Step 6 for one recorded line: the item back in the open sale, with the serials and lots it holds.
void ReabreLinha(TVendaPdv &venda, int n, const TItemVendaPdv &l, Currency somaProduto,
                 bool verificaComposicao, const TAcoesImportacaoDav &acoes, TVendaReaberta &reaberta)
{
    // The product is read again for each line, so the stock compared below includes what an
    // earlier line's production may have added.
    TGravacaoVenda &g = venda.gravacao();
    const std::optional<TProdutoVenda> produto = LeProdutoEstoque(venda.conexao(), l.idIdentificador);
    if (!produto)
        throw std::runtime_error(QStringLiteral("Produto %1 não encontrado.").arg(l.idIdentificador).toStdString());
    const bool servico = produto->servico();
    if (verificaComposicao && !servico) {
        // somaProduto already includes this line. With 5 in stock and lines of 3 and 4, the first
        // passes and the second asks for 7 - 5 = 2. With no callback set, a shortage counts as a
        // refusal.
        const Currency atual = produto->quantidadeAtual;
        if (somaProduto > atual &&
            !(acoes.produzComposicao && acoes.produzComposicao(l.idIdentificador, somaProduto - atual)))
            throw std::runtime_error(kMsgComposicaoNaoRealizada);
    }
    TLinhaDocumento doc;
    doc.idItemPedido = l.idItemPedido;
    doc.idItemOs = l.idItemOs;
    doc.idTabPreco = l.idTabelaPreco;
    doc.tipoLocais = shared::kImportaItemNotaVenda;
    doc.codigoOrigem = n;
    doc.idItemOrigem = l.id;
    for (const int s : l.seriais) {
        doc.idsSeriais << s;
        reaberta.seriais << s;
    }
    // cdsLotesTemp belongs to the sale and is shared by its lines: it is emptied here, filled
    // before the line is added and emptied again after, so no lot passes to the next line.
    ClientDataSet &lotes = venda.cdsLotesTemp;
    lotes.close();
    lotes.createDataSet();
    for (const TLoteItemVendaPdv &lote : l.lotes) {
        lotes.append();
        lotes.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(lote.idLote);
        lotes.fieldByName(QStringLiteral("QTD_BAIXA")).setAsCurrency(lote.quantidade);
        lotes.post();
        // A lot used by two lines is summed: 2 and 3 give 5.
        reaberta.lotes[lote.idLote] += lote.quantidade;
    }
    // A line sold at the wholesale price comes back at the price and discount it had before.
    const bool vendidoAtacado = l.precoAtacado.has_value();
    TItemVendaPdv item =
        ItemImportado(*produto, l.quantidade, vendidoAtacado ? l.precoAtacado->precoOriginal : l.unitario);
    // A promotion's discount is computed again at the closing.
    Currency desconto =
        l.codigoPromocao <= 0 ? l.DescontoTotal().rounded(2, RoundingMode::HalfEven) : Currency();
    // The discount from before the wholesale price wins over the value above, even on a
    // promotional line.
    if (vendidoAtacado)
        desconto = l.precoAtacado->descontoOriginal;
    venda.AcrescentaLinhaDocumento(std::move(item), desconto, doc);
    lotes.close();
    lotes.createDataSet();
    TItemVendaPdv &acrescentado = g.Aberta.itens.linhas.back();
    // The line now carries the original price, so the recorded one is kept aside: sold at 8.00
    // with an original of 10.00, it returns at 10.00 with precoAtacado 8.00. The two original
    // fields are zeroed because their values are back in the line itself.
    if (vendidoAtacado) {
        acrescentado.aberto.precoAtacado = l.unitario;
        acrescentado.aberto.precoOriginal = Currency();
        acrescentado.aberto.descontoOriginal = Currency();
    }
    if (!l.itensPreVenda.isEmpty())
        acrescentado.aberto.itensPreVenda = QString::number(l.itensPreVenda.front());
}

} // namespace

void AbreCupomNFVenda(TVendaPdv &venda, int idNFVenda, bool bReabrindo, const TAcoesImportacaoDav &acoes)
{
    TGravacaoVenda &g = venda.gravacao();
    venda.promocoes.CarregaPromocoes(venda.conexao());
    platform::db::TransactionOptions o = platform::db::TransactionOptions::readOnlyCommitted();
    o.isolation = platform::db::Isolation::Snapshot; // the rows and their identity read as one
    Transaction t(venda.conexao(), o);
    const std::optional<TDadosVendaPdv> gravada = LeVenda(t, idNFVenda);
    if (!gravada)
        throw std::runtime_error(QStringLiteral("Venda %1 não encontrada.").arg(idNFVenda).toStdString());
    TVendaReaberta reaberta;
    reaberta.idNFVenda = idNFVenda;
    reaberta.retrato = RetratoVendaGravada(venda.conexao(), t, idNFVenda);
    // Ends the read before the callbacks below can hold the flow waiting for an answer.
    t.commit();
    CabecalhoECliente(venda, *gravada, acoes);
    const bool estoqueNegativo =
        shared::LeParametro(venda.conexao(), QStringLiteral("VENDAS_ESTOQUE_NEGATIVO")).trimmed().toUpper() ==
        QLatin1String("S");
    const bool verificaComposicao = bReabrindo && !estoqueNegativo && venda.parametros().composicaoAuto;
    // The lines in the order they were recorded.
    std::vector<const TItemVendaPdv *> linhas;
    // The pointers stay valid because gravada is not changed from here on.
    for (const TItemVendaPdv &l : gravada->itens)
        linhas.push_back(&l);
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const TItemVendaPdv *a, const TItemVendaPdv *b) { return a->id < b->id; });
    // Running total per product, so repeated lines are checked against stock together.
    std::map<int, Currency> somaProduto;
    for (const TItemVendaPdv *l : linhas) {
        somaProduto[l->idIdentificador] += l->quantidade;
        ReabreLinha(venda, idNFVenda, *l, somaProduto[l->idIdentificador], verificaComposicao, acoes,
                    reaberta);
    }
    // Step 8's count: the recorded payments the recording of the reopened sale deletes.
    if (!gravada->pagamentos.empty())
        g.Aberta.cabecalho.pagamentosA2Apagados = int(gravada->pagamentos.size());
    g.DefineVendaReaberta(std::move(reaberta));
}

} // namespace tavil::pos
