// Importing kits, rentals and prescriptions into a sale invoice.
#include "backoffice/documents/sale/imports/importacao_documentos_linhas.h"

namespace tavil::backoffice::sale_imports::importacao {

namespace {

// The quantity of product `idProduto` on the invoice's live lines.
Currency QuantidadeNaNota(const TDadosNFVenda &dados, int idProduto)
{
    // The rows are read by index and the cursor is not moved, so a caller in the middle of an
    // import keeps its current line. Lines marked "D" are still in the dataset but no longer
    // count: with lines of 2 and 3 units, the second marked "D", the answer is 2.
    const ClientDataSet &itens = dados.cdsNFV_Item;
    const int kId = itens.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).index();
    const int kQtd = itens.fieldByName(QStringLiteral("QTD_ITEM")).index();
    const int kSit = itens.fieldByName(QStringLiteral("STATUSGRAVACAO")).index();
    Currency total;
    for (int i = 0; i < itens.recordCount(); ++i)
        if (itens.valueAt(i, kId).toInt() == idProduto &&
            itens.valueAt(i, kSit).toString() != QLatin1String("D"))
            total += itens.valueAt(i, kQtd).value<Currency>();
    return total;
}

// Builds the shortage notice for both kit checks; `final` is the closing sentence, which tells
// whether the whole kit or just the item is dropped. The quantity to dismantle is shown only for a
// product that has a composition.
QString FaltaKit(int idProduto, const TEstoqueProduto &estoque, const shared::TQtd_Desmontar &desmontar,
                 Currency quantidade, const QString &final)
{
    return QStringLiteral("Quantidade insuficiente em estoque.\r\rItem: ") + QString::number(idProduto) +
           QStringLiteral(" - ") + estoque.descricao + QStringLiteral("\rQtd. estoque: ") + S(estoque.atual) +
           QStringLiteral("\r") +
           (desmontar.bTem_Composicao ? QStringLiteral("Qtd. Desmontar: ") + S(desmontar.Qtde) : QString()) +
           QStringLiteral("\rQtd. Kit: ") + S(quantidade) + QStringLiteral("\r\r") + final;
}

// A prescription's line under a table that discounts lines: when the table would discount it, its unit is
// first raised by the table's percentage (to the price decimals), so that the discount the table then takes
// comes off the raised price; the total follows the unit and the discount.
void TabelaDescontoNaLinhaDaReceita(TDadosNFVenda &dados, const TPassosImportacao &passos)
{
    // Calling an empty std::function throws, so all three steps are tested before the first one is
    // called. Without one of them the line keeps the prescription's price.
    if (!passos.TabelaPrecosDescontaLinhas || !passos.TestaTabelaPrecosLinha ||
        !passos.AplicaTabelaPrecosLinha || !passos.TabelaPrecosDescontaLinhas())
        return;
    ClientDataSet &itens = dados.cdsNFV_Item;
    const int recNo = itens.recNo();
    const sale::TResult_Aplicacao teste = passos.TestaTabelaPrecosLinha(recNo);
    // The sign of the percentage is dropped, since only its size matters for raising the price. At
    // 100 or more the divisor below would be zero or negative, so such a table leaves the line
    // alone.
    const Currency perc = teste.percentual < Currency() ? -teste.percentual : teste.percentual;
    if (teste.tipo != sale::tatp_Desconto || perc >= Currency(100))
        return;
    // The steps passed in may move the cursor or leave the dataset in another state, so the line
    // is found again by its number before each write, and edit is called only from Browse.
    const auto edita = [&itens, recNo] {
        itens.setRecNo(recNo);
        if (itens.state() == platform::dataset::DataSetState::Browse)
            itens.edit();
    };
    edita();
    // Dividing by what remains after the discount, and not adding the percentage, is what makes
    // the two cancel out. A unit of 90.00 under a 10% table becomes 90.00 x 100 / 90 = 100.00, and
    // 10% off that is 90.00 again. Adding 10% would give 99.00 and end at 89.10.
    DefineValor(itens, "VLR_UNIT",
                (Valor(itens, "VLR_UNIT") * Currency(100) / (Currency(100) - perc))
                    .rounded(shared::CasasDecimaisPreco));
    itens.post();
    passos.AplicaTabelaPrecosLinha(recNo);
    edita();
    // The total has to be computed after the table has run, because the table may have written the
    // unit price or the discount. With a unit of 100.00, one unit and a discount of 10.00 it is
    // 90.00.
    DefineValor(itens, "VLR_TOTAL",
                (Valor(itens, "VLR_UNIT") * Valor(itens, "QTD_ITEM") - Valor(itens, "VLR_DESC")).rounded(2));
    itens.post();
}

} // namespace

