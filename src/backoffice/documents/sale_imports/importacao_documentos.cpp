/*
 * Imports marked coupons or DAVs into the open invoice. ImportaDocumentos walks the documents in
 * order, checks that each can still be taken, and lets CarregaCupom or CarregaDAV append its lines
 * and add its amounts to the header. An empty text means success throughout; any other text is the
 * refusal, which is shown and ends the walk. Work that belongs to the window, such as customer,
 * seller, taxes and instalments, is done through the optional steps in `passos`, and the closing
 * ones run only if at least one document was taken.
 */
#include "importacao_documentos.h"

#include "backoffice/documents/sale/dados_nfvenda.h"
#include "platform/db/query.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::sale_imports {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::db::Query;
using sale::TDadosNFVenda;

namespace {

// Besides being shown, this text is compared in ImportaDocumentos to choose the kind of message,
// so the two refusals must stay different.
const QString kJaImportado = QStringLiteral("Esse documento já foi importado.");
const QString kJaImportadoAnteriormente =
    QStringLiteral("O documento selecionado já foi importado anteriormente.");

void Define(ClientDataSet &ds, const char *campo, const QVariant &valor)
{
    ds.fieldByName(QString::fromLatin1(campo)).setValue(valor);
}

void DefineValor(ClientDataSet &ds, const char *campo, Currency valor)
{
    ds.fieldByName(QString::fromLatin1(campo)).setAsCurrency(valor);
}

Currency Valor(const ClientDataSet &ds, const char *campo)
{
    return ds.fieldByName(QString::fromLatin1(campo)).asCurrency();
}

// Adds to a header amount (the header put into edit state).
void SomaCabecalho(ClientDataSet &cab, const char *campo, Currency valor)
{
    // An edit or insert already open is kept, so several sums and settings in a row share one
    // edit; the loading function posts the header at its end.
    if (cab.state() == platform::dataset::DataSetState::Browse)
        cab.edit();
    DefineValor(cab, campo, Valor(cab, campo) + valor);
}

void DefineCabecalho(ClientDataSet &cab, const char *campo, const QVariant &valor)
{
    if (cab.state() == platform::dataset::DataSetState::Browse)
        cab.edit();
    Define(cab, campo, valor);
}

// True when a live line of the invoice holds `valor` in `campo`.
bool LinhaComValor(const TDadosNFVenda &dados, const char *campo, int valor)
{
    // The search has to move the dataset's cursor, which a const reference does not allow; the
    // current record is put back before returning, so callers see no change of position.
    auto &itens = const_cast<ClientDataSet &>(dados.cdsNFV_Item);
    // A line still being edited would be disturbed by the walk, so the dataset is brought to
    // browse state first. For the same reason this must not be called between NovaLinha and the
    // line's post.
    itens.checkBrowseMode();
    const int atual = itens.recNo();
    bool achou = false;
    for (itens.first(); !itens.eof(); itens.next())
        if (itens.fieldByName(QString::fromLatin1(campo)).asInteger() == valor) {
            achou = true;
            break;
        }
    // An empty dataset has no record to go back to.
    if (atual > 0)
        itens.setRecNo(atual);
    return achou;
}

// The product of a new line: its registration when it exists and is active; false removes the line.
bool CarregaProdutoNoItem(platform::db::Connection &conexao, TDadosNFVenda &dados, int idIdentificador)
{
    // A null STATUS counts as active. The left join keeps a product that has no tax registration.
    Query q(conexao, QStringLiteral("select VES.ID_ESTOQUE, P.CST, P.CSOSN from V_ESTOQUE_NIVEIS VES "
                                    "left join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = VES.ID_IDENTIFICADOR "
                                    "where VES.ID_IDENTIFICADOR = :ID and coalesce(VES.STATUS, 'A') = 'A'"));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    q.open();
    ClientDataSet &itens = dados.cdsNFV_Item;
    // Expects the line just opened by NovaLinha and not yet posted. Cancelling drops it with
    // anything already written to it, and the counter steps back so that the next line does not
    // leave a gap in the numbering.
    if (q.eof()) {
        itens.cancel();
        --dados.estado.wnum_item;
        return false;
    }
    // The line stays open after this: the caller overwrites some of these values with the
    // document's own, such as the coupon's CST, and then posts it.
    Define(itens, "ID_IDENTIFICADOR", idIdentificador);
    Define(itens, "ID_ESTOQUE", q.field(QStringLiteral("ID_ESTOQUE")).asInteger());
    Define(itens, "CST", q.field(QStringLiteral("CST")).asString());
    Define(itens, "CSOSN", q.field(QStringLiteral("CSOSN")).asString());
    Define(itens, "CFOP", dados.estado.EditCFOP);
    Define(itens, "INFORMA_ST", QStringLiteral("N"));
    return true;
}

// A coupon's lines; the header takes payment form and plan 1, the coupon's discount and additions.
QString CarregaCupom(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    // Cancelled items are left out, and a null ITEM_CANCEL counts as not cancelled. The
    // description printed on the coupon comes before the registered one.
    Query q(conexao,
            QStringLiteral("select CI.ID_ITEMCUP, CI.ID_IDENTIF, coalesce(CI.DESCRICAO, E.DESCRICAO) as "
                           "DESCRICAO, CI.QTD_ITEM, CI.VLR_UNIT, CI.VLR_TOTAL, CI.UNI_MEDIDA, CI.VLR_ICM, "
                           "CI.CST, CI.P_S, D.VLR_DESC as VLR_DESC_NO_ITEM "
                           "from TB_CUPOM_ITEM CI "
                           "left join TB_CUPOM_ITEM_DESC D on D.ID_ITEMCUP = CI.ID_ITEMCUP "
                           "left join TB_EST_IDENTIFICADOR EI on EI.ID_IDENTIFICADOR = CI.ID_IDENTIF "
                           "left join TB_ESTOQUE E on E.ID_ESTOQUE = EI.ID_ESTOQUE "
                           "where CI.ID_CUPOM = :ID and coalesce(CI.ITEM_CANCEL, 'N') = 'N' "
                           "order by CI.ID_ITEMCUP"));
    q.param(QStringLiteral("ID")).setInteger(doc.ID);
    for (q.open(); !q.eof(); q.next()) {
        dados.NovaLinha();
        // The coupon's id on each line is what CupomJaImportado later searches for, to refuse the
        // same coupon twice in one invoice.
        Define(itens, "IMPORTACAO_ID", doc.ID);
        Define(itens, "IMPORTACAO_TIPO", int(oiCupom));
        if (!CarregaProdutoNoItem(conexao, dados, q.field(QStringLiteral("ID_IDENTIF")).asInteger()))
            continue;
        const Currency qtd = q.field(QStringLiteral("QTD_ITEM")).asCurrency();
        const Currency desc = q.field(QStringLiteral("VLR_DESC_NO_ITEM")).asCurrency();
        // The item's discount is taken out of both total and unit price instead of being shown
        // apart. Two units at 10.00 with 3.00 off give a total of 17.00 and a unit price of 10.00
        // - 1.50 = 8.50.
        const Currency total = q.field(QStringLiteral("VLR_TOTAL")).asCurrency() - desc;
        Define(itens, "DESCRICAO", q.field(QStringLiteral("DESCRICAO")).asString());
        Define(itens, "CST", q.field(QStringLiteral("CST")).asString());
        Define(itens, "UNI_MEDIDA", q.field(QStringLiteral("UNI_MEDIDA")).asString());
        DefineValor(itens, "QTD_ITEM", qtd);
        DefineValor(itens, "VLR_TOTAL", total);
        // A zero quantity takes nothing off the unit price, which avoids the division by zero.
        DefineValor(itens, "VLR_UNIT",
                    q.field(QStringLiteral("VLR_UNIT")).asCurrency() -
                        (qtd == Currency() ? Currency() : desc / qtd));
        DefineValor(itens, "VLR_ICMS", q.field(QStringLiteral("VLR_ICM")).asCurrency());
        Define(itens, "FCI", QString());
        // Anything other than "P" is totalled as a service.
        if (q.field(QStringLiteral("P_S")).asString() != QLatin1String("P"))
            DefineValor(itens, "VLR_TOTSERV", total);
        else
            DefineValor(itens, "VLR_TOTPROD", total);
        itens.post();
    }

    Query cupom(conexao, QStringLiteral("select VLR_DESC, VLR_ACRESC from TB_CUPOM where ID_CUPOM = :ID"));
    cupom.param(QStringLiteral("ID")).setInteger(doc.ID);
    cupom.open();
    ClientDataSet &cab = dados.CDSNFVENDA;
    // These overwrite the payment form and plan already in the header, while the discount and
    // additions below accumulate over several coupons.
    DefineCabecalho(cab, "ID_FMAPGTO", 1);
    DefineCabecalho(cab, "ID_PARCELA", 1);
    if (!cupom.eof()) {
        if (!cupom.field(QStringLiteral("VLR_DESC")).isNull())
            SomaCabecalho(cab, "VLR_DESC", cupom.field(QStringLiteral("VLR_DESC")).asCurrency());
        // The coupon's additions go into the invoice's expenses; a null amount leaves the header
        // as it was.
        if (!cupom.field(QStringLiteral("VLR_ACRESC")).isNull())
            SomaCabecalho(cab, "VLR_DESP", cupom.field(QStringLiteral("VLR_ACRESC")).asCurrency());
    }
    cab.post();
    // A coupon is never refused at this point: its checks are all made by CupomJaImportado before
    // loading.
    return {};
}

// A DAV's lines; the header takes its freight, carrier, volumes and (nature with financial) payment plan.
QString CarregaDAV(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc,
                   const TOpcoesImportacao &opcoes)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    ClientDataSet &cab = dados.CDSNFVENDA;
    Query q(conexao,
            QStringLiteral("select I.ID_ITEMPED, I.ID_IDENTIFICADOR, I.DESCRICAO, I.UNI_MEDIDA, I.QTD_ITEM, "
                           "I.VLR_TOTAL, I.VLR_DESC, I.PRC_CUSTO, I.PRC_LISTA, I.ALIQUOTA, "
                           "I.ID_SEQUENCIA_DAV, I.VLR_IPI, I.ID_TAB_PRECO, I.TIPO_ITEM "
                           "from TB_PED_VENDA_ITEM I where I.ID_PEDIDO = :ID order by I.ID_ITEMPED"));
    q.param(QStringLiteral("ID")).setInteger(doc.ID);
    for (q.open(); !q.eof(); q.next()) {
        const int idItem = q.field(QStringLiteral("ID_ITEMPED")).asInteger();
        // DAVJaImportado reads only the order's stored status, so a DAV whose lines are already in
        // this unsaved invoice is caught here. The search comes before NovaLinha because it moves
        // through the lines.
        if (LinhaComValor(dados, "ID_DAV_PREVENDA_ITEM", idItem))
            return kJaImportadoAnteriormente;
        dados.NovaLinha();
        if (!CarregaProdutoNoItem(conexao, dados, q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger()))
            continue;
        const Currency qtd = q.field(QStringLiteral("QTD_ITEM")).asCurrency();
        const Currency descItem = q.field(QStringLiteral("VLR_DESC")).asCurrency();
        Define(itens, "DESCRICAO", q.field(QStringLiteral("DESCRICAO")).asString());
        Define(itens, "UNI_MEDIDA", q.field(QStringLiteral("UNI_MEDIDA")).asString());
        DefineValor(itens, "QTD_ITEM", qtd);
        DefineValor(itens, "VLR_CUSTO", q.field(QStringLiteral("PRC_CUSTO")).asCurrency());
        DefineValor(itens, "PRC_LISTA", q.field(QStringLiteral("PRC_LISTA")).asCurrency());
        DefineValor(itens, "POR_ICMS", q.field(QStringLiteral("ALIQUOTA")).asCurrency());
        // DAV 120 with sequence 3 writes "120" and 3 to both pairs of fields.
        if (opcoes.VincularXped) {
            const QString pedido = QString::number(doc.ID);
            const int sequencia = q.field(QStringLiteral("ID_SEQUENCIA_DAV")).asInteger();
            Define(itens, "nped_dav", pedido);
            Define(itens, "item_dav", sequencia);
            Define(itens, "NPED_COMPRA", pedido);
            Define(itens, "ITEM_COMPRA", sequencia);
        }
        Currency total = q.field(QStringLiteral("VLR_TOTAL")).asCurrency();
        // With the option on, the line keeps its net total and shows no discount. With it off, the
        // discount is added back and shown apart. For a total of 18.00, a discount of 2.00 and 4
        // units, the first gives a unit price of 4.50, the second 5.00 on a total of 20.00.
        if (opcoes.DescontoNoTotalDAV) {
            DefineValor(itens, "VLR_DESC", Currency());
        } else {
            DefineValor(itens, "VLR_DESC", descItem);
            total += descItem;
        }
        const Currency unit = qtd == Currency() ? Currency() : total / qtd;
        DefineValor(itens, "VLR_UNIT", unit);
        Define(itens, "ID_DAV_PREVENDA_ITEM", idItem);
        // Here IMPORTACAO_ID holds the DAV's item and ID_PRINCIPAL_IMP the DAV itself, whereas a
        // coupon's lines keep the document's id in IMPORTACAO_ID.
        Define(itens, "IMPORTACAO_ID", idItem);
        Define(itens, "ID_PRINCIPAL_IMP", doc.ID);
        Define(itens, "IMPORTACAO_TIPO", int(oiDAV));
        // Item type 9 is totalled as a service. For products the total is rebuilt from the unit
        // price at four decimals: 10.00 over 3 units gives 3.3333 and 9.9999, while VLR_TOTAL
        // stays 10.00.
        if (q.field(QStringLiteral("TIPO_ITEM")).asInteger() == 9)
            DefineValor(itens, "VLR_TOTSERV", total);
        else
            DefineValor(itens, "VLR_TOTPROD", unit.rounded(4) * qtd);
        DefineValor(itens, "VLR_IPI", q.field(QStringLiteral("VLR_IPI")).asCurrency());
        DefineValor(itens, "VLR_TOTAL", total.rounded(2));
        itens.post();
        // The header receives the discount only when the lines show it apart; otherwise it is
        // already inside their totals.
        if (!opcoes.DescontoNoTotalDAV && descItem != Currency())
            SomaCabecalho(cab, "VLR_DESC", descItem);
    }

