// Importing DAVs, pre-sale cards and service orders into a sale invoice: the order lines with their rules,
// the agreement discount and the line choice.
#include "backoffice/documents/sale/imports/importacao_documentos_linhas.h"
#include "backoffice/documents/sale/model/rotinas_nfvenda.h"
#include "shared/routines/taxes/tributos_estado.h"

namespace tavil::backoffice::sale_imports::importacao {

// CarregaDAV and CarregaOS call this on the open item line just before its post. Both of their
// selects must bring QTD_ATACADO_ITEM and TP_PRC_ATACADO, since the fields are read by name.
void DefineLinhaPedido(ClientDataSet &itens, const TContextoImportacao &ctx, Query &q)
{
    DefineAliquotaSTDestino(itens, ctx);
    // The wholesale quantity and its price type go together: both are copied when the quantity is
    // above zero, and otherwise both are written as null. A source line with quantity 0 and a
    // price type filled in brings neither.
    const bool atacado = q.field(QStringLiteral("QTD_ATACADO_ITEM")).asCurrency() > Currency();
    Define(itens, "QTD_ATACADO_ITEM",
           atacado ? q.field(QStringLiteral("QTD_ATACADO_ITEM")).asVariant() : QVariant());
    Define(itens, "TP_PRC_ATACADO",
           atacado ? q.field(QStringLiteral("TP_PRC_ATACADO")).asVariant() : QVariant());
}

// Works on the open item line and reads the VLR_TOTAL and VLR_DESC the caller has just written, so
// it must come after both and before the post. It rewrites VLR_TOTAL alone: unit price and product
// or service totals stay as they were. The result has up to four decimals, and both callers round
// it to two afterwards.
void DescontoConvenio(platform::db::Connection &conexao, TDadosNFVenda &dados, TContextoImportacao &ctx,
                      const TOpcoesImportacao &opcoes, int idCliente, Currency descOrigem)
{
    // With no customer, or with price tables in use, the line total stays exactly as the caller
    // set it and nothing is asked.
    if (idCliente <= 0 || opcoes.UsaTabelaPrecos)
        return;
    // The columns are read by position below, 0 for the description and 1 for the percentage, so
    // their order in the select matters. Just the first row is used.
    Query q(conexao, QStringLiteral("select CC.DESCRICAO, CC.DESCONTO from TB_CLI_CONVENIO CC "
                                    "join TB_CLIENTE C on C.ID_CONVENIO = CC.ID_CONVENIO "
                                    "where C.ID_CLIENTE = :ID order by CC.DESCRICAO"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    q.open();
    if (q.eof())
        return;
    const Currency desconto = Currency::fromDouble(q.field(1).asDouble());
    // A zero or negative percentage ends here, before any question or message.
    if (desconto <= Currency())
        return;
    ClientDataSet &itens = dados.cdsNFV_Item;
    // For a line total of 200.00 and an agreement of 10%, novo is 200 * 90 / 100 = 180.0000. With
    // a VLR_DESC of 15.00 margem is 165.00 and the discount can be offered; with a VLR_DESC of
    // 190.00 it is -10.00 and the user is just told why it is not applied.
    const Currency novo = (Valor(itens, "VLR_TOTAL") * (Currency(100) - desconto) / Currency(100)).rounded(4);
    const Currency margem = novo - Valor(itens, "VLR_DESC");
    const QString p = platform::FormatFloat(QStringLiteral("0.00"), desconto);
    const QString descricao = q.field(0).asString();
    if (margem > Currency()) {
        // The question is put once and the answer kept in ctx, so later lines loaded with the same
        // ctx follow it silently. That includes a refusal: aderiuConvenio stays false and the
        // totals are left alone.
        if (!ctx.convenioPerguntado) {
            ctx.aderiuConvenio =
                Pergunta(QStringLiteral("Confirma o desconto de ") + p + QStringLiteral("% ? "),
                         QStringLiteral("Convênio ") + descricao);
            ctx.convenioPerguntado = true;
        }
        if (ctx.aderiuConvenio)
            DefineValor(itens, "VLR_TOTAL", novo);
        // Leaves whether the user accepted or not, so the message below appears just when margem
        // is zero or negative.
        return;
    }
    // In the example with a line discount of 190.00, this shows R$ 190.00 as the discount and
    // 180.00 - 190.00 = -10.00 as the total the line would have had.
    shared::MostraMensagem(QStringLiteral("O desconto de ") + p + QStringLiteral("% ") +
                               QStringLiteral("referente ao convênio ") + descricao +
                               QStringLiteral(" não será aplicado, pois ") +
                               QStringLiteral("o item importado possui desconto de R$ ") +
                               platform::FormatFloat(QStringLiteral("0.00"), Valor(itens, "VLR_DESC")) +
                               QStringLiteral(", e o valor total do item seria R$ ") +
                               platform::FormatFloat(QStringLiteral("0.00"), novo - descOrigem) +
                               QStringLiteral("."),
                           platform::MessageKind::Information);
}

// Reads the operation nature already on the invoice header, so ID_NATOPE must be set before this
// runs. A nature that is not found, or any flag other than S, leaves valorOriginal false. The same
// ctx later goes to GuardaValorOriginal for each accepted DAV or service order line.
void LeRegrasPedido(platform::db::Connection &conexao, const TDadosNFVenda &dados, TContextoImportacao &ctx)
{
    Query n(conexao,
            QStringLiteral("select ACRES_ITEM_COMP_DESO from TB_NAT_OPERACAO where ID_NATOPE = :ID"));
    n.param(QStringLiteral("ID"))
        .setInteger(dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NATOPE")).asInteger());
    n.open();
    ctx.valorOriginal = !n.eof() && n.field(0).asString().trimmed() == QLatin1String("S");
}

// Looks the rate up once and keeps it in ctx, which DefineLinhaPedido hands to
// DefineAliquotaSTDestino for each order line. It therefore has to run before the lines are
// loaded, and again if the invoice's customer changes.
void LeAliquotaSTDestino(platform::db::Connection &conexao, const TDadosNFVenda &dados,
                         TContextoImportacao &ctx)
{
    // the customer's state when the invoice has a customer with one, else the emitter's
    const int idCliente = dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger();
    QString uf = idCliente > 0 ? sale::UFCliente(conexao, idCliente) : QString();
    if (uf.isEmpty())
        uf = dados.estado.ufEmitente.trimmed();
    ctx.aliquotaSTDestino = shared::TaxaSTDoEstado(conexao, uf);
}

// A line passes without a word in three cases: checking is turned off in ctx, the product is a
// service, or the verification finds neither a refusal nor a reserve to ask about. What remains
// goes to ConfereLinha, whose answer becomes the result.
TEstoqueLinha ConfereLinhaPedido(platform::db::Connection &conexao, TContextoImportacao &ctx, int idProduto,
                                 const QString &descricao, Currency qtdItem, const QString &rotulo)
{
    if (!ctx.conferirPedidos)
        return TEstoqueLinha::Passa;
    const TEstoqueProduto estoque = LeEstoque(conexao, idProduto);
    if (estoque.servico)
        return TEstoqueLinha::Passa;
    // This is the product's demand held in ctx, for which the callers run SomaDemanda before their
    // line loop. The check can thus weigh the product's whole quantity beside that of this one
    // line.
    const Currency demanda = ctx.demanda[idProduto];
    // what dismantling the percentage compositions it is an ingredient of would add
    const shared::TQtd_Desmontar desmontar =
        shared::tFuncoesComposicao::Qtd_Desmontar_Percentual(idProduto, &conexao);
    const TVerificacaoEstoque v =
        VerificaEstoqueItemDAV(estoque.atual, estoque.reservado, desmontar.Qtde, demanda, qtdItem);
    if (!v.recusado && !v.perguntaReserva)
        return TEstoqueLinha::Passa;
    // A line that got here just because of the reserve question passes recusado as false, which is
    // how ConfereLinha can tell the two cases apart.
    return ConfereLinha(ctx, idProduto, descricao, estoque, v.recusado, demanda, qtdItem, rotulo, true,
                        desmontar);
}

// A new order line of the query's product (none when the product is gone) and how its stock check ended; a
// product made at sale from a composition (`composto`) is not checked against the stock.
std::optional<TEstoqueLinha> NovaLinhaPedido(platform::db::Connection &conexao, TDadosNFVenda &dados,
                                             TContextoImportacao &ctx, Query &q, const QString &rotulo,
                                             const TPassosImportacao &passos, bool &composto)
{
    const int idProduto = q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
    // The new line has to exist before CarregaProdutoNoItem, which fills the current item line.
    dados.NovaLinha();
    // Set ahead of the exits below, so the caller can rely on it whenever a line comes back. The
    // caller later uses it to run ConfirmaLinhaComposta, once quantity and prices are in the line.
    composto = LinhaComposta(passos, idProduto);
    if (!CarregaProdutoNoItem(conexao, dados, idProduto))
        return std::nullopt;
    if (composto)
        return TEstoqueLinha::Passa;
    return ConfereLinhaPedido(conexao, ctx, idProduto, q.field(QStringLiteral("DESCRICAO")).asString(),
                              q.field(QStringLiteral("QTD_ITEM")).asCurrency(), rotulo);
}

// Selects the price table, sums the demand, settles which lines are wanted, writes the lines and
// then completes the header. A line already imported or a cancelled stock check returns from
// inside the loop, so the freight, carrier, weights and payment data at the end are then not
// written. An empty TCarga is the normal result.
TCarga CarregaDAV(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc,
                  const TOpcoesImportacao &opcoes, TContextoImportacao &ctx, const TPassosImportacao &passos)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    ClientDataSet &cab = dados.CDSNFVENDA;
    // The price table the DAV was priced by becomes the invoice's chosen one (no question, also an inactive
    // one).
    {
        // A DAV without a table, or a caller that supplies no SelecionaTabelaPrecos step, leaves
        // the invoice's table as it is. This is done before the first line is created.
        Query t(conexao, QStringLiteral("select ID_TAB_PRECO from TB_PEDIDO_VENDA where ID_PEDIDO = :ID"));
        t.param(QStringLiteral("ID")).setInteger(doc.ID);
        t.open();
        if (!t.eof() && t.field(0).asInteger() > 0 && passos.SelecionaTabelaPrecos)
            passos.SelecionaTabelaPrecos(t.field(0).asInteger());
    }
    // Uses the same cancelled-line condition as the count and the line query below; a null
    // ITEM_CANCEL counts as not cancelled in all three. If one of them changed alone, the demand
    // or the line count would no longer match the lines read.
    SomaDemanda(conexao, ctx,
                QStringLiteral("select ID_IDENTIFICADOR, sum(QTD_ITEM) from TB_PED_VENDA_ITEM "
                               "where ID_PEDIDO = :ID and coalesce(ITEM_CANCEL, 'N') = 'N' "
                               "group by ID_IDENTIFICADOR"),
                doc.ID);
    // These two belong to a single document. Without the reset, refusals from a previous DAV would
    // be counted in this one and spoil the comparison with linhasDocumento after the loop.
    ctx.avisados.clear();
    ctx.recusadosDocumento = 0;
    const bool importaServicos =
        shared::LeParametro(conexao, QStringLiteral("ECF_IMPORTAR_SERVICO")).trimmed() == QLatin1String("S");
    const bool seriaisDAV =
        shared::LeParametro(conexao, QStringLiteral("DAV-SOLICITA-SERIAL")).trimmed() == QLatin1String("S");
    int linhasDocumento = 0;
    {
        // An aggregate without group by returns one row even for a DAV with no lines, so no eof
        // test is needed. TIPO_ITEM 9 is the value the loop below treats as a service.
        Query s(conexao, QStringLiteral("select count(*), sum(case when TIPO_ITEM = 9 then 1 else 0 end) "
                                        "from TB_PED_VENDA_ITEM where ID_PEDIDO = :ID and "
                                        "coalesce(ITEM_CANCEL, 'N') = 'N'"));
        s.param(QStringLiteral("ID")).setInteger(doc.ID);
        s.open();
        linhasDocumento = s.field(0).asInteger();
        // The flag is true when service import is on and the DAV has a service line. A DAV of
        // three lines, one of them a service, gives true with the parameter at S and false with
        // any other value.
        EscolheItens(ctx, passos, importaServicos && s.field(1).asInteger() > 0);
    }
    // a line cancelled in the DAV is not sold (a DAV that never marked its lines has none cancelled)
    Query q(conexao,
            QStringLiteral("select I.ID_ITEMPED, I.ID_IDENTIFICADOR, I.DESCRICAO, I.UNI_MEDIDA, I.QTD_ITEM, "
                           "I.VLR_TOTAL, I.VLR_DESC, I.PRC_CUSTO, I.PRC_LISTA, I.ALIQUOTA, "
                           "I.ID_SEQUENCIA_DAV, I.VLR_IPI, I.ID_TAB_PRECO, I.TIPO_ITEM, I.QTD_ATACADO_ITEM, "
                           "I.TP_PRC_ATACADO, I.EFETUOU_DESCONTO, P.CONTROLA_LOCAIS "
                           "from TB_PED_VENDA_ITEM I "
                           "left join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
                           "where I.ID_PEDIDO = :ID and "
                           "coalesce(I.ITEM_CANCEL, 'N') = 'N' order by I.ID_ITEMPED"));
    q.param(QStringLiteral("ID")).setInteger(doc.ID);
    for (q.open(); !q.eof(); q.next()) {
        const int idItem = q.field(QStringLiteral("ID_ITEMPED")).asInteger();
        const bool servico = q.field(QStringLiteral("TIPO_ITEM")).asInteger() == 9;
        // Stays true once a line with a price table is seen. It is updated before the choice is
        // tested, so a line that is then left out still counts.
        ctx.tabelaPrecosItem =
            ctx.tabelaPrecosItem || q.field(QStringLiteral("ID_TAB_PRECO")).asInteger() > 0;
        // A service needs both the parameter and the user's choice; a product depends on the
        // choice alone.
        if (servico ? !importaServicos || !LinhaEscolhida(ctx, true) : !LinhaEscolhida(ctx, false)) {
            // Choice 3 takes products without services, and the value of the services left behind
            // is added up here, line by line.
            if (servico && ctx.escolha == 3)
                dados.estado.cImportacaoDiferencaServicos +=
                    q.field(QStringLiteral("VLR_TOTAL")).asCurrency();
            continue;
        }
        // Tested before NovaLinha, so a repeated DAV line stops the import without leaving a new
        // empty item line behind.
        if (LinhaComValor(dados, "ID_DAV_PREVENDA_ITEM", idItem))
            return Encerra(kJaImportadoAnteriormente, platform::MessageKind::Warning);
        const int idProduto = q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        const Currency qtd = q.field(QStringLiteral("QTD_ITEM")).asCurrency();
        bool composto = false;
        const auto nova =
            NovaLinhaPedido(conexao, dados, ctx, q, QStringLiteral("Qtd. DAV: "), passos, composto);
        if (!nova)
            continue;
        // A refused line is not dropped at this point. It is filled in, posted and handed to
        // FechaLinha with its outcome like the others, and leaves the loop just after that.
        const TEstoqueLinha estoque = *nova;
        if (estoque == TEstoqueLinha::CancelaImportacao)
            return CancelaImportacao(dados, ctx);
        const Currency descItem = q.field(QStringLiteral("VLR_DESC")).asCurrency();
        // Written after CarregaProdutoNoItem, so the description, unit, cost and prices of the DAV
        // prevail over what the product load put in the line.
        Define(itens, "DESCRICAO", q.field(QStringLiteral("DESCRICAO")).asString());
        Define(itens, "UNI_MEDIDA", q.field(QStringLiteral("UNI_MEDIDA")).asString());
        DefineValor(itens, "QTD_ITEM", qtd);
        DefineValor(itens, "VLR_CUSTO", q.field(QStringLiteral("PRC_CUSTO")).asCurrency());
        DefineValor(itens, "PRC_LISTA", q.field(QStringLiteral("PRC_LISTA")).asCurrency());
        DefineValor(itens, "POR_ICMS", q.field(QStringLiteral("ALIQUOTA")).asCurrency());
        // a product kept by stock location: the save moves the locations the DAV's line brings
        Define(itens, "CONTROLA_LOCAIS", q.field(QStringLiteral("CONTROLA_LOCAIS")).asString().trimmed());
        // The DAV number and the line's sequence are written to two pairs of fields, the number as
        // text and the sequence as an integer.
        if (opcoes.VincularXped) {
            const QString pedido = QString::number(doc.ID);
            const int sequencia = q.field(QStringLiteral("ID_SEQUENCIA_DAV")).asInteger();
            Define(itens, "nped_dav", pedido);
            Define(itens, "item_dav", sequencia);
            Define(itens, "NPED_COMPRA", pedido);
            Define(itens, "ITEM_COMPRA", sequencia);
        }
        Currency total = q.field(QStringLiteral("VLR_TOTAL")).asCurrency();
        // VLR_TOTAL comes net of the discount. For a net 90.00, a discount of 10.00 and quantity
        // 4, the line normally gets VLR_DESC 10.00, total 100.00 and unit price 25.00. With
        // DescontoNoTotalDAV it gets VLR_DESC 0, total 90.00 and unit price 22.50, the discount
        // being already inside the price.
        if (opcoes.DescontoNoTotalDAV) {
            DefineValor(itens, "VLR_DESC", Currency());
        } else {
            DefineValor(itens, "VLR_DESC", descItem);
            total += descItem;
        }
        // Quantity zero gives a unit price of zero instead of a division by zero.
        const Currency unit = qtd == Currency() ? Currency() : total / qtd;
        DefineValor(itens, "VLR_UNIT", unit);
        Define(itens, "ID_DAV_PREVENDA_ITEM", idItem);
        Define(itens, "IMPORTACAO_ID", idItem);
        Define(itens, "ID_PRINCIPAL_IMP", doc.ID);
        Define(itens, "IMPORTACAO_TIPO", int(oiDAV));
        // A product's total is rebuilt from the unit price at four decimals, so it can differ
        // slightly from VLR_TOTAL: 10.00 for 3 units gives 3.3333 * 3 = 9.9999 here, while
        // VLR_TOTAL stays 10.00. A service takes the total as it is.
        if (servico)
            DefineValor(itens, "VLR_TOTSERV", total);
        else
            DefineValor(itens, "VLR_TOTPROD", unit.rounded(4) * qtd);
        if (composto)
            ConfirmaLinhaComposta(passos, dados, idProduto);
        DefineValor(itens, "VLR_IPI", q.field(QStringLiteral("VLR_IPI")).asCurrency());
        // the line keeps the price table the DAV priced it by
        Define(itens, "ID_TAB_PRECO", q.field(QStringLiteral("ID_TAB_PRECO")).asVariant());
        // Has to precede DescontoConvenio, which reads this value and may replace it.
        DefineValor(itens, "VLR_TOTAL", total);
        // A line marked with EFETUOU_DESCONTO 1 is not offered the agreement discount.
        if (q.field(QStringLiteral("EFETUOU_DESCONTO")).asInteger() != 1)
            DescontoConvenio(conexao, dados, ctx, opcoes, doc.ID_CLIENTE, descItem);
        // Brings the four decimals DescontoConvenio may leave down to cents: 33.33 less 5% is
        // 31.6635 and is stored as 31.66.
        DefineValor(itens, "VLR_TOTAL", Valor(itens, "VLR_TOTAL").rounded(2));
        DefineLinhaPedido(itens, ctx, q);
        itens.post();
        // Closes the line after its post, whatever the stock outcome. Of the three loaders this is
        // the one that also passes the document and line ids.
        FechaLinha(conexao, dados, estoque, idProduto, passos, {doc.ID, idItem});
        // A refused line goes no further: no original value, no serials, no share in the header
        // discount and no substitution mark.
        if (estoque == TEstoqueLinha::Recusada)
            continue;
        GuardaValorOriginal(dados, ctx);
        if (seriaisDAV)
            SeriaisDaLinha(conexao, dados,
                           QStringLiteral("select ID_SERIAL, NUM_SERIAL from V_PED_SERIAL "
                                          "where ID_PEDIDO = :DOC and ID_ITEMPEDIDO = :ITEM"),
                           doc.ID, idItem, true);
        // The header sums the discounts that came with the DAV lines. An agreement discount is not
        // part of descItem and does not enter here, and with DescontoNoTotalDAV there is no
        // separate discount to sum.
        if (!opcoes.DescontoNoTotalDAV && descItem != Currency())
            SomaCabecalho(cab, "VLR_DESC", descItem);
        MarcaSubstituicao(dados);
    }

    // every line refused for lack of stock: the document is taken without quantities
    if (linhasDocumento > 0 && ctx.recusadosDocumento == linhasDocumento)
        ctx.semQuantidade.insert(doc.ID);
    // Read after the lines because the observation depends on semQuantidade, which is known once
    // the loop has ended. Freight is added to what the header already has, so several imported
    // DAVs accumulate theirs.
    Query dav(conexao, QStringLiteral("select VLR_FRETE, ID_FORNEC, QTD_VOLUM, PES_BRUTO, PES_LIQUID, "
                                      "ID_FORMA_PAGTO, ID_PARCELAMENTO, OBSERVACAO from TB_PEDIDO_VENDA "
                                      "where ID_PEDIDO = :ID"));
    dav.param(QStringLiteral("ID")).setInteger(doc.ID);
    dav.open();
    if (!dav.eof()) {
        if (dav.field(QStringLiteral("VLR_FRETE")).asCurrency() > Currency())
            SomaCabecalho(cab, "VLR_FRETE", dav.field(QStringLiteral("VLR_FRETE")).asCurrency());
        DefineCabecalho(cab, "ID_TRANSPORTA", dav.field(QStringLiteral("ID_FORNEC")).asVariant());
        DefineCabecalho(cab, "QTD_VOLUM", dav.field(QStringLiteral("QTD_VOLUM")).asVariant());
        DefineCabecalho(cab, "PES_BRUTO", dav.field(QStringLiteral("PES_BRUTO")).asVariant());
        DefineCabecalho(cab, "PES_LIQUID", dav.field(QStringLiteral("PES_LIQUID")).asVariant());
        // Payment form and instalments are taken over just for an operation nature that generates
        // financial entries.
        if (opcoes.NaturezaGeraFinanceiro) {
            DefineCabecalho(cab, "ID_FMAPGTO", dav.field(QStringLiteral("ID_FORMA_PAGTO")).asVariant());
            DefineCabecalho(cab, "ID_PARCELA", dav.field(QStringLiteral("ID_PARCELAMENTO")).asVariant());
        }
        // a DAV all of whose lines lacked stock brings no observation
        if (opcoes.ImportarObservacoes && !ctx.semQuantidade.count(doc.ID))
            JuntaObservacao(cab, dav.field(QStringLiteral("OBSERVACAO")).asString());
    }
    // One post covers the header changes above, and is skipped if the header is not being edited.
    if (cab.state() != platform::dataset::DataSetState::Browse)
        cab.post();
    return {};
}

// Loads a pre-sale with its own stock check and a demand map local to this document, not the one
// in ctx. Its lines carry no separate discount and go through neither DescontoConvenio nor
// DefineLinhaPedido.
TCarga CarregaPreVenda(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc,
                       TContextoImportacao &ctx, const TPassosImportacao &passos)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    ClientDataSet &cab = dados.CDSNFVENDA;
    Query p(conexao,
            QStringLiteral("select TOTAL_PREVENDA, ID_CARTAO from V_PREVENDA where ID_PREVENDA = :ID"));
    p.param(QStringLiteral("ID")).setInteger(doc.ID);
    p.open();
    // The card number, or 0 when the pre-sale is not found, becomes the IMPORTACAO_ID of each
    // line. The DAV and service order loaders store the source line's id there instead.
    const int cartao = p.eof() ? 0 : p.field(QStringLiteral("ID_CARTAO")).asInteger();
    if (!p.eof()) {
        DefineCabecalho(cab, "VLR_TOTAL", p.field(QStringLiteral("TOTAL_PREVENDA")).asVariant());
        cab.post();
    }
    // The parameter has three effects here: S lets the user choose when there are services, N
    // takes the lines without consulting the choice, and any other value consults LinhaEscolhida
    // with EscolheItens told there is nothing to offer.
    const QString parametro = shared::LeParametro(conexao, QStringLiteral("ECF_IMPORTAR_SERVICO")).trimmed();
    const QString sqlItens =
        QStringLiteral("select ID_ITEMPREV, ID_IDENTIFICADOR, DESCRICAO, MEDIDA, QTD, TOTAL, "
                       "PRC_CUSTO, ID_TIPOITEM from V_PREVENDA_ITEM "
                       "where ID_PREVENDA = :ID and ITEM_CANCEL = 'N' order by ID_ITEMPREV");
    std::map<int, Currency> demanda; // this pre-sale's quantity of each product
    bool temServico = false;
    {
        // The lines are read once ahead of the main loop because the first line's check already
        // needs the total of its product, and EscolheItens needs to know whether there are
        // services. Two lines of 6 of one product give a demand of 12.
        Query d(conexao, sqlItens);
        d.param(QStringLiteral("ID")).setInteger(doc.ID);
        for (d.open(); !d.eof(); d.next()) {
            demanda[d.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger()] +=
                d.field(QStringLiteral("QTD")).asCurrency();
            temServico = temServico || d.field(QStringLiteral("ID_TIPOITEM")).asInteger() == 9;
        }
    }
    EscolheItens(ctx, passos, parametro == QLatin1String("S") && temServico);
    Query q(conexao, sqlItens);
    q.param(QStringLiteral("ID")).setInteger(doc.ID);
    for (q.open(); !q.eof(); q.next()) {
        const int idProduto = q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        const TEstoqueProduto estoque = LeEstoque(conexao, idProduto);
        // An inactive product ends the whole import, not just its line. The test comes before the
        // choice, so a line the user left out can stop it too.
        if (estoque.inativo)
            return Encerra(QStringLiteral("Produto inativo no estoque.\r\rItem: ") +
                           QString::number(idProduto) + QStringLiteral(" - ") + estoque.descricao +
                           QStringLiteral("\rRevise os itens da Pré-Venda e tente realizar a importação "
                                          "novamente. "));
        const bool servico = q.field(QStringLiteral("ID_TIPOITEM")).asInteger() == 9;
        if (parametro != QLatin1String("N") && !LinhaEscolhida(ctx, servico))
            continue;
        const int idItem = q.field(QStringLiteral("ID_ITEMPREV")).asInteger();
        if (LinhaComValor(dados, "ID_DAV_PREVENDA_ITEM", idItem))
            return Encerra(kJaImportadoAnteriormente, platform::MessageKind::Warning);
        dados.NovaLinha();
        Define(itens, "IMPORTACAO_ID", cartao);
        Define(itens, "IMPORTACAO_TIPO", int(oiPreVenda));
        if (!CarregaProdutoNoItem(conexao, dados, idProduto))
            continue;
        const Currency qtd = q.field(QStringLiteral("QTD")).asCurrency();
        TEstoqueLinha conferencia = TEstoqueLinha::Passa;
        // When negative stock is allowed, the check is skipped and the line passes.
        if (!ctx.estoqueNegativo) {
            // falta compares the product's whole demand with the current stock: with 10 in stock
            // and two lines of 6, 12 > 10 holds from the first line on, though 6 alone would fit.
            // The second test compares this line with the unreserved stock: 10 in stock, 5
            // reserved and a single line of 6 is no falta, but 6 > 5 still calls ConfereLinha.
            const bool falta = !estoque.servico && demanda[idProduto] > estoque.atual;
            if (falta || qtd > estoque.atual - estoque.reservado)
                conferencia =
                    ConfereLinha(ctx, idProduto, estoque.descricao, estoque, falta, demanda[idProduto], qtd,
                                 QStringLiteral("Qtd. Pré-Venda: "), false);
        }
        if (conferencia == TEstoqueLinha::CancelaImportacao)
            return CancelaImportacao(dados, ctx);
        const Currency total = q.field(QStringLiteral("TOTAL")).asCurrency();
        Define(itens, "DESCRICAO", q.field(QStringLiteral("DESCRICAO")).asString());
        Define(itens, "UNI_MEDIDA", q.field(QStringLiteral("MEDIDA")).asString());
        DefineValor(itens, "QTD_ITEM", qtd);
        // The guard avoids dividing by zero; a line with quantity 0 gets no unit price from the
        // pre-sale.
        if (qtd > Currency())
            DefineValor(itens, "VLR_UNIT", total / qtd);
        DefineValor(itens, "VLR_CUSTO", q.field(QStringLiteral("PRC_CUSTO")).asCurrency());
        DefineValor(itens, "VLR_DESC", Currency());
        Define(itens, "ID_DAV_PREVENDA_ITEM", idItem);
        DefineValor(itens, servico ? "VLR_TOTSERV" : "VLR_TOTPROD", total);
        DefineValor(itens, "VLR_TOTAL", total.rounded(2));
        itens.post();
        // Nothing follows this for an accepted line, so a refused one needs no separate exit as in
        // the other loaders.
        FechaLinha(conexao, dados, conferencia, idProduto, passos);
    }
    return {};
}

// Follows the same course as CarregaDAV, but marks its lines by ID_ITEMOS, tells services by P_S,
// and writes the carrier and product total to the header before the lines. An early return from
// the loop therefore leaves those two set, without freight, observation or payment data.
TCarga CarregaOS(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc,
                 const TOpcoesImportacao &opcoes, TContextoImportacao &ctx, const TPassosImportacao &passos)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    ClientDataSet &cab = dados.CDSNFVENDA;
    // This query stays on its row during the whole loop, because freight, observation and payment
    // fields are read from it at the end.
    Query os(conexao,
             QStringLiteral("select ID_FORNEC, VLR_TOTAL, VLR_FRETE, OBSERVACAO, ID_FMAPGTO, ID_PARCELA "
                            "from V_OS where ID_OS = :ID"));
    os.param(QStringLiteral("ID")).setInteger(doc.ID);
    os.open();
    if (!os.eof()) {
        DefineCabecalho(cab, "ID_TRANSPORTA", os.field(QStringLiteral("ID_FORNEC")).asVariant());
        DefineCabecalho(cab, "VLR_TOTPROD", os.field(QStringLiteral("VLR_TOTAL")).asVariant());
        cab.post();
    }
    // A line must be marked N to count here. The count and the line query below repeat the same
    // condition, and the three have to stay equal for the demand and the all-refused test to hold.
    SomaDemanda(conexao, ctx,
                QStringLiteral("select ID_IDENTIFICADOR, sum(QTD_ITEM) from V_OS_ITEM "
                               "where ID_OS = :ID and ITEM_CANCEL = 'N' group by ID_IDENTIFICADOR"),
                doc.ID);
    ctx.avisados.clear();
    ctx.recusadosDocumento = 0;
    int linhasDocumento = 0;
    {
        Query s(conexao, QStringLiteral("select count(*), sum(case when P_S = 'S' then 1 else 0 end) "
                                        "from V_OS_ITEM where ID_OS = :ID and ITEM_CANCEL = 'N'"));
        s.param(QStringLiteral("ID")).setInteger(doc.ID);
        s.open();
        linhasDocumento = s.field(0).asInteger();
        // No parameter is involved for service orders: one service line is enough to pass true.
        EscolheItens(ctx, passos, s.field(1).asInteger() > 0);
    }
    Query q(conexao,
            QStringLiteral("select ID_ITEMOS, ID_IDENTIFICADOR, DESCRICAO, UNI_MEDIDA, QTD_ITEM, "
                           "VLR_TOTAL, VLR_DESCONTO, PRC_CUSTO, PRC_LISTA, ALIQUOTA, P_S, ID_TAB_PRECO, "
                           "QTD_ATACADO_ITEM, TP_PRC_ATACADO "
                           "from V_OS_ITEM where ID_OS = :ID and ITEM_CANCEL = 'N' order by ID_ITEMOS"));
    q.param(QStringLiteral("ID")).setInteger(doc.ID);
    for (q.open(); !q.eof(); q.next()) {
        const QString ps = q.field(QStringLiteral("P_S")).asString().trimmed();
        const bool servico = ps == QLatin1String("S");
        ctx.tabelaPrecosItem =
            ctx.tabelaPrecosItem || q.field(QStringLiteral("ID_TAB_PRECO")).asInteger() > 0;
        if (!LinhaEscolhida(ctx, servico)) {
            if (servico && ctx.escolha == 3)
                dados.estado.cImportacaoDiferencaServicos +=
                    q.field(QStringLiteral("VLR_TOTAL")).asCurrency();
            continue;
        }
        // Records what was taken: choice 3 gives P, choice 4 gives S and any other gives T. It is
        // set when a line passes the choice, so an order with no chosen line leaves the previous
        // value.
        dados.estado.sItensImportados = ctx.escolha == 3   ? QStringLiteral("P")
                                        : ctx.escolha == 4 ? QStringLiteral("S")
                                                           : QStringLiteral("T");
        const int idItem = q.field(QStringLiteral("ID_ITEMOS")).asInteger();
        if (LinhaComValor(dados, "ID_ITEMOS", idItem))
            return Encerra(kJaImportadoAnteriormente, platform::MessageKind::Warning);
        const int idProduto = q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        const Currency qtd = q.field(QStringLiteral("QTD_ITEM")).asCurrency();
        bool composto = false;
        const auto nova =
            NovaLinhaPedido(conexao, dados, ctx, q, QStringLiteral("Qtd. DAV-OS: "), passos, composto);
        if (!nova)
            continue;
        const TEstoqueLinha estoque = *nova;
        if (estoque == TEstoqueLinha::CancelaImportacao)
            return CancelaImportacao(dados, ctx);
        const Currency descItem = q.field(QStringLiteral("VLR_DESCONTO")).asCurrency();
        Currency total = q.field(QStringLiteral("VLR_TOTAL")).asCurrency();
        // With a net 90.00, a discount of 10.00 and quantity 2, a product gets total 100.00 and
        // unit price 50.00, while a service keeps 90.00 and 45.00 with the 10.00 noted in
        // VLR_DESC. With DescontoNoTotalDAV both keep 90.00 and a zero discount.
        if (opcoes.DescontoNoTotalDAV) {
            DefineValor(itens, "VLR_DESC", Currency());
        } else {
            DefineValor(itens, "VLR_DESC", descItem);
            // a product carries its discount beside its gross total; a service's total stays net
            if (!servico)
                total += descItem;
        }
        Define(itens, "DESCRICAO", q.field(QStringLiteral("DESCRICAO")).asString());
        Define(itens, "UNI_MEDIDA", q.field(QStringLiteral("UNI_MEDIDA")).asString());
        DefineValor(itens, "QTD_ITEM", qtd);
        DefineValor(itens, "VLR_UNIT", qtd == Currency() ? Currency() : total / qtd);
        DefineValor(itens, "VLR_CUSTO", q.field(QStringLiteral("PRC_CUSTO")).asCurrency());
        DefineValor(itens, "PRC_LISTA", q.field(QStringLiteral("PRC_LISTA")).asCurrency());
        DefineValor(itens, "POR_ICMS", q.field(QStringLiteral("ALIQUOTA")).asCurrency());
        Define(itens, "ID_ITEMOS", idItem);
        Define(itens, "IMPORTACAO_ID", idItem);
        Define(itens, "IMPORTACAO_TIPO", int(oiDAVOS));
        Define(itens, "ID_TAB_PRECO", q.field(QStringLiteral("ID_TAB_PRECO")).asVariant());
        DefineValor(itens, ps != QLatin1String("P") ? "VLR_TOTSERV" : "VLR_TOTPROD", total);
        DefineValor(itens, "VLR_TOTAL", total);
        // Runs while the line is still open, with its quantity, prices and total already written.
        if (composto)
            ConfirmaLinhaComposta(passos, dados, idProduto);
        // Unlike in a DAV, no line flag holds this back. It needs the VLR_TOTAL and VLR_DESC
        // written above, and the rounding to cents must follow it.
        DescontoConvenio(conexao, dados, ctx, opcoes, doc.ID_CLIENTE, descItem);
        DefineValor(itens, "VLR_TOTAL", Valor(itens, "VLR_TOTAL").rounded(2));
        DefineLinhaPedido(itens, ctx, q);
        itens.post();
        FechaLinha(conexao, dados, estoque, idProduto, passos);
        if (estoque == TEstoqueLinha::Recusada)
            continue;
        GuardaValorOriginal(dados, ctx);
        // Serials are brought for each accepted line, with no parameter to consult as there is for
        // a DAV.
        SeriaisDaLinha(conexao, dados,
                       QStringLiteral("select ID_SERIAL, NUM_SERIAL from V_OS_SERIAL "
                                      "where ID_OS = :DOC and ID_ITEMOS = :ITEM"),
                       doc.ID, idItem, true);
        // Product discounts alone reach the header: a service's total is already net, so adding
        // its discount would count it twice.
        if (!opcoes.DescontoNoTotalDAV && ps == QLatin1String("P") && descItem != Currency())
            SomaCabecalho(cab, "VLR_DESC", descItem);
        MarcaSubstituicao(dados);
    }
    // every line refused for lack of stock: the document is taken without quantities
    if (linhasDocumento > 0 && ctx.recusadosDocumento == linhasDocumento)
        ctx.semQuantidade.insert(doc.ID);
    // Done after the loop because semQuantidade, which decides on the observation, is settled just
    // above.
    if (!os.eof()) {
        if (os.field(QStringLiteral("VLR_FRETE")).asCurrency() > Currency())
            SomaCabecalho(cab, "VLR_FRETE", os.field(QStringLiteral("VLR_FRETE")).asCurrency());
        // an order all of whose lines lacked stock brings no observation
        if (opcoes.ImportarObservacoes && !ctx.semQuantidade.count(doc.ID))
            JuntaObservacao(cab, os.field(QStringLiteral("OBSERVACAO")).asString());
        if (opcoes.NaturezaGeraFinanceiro) {
            DefineCabecalho(cab, "ID_FMAPGTO", os.field(QStringLiteral("ID_FMAPGTO")).asVariant());
            DefineCabecalho(cab, "ID_PARCELA", os.field(QStringLiteral("ID_PARCELA")).asVariant());
        }
    }
    if (cab.state() != platform::dataset::DataSetState::Browse)
        cab.post();
    return {};
}

} // namespace tavil::backoffice::sale_imports::importacao
