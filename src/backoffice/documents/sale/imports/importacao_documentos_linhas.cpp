// The line helpers of the document import: the product of a line, its serials and lots, the stock checks,
// the line choice and the closing of a line.
#include "backoffice/documents/sale/imports/importacao_documentos_linhas.h"

#include "backoffice/documents/lines/composition.h"
#include "backoffice/documents/lines/tax_indicator.h"
#include "backoffice/documents/sale/model/rotinas_nfvenda.h"
#include "shared/routines/taxes/tributos_estado.h"

namespace tavil::backoffice::sale_imports::importacao {

// Builds and checks the item lines that an import appends to the sale invoice, working on the
// in-memory datasets and counters in TDadosNFVenda. A new line gets its product data, is tested
// against the stock, and is then either deleted or given its lot rows. Most helpers act on the
// current record of cdsNFV_Item, so the cursor must already stand on the right line.
// TContextoImportacao carries the demand, the refusals, the item choice and the starting line
// count between documents, which is what lets a cancelled import be rolled back.
bool LinhaComValor(const TDadosNFVenda &dados, const char *campo, int valor)
{
    // The search moves the dataset's cursor even though the caller passes const data, so the
    // position is saved here and restored before returning.
    auto &itens = const_cast<ClientDataSet &>(dados.cdsNFV_Item);
    itens.checkBrowseMode();
    const int atual = itens.recNo();
    bool achou = false;
    for (itens.first(); !itens.eof(); itens.next())
        if (itens.fieldByName(QString::fromLatin1(campo)).asInteger() == valor) {
            achou = true;
            break;
        }
    // A position of 0 or less means there was no current record to return to, as in an empty
    // invoice.
    if (atual > 0)
        itens.setRecNo(atual);
    return achou;
}

// Has to run after the abandoned line is gone, because a single remaining line selects state 3 and
// skips the comparison of states.
void RegraVendaInterna(TDadosNFVenda &dados)
{
    sale::TEstadoNFVenda &e = dados.estado;
    if (!dados.cdsNFV_Item.isEmpty()) {
        e.iVendaInternaImportacao = 3;
        return;
    }
    // Without a customer the state counts as blank, which differs from a filled emitter state and
    // gives 1. With a customer, " sp " against "SP" compares equal after trimming and
    // upper-casing, giving 2 and clearing the box.
    const bool comCliente = dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger() > 0;
    const QString ufCliente = comCliente ? e.sEstado.trimmed().toUpper() : QString();
    if (ufCliente != e.ufEmitente.trimmed().toUpper()) {
        e.iVendaInternaImportacao = 1;
    } else {
        e.iVendaInternaImportacao = 2;
        e.cbVendaInterna = false;
    }
}

// Fills the current line but does not post it; the caller still has to. It expects the caller to
// have already taken a number in wnum_item for this line, since the failure path gives one back.
bool CarregaProdutoNoItem(platform::db::Connection &conexao, TDadosNFVenda &dados, int idIdentificador)
{
    Query q(conexao,
            QStringLiteral("select VES.ID_ESTOQUE, P.REFERENCIA, P.COD_NCM, P.CSOSN, P.CST, P.CSOSN_CFE, "
                           "P.CST_CFE, E.CST_PIS, E.CST_COFINS, P.MVA, E.ID_CTI, E.ID_CTI_CFE, P.IPI, "
                           "P.CST_IPI, P.FCI, E.CFOP_NF, P.CENQ, E.PIS, E.COFINS, E.ID_MOTIVO_DESO, "
                           "P.COD_BENEF_CFE, P.COD_BENEF, E.COD_BENEF_CFOP, E.INFCOMPLEMENTAR "
                           "from V_ESTOQUE_NIVEIS VES "
                           "join TB_ESTOQUE E on E.ID_ESTOQUE = VES.ID_ESTOQUE "
                           "left join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = VES.ID_IDENTIFICADOR "
                           "where VES.ID_IDENTIFICADOR = :ID and coalesce(VES.STATUS, 'A') = 'A'"));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    q.open();
    ClientDataSet &itens = dados.cdsNFV_Item;
    // No row means the identifier is unknown or its status is not 'A'; a null status counts as
    // active. The pending line is dropped and its number returned before RegraVendaInterna looks
    // at what remains.
    if (q.eof()) {
        itens.cancel();
        --dados.estado.wnum_item;
        RegraVendaInterna(dados);
        return false;
    }
    const auto texto = [&q](const char *coluna) { return q.field(QString::fromLatin1(coluna)).asString(); };
    // the column's value as stored (amounts exact); a null stays null
    const auto copia = [&](const char *campo, const char *coluna) {
        const platform::db::Field f = q.field(QString::fromLatin1(coluna));
        Define(itens, campo,
               f.info().type == platform::db::ColumnType::Numeric && !f.isNull()
                   ? QVariant::fromValue(f.asCurrency())
                   : f.asVariant());
    };
    // A line just appended is already open for writing; only a posted one has to be put into edit
    // state.
    if (itens.state() == platform::dataset::DataSetState::Browse)
        itens.edit();
    Define(itens, "ID_IDENTIFICADOR", idIdentificador);
    copia("REFERENCIA", "REFERENCIA");
    Define(itens, "ID_ESTOQUE", q.field(QStringLiteral("ID_ESTOQUE")).asInteger());
    copia("NCM", "COD_NCM");
    // a buyer who is not an ICMS contributor (or is exempt) takes the consumer document's codes
    const bool consumidor = dados.estado.NaoContribuinte1 || dados.estado.Isento1;
    copia("CSOSN", consumidor ? "CSOSN_CFE" : "CSOSN");
    copia("CST", consumidor ? "CST_CFE" : "CST");
    copia("CST_PIS", "CST_PIS");
    copia("CST_COFINS", "CST_COFINS");
    // the destination state: the customer's, else the invoice's
    const int idCliente = dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger();
    // sEstado stands in only when there is no customer. A customer whose state comes back blank
    // leaves uf blank, and the invoice's state is not tried.
    QString uf = idCliente > 0 ? sale::UFCliente(conexao, idCliente) : QString();
    if (idCliente <= 0)
        uf = dados.estado.sEstado;
    uf = uf.trimmed().toUpper();
    const Currency mvaProduto = q.field(QStringLiteral("MVA")).asCurrency();
    // With no destination state there is nothing to look up by state, so the product's own MVA is
    // used and the CST copied above stands.
    if (uf.isEmpty()) {
        copia("MVA", "MVA");
    } else {
        // The state's MVA wins when one exists, even if it is 0; the product's MVA is only the
        // fallback for no value at all.
        DefineValor(itens, "MVA", shared::MVADoEstado(conexao, idIdentificador, uf).value_or(mvaProduto));
        const QString idCti = texto(consumidor ? "ID_CTI_CFE" : "ID_CTI").trimmed();
        if (!idCti.isEmpty()) {
            const QString cst = items::LeTaxaUF(conexao, idCti, dados.estado.ufEmitente, uf, uf).cst;
            // Replaces the product's CST set earlier, so this step must come after that copy. A
            // blank CST from the rate code leaves the product's in place.
            if (!cst.isEmpty())
                Define(itens, "CST", cst);
        }
    }
    copia("POR_IPI", "IPI");
    copia("CST_IPI", "CST_IPI");
    copia("FCI", "FCI");
    // the product's own CFOP, else the invoice's
    const QString cfop = texto("CFOP_NF").trimmed();
    Define(itens, "CFOP", cfop.isEmpty() ? dados.estado.EditCFOP : cfop);
    copia("CENQ", "CENQ");
    copia("POR_PIS", "PIS");
    copia("POR_COFINS", "COFINS");
    copia("ID_MOTIVO_DESO", "ID_MOTIVO_DESO");
    copia("COD_BENEF_CFE", "COD_BENEF_CFE");
    copia("COD_BENEF", "COD_BENEF");
    Define(itens, "COD_BENEF_CFOP", int(q.field(QStringLiteral("COD_BENEF_CFOP")).asInteger()));
    if (dados.estado.bAtribuirInfComplementar)
        copia("OBSERVACAO", "INFCOMPLEMENTAR");
    Define(itens, "INFORMA_ST", QStringLiteral("N"));
    return true;
}

// Columns are read by position, so the statement must give the serial's id first and its number
// second. The product and line number come from the current invoice line, which must be set before
// the call.
void SeriaisDaLinha(platform::db::Connection &conexao, TDadosNFVenda &dados, const QString &sql, int idDoc,
                    int idItem, bool conferirAtivo)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    const int idProduto = itens.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
    const int numItem = itens.fieldByName(QStringLiteral("NUM_ITEM")).asInteger();
    Query q(conexao, sql);
    q.param(QStringLiteral("DOC")).setInteger(idDoc);
    q.param(QStringLiteral("ITEM")).setInteger(idItem);
    ClientDataSet &ds = dados.CDSNFV_SERIAL;
    for (q.open(); !q.eof(); q.next()) {
        const int idSerial = q.field(0).asInteger();
        // The status is read afresh for each serial, because it may have changed since the source
        // document was made.
        if (conferirAtivo) {
            Query a(conexao,
                    QStringLiteral("select 1 from TB_EST_SERIAL where ID_SERIAL = :ID and STATUS = 'A'"));
            a.param(QStringLiteral("ID")).setInteger(idSerial);
            a.open();
            if (a.eof()) {
                shared::MostraMensagem(QStringLiteral("Este serial já foi vendido ou está inativo.\rReabra o "
                                                      "produto ID: ") +
                                           QString::number(idProduto) +
                                           QStringLiteral(" e informe o serial."),
                                       platform::MessageKind::Information);
                // Skips this serial only; the others are still added, so the line can end with
                // fewer serials than its quantity.
                continue;
            }
        }
        ds.append();
        Define(ds, "ID_IDENTIFICADOR", idProduto);
        Define(ds, "NUM_ITEM", numItem);
        Define(ds, "ID_SERIAL", idSerial);
        Define(ds, "NUM_SERIAL", q.field(1).asString());
        ds.post();
    }
}