    Query dav(conexao,
              QStringLiteral("select VLR_FRETE, ID_FORNEC, QTD_VOLUM, PES_BRUTO, PES_LIQUID, "
                             "ID_FORMA_PAGTO, ID_PARCELAMENTO from TB_PEDIDO_VENDA where ID_PEDIDO = :ID"));
    dav.param(QStringLiteral("ID")).setInteger(doc.ID);
    dav.open();
    if (!dav.eof()) {
        // Freight adds up over several DAVs, but carrier, volumes, weights and payment plan are
        // replaced, so the last DAV taken decides them.
        if (dav.field(QStringLiteral("VLR_FRETE")).asCurrency() > Currency())
            SomaCabecalho(cab, "VLR_FRETE", dav.field(QStringLiteral("VLR_FRETE")).asCurrency());
        DefineCabecalho(cab, "ID_TRANSPORTA", dav.field(QStringLiteral("ID_FORNEC")).asVariant());
        DefineCabecalho(cab, "QTD_VOLUM", dav.field(QStringLiteral("QTD_VOLUM")).asVariant());
        DefineCabecalho(cab, "PES_BRUTO", dav.field(QStringLiteral("PES_BRUTO")).asVariant());
        DefineCabecalho(cab, "PES_LIQUID", dav.field(QStringLiteral("PES_LIQUID")).asVariant());
        if (opcoes.NaturezaGeraFinanceiro) {
            DefineCabecalho(cab, "ID_FMAPGTO", dav.field(QStringLiteral("ID_FORMA_PAGTO")).asVariant());
            DefineCabecalho(cab, "ID_PARCELA", dav.field(QStringLiteral("ID_PARCELAMENTO")).asVariant());
        }
    }
    // The header may still be in browse state when the DAV's row was not found and no discount was
    // added, so there may be nothing to post.
    if (cab.state() != platform::dataset::DataSetState::Browse)
        cab.post();
    return {};
}

