/*
 * Brings the lines of an order or service order into the open sale, and runs the whole import of
 * an order around them. AbreCupomPedidoOrcamento notes the sale's state, has the header imported,
 * then settles seller, lines and price table; if one of those three steps throws, the added items
 * and the order's list entry are taken out again. TDocumentoLinhas holds the SQL and switches that
 * differ between document kinds, so the single loop in ImportaLinhasDocumento serves both. Lots
 * travel through the sale's shared cdsLotesTemp, refilled for each line and emptied after it. A
 * refused line is counted and skipped without stopping the others.
 */
#include "pos/sale/imports/order_lines_import.h"

#include <map>

#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "pos/sale/entry/grid_line.h"
#include "pos/sale/entry/sale_item_checks.h"
#include "pos/sale/entry/sale_items.h"
#include "pos/sale/imports/import_steps.h"
#include "pos/sale/imports/import_stock_check.h"
#include "pos/sale/product_lookup.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/data/dataset_query.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/prices/price_table_picker.h"

namespace tavil::pos {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::db::Query;

namespace {

void Aviso(const QString &texto)
{
    shared::MostraMensagem(texto, platform::MessageKind::Warning);
}

QString NomeFuncionario(platform::db::Connection &conexao, int id)
{
    Query q(conexao, QStringLiteral("select NOME from TB_FUNCIONARIO where ID_FUNCIONARIO = :F"));
    q.param(QStringLiteral("F")).setInteger(id);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

// The sale's items, serial, lot and location rows from item number `primeiro` on are taken out again.
void DesfazItens(TVendaPdv &venda, int primeiro)
{
    TGravacaoVenda &g = venda.gravacao();
    std::vector<TItemVendaPdv> &itens = g.Aberta.itens.linhas;
    // Walks from the end, so an erase never shifts an item still to be visited.
    for (auto i = itens.size(); i-- > 0;) {
        const int numero = itens[i].numero;
        if (numero < primeiro)
            continue;
        // The location rows sit outside the item, so erasing the item alone would leave them
        // behind.
        shared::MarcaLocaisComoExcluidos(g.prodLocais->produtoLocais, numero);
        itens.erase(itens.begin() + std::ptrdiff_t(i)); // with its lots and serials
    }
    // The next item takes the number `primeiro` again. With 3 items before the import, `primeiro`
    // is 4: items 4 and up go and the counter returns to 3.
    venda.iItemCupom = primeiro - 1;
    venda.RecalculaTotalNota(false);
}

// The import's wait window closed while the guard lives and shown again when it goes.
class TEsperaSuspensa
{
public:
    // An empty text closes the window. With no wait function set, the guard does nothing at either
    // end.
    explicit TEsperaSuspensa(const std::function<void(const QString &)> &aguarde) : m_aguarde(aguarde)
    {
        if (m_aguarde)
            m_aguarde(QString());
    }
    // Runs on early returns and exceptions as well, so the refusals that return from the middle of
    // a method still bring the window back.
    ~TEsperaSuspensa()
    {
        if (m_aguarde)
            m_aguarde(QString::fromUtf8(kAguardeImportando));
    }
    // A copy would have its own destructor and show the window a second time, perhaps while the
    // picker is still open.
    TEsperaSuspensa(const TEsperaSuspensa &) = delete;
    TEsperaSuspensa &operator=(const TEsperaSuspensa &) = delete;

private:
    // A reference, not a copy: the function it names must outlive the guard.
    const std::function<void(const QString &)> &m_aguarde;
};

} // namespace

// Ends in one of three ways: the document's serials are copied, a product without serial control
// passes with an empty list, or the cashier picks. Only the last changes `item` and `desconto`,
// and it may have changed the quantity before returning false, so the caller must drop the item
// then.
bool SeriaisLinhaImportada(TVendaPdv &venda, const TDocumentoLinhas &doc, int idItem, int idProduto,
                           const QString &descricao, TItemVendaPdv &item, Currency &desconto,
                           QList<int> &seriais)
{
    platform::db::Connection &conexao = venda.conexao();
    // Comes before the serial-control test: a product without serials simply has no rows here. The
    // line keeps the document's quantity and discount.
    if (doc.seriaisDoDocumento) {
        Query q(conexao, doc.seriais);
        q.param(QStringLiteral("I")).setInteger(idItem);
        for (q.open(); !q.eof(); q.next())
            seriais << q.field(0).asInteger();
        return true;
    }
    if (!LeDetalheProduto(conexao, idProduto).gradeSerie)
        return true;
    const QString item3 = QString::number(idProduto) + QStringLiteral(" - ") + descricao;
    Query d(conexao, QStringLiteral("select count(*) from TB_EST_SERIAL where ID_IDENTIFICADOR = :I and STATUS = 'A'"));
    d.param(QStringLiteral("I")).setInteger(idProduto);
    d.open();
    // Tested before the picker, so the cashier is not asked to choose from an empty list.
    if (d.field(0).asInteger() == 0) {
        Aviso(QStringLiteral("Não há seriais disponíveis para o item ") + item3 +
              QStringLiteral(". Este item não será importado."));
        return false;
    }
    QStringList numeros;
    auto &escolhe = venda.acoes().escolheSeriais;
    // With DAV-SOLICITA-SERIAL "S" serials come only from a document's own rows: none is asked here.
    const bool pergunta = ParametroImportacao(conexao, "DAV-SOLICITA-SERIAL") != QLatin1String("S");
    // The picker and its refusal are not drawn under the wait window, which comes back once they are done.
    const TEsperaSuspensa suspensa(venda.acoes().aguarde);
    // The order of the tests matters: the picker is called only when asking is allowed and a
    // picker is set. Leaving it and confirming with nothing chosen are refused alike.
    if (!pergunta || !escolhe || !escolhe(idProduto, descricao, numeros) || numeros.isEmpty()) {
        Aviso(QStringLiteral("Não foi informado nenhum serial para o item ") + item3 +
              QStringLiteral(". Este item não será importado."));
        return false;
    }
    // The chosen serials replace the document's quantity, so the total has to be worked out again.
    // An order for 3 at 50.00 with 2 serials chosen becomes quantity 2 and total 100.00.
    item.quantidade = Currency(int(numeros.size()));
    const Currency total = TotalLinhaItem(item.quantidade, item.unitario);
    // With that total of 100.00, a discount of 100.00 or 120.00 raises the question and 99.99 does
    // not. The first test keeps a line without discount from being asked about when its total is
    // zero.
    if (desconto > Currency() && desconto >= total) {
        const QString pergunta = QStringLiteral("Item: ") + item3 + QStringLiteral("\r\r") +
                                 QStringLiteral("O valor desejado para desconto é maior que o preço total do "
                                                "produto.\r\rValor do desconto: R$ ") +
                                 FormataNumero(desconto) +
                                 QStringLiteral("\rValor Unitário X Quantidade: R$ ") + FormataNumero(total) +
                                 QStringLiteral("\r\rDeseja cancelar esse desconto?");
        if (shared::CaixaMensagem(pergunta, QStringLiteral("Atenção"),
                                  platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes) {
            Aviso(QStringLiteral("O valor de desconto do item ") + item3 +
                  QStringLiteral(" é maior que o valor total do item. Este item não será importado."));
            return false;
        }
        // `desconto` is the caller's variable, so the line is added with no discount at all rather
        // than a reduced one.
        desconto = Currency();
    }
    seriais = IdsSeriais(conexao, idProduto, numeros);
    return true;
}

// The lots of an imported line in cdsLotesTemp: the document's rows, else the product's lots by expiry,
// spread by themselves or, for lots written off by hand, in the cashier's picker (a lot-controlled product
// without lots, or a picker left, comes in without them).
void LotesLinhaImportada(TVendaPdv &venda, const TDocumentoLinhas &doc, int idItem, int idProduto,
                         const QString &descricao, Currency quantidade)
{
    // Emptied before any return, so a product without lot control cannot inherit the lots of the
    // line before it.
    ClientDataSet &lotes = venda.cdsLotesTemp;
    lotes.close();
    lotes.createDataSet();
    platform::db::Connection &conexao = venda.conexao();
    const TDetalheProduto d = LeDetalheProduto(conexao, idProduto);
    if (!d.controlaLoteVenda)
        return;
    // Columns are read by position: 0 is the lot, 1 the quantity. With `comBaixa` that quantity is
    // also the amount written off, so a document's lots arrive already spread and need neither
    // distribution nor picker.
    const auto acrescenta = [&](Query &q, bool comBaixa) {
        for (q.open(); !q.eof(); q.next()) {
            lotes.append();
            lotes.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(q.field(0).asInteger());
            lotes.fieldByName(QStringLiteral("QTD_ATUAL")).setAsCurrency(q.field(1).asCurrency());
            lotes.fieldByName(QStringLiteral("QTD_BAIXA")).setAsCurrency(comBaixa ? q.field(1).asCurrency() : Currency());
            lotes.post();
        }
    };
    if (!doc.lotes.isEmpty()) {
        Query documento(conexao, doc.lotes);
        documento.param(QStringLiteral("I")).setInteger(idItem);
        acrescenta(documento, true);
        // The document's rows settle the matter when there are some; a document that recorded no
        // lots falls through to the product's own.
        if (!lotes.isEmpty())
            return;
    }
    const bool manual = d.baixaLotePdv == QLatin1String("M");
    // Lots start with nothing written off; DistribuiLotes or the picker fills that in. Only the
    // list meant for the picker is requested in descending order of expiry.
    for (const TLoteProduto &lote : LotesDoProduto(conexao, idProduto, {.validadeDecrescente = manual}))
        AcrescentaLoteTemp(lotes, lote, Currency());
    lotes.first();
    if (!manual) {
        TVendaPdv::DistribuiLotes(lotes, quantidade);
        return;
    }
    const auto &escolhe = venda.acoes().escolheLotesImportados;
    if (lotes.isEmpty() || !escolhe)
        return;
    // The picker is not drawn under the wait window, which comes back once it closed.
    const TEsperaSuspensa suspensa(venda.acoes().aguarde);
    // A picker that was left may have filled some amounts already. They are set back to zero while
    // the rows stay, and the line is still imported because this method has no way to refuse it.
    if (!escolhe(idProduto, descricao, quantidade, lotes)) {
        for (lotes.first(); !lotes.eof(); lotes.next()) {
            lotes.edit();
            lotes.fieldByName(QStringLiteral("QTD_BAIXA")).setAsCurrency(Currency());
            lotes.post();
        }
    }
}

// Only the exact value "S" turns a switch on. `estoqueNegativo` therefore becomes false for an
// unset parameter, although the struct's default is true. `composicaoAuto` and `contaContingencia`
// are not read here and keep their defaults until the caller sets them.
TOpcoesImportacaoDav TOpcoesImportacaoDav::Le(platform::db::Connection &conexao)
{
    TOpcoesImportacaoDav o;
    o.estoqueNegativo = ParametroImportacao(conexao, "VENDAS_ESTOQUE_NEGATIVO") == QLatin1String("S");
    o.solicitaSerial = ParametroImportacao(conexao, "DAV-SOLICITA-SERIAL") == QLatin1String("S");
    o.importaServico = ParametroImportacao(conexao, "ECF_IMPORTAR_SERVICO") == QLatin1String("S");
    o.nivelReserva = NivelReserva(ParametroImportacao(conexao, "NFCE_CONS_RESERVA_ESTOQUE"));
    return o;
}

namespace {

// The product's item type as the lines' TIPO_ITEM (the line's own column may be stale).
const QString kTipoDoProduto = QStringLiteral(
    "(select E.ID_TIPOITEM from TB_EST_IDENTIFICADOR D join TB_ESTOQUE E on E.ID_ESTOQUE = D.ID_ESTOQUE "
    "where D.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR)");

} // namespace

std::function<void(const QString &)> InformaFaltaImportacao(const TAcoesImportacaoDav &acoes)
{
    // Captures a copy of the one callback it needs, so the returned function stays usable after
    // `acoes` is gone.
    return [ocultaFoto = acoes.ocultaFoto](const QString &m) {
        shared::MostraMensagem(m, platform::MessageKind::Information);
        if (ocultaFoto)
            ocultaFoto();
    };
}

TItemVendaPdv ItemImportado(const TProdutoVenda &produto, Currency quantidade, Currency unitario)
{
    return ItemDoProduto(produto, quantidade, unitario, produto.descricao, produto.unidade);
}

TDocumentoLinhas TDocumentoLinhas::Pedido(const TOpcoesImportacaoDav &opcoes)
{
    TDocumentoLinhas d;
    // The column aliases are the names ImportaLinhasDocumento reads, and kTipoDoProduto refers to
    // the lines table as I, so a new query has to keep both.
    d.linhas = QStringLiteral("select I.ID_ITEMPED as ID_ITEM, I.ID_IDENTIFICADOR, I.QTD_ITEM, I.VLR_UNIT, I.VLR_DESC, "
                              "I.PRC_CUSTO, I.ID_TAB_PRECO, I.QTD_ATACADO_ITEM, I.TP_PRC_ATACADO, ") +
               kTipoDoProduto + QStringLiteral(" as TIPO_ITEM from TB_PED_VENDA_ITEM I where I.ID_PEDIDO = :P order by I.ID_ITEMPED");
    d.seriais = QStringLiteral("select ID_SERIAL from V_PED_SERIAL where ID_ITEMPEDIDO = :I order by ID_SERIAL");
    d.lotes = QStringLiteral("select ID_LOTE, QTIDADE from TB_PED_VENDA_LOTE where ID_ITEMPED = :I order by ID_LOTE");
    d.rotulo = QString::fromUtf8(kRotuloQtdDav);
    d.nivelReserva = opcoes.nivelReserva;
    // Without the option, the order's serial rows are ignored and SeriaisLinhaImportada turns to
    // the cashier.
    d.seriaisDoDocumento = opcoes.solicitaSerial;
    d.tipoLocais = shared::kImportaItemPedido;
    d.pedido = true;
    return d;
}

TDocumentoLinhas TDocumentoLinhas::OrdemServico()
{
    // `lotes` stays empty and `nivelReserva` stays 0, so a service order takes its lots from the
    // product and its stock check counts no reserved quantity.
    TDocumentoLinhas d;
    // The unit price and discount columns have other names in this table and are renamed to the
    // ones the shared loop expects.
    d.linhas = QStringLiteral("select I.ID_ITEMOS as ID_ITEM, I.ID_IDENTIFICADOR, I.QTD_ITEM, I.VLR_UNITARIO as VLR_UNIT, "
                              "I.VLR_DESCONTO as VLR_DESC, I.PRC_CUSTO, I.ID_TAB_PRECO, I.QTD_ATACADO_ITEM, "
                              "I.TP_PRC_ATACADO, ") +
               kTipoDoProduto + QStringLiteral(" as TIPO_ITEM from TB_OS_ITEM I where I.ID_OS = :P order by I.ID_ITEMOS");
    d.seriais = QStringLiteral("select ID_SERIAL from V_OS_SERIAL where ID_ITEMOS = :I order by ID_SERIAL");
    d.rotulo = QStringLiteral("Qtd. DAV-OS: ");
    d.linhaAntesDoAviso = true;
    d.seriaisDoDocumento = true;
    d.tipoLocais = shared::kImportaLocalPadrao;
    return d;
}

TResultadoImportacaoDav ImportaLinhasDocumento(TVendaPdv &venda, int idDocumento, const TDocumentoLinhas &doc,
                                               EscolhaServicosDav escolha, const TOpcoesImportacaoDav &opcoes,
                                               const TAcoesImportacaoDav &acoes, bool *linhasComTabela)
{
    platform::db::Connection &conexao = venda.conexao();
    TResultadoImportacaoDav r;
    r.cabecalho = ResultadoCabecalhoPedido::Importado;
    // The result still says Importado, with both counts at zero, and `linhasComTabela` is not
    // written.
    if (escolha == EscolhaServicosDav::Nenhum)
        return r;

    TAcoesEstoqueImportacao acoesEstoque;
    acoesEstoque.produzComposicao = acoes.produzComposicao;
    // Captures by reference are enough, since the stock check that uses this lives no longer than
    // the call.
    acoesEstoque.confirmaReservada = [&](const QString &detalhes) {
        return venda.ConfirmaVendaReservada(detalhes, doc.nivelReserva);
    };
    acoesEstoque.informa = InformaFaltaImportacao(acoes);
    TVerificacaoEstoqueImportacao estoque(doc.rotulo, doc.nivelReserva, opcoes.composicaoAuto, acoesEstoque);
    estoque.linhaAntesDoAviso = doc.linhaAntesDoAviso;
    bool comTabela = false;

    // The document's total of each product, over every line (the stock check compares it).
    std::map<int, Currency> demanda;
    // Summed in a first pass so that the outcome does not depend on line order. Two lines of one
    // product with 3 and 4 are each checked against 7; checked singly, both would fit a stock of
    // 5. Lines that `escolha` leaves out later are in the sum too.
    Query q(conexao, doc.linhas);
    q.param(QStringLiteral("P")).setInteger(idDocumento);
    for (q.open(); !q.eof(); q.next())
        demanda[q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger()] += q.field(QStringLiteral("QTD_ITEM")).asCurrency();
    q.close();
    // The same query runs a second time, now to import the lines.
    for (q.open(); !q.eof(); q.next()) {
        const auto inteiro = [&](const char *c) {
            const auto f = q.field(QLatin1String(c));
            return f.isNull() ? 0 : f.asInteger();
        };
        // Item type 9 marks a service, taken from the product and not from the line.
        const bool servico = inteiro("TIPO_ITEM") == 9;
        if (servico ? escolha == EscolhaServicosDav::Produtos : escolha == EscolhaServicosDav::Servicos)
            continue;
        const int idItem = inteiro("ID_ITEM");
        const int idProduto = inteiro("ID_IDENTIFICADOR");
        // Noted before the checks that may refuse the line, so a refused line with a price table
        // still counts for the notice.
        comTabela = comTabela || inteiro("ID_TAB_PRECO") > 0;
        const std::optional<TProdutoVenda> produto = LeProdutoEstoque(conexao, idProduto);
        if (!produto) {
            ++r.linhasRecusadas;
            continue;
        }
        const QString descricao = produto->descricao;
        // Services hold no stock and skip the check, as does the whole document when negative
        // stock is allowed.
        if (!opcoes.estoqueNegativo && !servico) {
            TEstoqueImportado e;
            e.idIdentificador = idProduto;
            e.descricao = descricao;
            e.qtdAtual = produto->quantidadeAtual;
            // The contingency and reserved quantities cost a lookup for each line, so they are
            // read only when the options use them and are zero otherwise.
            e.qtdContingencia = opcoes.contaContingencia ? QtdeContingencia(conexao, idProduto) : Currency();
            e.qtdReservada = doc.nivelReserva != 0 ? LeDetalheProduto(conexao, idProduto).qtdReserv : Currency();
            const TDesmontagem desmontar = QtdDesmontar(conexao, idProduto);
            e.composicaoPercentual = desmontar.temComposicao;
            e.qtdDesmontar = desmontar.quantidade;
            // The check gets the product's total over the document, not this line's quantity. It
            // may ask the cashier or produce a composition through the actions set above.
            if (!estoque.Verifica(e, demanda[idProduto])) {
                ++r.linhasRecusadas;
                continue;
            }
        }
        // The price is the document's, not the product's current one.
        TItemVendaPdv item = ItemImportado(*produto, q.field(QStringLiteral("QTD_ITEM")).asCurrency(),
                                           q.field(QStringLiteral("VLR_UNIT")).asCurrency());
        // Carries the line's origin into the sale. Its line id goes to the order field or the
        // service-order field according to `doc.pedido`, never to both.
        TLinhaDocumento linha;
        Currency desconto = q.field(QStringLiteral("VLR_DESC")).asCurrency();
        if (!SeriaisLinhaImportada(venda, doc, idItem, idProduto, descricao, item, desconto,
                                   linha.idsSeriais)) {
            ++r.linhasRecusadas;
            continue;
        }
        (doc.pedido ? linha.idItemPedido : linha.idItemOs) = idItem;
        linha.idTabPreco = inteiro("ID_TAB_PRECO");
        linha.prcCusto = q.field(QStringLiteral("PRC_CUSTO")).asCurrency();
        linha.qtdAtacado = q.field(QStringLiteral("QTD_ATACADO_ITEM")).asCurrency();
        linha.tpPrcAtacado = inteiro("TP_PRC_ATACADO");
        linha.tipoLocais = doc.tipoLocais;
        linha.codigoOrigem = idDocumento;
        linha.idItemOrigem = idItem;
        // Has to follow the serials step, which may have changed the quantity: for 3 ordered and 2
        // serials chosen, lots are spread for 2.
        LotesLinhaImportada(venda, doc, idItem, idProduto, descricao, item.quantidade);
        // The item is moved from and must not be used afterwards. The lots are not an argument;
        // they wait in cdsLotesTemp, which is why it is cleared only after this call.
        venda.AcrescentaLinhaDocumento(std::move(item), desconto, linha);
        venda.cdsLotesTemp.close();
        venda.cdsLotesTemp.createDataSet();
        ++r.linhasImportadas;
    }
    if (linhasComTabela)
        *linhasComTabela = comTabela;
    return r;
}

TResultadoImportacaoDav ImportaLinhasPedido(TVendaPdv &venda, int idPedido, const TOpcoesImportacaoDav &opcoes,
                                            const TAcoesImportacaoDav &acoes, bool *linhasComTabela)
{
    const TDocumentoLinhas doc = TDocumentoLinhas::Pedido(opcoes);
    // Without ECF_IMPORTAR_SERVICO the service lines are left out without a question.
    EscolhaServicosDav escolha = opcoes.importaServico ? EscolhaServicosDav::Todos : EscolhaServicosDav::Produtos;
    if (opcoes.importaServico && acoes.escolheServicos) {
        Query s(venda.conexao(), QStringLiteral("select count(*) from TB_PED_VENDA_ITEM I where I.ID_PEDIDO = :P and ") +
                                     kTipoDoProduto + QStringLiteral(" = 9"));
        s.param(QStringLiteral("P")).setInteger(idPedido);
        s.open();
        // Asked only when the order has a service line; otherwise every line is taken. An answer
        // of Nenhum imports no lines.
        if (s.field(0).asInteger() > 0)
            escolha = acoes.escolheServicos();
    }
    return ImportaLinhasDocumento(venda, idPedido, doc, escolha, opcoes, acoes, linhasComTabela);
}

void AplicaPlanoClienteDocumento(TVendaPdv &venda, int idFormaPagamento, int idParcela, int idCliente,
                                 const TAcoesImportacaoDav &acoes)
{
    // Form 3 writes `idParcela` even when it is 0; other forms leave the sale's plan alone.
    if (idFormaPagamento == 3) {
        venda.gravacao().Aberta.cabecalho.idParcelaPrazo = idParcela;
    }
    if (idCliente > 0 && acoes.carregaCliente)
        acoes.carregaCliente(idCliente);
}

void AplicaTabelaPrecoDocumento(TVendaPdv &venda, int idTabPreco, bool linhasComTabela, const QString &palavra,
                                const TAcoesImportacaoDav &acoes)
{
    // Three cases: with no table anywhere nothing is set; with tables only on lines the callback
    // gets 0 and the header keeps its table; with table 5 on the document both receive 5. qMax
    // keeps a negative id from reaching the callback.
    if ((linhasComTabela || idTabPreco > 0) && acoes.defineTabelaPreco)
        acoes.defineTabelaPreco(qMax(0, idTabPreco));
    if (idTabPreco > 0) {
        venda.gravacao().Aberta.cabecalho.idTabelaPreco = idTabPreco;
    }
    // An empty text means there is nothing to announce.
    const QString documento = DocumentoAvisoTabelaPreco(idTabPreco, linhasComTabela, palavra);
    if (documento.isEmpty())
        return;
    // The screen's own notice comes first; the shared message stands in when the caller gave none.
    if (acoes.avisaTabelaPreco)
        acoes.avisaTabelaPreco(documento);
    else
        shared::TPesqTabelaPrecos(venda.conexao()).Msg_Doc_TabPreco(documento, QString());
}

// Build it before the import adds anything, since it is the mark the undo goes back to. A sale
// with 3 items gives 4 as the first imported item, an empty one gives 1.
TInicioImportacao::TInicioImportacao(TVendaPdv &venda, std::size_t documentos)
    : primeiroItem(venda.iItemCupom + 1), documentos(documentos)
{
}

void DesfazItensImportacao(TVendaPdv &venda, const TInicioImportacao &inicio)
{
    DesfazItens(venda, inicio.primeiroItem); // the grid follows the items
}

// Call it before the header import: that step appends to the list of orders, and
// `temDocumentoImportado` would then be true even for the sale's first document.
TEstadoVendedorImportacao EstadoVendedorVenda(TVendaPdv &venda)
{
    platform::db::Connection &conexao = venda.conexao();
    TGravacaoVenda &g = venda.gravacao();
    TEstadoVendedorImportacao estado;
    estado.vendedorVenda = g.Aberta.cabecalho.idVendedor;
    estado.bloquearAlteracao = ParametroImportacao(conexao, "NFCE_BLOQUEAR_ALTER_IMPORTACAO") == QLatin1String("S");
    estado.temDocumentoImportado =
        !g.Aberta.importados.pedidos.empty() || !g.Aberta.importados.ordensServico.empty();
    estado.importando = true;
    estado.manterVendedor = ParametroImportacao(conexao, "NFCE_VENDEDOR_ORIGEM_IMPORTA") == QLatin1String("S");
    return estado;
}

void AplicaVendedorImportacao(TVendaPdv &venda, int idVendedorDocumento, const TEstadoVendedorImportacao &estado,
                              const TAcoesImportacaoDav &acoes)
{
    // A document without a seller leaves the sale's seller and the footer as they are.
    if (idVendedorDocumento <= 0)
        return;
    platform::db::Connection &conexao = venda.conexao();
    const DecisaoVendedor d = DecideVendedorImportacao(idVendedorDocumento, estado);
    // Mantem ends the step with neither the footer nor the wait window touched. Assume takes the
    // document's seller without asking, and Pergunta leaves it to the cashier.
    if (d == DecisaoVendedor::Mantem)
        return;
    bool assume = d == DecisaoVendedor::Assume;
    // The question is not drawn under a wait window.
    if (d == DecisaoVendedor::Pergunta && venda.acoes().aguarde)
        venda.acoes().aguarde(QString());
    // Any answer but Yes keeps the sale's seller.
    if (d == DecisaoVendedor::Pergunta)
        assume = shared::CaixaMensagem(PerguntaVendedorImportacao(estado.vendedorVenda,
                                                                  NomeFuncionario(conexao, estado.vendedorVenda),
                                                                  idVendedorDocumento,
                                                                  NomeFuncionario(conexao, idVendedorDocumento)),
                                       QStringLiteral("Atenção"),
                                       platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
    if (assume)
        venda.gravacao().Aberta.cabecalho.idVendedor = idVendedorDocumento;
    // Shows the seller who stays, whichever way it went; the sale's own comes from the state noted
    // before the import.
    if (acoes.mostraVendedor)
        acoes.mostraVendedor(NomeFuncionario(conexao, assume ? idVendedorDocumento : estado.vendedorVenda));
    // Once the sellers differed the rest of the document comes in under the wait window.
    if (venda.acoes().aguarde)
        venda.acoes().aguarde(QString::fromUtf8(kAguardeImportando));
}

QList<int> PedidosImportados(const TGravacaoVenda &g)
{
    return IdsDocumentosImportados(g.Aberta.importados.pedidos);
}

TResultadoImportacaoDav AbreCupomPedidoOrcamento(TVendaPdv &venda, int idPedido, bool importaObservacao,
                                                 bool validaVendedor, const TOpcoesImportacaoDav &opcoes,
                                                 const TAcoesImportacaoDav &acoes)
{
    platform::db::Connection &conexao = venda.conexao();
    TGravacaoVenda &g = venda.gravacao();
    // Both this state and the starting point below must be taken before the header import, which
    // already adds the order to the sale's list.
    const TEstadoVendedorImportacao estado = EstadoVendedorVenda(venda);
    const TInicioImportacao inicio(venda, g.Aberta.importados.pedidos);

    TCabecalhoPedido cabecalho;
    TResultadoImportacaoDav r;
    r.cabecalho = ImportaCabecalhoPedido(conexao, g, idPedido, importaObservacao, acoes.carregaCliente, &cabecalho);
    // A refused header added nothing to the sale, so there is nothing to undo.
    if (r.cabecalho != ResultadoCabecalhoPedido::Importado)
        return r;
    try {
        if (validaVendedor)
            AplicaVendedorImportacao(venda, cabecalho.idVendedor, estado, acoes);
        bool comTabela = false;
        const TResultadoImportacaoDav linhas = ImportaLinhasPedido(venda, idPedido, opcoes, acoes, &comTabela);
        // Only the counts are copied; the header's own result stays in `r`.
        r.linhasImportadas = linhas.linhasImportadas;
        r.linhasRecusadas = linhas.linhasRecusadas;
        AplicaTabelaPrecoDocumento(venda, cabecalho.idTabPreco, comTabela, QStringLiteral("DAV"), acoes);
    } catch (...) {
        // If item 4 was added to a sale of 3 and the next line fails, item 4 goes and the list of
        // orders shrinks to its earlier size. The exception then continues to the caller, who has
        // to report it.
        DesfazImportacao(venda, inicio, g.Aberta.importados.pedidos);
        throw;
    }
    return r;
}

} // namespace tavil::pos