// A lot row is identified by line number and lot together, so the same lot may appear on two lines
// of the invoice without one overwriting the other.
void GravaLoteLinha(TDadosNFVenda &dados, int idProduto, int numItem, int idLote, const QString &numLote,
                    const QDate &validade, Currency qtdAtual, Currency qtidade)
{
    ClientDataSet &ds = dados.cdsLoteNFVenda;
    bool achou = false;
    for (ds.first(); !ds.eof(); ds.next())
        if (ds.fieldByName(QStringLiteral("NUM_ITEM")).asInteger() == numItem &&
            ds.fieldByName(QStringLiteral("ID_LOTE")).asInteger() == idLote) {
            achou = true;
            break;
        }
    if (achou) {
        ds.edit();
    } else {
        // The identifying fields and the insert mark are written for new rows only; a row found
        // again keeps the ones it has.
        ds.append();
        Define(ds, "ID_IDENTIFICADOR", idProduto);
        Define(ds, "ID_LOTE", idLote);
        Define(ds, "NUM_ITEM", numItem);
        Define(ds, "ID_NFVITEM", 0);
        Define(ds, "STATUSGRAVACAO", QStringLiteral("I"));
    }
    Define(ds, "NUM_LOTE", numLote);
    Define(ds, "DT_VALIDAD", validade);
    ds.fieldByName(QStringLiteral("QTD_ATUAL")).setAsCurrency(qtdAtual);
    // The quantity is replaced, not added: a lot listed with 3 and saved again with 5 ends at 5.
    ds.fieldByName(QStringLiteral("QTIDADE")).setAsCurrency(qtidade);
    ds.fieldByName(QStringLiteral("QTD_ATUALIZAR")).setAsCurrency(qtidade);
    ds.post();
}