// Gives the feature id under which the import's use is recorded, or 0 for an origin not listed.
int RecursoDaOrigem(int origem)
{
    using namespace tavil::shared;
    switch (origem) {
    case oiCupom:
        return trec81_NFVenda_ImpDoc_Cupom;
    case oiNFCeSAT:
        return trec82_NFVenda_ImpDoc_NFCe_SAT;
    case oiDAV:
        return trec83_NFVenda_ImpDoc_DAV;
    case oiPreVenda:
        return trec84_NFVenda_ImpDoc_Pre_Venda;
    case oiDAVOS:
        return trec85_NFVenda_ImpDoc_DAV_OS;
    case 9:
        return trec155_NFVenda_ImpDoc_Itens_NFCompra;
    default:
        return 0;
    }
}

} // namespace

QString CupomJaImportado(platform::db::Connection &conexao, const TDadosNFVenda &dados, int idCupom)
{
    // No row means either that the coupon is already linked to an invoice or that it does not
    // exist; both get the same message.
    Query q(conexao, QStringLiteral("select C.ID_CUPOM from TB_CUPOM C where C.ID_CUPOM = :ID and not exists "
                                    "(select 1 from TB_CUPOM_NFVENDA L where L.ID_CUPOM = C.ID_CUPOM)"));
    q.param(QStringLiteral("ID")).setInteger(idCupom);
    q.open();
    if (q.eof())
        return kJaImportado;
    // The link table knows nothing of lines not yet saved, so the open invoice is searched as
    // well.
    if (LinhaComValor(dados, "IMPORTACAO_ID", idCupom))
        return kJaImportadoAnteriormente;
    return {};
}