// Appends one line for each item of the kit, multiplied by the number of kits wanted. There are
// three ways out besides success: Encerra ends the whole import, Cancelado gives up this kit
// alone, and CancelaImportacao follows a refused reservation question. A kit without items adds
// nothing and counts as a normal result.
TCarga CarregaKit(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc,
                  const TOpcoesImportacao &opcoes, TContextoImportacao &ctx, const TPassosImportacao &passos)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    // The number of kits is forced into 1 to 99, so 0 still imports one kit and 150 imports 99.
    const Currency vezes(std::clamp(opcoes.QtdeKit, 1, 99));
    const bool tabela =
        passos.TabelaPrecosEscolhida && passos.AplicaTabelaPrecosLinha && passos.TabelaPrecosEscolhida();
    Query q(conexao, QStringLiteral("select K.ID_ITEMKIT, K.ID_IDENTIFICADOR, K.DESC_ESTOQUE, K.UNI_MEDIDA, "
                                    "K.QTD_ITEM, K.PRC_CUSTO, K.TOT_PRC_VENDA, E.STATUS, E.PROD_SERV "
                                    "from V_EST_KIT_ITEM K "
                                    "left join V_ESTOQUE E on E.ID_IDENTIFICADOR = K.ID_IDENTIFICADOR "
                                    "where K.ID_KIT = :ID order by K.ID_ITEMKIT"));
    q.param(QStringLiteral("ID")).setInteger(doc.ID);
    q.open();
    // The kit's first item stands for the whole kit: its ID_ITEMKIT is searched in the field that
    // each kit line fills further down. Answering No ends the import without a message, and since
    // no line has been added yet there is nothing to take back.
    if (!q.eof() &&
        LinhaComValor(dados, "ID_DAV_PREVENDA_ITEM", q.field(QStringLiteral("ID_ITEMKIT")).asInteger()) &&
        !Pergunta(QStringLiteral("Este Kit já foi importado para esta venda.\rDeseja importá-lo novamente?")))
        return Encerra(QString());
    // The line count and the item number together mark the point to go back to. Both must be read
    // before the first new line, or RemoveLinhasDesde would leave part of the kit behind.
    const int linhasAntes = itens.recordCount();
    const int numeroAntes = dados.estado.wnum_item;
    for (; !q.eof(); q.next()) {
        const int idProduto = q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        if (q.field(QStringLiteral("STATUS")).asString() == QLatin1String("I")) {
            // The kit's lines appended so far go too: a kit is imported whole or not at all.
            RemoveLinhasDesde(dados, linhasAntes, numeroAntes);
            return Encerra(
                QStringLiteral("Produto inativo no estoque.\r\rItem: ") + QString::number(idProduto) +
                QStringLiteral(" - ") + q.field(QStringLiteral("PROD_SERV")).asString() +
                QStringLiteral("\rRevise os itens do KIT e tente realizar a importação novamente. "));
        }
        const Currency qtd = q.field(QStringLiteral("QTD_ITEM")).asCurrency() * vezes;
        // Without negative stock a kit goes whole or not at all: a product short even with what dismantling
        // gives cancels this kit (the next marked one follows); a line short by itself is refused, and one
        // that eats into reserved stock is asked about.
        TEstoqueProduto estoque;
        shared::TQtd_Desmontar desmontar;
        if (!ctx.estoqueNegativo) {
            estoque = LeEstoque(conexao, idProduto);
            estoque.descricao = q.field(QStringLiteral("PROD_SERV")).asString();
            // This is read before the new line is opened, so it covers what earlier lines already
            // take, including lines of this same kit. With 10 in stock, 6 on the invoice and 5
            // wanted, 10 - 6 = 4 is too few. If dismantling gives 1 more, 10 + 1 - 6 = 5 is just
            // enough; if it gives nothing, the kit is cancelled and the notice shows 5 + 6 = 11 as
            // the quantity needed.
            const Currency naNota = QuantidadeNaNota(dados, idProduto);
            if (!estoque.servico && estoque.atual - naNota < qtd) {
                desmontar = shared::tFuncoesComposicao::Qtd_Desmontar_Percentual(idProduto, &conexao);
                if (estoque.atual + desmontar.Qtde - naNota < qtd) {
                    shared::MostraMensagem(FaltaKit(idProduto, estoque, desmontar, qtd + naNota,
                                                    QStringLiteral("A importação do Kit será cancelada.")),
                                           platform::MessageKind::Information);
                    RemoveLinhasDesde(dados, linhasAntes, numeroAntes);
                    return {TCarga::Cancelado, {}, platform::MessageKind::Information};
                }
            }
        }
        dados.NovaLinha();
        const bool composto = LinhaComposta(passos, idProduto);
        if (!CarregaProdutoNoItem(conexao, dados, idProduto))
            continue;
        TEstoqueLinha conferencia = TEstoqueLinha::Passa;
        if (!ctx.estoqueNegativo && !estoque.servico && !composto) {
            // The first check works out the quantity to dismantle only when stock is short, so it
            // is computed here for the other lines too.
            desmontar = shared::tFuncoesComposicao::Qtd_Desmontar_Percentual(idProduto, &conexao);
            if (estoque.atual + desmontar.Qtde < qtd) {
                shared::MostraMensagem(FaltaKit(idProduto, estoque, desmontar, qtd,
                                                QStringLiteral("A importação desse item será cancelada.")),
                                       platform::MessageKind::Information);
                ++ctx.recusados;
                conferencia = TEstoqueLinha::Recusada;
            } else if (qtd > estoque.atual + desmontar.Qtde - estoque.reservado) {
                // Reserved units are held back at this point: with 10 in stock, 4 reserved and
                // nothing to dismantle, a line of 8 exceeds the 6 free units and goes to
                // ConfereLinha, while a line of 6 passes without a question.
                conferencia = ConfereLinha(ctx, idProduto, estoque.descricao, estoque, false, qtd, qtd,
                                           QStringLiteral("Qtd. Kit: "), false, desmontar);
            }
        }
        if (conferencia == TEstoqueLinha::CancelaImportacao)
            return CancelaImportacao(dados, ctx);
        const int idItemKit = q.field(QStringLiteral("ID_ITEMKIT")).asInteger();
        // The kit stores the selling price as the item's total, so the unit price is derived from
        // it. An item of 2 units for 50.00, taken 3 times, gives a quantity of 6, a total of
        // 150.00 and a unit of 25.00. A quantity of zero gives a unit of zero instead of a
        // division by zero.
        const Currency total = q.field(QStringLiteral("TOT_PRC_VENDA")).asCurrency() * vezes;
        Define(itens, "DESCRICAO", q.field(QStringLiteral("DESC_ESTOQUE")).asString());
        Define(itens, "UNI_MEDIDA", q.field(QStringLiteral("UNI_MEDIDA")).asString());
        DefineValor(itens, "QTD_ITEM", qtd);
        DefineValor(itens, "VLR_CUSTO", q.field(QStringLiteral("PRC_CUSTO")).asCurrency());
        DefineValor(itens, "VLR_DESC", Currency());
        DefineValor(itens, "VLR_UNIT", qtd == Currency() ? Currency() : total / qtd);
        // The kit item's ID must be in this field, because the question about a kit already
        // imported looks for it there. The kit's own ID is kept in ID_PRINCIPAL_IMP.
        Define(itens, "ID_DAV_PREVENDA_ITEM", idItemKit);
        Define(itens, "IMPORTACAO_ID", idItemKit);
        Define(itens, "ID_PRINCIPAL_IMP", doc.ID);
        Define(itens, "IMPORTACAO_TIPO", int(oiKit));
        DefineValor(itens, "VLR_TOTPROD", total);
        if (composto)
            ConfirmaLinhaComposta(passos, dados, idProduto);
        DefineValor(itens, "VLR_TOTAL", total.rounded(2));
        itens.post();
        // the invoice's price table prices the kit's line as it prices a typed one
        if (tabela && conferencia != TEstoqueLinha::Recusada) {
            // The line is posted before the table is applied, because the table addresses it by
            // record number. A refused line is left out, so that it adds no discount to the header
            // before it is deleted.
            const sale::TResult_Aplicacao aplicada = passos.AplicaTabelaPrecosLinha(itens.recNo());
            if (aplicada.tipo != sale::tatp_NaoAlterou) {
                if (itens.state() == platform::dataset::DataSetState::Browse)
                    itens.edit();
                // The table writes the unit price or the discount but the total is settled here:
                // 25.00 x 6 with a discount of 10.00 gives 140.00.
                DefineValor(itens, "VLR_TOTAL",
                            (Valor(itens, "VLR_UNIT") * Valor(itens, "QTD_ITEM") - Valor(itens, "VLR_DESC"))
                                .rounded(2));
                itens.post();
            }
            // A discount given by the table must reach the header as well, here 10.00. A table
            // that changed the price itself adds nothing there, since the new unit price already
            // carries it.
            if (aplicada.tipo == sale::tatp_Desconto)
                SomaCabecalho(dados.CDSNFVENDA, "VLR_DESC", aplicada.valor);
        }
        if (conferencia == TEstoqueLinha::Recusada) {
            dados.ExcluiLinha();
            continue;
        }
        // Lots are handled last, and just for lines that stay, so the user is not asked about lots
        // of a refused line.
        LotesDaLinha(conexao, dados, idProduto, passos, {});
    }
    return {};
}