// Tries the lot sources in order and stops at the first that applies: the order line's own lots,
// the choice by hand, then the automatic spread. The line's number and quantity must already be
// set, as both are read from the current record.
void LotesDaLinha(platform::db::Connection &conexao, TDadosNFVenda &dados, int idProduto,
                  const TPassosImportacao &passos, const TOrigemLinha &origem)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    const int numItem = itens.fieldByName(QStringLiteral("NUM_ITEM")).asInteger();
    const Currency quantidade = itens.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency();
    Query p(conexao, QStringLiteral("select CONTROLA_LOTE_VENDA, BAIXA_LOTE_NFV, CONTROLA_LOCAIS from "
                                    "TB_EST_PRODUTO where ID_IDENTIFICADOR = :ID"));
    p.param(QStringLiteral("ID")).setInteger(idProduto);
    p.open();
    if (p.eof())
        return;
    // Comes before the lot test because a product may be kept by location without being sold by
    // lots, and would otherwise return without its locations.
    if (origem.idItemPedido > 0 && p.field(2).asString().trimmed() == QLatin1String("S") &&
        passos.ImportaLocaisItemDAV)
        passos.ImportaLocaisItemDAV(origem.idPedido, idProduto, quantidade, origem.idItemPedido, numItem);
    if (p.field(0).asString().trimmed() != QLatin1String("S"))
        return;
    if (origem.idItemPedido > 0) {
        Query d(conexao,
                QStringLiteral("select L.ID_LOTE, L.NUM_LOTE, L.DT_VALIDAD, coalesce(L.QTD_ATUAL, 0), "
                               "coalesce(PL.QTIDADE, 0) from TB_LOTE L "
                               "join TB_PED_VENDA_LOTE PL on PL.ID_LOTE = L.ID_LOTE "
                               "where PL.ID_ITEMPED = :ID order by L.DT_VALIDAD, L.QTD_ATUAL"));
        d.param(QStringLiteral("ID")).setInteger(origem.idItemPedido);
        bool tem = false;
        for (d.open(); !d.eof(); d.next()) {
            tem = true;
            GravaLoteLinha(dados, idProduto, numItem, d.field(0).asInteger(), d.field(1).asString(),
                           d.field(2).asDate(), d.field(3).asCurrency(), d.field(4).asCurrency());
        }
        // An order line that chose no lots falls through to the product's own setting, as if it
        // came from another origin.
        if (tem)
            return;
    }
    // Only "A" leads to the automatic spread; a blank or any other value leaves the choice to the
    // user, and nothing is recorded here when that step is not supplied.
    if (p.field(1).asString().trimmed() != QLatin1String("A")) {
        if (passos.EscolheLotesItem)
            passos.EscolheLotesItem();
        return;
    }
    // A lot is left out only when it has no stock and is past its date. One with 5 units that
    // expired yesterday stays, and so does one with 0 units that expires tomorrow. With no expiry
    // date, a lot is listed only if it has stock, since the comparison with null is not true.
    Query q(conexao,
            QStringLiteral("select ID_LOTE, NUM_LOTE, DT_VALIDAD, coalesce(QTD_ATUAL, 0) from TB_LOTE "
                           "where ID_IDENTIFICADOR = :ID and not (coalesce(QTD_ATUAL, 0) <= 0 "
                           "and DT_VALIDAD < current_date) order by DT_VALIDAD, QTD_ATUAL"));
    q.param(QStringLiteral("ID")).setInteger(idProduto);
    std::vector<TLoteAutomatico> lotes;
    // Runs parallel to lotes, holding the number and expiry date of the lot at the same index.
    std::vector<std::pair<QString, QDate>> dadosLote;
    for (q.open(); !q.eof(); q.next()) {
        TLoteAutomatico l;
        l.ID_LOTE = q.field(0).asInteger();
        l.QTD_ATUAL = q.field(3).asCurrency();
        lotes.push_back(l);
        dadosLote.emplace_back(q.field(1).asString(), q.field(2).asDate());
    }
    // Fills in QTIDADE for each lot. It must keep the order and size of the list, because the loop
    // below pairs the entries with dadosLote by index.
    DistribuiLotesAutomaticos(lotes, quantidade);
    for (size_t i = 0; i < lotes.size(); ++i)
        GravaLoteLinha(dados, idProduto, numItem, lotes[i].ID_LOTE, dadosLote[i].first, dadosLote[i].second,
                       lotes[i].QTD_ATUAL, lotes[i].QTIDADE);
}