QString DAVJaImportado(platform::db::Connection &conexao, int idPedido)
{
    Query q(conexao, QStringLiteral("select ID_STATUS from TB_PEDIDO_VENDA where ID_PEDIDO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idPedido);
    q.open();
    // A DAV that does not exist is refused in the same way as one in status 9.
    if (q.eof() || q.field(QStringLiteral("ID_STATUS")).asInteger() == 9)
        return kJaImportado;
    return {};
}

TResultadoImportacao ImportaDocumentos(platform::db::Connection &conexao, TDadosNFVenda &dados, int origem,
                                       const std::vector<TDocumentoMarcado> &documentos,
                                       const TPassosImportacao &passos, const TOpcoesImportacao &opcoes)
{
    TResultadoImportacao r;
    // Any other origin returns an empty result, without a message or a change to the invoice.
    if (origem != oiCupom && origem != oiDAV)
        return r;
    dados.cdsNFV_Item.checkBrowseMode();
    // Must be read before the walk adds lines, since it later decides whether the DAV's own
    // payments can be used.
    const bool itensVazios = dados.cdsNFV_Item.isEmpty();
    int vendedor = 0;
    int ultimoDocumento = 0;
    for (const TDocumentoMarcado &doc : documentos) {
        // Each document is checked just before it is loaded, not all beforehand, so a coupon
        // marked twice is refused the second time because of the lines its first pass left.
        QString aviso =
            origem == oiCupom ? CupomJaImportado(conexao, dados, doc.ID) : DAVJaImportado(conexao, doc.ID);
        if (aviso.isEmpty()) {
            if (doc.ID_CLIENTE > 0 && passos.DefineCliente)
                passos.DefineCliente(doc.ID_CLIENTE);
            aviso = origem == oiCupom ? CarregaCupom(conexao, dados, doc)
                                      : CarregaDAV(conexao, dados, doc, opcoes);
            if (aviso.isEmpty()) {
                ++r.documentosTomados;
                ultimoDocumento = doc.ID;
                // The last document that names a seller decides; one without a seller does not
                // clear an earlier choice.
                if (doc.ID_VENDEDOR > 0)
                    vendedor = doc.ID_VENDEDOR;
                // DAVs have their taxes calculated after each document, and once more in the
                // closing steps; coupons only in the closing steps.
                if (origem == oiDAV && passos.CalculaImpostos)
                    passos.CalculaImpostos();
                continue;
            }
        }
        // Already imported: the message, and the walk ends with the lines of the documents taken so far.
        r.mensagem = aviso;
        // A document already used according to the database is shown as information, one already
        // in this invoice as a warning.
        shared::MostraMensagem(aviso, aviso == kJaImportado ? platform::MessageKind::Information
                                                            : platform::MessageKind::Warning);
        break;
    }
    // When the first document is refused, the closing steps are skipped and no use is recorded.
    if (r.documentosTomados == 0)
        return r;

    // Closing steps, for the lines that stayed.
    r.fechamento = true;
    if (vendedor > 0 && passos.DefineVendedor)
        passos.DefineVendedor(vendedor);
    if (passos.CalculaImpostos)
        passos.CalculaImpostos();
    if (passos.AtualizaAposItens)
        passos.AtualizaAposItens(origem);
    // A DAV's own payments fit only an invoice made of that DAV alone: no lines beforehand and
    // exactly one taken. With two DAVs, or one added to existing lines, the instalments are
    // updated instead.
    if (itensVazios && r.documentosTomados == 1 && origem == oiDAV && passos.ImportaPagamentosDocumento) {
        passos.ImportaPagamentosDocumento(QStringLiteral("DAV"), ultimoDocumento);
        r.pagamentosDoDocumento = true;
    } else if (passos.AtualizaParcelas) {
        passos.AtualizaParcelas();
    }
    // Recorded once for the whole import, however many documents were taken.
    tavil::shared::RegistraUsoRecurso(5, RecursoDaOrigem(origem));
    return r;
}

} // namespace tavil::backoffice::sale_imports