// Charges each rental item at its cost. The rental's total goes to the header first, then the
// chosen items become lines, each tied to the rental by its link ID.
TCarga CarregaLocacao(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc,
                      TContextoImportacao &ctx, const TPassosImportacao &passos)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    ClientDataSet &cab = dados.CDSNFVENDA;
    Query loc(conexao, QStringLiteral("select VLR_TOTAL from TB_LOCACAO where ID_LOCACAO = :ID"));
    loc.param(QStringLiteral("ID")).setInteger(doc.ID);
    loc.open();
    if (!loc.eof())
        DefineCabecalho(cab, "VLR_TOTPROD", loc.field(QStringLiteral("VLR_TOTAL")).asVariant());
    // When the rental's row was not found the header may not have been opened for editing, so it
    // is posted only when it is not in Browse.
    if (cab.state() != platform::dataset::DataSetState::Browse)
        cab.post();
    // VINCULOS counts the invoice links that each rental item already has, which is what the
    // question about a repeated import relies on.
    Query q(conexao,
            QStringLiteral("select V.ID_LOCA_ITEM_VINC, V.ID_IDENTIFICADOR, V.DESCRICAO, V.QTD_ITEM, "
                           "V.PRECO_CUSTO, V.P_S, (select count(*) from TB_LOCACAO_NFVENDA N "
                           "where N.ID_LOCA_ITEM_VINC = V.ID_LOCA_ITEM_VINC) as VINCULOS "
                           "from V_LOCACAO_ITEM_VINCUL V where V.ID_LOCACAO = :ID "
                           "order by V.ID_LOCACAO_ITEM"));
    q.param(QStringLiteral("ID")).setInteger(doc.ID);
    {
        // The services are counted before the walk, because EscolheItens needs to know whether the
        // rental has any and the choice must be settled before the first line is filtered.
        Query s(conexao, QStringLiteral("select count(*) from V_LOCACAO_ITEM_VINCUL where ID_LOCACAO = :ID "
                                        "and P_S = 'S'"));
        s.param(QStringLiteral("ID")).setInteger(doc.ID);
        s.open();
        EscolheItens(ctx, passos, s.field(0).asInteger() > 0);
    }
    for (q.open(); !q.eof(); q.next()) {
        const bool servico = q.field(QStringLiteral("P_S")).asString().trimmed() == QLatin1String("S");
        if (!LinhaEscolhida(ctx, servico))
            continue;
        // The choice is recorded on the invoice as "P" for 3, "S" for 4 and "T" for anything else.
        // This happens after the filter, so a rental with no chosen line leaves the earlier value
        // in place.
        dados.estado.sItensImportados = ctx.escolha == 3   ? QStringLiteral("P")
                                        : ctx.escolha == 4 ? QStringLiteral("S")
                                                           : QStringLiteral("T");
        // The question comes before the new line is opened, so a No leaves no half-filled line.
        // This function does not remove the lines it appended earlier.
        if (q.field(QStringLiteral("VINCULOS")).asInteger() > 0 &&
            !Pergunta(QStringLiteral(
                "Este item da Locação já foi importado para esta venda.\rDeseja importá-lo novamente?")))
            return Encerra(QString());
        dados.NovaLinha();
        if (!CarregaProdutoNoItem(conexao, dados, q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger()))
            continue;
        const Currency qtd = q.field(QStringLiteral("QTD_ITEM")).asCurrency();
        const Currency custo = q.field(QStringLiteral("PRECO_CUSTO")).asCurrency();
        Define(itens, "DESCRICAO", q.field(QStringLiteral("DESCRICAO")).asString());
        Define(itens, "UNI_MEDIDA", QStringLiteral("UN"));
        DefineValor(itens, "QTD_ITEM", qtd);
        DefineValor(itens, "VLR_DESC", Currency());
        // Cost serves as unit price, cost and list price alike, replacing the prices loaded with
        // the product.
        DefineValor(itens, "VLR_UNIT", custo);
        DefineValor(itens, "VLR_CUSTO", custo);
        DefineValor(itens, "PRC_LISTA", custo);
        DefineValor(itens, "POR_ICMS", Currency());
        DefineAliquotaSTDestino(itens, ctx);
        // This is the same link ID by which VINCULOS counts earlier imports, not the rental's ID.
        Define(itens, "IMPORTACAO_ID", q.field(QStringLiteral("ID_LOCA_ITEM_VINC")).asInteger());
        Define(itens, "IMPORTACAO_TIPO", int(oiLocacao));
        // an item of several units is charged its cost for each unit
        DefineValor(itens, "VLR_TOTPROD", custo * qtd);
        // Three units at a cost of 12.50 are charged 37.50.
        DefineValor(itens, "VLR_TOTAL", (custo * qtd).rounded(2));
        itens.post();
        ++ctx.itensLocacao;
        MarcaSubstituicao(dados);
    }
    return {};
}