// Deletes from the end, so the lines that were there before the import are untouched. With
// linhasAntes 2 and 5 lines present, three are removed.
void RemoveLinhasDesde(TDadosNFVenda &dados, int linhasAntes, int numeroAntes)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    // A line still being inserted or edited is abandoned first, so that the count covers posted
    // lines only.
    if (itens.state() != platform::dataset::DataSetState::Browse)
        itens.cancel();
    while (itens.recordCount() > linhasAntes) {
        itens.last();
        dados.ExcluiLinha();
    }
    // Set after the deletions, so the next line continues from the number before the import
    // whatever the removals did to the counter.
    dados.estado.wnum_item = numeroAntes;
}

// Only ever sets the mark; a line without substitution does not clear what an earlier line set.
void MarcaSubstituicao(TDadosNFVenda &dados)
{
    const ClientDataSet &itens = dados.cdsNFV_Item;
    // Skips the origin digit of a three-digit CST: "060" and "160" both give "60". A two-digit
    // "60" would give "0" and not match.
    if (itens.fieldByName(QStringLiteral("CST")).asString().mid(1, 2) == QLatin1String("60") ||
        itens.fieldByName(QStringLiteral("CSOSN")).asString() == QLatin1String("500"))
        dados.estado.TEM_ST = 1;
}

