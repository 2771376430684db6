/*
 * Brings the items of a kit into the open sale and searches the kits a cashier can choose. The
 * import notes the starting point and lists the kit, then takes each item through product lookup,
 * stock check, serials, lots and price table before appending its line. A product not found, short
 * of stock or refused at the serials drops only that item, while an inactive product or an
 * exception undoes everything added since the starting point. The search is independent and only
 * reads.
 */
#include "pos/sale/imports/kit_import.h"

#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "pos/sale/entry/sale_item_checks.h"
#include "pos/sale/entry/sale_items.h"
#include "pos/sale/imports/import_stock_check.h"
#include "pos/sale/product_lookup.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/prices/price_table_picker.h"

namespace tavil::pos {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::db::Query;

ResultadoKit AbreCupomKit(TVendaPdv &venda, int idKit, int kits, const TOpcoesImportacaoDav &opcoes,
                          const TAcoesImportacaoDav &acoes)
{
    platform::db::Connection &conexao = venda.conexao();
    TGravacaoVenda &g = venda.gravacao();
    std::vector<int> &lista = g.Aberta.importados.kits;
    // Only the last kit of the list is compared: after kits 5 and 7, another 7 asks but another 5
    // does not. This comes before any change, so a No leaves the sale as it was.
    if (!lista.empty() && lista.back() == idKit &&
        shared::CaixaMensagem(QString::fromUtf8(kPerguntaKitRepetido), QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return ResultadoKit::Repetido;
    // The sale's price table prices every line of the kit; it is announced once.
    if (venda.UsaTabelaPreco())
        shared::TPesqTabelaPrecos::Msg_ImpAplicar_TabPreco();
    // This is the point DesfazImportacao returns to, so it has to be taken before the kit id
    // enters the list.
    const TInicioImportacao inicio(venda, lista);
    lista.push_back(idKit);

    TAcoesEstoqueImportacao acoesEstoque;
    acoesEstoque.produzComposicao = acoes.produzComposicao;
    acoesEstoque.informa = InformaFaltaImportacao(acoes);
    TDocumentoLinhas doc;
    doc.seriaisDoDocumento = false;
    doc.tipoLocais = shared::kImportaLocalPadrao;
    // The kit is already listed here, so a failure halfway would leave its id and some of its
    // lines in the sale; the catch takes them out and passes the exception on.
    try {
        Query q(conexao, QStringLiteral("select ID_IDENTIFICADOR, QTD_ITEM, VLR_ITEM from TB_EST_KIT_ITEM where ID_KIT = :K"));
        q.param(QStringLiteral("K")).setInteger(idKit);
        for (q.open(); !q.eof(); q.next()) {
            const int idProduto = q.field(0).asInteger();
            const std::optional<TProdutoVenda> produto = LeProdutoEstoque(conexao, idProduto);
            // A product without a stock row is passed over without a message, and the other items
            // still come in.
            if (!produto)
                continue;
            const QString descricao = produto->descricao;
            // The status is tested item by item, so lines may already be in the sale: if the third
            // item is inactive, the first two have to be taken out again.
            if (produto->status == QLatin1String("I")) {
                shared::MostraMensagem(QStringLiteral("Produto inativo no estoque.\r\rItem: ") + QString::number(idProduto) +
                                           QStringLiteral(" - ") + descricao +
                                           QStringLiteral("\rRevise os itens do KIT e tente realizar a importação "
                                                          "novamente. "),
                                       platform::MessageKind::Information);
                if (acoes.ocultaFoto)
                    acoes.ocultaFoto();
                DesfazImportacao(venda, inicio, lista);
                return ResultadoKit::ProdutoInativo;
            }
            const bool servico = produto->servico();
            const Currency porKit = q.field(1).asCurrency();
            // Services skip the stock check, and the negative-stock option turns it off for the
            // whole kit.
            if (!opcoes.estoqueNegativo && !servico) {
                TEstoqueImportado e;
                e.idIdentificador = idProduto;
                e.descricao = descricao;
                e.qtdAtual = produto->quantidadeAtual;
                e.qtdContingencia = opcoes.contaContingencia ? QtdeContingencia(conexao, idProduto) : Currency();
                const TDesmontagem desmontar = QtdDesmontar(conexao, idProduto);
                e.composicaoPercentual = desmontar.temComposicao;
                e.qtdDesmontar = desmontar.quantidade;
                // The quantity in the sale is read again for each item, because this loop adds
                // lines itself and a kit may list one product twice.
                if (!VerificaEstoqueItemKit(e, porKit, Currency(kits),
                                            g.Aberta.itens.QuantidadeDoProduto(idProduto),
                                            opcoes.composicaoAuto, acoesEstoque))
                    continue;
            }
            // The quantity is multiplied and the price is not: 2 per kit in 3 kits makes one line
            // of 6 at the kit item's VLR_ITEM.
            TItemVendaPdv item = ItemImportado(*produto, porKit * Currency(kits), q.field(2).asCurrency());
            TLinhaDocumento linha;
            Currency desconto; // a kit's lines come without a discount
            // A refusal comes before the lots and the line are made, so there is nothing of this
            // item to take back.
            if (!SeriaisLinhaImportada(venda, doc, 0, idProduto, descricao, item, desconto, linha.idsSeriais))
                continue;
            linha.idKit = idKit;
            LotesLinhaImportada(venda, doc, 0, idProduto, descricao, item.quantidade);
            // Item, discount and table id are settled here, before the next call moves the item
            // away.
            venda.AplicaTabelaLinhaImportada(item, desconto, linha.idTabPreco);
            venda.AcrescentaLinhaDocumento(std::move(item), desconto, linha);
            // Closing and recreating the dataset empties it, so the lots of this item do not reach
            // the next one.
            venda.cdsLotesTemp.close();
            venda.cdsLotesTemp.createDataSet();
        }
    } catch (...) {
        DesfazImportacao(venda, inicio, lista);
        throw;
    }
    return ResultadoKit::Importado;
}

std::vector<TKitEncontrado> PesquisaKits(platform::db::Connection &conexao, const QString &texto)
{
    const QString t = texto.trimmed();
    bool numero = false;
    // The flag is true only when the whole text is a number that fits 64 bits: "12" searches the
    // kit number, "12A" the description.
    const qlonglong id = t.toLongLong(&numero);
    QString sql = QStringLiteral("select ID_KIT, DESC_KIT, DATA, TOT_PRC_VENDA from V_EST_KIT where "
                                 "STATUS <> 'I'");
    if (t.isEmpty())
        sql += QStringLiteral(" order by ID_KIT");
    else if (numero)
        sql += QStringLiteral(" and ID_KIT = :KIT");
    else
        sql += QStringLiteral(" and DESC_KIT containing :TEXTO");
    Query q(conexao, sql);
    // These conditions must mirror the ones that built the SQL, since each parameter exists only
    // in its own variant and an empty text has none.
    if (!t.isEmpty() && numero)
        q.param(QStringLiteral("KIT")).setInteger(id);
    else if (!t.isEmpty())
        q.param(QStringLiteral("TEXTO")).setString(t);
    std::vector<TKitEncontrado> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asDateTime().date(),
                     q.field(3).asCurrency()});
    return r;
}

} // namespace tavil::pos