// Imports a prescription whole or not at all. Each item becomes a line of one unit, checked
// against the demand gathered so far; a shortage removes the prescription's lines and reports it
// as cancelled. Header discount, payment plan and additional information are written only after
// the last line has passed.
TCarga CarregaReceita(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc,
                      const TOpcoesImportacao &opcoes, TContextoImportacao &ctx,
                      std::map<int, Currency> &demanda, const TPassosImportacao &passos)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    ClientDataSet &cab = dados.CDSNFVENDA;
    const bool conferir = ConfereEstoque(conexao, dados);
    const int linhasAntes = itens.recordCount();
    const int numeroAntes = dados.estado.wnum_item;
    // Demand is counted on a copy, so a cancelled prescription leaves the caller's figures
    // untouched and the next one is not charged for units that were never taken.
    std::map<int, Currency> demandaReceita = demanda;
    Currency descontos;
    // every line keeps the price table the prescription was priced by
    QVariant tabelaReceita;
    {
        Query t(conexao,
                QStringLiteral("select ID_TAB_PRECO from TB_OTICARECEITA where ID_OTICARECEITA = :ID"));
        t.param(QStringLiteral("ID")).setInteger(doc.ID);
        t.open();
        if (!t.eof())
            tabelaReceita = t.field(0).asVariant();
    }
    // The table is selected before the first line, because the table step run on each line asks
    // the invoice's chosen table. A prescription without a table leaves the current choice alone.
    if (tabelaReceita.toInt() > 0 && passos.SelecionaTabelaPrecos)
        passos.SelecionaTabelaPrecos(tabelaReceita.toInt());
    Query q(conexao,
            QStringLiteral("select R.ID_IDENTIFICADOR, R.DESC_ESTOQUE, R.PRC_VENDA, R.DESCONTOPORC, "
                           "E.UNI_MEDIDA, E.PRC_CUSTO, E.ID_TIPOITEM, coalesce(P.QTD_ATUAL, 0) as "
                           "QTD_ATUAL from V_EST_OTICA_ITEM R "
                           "left join TB_EST_IDENTIFICADOR I on I.ID_IDENTIFICADOR = R.ID_IDENTIFICADOR "
                           "left join TB_ESTOQUE E on E.ID_ESTOQUE = I.ID_ESTOQUE "
                           "left join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = R.ID_IDENTIFICADOR "
                           "where R.ID_OTICARECEITA = :ID order by R.TIPO"));
    q.param(QStringLiteral("ID")).setInteger(doc.ID);
    for (q.open(); !q.eof(); q.next()) {
        const int idProduto = q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        dados.NovaLinha();
        if (!CarregaProdutoNoItem(conexao, dados, idProduto))
            continue;
        const Currency qtd(1);
        // A product not yet in the map starts at zero, and the reference updates the copy
        // directly. With one unit in stock, the first line of a product asks for 1 and passes; a
        // second line of the same product raises the demand to 2 and cancels the prescription.
        // Items of type 9 are not checked, and a product without a stock row counts as zero in
        // stock.
        Currency &pedido = demandaReceita[idProduto];
        pedido += qtd;
        const Currency atual = q.field(QStringLiteral("QTD_ATUAL")).asCurrency();
        if (conferir && q.field(QStringLiteral("ID_TIPOITEM")).asInteger() != 9 && pedido > atual) {
            RemoveLinhasDesde(dados, linhasAntes, numeroAntes);
            shared::MostraMensagem(QStringLiteral("Quantidade insuficiente em estoque.\r\rItem: ") +
                                       QString::number(idProduto) + QStringLiteral(" - ") +
                                       q.field(QStringLiteral("DESC_ESTOQUE")).asString() +
                                       QStringLiteral("\rQtd. estoque: ") + Quantidade(atual) +
                                       QStringLiteral("\r\rQtd. receita: ") + Quantidade(pedido) +
                                       QStringLiteral("\r\rA importação dessa receita será cancelada."),
                                   platform::MessageKind::Information);
            return {TCarga::Cancelado, {}, platform::MessageKind::Information};
        }
        const Currency venda = q.field(QStringLiteral("PRC_VENDA")).asCurrency();
        const Currency perc = q.field(QStringLiteral("DESCONTOPORC")).asCurrency();
        // The prescription stores a percentage, so 200.00 at 10% gives a discount of 20.00. A
        // percentage of zero or below gives none.
        const Currency desc = perc > Currency() ? (venda * perc / Currency(100)).rounded(4) : Currency();
        Define(itens, "DESCRICAO", q.field(QStringLiteral("DESC_ESTOQUE")).asString());
        Define(itens, "UNI_MEDIDA", q.field(QStringLiteral("UNI_MEDIDA")).asString());
        DefineValor(itens, "QTD_ITEM", qtd);
        DefineValor(itens, "VLR_CUSTO", q.field(QStringLiteral("PRC_CUSTO")).asCurrency());
        DefineValor(itens, "PRC_LISTA", q.field(QStringLiteral("PRC_CUSTO")).asCurrency());
        DefineAliquotaSTDestino(itens, ctx);
        // The gross price stands in the total only for the moment: DescontoConvenio works on the
        // line as filled here, and the unit price is then read back from this field. Moving the
        // call below the final total would take the discount twice.
        DefineValor(itens, "VLR_TOTAL", venda);
        DefineValor(itens, "VLR_DESC", desc);
        DescontoConvenio(conexao, dados, ctx, opcoes, doc.ID_CLIENTE, desc);
        // the unit follows the total the agreement may have lowered
        const Currency unit = Valor(itens, "VLR_TOTAL") / qtd;
        DefineValor(itens, "VLR_UNIT", unit);
        Define(itens, "ID_PRINCIPAL_IMP", doc.ID);
        Define(itens, "IMPORTACAO_TIPO", int(oiReceita));
        Define(itens, "ID_TAB_PRECO", tabelaReceita);
        DefineValor(itens, "VLR_TOTPROD", unit.rounded(4) * qtd);
        // If the agreement leaves 200.00 unchanged, the final total is 200.00 - 20.00 = 180.00. If
        // it lowers the price to 190.00, the unit becomes 190.00 and the total 170.00.
        DefineValor(itens, "VLR_TOTAL", (unit * qtd - desc).rounded(2));
        itens.post();
        TabelaDescontoNaLinhaDaReceita(dados, passos);
        MarcaSubstituicao(dados);
        // The discount is read back from the line instead of using `desc`, because the table step
        // may have changed it.
        descontos += Valor(itens, "VLR_DESC");
    }
    // Reached only when no line was short, so the demand of this prescription now counts for the
    // ones that follow.
    demanda = demandaReceita;

    Query r(conexao,
            QStringLiteral("select R.NUM_RECEITA, R.OBS, R.ID_PARCELA, R.ID_TAB_PRECO, PA.ID_FMAPGTO "
                           "from TB_OTICARECEITA R "
                           "left join TB_PARCELAMENTO PA on PA.ID_PARCELA = R.ID_PARCELA "
                           "where R.ID_OTICARECEITA = :ID"));
    r.param(QStringLiteral("ID")).setInteger(doc.ID);
    r.open();
    if (descontos != Currency())
        SomaCabecalho(cab, "VLR_DESC", descontos);
    if (!r.eof()) {
        // Without a payment plan on the prescription the header keeps the form and plan it had.
        // The form is not stored on the prescription but comes from the plan's own row.
        if (!r.field(QStringLiteral("ID_PARCELA")).isNull()) {
            DefineCabecalho(cab, "ID_FMAPGTO", r.field(QStringLiteral("ID_FMAPGTO")).asVariant());
            DefineCabecalho(cab, "ID_PARCELA", r.field(QStringLiteral("ID_PARCELA")).asVariant());
        }
        QString info = cab.fieldByName(QStringLiteral("INF_COMP_EDIT")).asString();
        // Text already on the invoice is kept and the new text goes on a line below it; an empty
        // field gets no leading line break. With "Deliver Monday" present and prescription 15, the
        // field ends as two lines, the second being "Num. receita 15".
        const auto junta = [&info](const QString &texto) {
            info = info.isEmpty() ? texto : info + QStringLiteral("\r\n") + texto;
        };
        const QString obs = r.field(QStringLiteral("OBS")).asString().trimmed();
        if (opcoes.ImportarObservacoes && !obs.isEmpty())
            junta(obs);
        junta(QStringLiteral("Num. receita ") + r.field(QStringLiteral("NUM_RECEITA")).asString().trimmed());
        DefineCabecalho(cab, "INF_COMP_EDIT", info);
    }
    if (cab.state() != platform::dataset::DataSetState::Browse)
        cab.post();
    return {};
}

} // namespace tavil::backoffice::sale_imports::importacao