// With no rate known the field is left untouched, which differs from writing a rate of 0.
void DefineAliquotaSTDestino(ClientDataSet &itens, const TContextoImportacao &ctx)
{
    if (ctx.aliquotaSTDestino)
        DefineValor(itens, "ALIQ_ST_DEST", *ctx.aliquotaSTDestino);
}

// Reads the number and unit value from the current record, so the cursor must still be on the line
// just posted.
void GuardaValorOriginal(TDadosNFVenda &dados, const TContextoImportacao &ctx)
{
    if (!ctx.valorOriginal)
        return;
    const ClientDataSet &itens = dados.cdsNFV_Item;
    sale::GuardaValorOriginalItem(dados, int(itens.fieldByName(QStringLiteral("NUM_ITEM")).asInteger()),
                                  Valor(itens, "VLR_UNIT"));
}

bool ConfereEstoque(platform::db::Connection &conexao, const TDadosNFVenda &dados)
{
    if (shared::LeParametro(conexao, QStringLiteral("VENDAS_ESTOQUE_NEGATIVO")).trimmed() ==
        QLatin1String("S"))
        return false;
    Query q(conexao, QStringLiteral("select EST_BX from TB_CFOP_SIS where CFOP = :CFOP"));
    q.param(QStringLiteral("CFOP")).setString(dados.estado.EditCFOP);
    q.open();
    // Stock is checked unless the CFOP says "N" outright; a CFOP without a row, or with a blank
    // mark, is treated as moving stock.
    return q.eof() || q.field(0).asString().trimmed() != QLatin1String("N");
}

// Runs once the lines are in place, since it walks the posted records and rewrites one field in
// each.
void CarregaFCPDestinoItens(platform::db::Connection &conexao, TDadosNFVenda &dados, int linhasAntes)
{
    using namespace tavil::backoffice::sale;
    const TCabecalhoImpostos cab = dados.CabecalhoImpostos();
    const TEstadoImpostos est = dados.EstadoImpostos();
    const TContextoImpostos impostos = CarregaContextoImpostos(conexao, cab, {}, est);
    const TCalculoImpostosNFVenda calculo(impostos);
    // Leaving here keeps the lines as they are; no 0 is written when the sharing does not apply.
    if (!impostos.cliente.existe || !calculo.AplicaPartilhaICMS(cab, est))
        return;
    // The column name is built from the state: "sp" gives UF_SP.
    const QString coluna = QStringLiteral("UF_") + calculo.UFDestinoPartilha(est).trimmed().toUpper();
    ClientDataSet &itens = dados.cdsNFV_Item;
    itens.checkBrowseMode();
    const int atual = itens.recNo();
    for (int n = linhasAntes + 1; n <= itens.recordCount(); ++n) {
        itens.setRecNo(n);
        const int tipo = itens.fieldByName(QStringLiteral("IMPORTACAO_TIPO")).asInteger();
        // The null test is separate because a null type marks a line with no import origin, which
        // the integer alone would not show.
        if (itens.fieldByName(QStringLiteral("IMPORTACAO_TIPO")).isNull() || tipo == oiCupom ||
            tipo == oiNFCeSAT)
            continue;
        // Declared inside the loop so that a line without a rate does not inherit the one found
        // for the line before.
        Currency fcp;
        Query q(conexao,
                QStringLiteral("select T.* from TB_ESTOQUE E join TB_TAXA_UF T on T.ID_CTI = E.ID_CTI_FCP "
                               "where E.ID_ESTOQUE = :ID"));
        q.param(QStringLiteral("ID")).setInteger(itens.fieldByName(QStringLiteral("ID_ESTOQUE")).asInteger());
        q.open();
        // the customer's state picks the rate's column by name; a state without a column gives 0
        if (!q.eof() && q.fieldIndex(coluna) >= 0)
            fcp = q.field(coluna).asCurrency().rounded(shared::CasasDecimaisPreco);
        itens.edit();
        itens.fieldByName(QStringLiteral("POR_FCP_UF_DEST")).setAsCurrency(fcp);
        itens.post();
    }
    if (atual > 0)
        itens.setRecNo(atual);
}

// An unknown product returns the empty defaults. One with an identifier but no TB_EST_PRODUTO row
// still gives its description and status, with both quantities at 0.
TEstoqueProduto LeEstoque(platform::db::Connection &conexao, int idProduto)
{
    Query q(conexao,
            QStringLiteral("select coalesce(P.QTD_ATUAL, 0) as QTD_ATUAL, coalesce(P.QTD_RESERV, 0) "
                           "as QTD_RESERV, E.ID_TIPOITEM, E.DESCRICAO, E.STATUS "
                           "from TB_EST_IDENTIFICADOR I join TB_ESTOQUE E on E.ID_ESTOQUE = I.ID_ESTOQUE "
                           "left join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
                           "where I.ID_IDENTIFICADOR = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idProduto);
    q.open();
    TEstoqueProduto e;
    if (q.eof())
        return e;
    e.atual = q.field(QStringLiteral("QTD_ATUAL")).asCurrency();
    e.reservado = q.field(QStringLiteral("QTD_RESERV")).asCurrency();
    e.servico = q.field(QStringLiteral("ID_TIPOITEM")).asInteger() == 9;
    e.inativo = q.field(QStringLiteral("STATUS")).asString().trimmed() == QLatin1String("I");
    e.descricao = q.field(QStringLiteral("DESCRICAO")).asString();
    return e;
}

// The caller decides whether stock is short and passes it in falta; this method turns that into
// messages, counters and a result. It removes nothing itself, so the caller must act on Recusada
// and CancelaImportacao.
TEstoqueLinha ConfereLinha(TContextoImportacao &ctx, int idProduto, const QString &descricao,
                           const TEstoqueProduto &estoque, bool falta, Currency demanda, Currency qtdItem,
                           const QString &rotulo, bool contaRecusa, const shared::TQtd_Desmontar &desmontar)
{
    const QString qtdDesmontar =
        desmontar.bTem_Composicao ? QStringLiteral("Qtd. Desmontar: ") + S(desmontar.Qtde) : QString();
    if (falta) {
        // The insert succeeds only the first time a product is seen, so two short lines of one
        // product show one message, while recusados rises for both.
        if (ctx.avisados.insert(idProduto).second) {
            shared::MostraMensagem(
                QStringLiteral("Quantidade insuficiente em estoque.\r\rItem: ") + QString::number(idProduto) +
                    QStringLiteral(" - ") + descricao + QStringLiteral("\rQtd. estoque: ") +
                    S(estoque.atual) + QStringLiteral("\r") + qtdDesmontar + QStringLiteral("\r") + rotulo +
                    S(demanda) + QStringLiteral("\r\rA importação desse item será cancelada."),
                platform::MessageKind::Information);
            if (contaRecusa)
                ++ctx.recusadosDocumento;
        }
        ++ctx.recusados;
        return TEstoqueLinha::Recusada;
    }
    // What is free is the stock plus what can be dismantled, less the reservations. With 10 in
    // stock, 4 reserved and nothing to dismantle, a line of 6 passes silently and a line of 7
    // asks.
    if (qtdItem > estoque.atual + desmontar.Qtde - estoque.reservado &&
        shared::CaixaMensagem(
            QStringLiteral("Item: ") + QString::number(idProduto) + QStringLiteral(" - ") + descricao +
                QStringLiteral("\rEstoque: ") + S(estoque.atual) + QStringLiteral("\r") +
                (desmontar.bTem_Composicao ? QStringLiteral("Desmontar: ") + S(desmontar.Qtde) : QString()) +
                QStringLiteral("\rQuantidade Reservada: ") + S(estoque.reservado) +
                QStringLiteral("\rSaída nessa NF: ") + S(qtdItem) +
                QStringLiteral("\r\rDeseja dar sequência na venda do item?"),
            QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return TEstoqueLinha::CancelaImportacao;
    return TEstoqueLinha::Passa;
}

// Adds to what earlier documents left in the map: 4 units from one and 3 from the next make 7.
// Calling it twice for one document would count its lines twice.
void SomaDemanda(platform::db::Connection &conexao, TContextoImportacao &ctx, const QString &sql, int id)
{
    Query q(conexao, sql);
    q.param(QStringLiteral("ID")).setInteger(id);
    for (q.open(); !q.eof(); q.next())
        ctx.demanda[q.field(0).asInteger()] += q.field(1).asCurrency();
}

// When not asking, the earlier answer is kept. Any answer other than 3 or 4, or no step to ask
// with, becomes 5 and takes everything.
void EscolheItens(TContextoImportacao &ctx, const TPassosImportacao &passos, bool perguntar)
{
    if (perguntar)
        ctx.escolha = passos.EscolheItens ? passos.EscolheItens() : 5;
    if (ctx.escolha != 3 && ctx.escolha != 4)
        ctx.escolha = 5;
}

bool LinhaEscolhida(const TContextoImportacao &ctx, bool servico)
{
    return ctx.escolha == 5 || (ctx.escolha == 3 && !servico) || (ctx.escolha == 4 && servico);
}

// The chosen composition stays in the shared Composicao object, so ConfirmaLinhaComposta should
// follow for the same product before another one is checked.
bool LinhaComposta(const TPassosImportacao &passos, int idProduto)
{
    return passos.Composicao && passos.Composicao->VerificaComposicao(idProduto, 0);
}

void ConfirmaLinhaComposta(const TPassosImportacao &passos, const TDadosNFVenda &dados, int idProduto)
{
    if (!passos.Composicao)
        return;
    const ClientDataSet &itens = dados.cdsNFV_Item;
    passos.Composicao->ConfirmaComposicao(passos.Composicao->iIDComposicao_Selecionada,
                                          itens.fieldByName(QStringLiteral("NUM_ITEM")).asInteger(),
                                          idProduto, Valor(itens, "QTD_ITEM"));
}

// Only Recusada is singled out. CancelaImportacao would go on to the lots like a passing line, so
// it must be dealt with before this call.
void FechaLinha(platform::db::Connection &conexao, TDadosNFVenda &dados, TEstoqueLinha estoque, int idProduto,
                const TPassosImportacao &passos, const TOrigemLinha &origem)
{
    if (estoque == TEstoqueLinha::Recusada) {
        dados.ExcluiLinha();
        return;
    }
    LotesDaLinha(conexao, dados, idProduto, passos, origem);
}

// Rolls back to the state stored in the context, so lines of earlier documents go too when those
// values were taken at the start of the import. The message is left empty.
TCarga CancelaImportacao(TDadosNFVenda &dados, const TContextoImportacao &ctx)
{
    RemoveLinhasDesde(dados, ctx.linhasAntes, ctx.numeroAntes);
    return {TCarga::CancelaTudo, {}, platform::MessageKind::Information};
}

void JuntaObservacao(ClientDataSet &cab, const QString &obs)
{
    // Blank text is ignored, so no stray line break is added; text that is kept goes in untrimmed.
    if (obs.trimmed().isEmpty())
        return;
    const QString atual = cab.fieldByName(QStringLiteral("INF_COMP_EDIT")).asString();
    // "A" followed by "B" becomes the two on separate lines, while the first observation goes in
    // without a leading break.
    DefineCabecalho(cab, "INF_COMP_EDIT", atual.isEmpty() ? obs : atual + QStringLiteral("\r") + obs);
}

} // namespace tavil::backoffice::sale_imports::importacao
