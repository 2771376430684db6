#include "importacao_documentos.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include <QDate>

#include "backoffice/documents/sale/model/calculo_impostos_nfvenda.h"
#include "backoffice/documents/sale/model/contexto_impostos_nfvenda.h"
#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/documents/sale/imports/estoque_importacao.h"
#include "backoffice/documents/sale/imports/lotes_automaticos.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/business/composition_yield.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::sale_imports {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::db::Query;
using sale::TDadosNFVenda;

namespace {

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
    auto &itens = const_cast<ClientDataSet &>(dados.cdsNFV_Item);
    itens.checkBrowseMode();
    const int atual = itens.recNo();
    bool achou = false;
    for (itens.first(); !itens.eof(); itens.next())
        if (itens.fieldByName(QString::fromLatin1(campo)).asInteger() == valor) {
            achou = true;
            break;
        }
    if (atual > 0)
        itens.setRecNo(atual);
    return achou;
}

// The product of a new line: its registration when it exists and is active; false removes the line.
// The "Venda Interna" box after a line left out for its missing product or after a coupon line: with no line
// left it follows whether the customer's state differs from the emitter's; with lines it is disabled.
void RegraVendaInterna(TDadosNFVenda &dados)
{
    sale::TEstadoNFVenda &e = dados.estado;
    if (!dados.cdsNFV_Item.isEmpty()) {
        e.iVendaInternaImportacao = 3;
        return;
    }
    const bool comCliente = dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger() > 0;
    const QString ufCliente = comCliente ? e.sEstado.trimmed().toUpper() : QString();
    if (ufCliente != e.ufEmitente.trimmed().toUpper()) {
        e.iVendaInternaImportacao = 1;
    } else {
        e.iVendaInternaImportacao = 2;
        e.cbVendaInterna = false;
    }
}

bool CarregaProdutoNoItem(platform::db::Connection &conexao, TDadosNFVenda &dados, int idIdentificador)
{
    Query q(conexao, QStringLiteral("select VES.ID_ESTOQUE, P.CST, P.CSOSN from V_ESTOQUE_NIVEIS VES "
                                    "left join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = VES.ID_IDENTIFICADOR "
                                    "where VES.ID_IDENTIFICADOR = :ID and coalesce(VES.STATUS, 'A') = 'A'"));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    q.open();
    ClientDataSet &itens = dados.cdsNFV_Item;
    if (q.eof()) {
        itens.cancel();
        --dados.estado.wnum_item;
        RegraVendaInterna(dados);
        return false;
    }
    Define(itens, "ID_IDENTIFICADOR", idIdentificador);
    Define(itens, "ID_ESTOQUE", q.field(QStringLiteral("ID_ESTOQUE")).asInteger());
    Define(itens, "CST", q.field(QStringLiteral("CST")).asString());
    Define(itens, "CSOSN", q.field(QStringLiteral("CSOSN")).asString());
    Define(itens, "CFOP", dados.estado.EditCFOP);
    Define(itens, "INFORMA_ST", QStringLiteral("N"));
    return true;
}

// Where a kept line came from, for its lots, serials and locations: a DAV's (ID_PEDIDO, ID_ITEMPED) or 0.
struct TOrigemLinha
{
    int idPedido = 0;
    int idItemPedido = 0;
};

// The serials a source line sold (`sql` gives ID_SERIAL, NUM_SERIAL for :DOC and :ITEM) as serial rows of
// the current line. With `conferirAtivo` a serial no longer active is reported and left out.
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
        if (conferirAtivo) {
            Query a(conexao, QStringLiteral("select 1 from TB_EST_SERIAL where ID_SERIAL = :ID and STATUS = 'A'"));
            a.param(QStringLiteral("ID")).setInteger(idSerial);
            a.open();
            if (a.eof()) {
                shared::MostraMensagem(QStringLiteral("Este serial já foi vendido ou está inativo.\rReabra o "
                                                      "produto ID: ") +
                                       QString::number(idProduto) + QStringLiteral(" e informe o serial."),
                                       platform::MessageKind::Information);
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

// Appends a lot row for the current line, or (same line and lot already listed) replaces its quantities.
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
    ds.fieldByName(QStringLiteral("QTIDADE")).setAsCurrency(qtidade);
    ds.fieldByName(QStringLiteral("QTD_ATUALIZAR")).setAsCurrency(qtidade);
    ds.post();
}

// The lots of a kept line whose product sells by lots: a DAV line's own lots when it chose any; otherwise
// products with lots chosen by hand open the item editor (the window's step) and the others spread the line's
// quantity over the product's lots with stock or not expired, by expiry date, every listed lot getting its
// row (those that got nothing with 0). A DAV line of a product with stock locations takes the DAV line's.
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
    if (origem.idItemPedido > 0 && p.field(2).asString().trimmed() == QLatin1String("S") &&
        passos.ImportaLocaisItemDAV)
        passos.ImportaLocaisItemDAV(origem.idPedido, idProduto, quantidade, origem.idItemPedido, numItem);
    if (p.field(0).asString().trimmed() != QLatin1String("S"))
        return;
    if (origem.idItemPedido > 0) {
        Query d(conexao, QStringLiteral("select L.ID_LOTE, L.NUM_LOTE, L.DT_VALIDAD, coalesce(L.QTD_ATUAL, 0), "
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
        if (tem)
            return;
    }
    if (p.field(1).asString().trimmed() != QLatin1String("A")) {
        if (passos.EscolheLotesItem)
            passos.EscolheLotesItem();
        return;
    }
    Query q(conexao, QStringLiteral("select ID_LOTE, NUM_LOTE, DT_VALIDAD, coalesce(QTD_ATUAL, 0) from TB_LOTE "
                                    "where ID_IDENTIFICADOR = :ID and not (coalesce(QTD_ATUAL, 0) <= 0 "
                                    "and DT_VALIDAD < current_date) order by DT_VALIDAD, QTD_ATUAL"));
    q.param(QStringLiteral("ID")).setInteger(idProduto);
    std::vector<TLoteAutomatico> lotes;
    std::vector<std::pair<QString, QDate>> dadosLote;
    for (q.open(); !q.eof(); q.next()) {
        TLoteAutomatico l;
        l.ID_LOTE = q.field(0).asInteger();
        l.QTD_ATUAL = q.field(3).asCurrency();
        lotes.push_back(l);
        dadosLote.emplace_back(q.field(1).asString(), q.field(2).asDate());
    }
    DistribuiLotesAutomaticos(lotes, quantidade);
    for (size_t i = 0; i < lotes.size(); ++i)
        GravaLoteLinha(dados, idProduto, numItem, lotes[i].ID_LOTE, dadosLote[i].first, dadosLote[i].second,
                       lotes[i].QTD_ATUAL, lotes[i].QTIDADE);
}

// A coupon's lines; the header takes payment form and plan 1, the coupon's discount and additions.
QString CarregaCupom(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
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
        Define(itens, "IMPORTACAO_ID", doc.ID);
        Define(itens, "IMPORTACAO_TIPO", int(oiCupom));
        if (!CarregaProdutoNoItem(conexao, dados, q.field(QStringLiteral("ID_IDENTIF")).asInteger()))
            continue;
        const Currency qtd = q.field(QStringLiteral("QTD_ITEM")).asCurrency();
        const Currency desc = q.field(QStringLiteral("VLR_DESC_NO_ITEM")).asCurrency();
        const Currency total = q.field(QStringLiteral("VLR_TOTAL")).asCurrency() - desc;
        Define(itens, "DESCRICAO", q.field(QStringLiteral("DESCRICAO")).asString());
        Define(itens, "CST", q.field(QStringLiteral("CST")).asString());
        Define(itens, "UNI_MEDIDA", q.field(QStringLiteral("UNI_MEDIDA")).asString());
        DefineValor(itens, "QTD_ITEM", qtd);
        DefineValor(itens, "VLR_TOTAL", total);
        DefineValor(itens, "VLR_UNIT",
                    q.field(QStringLiteral("VLR_UNIT")).asCurrency() -
                        (qtd == Currency() ? Currency() : desc / qtd));
        DefineValor(itens, "VLR_ICMS", q.field(QStringLiteral("VLR_ICM")).asCurrency());
        Define(itens, "FCI", QString());
        if (q.field(QStringLiteral("P_S")).asString() != QLatin1String("P"))
            DefineValor(itens, "VLR_TOTSERV", total);
        else
            DefineValor(itens, "VLR_TOTPROD", total);
        itens.post();
        SeriaisDaLinha(conexao, dados,
                       QStringLiteral("select S.ID_SERIAL, S.NUM_SERIAL from TB_CUPOM_ITEM CI "
                                      "join TB_CUPOM_SERIAL CS on CS.ID_ITEMCUP = CI.ID_ITEMCUP "
                                      "join TB_EST_SERIAL S on S.ID_SERIAL = CS.ID_SERIAL "
                                      "where CI.ID_CUPOM = :DOC and CI.ID_ITEMCUP = :ITEM order by S.NUM_SERIAL"),
                       doc.ID, q.field(QStringLiteral("ID_ITEMCUP")).asInteger(), false);
        RegraVendaInterna(dados);
    }

    Query cupom(conexao, QStringLiteral("select VLR_DESC, VLR_ACRESC from TB_CUPOM where ID_CUPOM = :ID"));
    cupom.param(QStringLiteral("ID")).setInteger(doc.ID);
    cupom.open();
    ClientDataSet &cab = dados.CDSNFVENDA;
    DefineCabecalho(cab, "ID_FMAPGTO", 1);
    DefineCabecalho(cab, "ID_PARCELA", 1);
    if (!cupom.eof()) {
        if (!cupom.field(QStringLiteral("VLR_DESC")).isNull())
            SomaCabecalho(cab, "VLR_DESC", cupom.field(QStringLiteral("VLR_DESC")).asCurrency());
        if (!cupom.field(QStringLiteral("VLR_ACRESC")).isNull())
            SomaCabecalho(cab, "VLR_DESP", cupom.field(QStringLiteral("VLR_ACRESC")).asCurrency());
    }
    cab.post();
    return {};
}

// An NFC-e or SAT sale's lines with their own values and discounts; payment form and plan 1, and the
// document's discount, expenses, insurance and freight added to the header.
QString CarregaNFCeSAT(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    Query q(conexao, QStringLiteral("select I.ID_NFVITEM, I.ID_IDENTIFICADOR, I.CST_ICMS, I.UNI_MEDIDA, I.QTD_ITEM, "
                                    "I.VLR_TOTAL, I.VLR_UNIT, I.VLR_ICMS, I.VLR_DESC, E.ID_TIPOITEM, "
                                    "trim(N.PROD_SERV) || coalesce(' - ' || trim(N.NIVEL1), '') || "
                                    "coalesce(' / ' || trim(N.NIVEL2), '') as DESC_GRADE "
                                    "from TB_NFV_ITEM I "
                                    "left join V_ESTOQUE_NIVEIS N on N.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
                                    "left join TB_ESTOQUE E on E.ID_ESTOQUE = N.ID_ESTOQUE "
                                    "where I.ID_NFVENDA = :ID order by I.NUM_ITEM, I.ID_NFVITEM"));
    q.param(QStringLiteral("ID")).setInteger(doc.ID);
    for (q.open(); !q.eof(); q.next()) {
        dados.NovaLinha();
        Define(itens, "IMPORTACAO_ID", doc.ID);
        Define(itens, "IMPORTACAO_TIPO", int(oiNFCeSAT));
        if (!CarregaProdutoNoItem(conexao, dados, q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger()))
            continue;
        const Currency total = q.field(QStringLiteral("VLR_TOTAL")).asCurrency();
        Define(itens, "DESCRICAO", q.field(QStringLiteral("DESC_GRADE")).asString());
        Define(itens, "CST", q.field(QStringLiteral("CST_ICMS")).asString());
        Define(itens, "UNI_MEDIDA", q.field(QStringLiteral("UNI_MEDIDA")).asString());
        DefineValor(itens, "QTD_ITEM", q.field(QStringLiteral("QTD_ITEM")).asCurrency());
        DefineValor(itens, "VLR_TOTAL", total);
        DefineValor(itens, "VLR_UNIT", q.field(QStringLiteral("VLR_UNIT")).asCurrency());
        DefineValor(itens, "VLR_ICMS", q.field(QStringLiteral("VLR_ICMS")).asCurrency());
        Define(itens, "FCI", QString());
        if (q.field(QStringLiteral("ID_TIPOITEM")).asInteger() == 9)
            DefineValor(itens, "VLR_TOTSERV", total);
        else
            DefineValor(itens, "VLR_TOTPROD", total);
        DefineValor(itens, "VLR_DESC", q.field(QStringLiteral("VLR_DESC")).asCurrency());
        itens.post();
        SeriaisDaLinha(conexao, dados,
                       QStringLiteral("select S.ID_SERIAL, S.NUM_SERIAL from TB_NFVENDA N "
                                      "join TB_NFV_ITEM I on I.ID_NFVENDA = N.ID_NFVENDA "
                                      "join TB_NFV_SERIAL NS on NS.ID_NFVITEM = I.ID_NFVITEM "
                                      "join TB_EST_SERIAL S on S.ID_SERIAL = NS.ID_SERIAL "
                                      "where N.ID_NFVENDA = :DOC and I.ID_NFVITEM = :ITEM order by S.NUM_SERIAL"),
                       doc.ID, q.field(QStringLiteral("ID_NFVITEM")).asInteger(), false);
    }

    Query nf(conexao, QStringLiteral("select TOT_DESCONTO, TOT_DESPESA, TOT_SEGURO, TOT_FRETE from V_NFV "
                                     "where ID_NFVENDA = :ID"));
    nf.param(QStringLiteral("ID")).setInteger(doc.ID);
    nf.open();
    ClientDataSet &cab = dados.CDSNFVENDA;
    DefineCabecalho(cab, "ID_FMAPGTO", 1);
    DefineCabecalho(cab, "ID_PARCELA", 1);
    if (!nf.eof()) {
        if (!nf.field(QStringLiteral("TOT_DESCONTO")).isNull())
            SomaCabecalho(cab, "VLR_DESC", nf.field(QStringLiteral("TOT_DESCONTO")).asCurrency());
        if (nf.field(QStringLiteral("TOT_DESPESA")).asCurrency() > Currency())
            SomaCabecalho(cab, "VLR_DESP", nf.field(QStringLiteral("TOT_DESPESA")).asCurrency());
        if (!nf.field(QStringLiteral("TOT_SEGURO")).isNull())
            SomaCabecalho(cab, "VLR_SEGURO", nf.field(QStringLiteral("TOT_SEGURO")).asCurrency());
        if (!nf.field(QStringLiteral("TOT_FRETE")).isNull())
            SomaCabecalho(cab, "VLR_FRETE", nf.field(QStringLiteral("TOT_FRETE")).asCurrency());
    }
    cab.post();
    return {};
}

// How the load of one document ended.
struct TCarga
{
    // Cancelado: this document only, its lines removed; CancelaTudo: the whole import, its lines removed.
    enum Fim { Tomado, Encerra, Cancelado, CancelaTudo } fim = Tomado;
    QString mensagem; // shown by the walk (Encerra); Cancelado has shown its own
    platform::MessageKind tipo = platform::MessageKind::Information;
};

TCarga Encerra(const QString &mensagem, platform::MessageKind tipo = platform::MessageKind::Information)
{
    return {TCarga::Encerra, mensagem, tipo};
}

// Removes the lines appended after the first `linhasAntes`, giving their numbers back.
void RemoveLinhasDesde(TDadosNFVenda &dados, int linhasAntes, int numeroAntes)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    if (itens.state() != platform::dataset::DataSetState::Browse)
        itens.cancel();
    while (itens.recordCount() > linhasAntes) {
        itens.last();
        dados.ExcluiLinha();
    }
    dados.estado.wnum_item = numeroAntes;
}

// A line whose CST ends in "60" or whose CSOSN is "500" marks the invoice as having substitution.
void MarcaSubstituicao(TDadosNFVenda &dados)
{
    const ClientDataSet &itens = dados.cdsNFV_Item;
    if (itens.fieldByName(QStringLiteral("CST")).asString().mid(1, 2) == QLatin1String("60") ||
        itens.fieldByName(QStringLiteral("CSOSN")).asString() == QLatin1String("500"))
        dados.estado.TEM_ST = 1;
}

bool Pergunta(const QString &texto, const QString &titulo = QStringLiteral("Atenção"))
{
    return shared::CaixaMensagem(texto, titulo, platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
}

QString Quantidade(Currency q)
{
    return platform::CurrToStr(q);
}

// A kit's items, each quantity and total times the kit quantity.
TCarga CarregaKit(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc,
                  const TOpcoesImportacao &opcoes, const TPassosImportacao &passos)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    const Currency vezes(std::clamp(opcoes.QtdeKit, 1, 99));
    Query q(conexao, QStringLiteral("select K.ID_ITEMKIT, K.ID_IDENTIFICADOR, K.DESC_ESTOQUE, K.UNI_MEDIDA, "
                                    "K.QTD_ITEM, K.PRC_CUSTO, K.TOT_PRC_VENDA, E.STATUS, E.PROD_SERV "
                                    "from V_EST_KIT_ITEM K "
                                    "left join V_ESTOQUE E on E.ID_IDENTIFICADOR = K.ID_IDENTIFICADOR "
                                    "where K.ID_KIT = :ID order by K.ID_ITEMKIT"));
    q.param(QStringLiteral("ID")).setInteger(doc.ID);
    q.open();
    if (!q.eof() &&
        LinhaComValor(dados, "ID_DAV_PREVENDA_ITEM", q.field(QStringLiteral("ID_ITEMKIT")).asInteger()) &&
        !Pergunta(QStringLiteral("Este Kit já foi importado para esta venda.\rDeseja importá-lo novamente?")))
        return Encerra(QString());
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
        dados.NovaLinha();
        if (!CarregaProdutoNoItem(conexao, dados, idProduto))
            continue;
        const int idItemKit = q.field(QStringLiteral("ID_ITEMKIT")).asInteger();
        const Currency qtd = q.field(QStringLiteral("QTD_ITEM")).asCurrency() * vezes;
        const Currency total = q.field(QStringLiteral("TOT_PRC_VENDA")).asCurrency() * vezes;
        Define(itens, "DESCRICAO", q.field(QStringLiteral("DESC_ESTOQUE")).asString());
        Define(itens, "UNI_MEDIDA", q.field(QStringLiteral("UNI_MEDIDA")).asString());
        DefineValor(itens, "QTD_ITEM", qtd);
        DefineValor(itens, "VLR_CUSTO", q.field(QStringLiteral("PRC_CUSTO")).asCurrency());
        DefineValor(itens, "VLR_DESC", Currency());
        DefineValor(itens, "VLR_UNIT", qtd == Currency() ? Currency() : total / qtd);
        Define(itens, "ID_DAV_PREVENDA_ITEM", idItemKit);
        Define(itens, "IMPORTACAO_ID", idItemKit);
        Define(itens, "ID_PRINCIPAL_IMP", doc.ID);
        Define(itens, "IMPORTACAO_TIPO", int(oiKit));
        DefineValor(itens, "VLR_TOTPROD", total);
        DefineValor(itens, "VLR_TOTAL", total.rounded(2));
        itens.post();
        LotesDaLinha(conexao, dados, idProduto, passos, {});
    }
    return {};
}

// What one import carries from document to document: the item choice, each product's demand over the
// documents read so far, the products whose shortage was already told and the invoice as it was before.
struct TContextoImportacao
{
    int escolha = 5;              // 3 products only, 4 services only, 5 everything
    bool estoqueNegativo = false; // VENDAS_ESTOQUE_NEGATIVO "S"
    bool conferirPedidos = false; // order lines: negative stock not allowed and a CFOP moving stock
    std::map<int, Currency> demanda;
    std::set<int> avisados; // products whose shortage message was shown for the current document
    int recusadosDocumento = 0;
    int recusados = 0;
    int linhasAntes = 0, numeroAntes = 0;
    bool tabelaPrecosItem = false; // an order line read named a price table
    bool convenioPerguntado = false; // the agreement's question was asked in this import
    bool aderiuConvenio = false;     // ... and answered Yes
    bool valorOriginal = false;    // the nature's ACRES_ITEM_COMP_DESO "S": order lines keep their unit value
    std::optional<Currency> aliquotaSTDestino; // TB_TAXAST_SIS of the destination (else the emitter's) state
};

// The destination's ST rate, on every order, rental and prescription line.
void DefineAliquotaSTDestino(ClientDataSet &itens, const TContextoImportacao &ctx)
{
    if (ctx.aliquotaSTDestino)
        DefineValor(itens, "ALIQ_ST_DEST", *ctx.aliquotaSTDestino);
}

// What every order line (DAV or service-order DAV) shares before its post: the destination's ST rate and the
// source line's wholesale quantity and price kind (both null unless the quantity is above 0).
void DefineLinhaPedido(ClientDataSet &itens, const TContextoImportacao &ctx, Query &q)
{
    DefineAliquotaSTDestino(itens, ctx);
    const bool atacado = q.field(QStringLiteral("QTD_ATACADO_ITEM")).asCurrency() > Currency();
    Define(itens, "QTD_ATACADO_ITEM", atacado ? q.field(QStringLiteral("QTD_ATACADO_ITEM")).asVariant() : QVariant());
    Define(itens, "TP_PRC_ATACADO", atacado ? q.field(QStringLiteral("TP_PRC_ATACADO")).asVariant() : QVariant());
}

// The customer's agreement discount on the current order line (its VLR_TOTAL and VLR_DESC set; `descOrigem` the
// source line's discount): asked once per import, the answer kept for the later lines; a line whose own discount
// leaves no margin keeps its total, with the notice.
void DescontoConvenio(platform::db::Connection &conexao, TDadosNFVenda &dados, TContextoImportacao &ctx,
                      const TOpcoesImportacao &opcoes, int idCliente, Currency descOrigem)
{
    if (idCliente <= 0 || opcoes.UsaTabelaPrecos)
        return;
    Query q(conexao, QStringLiteral("select CC.DESCRICAO, CC.DESCONTO from TB_CLI_CONVENIO CC "
                                    "join TB_CLIENTE C on C.ID_CONVENIO = CC.ID_CONVENIO "
                                    "where C.ID_CLIENTE = :ID order by CC.DESCRICAO"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    q.open();
    if (q.eof())
        return;
    const Currency desconto = Currency::fromDouble(q.field(1).asDouble());
    if (desconto <= Currency())
        return;
    ClientDataSet &itens = dados.cdsNFV_Item;
    const Currency novo = (Valor(itens, "VLR_TOTAL") * (Currency(100) - desconto) / Currency(100)).rounded(4);
    const Currency margem = novo - Valor(itens, "VLR_DESC");
    const QString p = platform::FormatFloat(QStringLiteral("0.00"), desconto);
    const QString descricao = q.field(0).asString();
    if (margem > Currency()) {
        if (!ctx.convenioPerguntado) {
            ctx.aderiuConvenio = Pergunta(QStringLiteral("Confirma o desconto de ") + p + QStringLiteral("% ? "),
                                          QStringLiteral("Convênio ") + descricao);
            ctx.convenioPerguntado = true;
        }
        if (ctx.aderiuConvenio)
            DefineValor(itens, "VLR_TOTAL", novo);
        return;
    }
    shared::MostraMensagem(QStringLiteral("O desconto de ") + p + QStringLiteral("% ") +
                               QStringLiteral("referente ao convênio ") + descricao +
                               QStringLiteral(" não será aplicado, pois ") +
                               QStringLiteral("o item importado possui desconto de R$ ") +
                               platform::FormatFloat(QStringLiteral("0.00"), Valor(itens, "VLR_DESC")) +
                               QStringLiteral(", e o valor total do item seria R$ ") +
                               platform::FormatFloat(QStringLiteral("0.00"), novo - descOrigem) + QStringLiteral("."),
                           platform::MessageKind::Information);
}

// After a kept order line's post: its unit value stored for the relief add-on when the nature asks for it.
void GuardaValorOriginal(TDadosNFVenda &dados, const TContextoImportacao &ctx)
{
    if (!ctx.valorOriginal)
        return;
    ClientDataSet &itens = dados.cdsNFV_Item;
    ClientDataSet &v = dados.cdsValorOriginalItem;
    v.append();
    Define(v, "NUM_ITEM", itens.fieldByName(QStringLiteral("NUM_ITEM")).asInteger());
    v.fieldByName(QStringLiteral("VALOR_ORIGINAL")).setAsCurrency(Valor(itens, "VLR_UNIT"));
    v.post();
}

// A rental's items at their cost.
TCarga CarregaLocacao(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc,
                      const TContextoImportacao &ctx)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    ClientDataSet &cab = dados.CDSNFVENDA;
    Query loc(conexao, QStringLiteral("select VLR_TOTAL from TB_LOCACAO where ID_LOCACAO = :ID"));
    loc.param(QStringLiteral("ID")).setInteger(doc.ID);
    loc.open();
    if (!loc.eof())
        DefineCabecalho(cab, "VLR_TOTPROD", loc.field(QStringLiteral("VLR_TOTAL")).asVariant());
    if (cab.state() != platform::dataset::DataSetState::Browse)
        cab.post();
    Query q(conexao,
            QStringLiteral("select V.ID_LOCA_ITEM_VINC, V.ID_IDENTIFICADOR, V.DESCRICAO, V.QTD_ITEM, "
                           "V.PRECO_CUSTO, (select count(*) from TB_LOCACAO_NFVENDA N "
                           "where N.ID_LOCA_ITEM_VINC = V.ID_LOCA_ITEM_VINC) as VINCULOS "
                           "from V_LOCACAO_ITEM_VINCUL V where V.ID_LOCACAO = :ID "
                           "order by V.ID_LOCACAO_ITEM"));
    q.param(QStringLiteral("ID")).setInteger(doc.ID);
    for (q.open(); !q.eof(); q.next()) {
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
        DefineValor(itens, "VLR_UNIT", custo);
        DefineValor(itens, "VLR_CUSTO", custo);
        DefineValor(itens, "PRC_LISTA", custo);
        DefineValor(itens, "POR_ICMS", Currency());
        DefineAliquotaSTDestino(itens, ctx);
        Define(itens, "IMPORTACAO_ID", q.field(QStringLiteral("ID_LOCA_ITEM_VINC")).asInteger());
        Define(itens, "IMPORTACAO_TIPO", int(oiLocacao));
        // an item of several units is charged its cost for each unit
        DefineValor(itens, "VLR_TOTPROD", custo * qtd);
        DefineValor(itens, "VLR_TOTAL", (custo * qtd).rounded(2));
        itens.post();
        MarcaSubstituicao(dados);
    }
    return {};
}

// Whether the invoice's own stock rules apply to the import: negative stock not allowed and a CFOP that
// moves stock.
bool ConfereEstoque(platform::db::Connection &conexao, const TDadosNFVenda &dados)
{
    if (shared::LeParametro(conexao, QStringLiteral("VENDAS_ESTOQUE_NEGATIVO")).trimmed() ==
        QLatin1String("S"))
        return false;
    Query q(conexao, QStringLiteral("select EST_BX from TB_CFOP_SIS where CFOP = :CFOP"));
    q.param(QStringLiteral("CFOP")).setString(dados.estado.EditCFOP);
    q.open();
    return q.eof() || q.field(0).asString().trimmed() != QLatin1String("N");
}

// A prescription's lenses and frame, one unit each at the prescription's value less its discount. A
// product short of stock cancels this prescription's import only: its lines go, the walk goes on.
TCarga CarregaReceita(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc,
                      const TOpcoesImportacao &opcoes, TContextoImportacao &ctx, std::map<int, Currency> &demanda)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    ClientDataSet &cab = dados.CDSNFVENDA;
    const bool conferir = ConfereEstoque(conexao, dados);
    const int linhasAntes = itens.recordCount();
    const int numeroAntes = dados.estado.wnum_item;
    std::map<int, Currency> demandaReceita = demanda;
    Currency descontos;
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
        const Currency desc = perc > Currency() ? (venda * perc / Currency(100)).rounded(4) : Currency();
        Define(itens, "DESCRICAO", q.field(QStringLiteral("DESC_ESTOQUE")).asString());
        Define(itens, "UNI_MEDIDA", q.field(QStringLiteral("UNI_MEDIDA")).asString());
        DefineValor(itens, "QTD_ITEM", qtd);
        DefineValor(itens, "VLR_CUSTO", q.field(QStringLiteral("PRC_CUSTO")).asCurrency());
        DefineValor(itens, "PRC_LISTA", q.field(QStringLiteral("PRC_CUSTO")).asCurrency());
        DefineAliquotaSTDestino(itens, ctx);
        DefineValor(itens, "VLR_TOTAL", venda);
        DefineValor(itens, "VLR_DESC", desc);
        DescontoConvenio(conexao, dados, ctx, opcoes, doc.ID_CLIENTE, desc);
        // the unit follows the total the agreement may have lowered
        const Currency unit = Valor(itens, "VLR_TOTAL") / qtd;
        DefineValor(itens, "VLR_UNIT", unit);
        Define(itens, "ID_PRINCIPAL_IMP", doc.ID);
        Define(itens, "IMPORTACAO_TIPO", int(oiReceita));
        DefineValor(itens, "VLR_TOTPROD", unit.rounded(4) * qtd);
        DefineValor(itens, "VLR_TOTAL", (unit * qtd - desc).rounded(2));
        itens.post();
        MarcaSubstituicao(dados);
        descontos += desc;
    }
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
        if (!r.field(QStringLiteral("ID_PARCELA")).isNull()) {
            DefineCabecalho(cab, "ID_FMAPGTO", r.field(QStringLiteral("ID_FMAPGTO")).asVariant());
            DefineCabecalho(cab, "ID_PARCELA", r.field(QStringLiteral("ID_PARCELA")).asVariant());
        }
        QString info = cab.fieldByName(QStringLiteral("INF_COMP_EDIT")).asString();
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

// The FCP rate of the destination on the lines of this import that are not coupon or NFC-e/SAT lines, when the
// interstate sharing applies to the invoice and it has a customer: 0, or the customer's state's rate of the
// FCP rate code of the line's stock row, rounded to the price decimals.
void CarregaFCPDestinoItens(platform::db::Connection &conexao, TDadosNFVenda &dados, int linhasAntes)
{
    using namespace tavil::backoffice::sale;
    const TCabecalhoImpostos cab = dados.CabecalhoImpostos();
    const TEstadoImpostos est = dados.EstadoImpostos();
    const TContextoImpostos impostos = CarregaContextoImpostos(conexao, cab, {}, est);
    if (!impostos.cliente.existe || !TCalculoImpostosNFVenda(impostos).AplicaPartilhaICMS(cab, est))
        return;
    const QString coluna = QStringLiteral("UF_") + impostos.cliente.UF.trimmed().toUpper();
    ClientDataSet &itens = dados.cdsNFV_Item;
    itens.checkBrowseMode();
    const int atual = itens.recNo();
    for (int n = linhasAntes + 1; n <= itens.recordCount(); ++n) {
        itens.setRecNo(n);
        const int tipo = itens.fieldByName(QStringLiteral("IMPORTACAO_TIPO")).asInteger();
        if (itens.fieldByName(QStringLiteral("IMPORTACAO_TIPO")).isNull() || tipo == oiCupom || tipo == oiNFCeSAT)
            continue;
        Currency fcp;
        Query q(conexao, QStringLiteral("select T.* from TB_ESTOQUE E join TB_TAXA_UF T on T.ID_CTI = E.ID_CTI_FCP "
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

// The import's reading of the nature (ACRES_ITEM_COMP_DESO) and of the destination's ST rate.
void LeRegrasPedido(platform::db::Connection &conexao, const TDadosNFVenda &dados, TContextoImportacao &ctx)
{
    Query n(conexao, QStringLiteral("select ACRES_ITEM_COMP_DESO from TB_NAT_OPERACAO where ID_NATOPE = :ID"));
    n.param(QStringLiteral("ID")).setInteger(dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NATOPE")).asInteger());
    n.open();
    ctx.valorOriginal = !n.eof() && n.field(0).asString().trimmed() == QLatin1String("S");
    const QString uf = dados.estado.sEstado.trimmed().isEmpty() ? dados.estado.ufEmitente.trimmed()
                                                                : dados.estado.sEstado.trimmed();
    Query t(conexao, QStringLiteral("select TAXA from TB_TAXAST_SIS where SIGLA = :UF"));
    t.param(QStringLiteral("UF")).setString(uf);
    t.open();
    if (!t.eof())
        ctx.aliquotaSTDestino = t.field(0).asCurrency();
}

QString S(Currency q)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), q);
}

// A product's stock as the checks read it.
struct TEstoqueProduto
{
    Currency atual, reservado;
    bool servico = false;
    bool inativo = false;
    QString descricao;
};

TEstoqueProduto LeEstoque(platform::db::Connection &conexao, int idProduto)
{
    Query q(conexao, QStringLiteral("select coalesce(P.QTD_ATUAL, 0) as QTD_ATUAL, coalesce(P.QTD_RESERV, 0) "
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

// How the stock check of one line ended.
enum class TEstoqueLinha { Passa, Recusada, CancelaImportacao };

// The shortage message once per product and document, the refusal, and for a line that passes but eats
// into reserved stock the reservation question, whose No cancels the import.
TEstoqueLinha ConfereLinha(TContextoImportacao &ctx, int idProduto, const QString &descricao,
                           const TEstoqueProduto &estoque, bool falta, Currency demanda, Currency qtdItem,
                           const QString &rotulo, bool contaRecusa, const shared::TQtd_Desmontar &desmontar = {})
{
    const QString qtdDesmontar = desmontar.bTem_Composicao ? QStringLiteral("Qtd. Desmontar: ") + S(desmontar.Qtde)
                                                           : QString();
    if (falta) {
        if (ctx.avisados.insert(idProduto).second) {
            shared::MostraMensagem(QStringLiteral("Quantidade insuficiente em estoque.\r\rItem: ") +
                                       QString::number(idProduto) + QStringLiteral(" - ") + descricao +
                                       QStringLiteral("\rQtd. estoque: ") + S(estoque.atual) +
                                       QStringLiteral("\r") + qtdDesmontar + QStringLiteral("\r") + rotulo +
                                       S(demanda) +
                                       QStringLiteral("\r\rA importação desse item será cancelada."),
                                   platform::MessageKind::Information);
            if (contaRecusa)
                ++ctx.recusadosDocumento;
        }
        ++ctx.recusados;
        return TEstoqueLinha::Recusada;
    }
    if (qtdItem > estoque.atual + desmontar.Qtde - estoque.reservado &&
        shared::CaixaMensagem(QStringLiteral("Item: ") + QString::number(idProduto) + QStringLiteral(" - ") +
                                  descricao + QStringLiteral("\rEstoque: ") + S(estoque.atual) +
                                  QStringLiteral("\r") +
                                  (desmontar.bTem_Composicao ? QStringLiteral("Desmontar: ") + S(desmontar.Qtde)
                                                             : QString()) +
                                  QStringLiteral("\rQuantidade Reservada: ") + S(estoque.reservado) +
                                  QStringLiteral("\rSaída nessa NF: ") + S(qtdItem) +
                                  QStringLiteral("\r\rDeseja dar sequência na venda do item?"),
                              QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) !=
            platform::AnswerYes)
        return TEstoqueLinha::CancelaImportacao;
    return TEstoqueLinha::Passa;
}

// An order line (DAV or service-order DAV) against the stock, the demand covering every document of the
// import read so far.
TEstoqueLinha ConfereLinhaPedido(platform::db::Connection &conexao, TContextoImportacao &ctx, int idProduto,
                                 const QString &descricao, Currency qtdItem, const QString &rotulo)
{
    if (!ctx.conferirPedidos)
        return TEstoqueLinha::Passa;
    const TEstoqueProduto estoque = LeEstoque(conexao, idProduto);
    if (estoque.servico)
        return TEstoqueLinha::Passa;
    const Currency demanda = ctx.demanda[idProduto];
    // what dismantling the percentage compositions it is an ingredient of would add
    const shared::TQtd_Desmontar desmontar =
        shared::tFuncoesComposicao::Qtd_Desmontar_Percentual(idProduto, &conexao);
    const TVerificacaoEstoque v = VerificaEstoqueItemDAV(estoque.atual, estoque.reservado, desmontar.Qtde,
                                                         demanda, qtdItem);
    if (!v.recusado && !v.perguntaReserva)
        return TEstoqueLinha::Passa;
    return ConfereLinha(ctx, idProduto, descricao, estoque, v.recusado, demanda, qtdItem, rotulo, true,
                        desmontar);
}

// A new line for an order line (DAV or service-order DAV: its ID_IDENTIFICADOR, DESCRICAO and QTD_ITEM), its
// product loaded and checked against the stock; nullopt when the product is missing (the line gone).
std::optional<TEstoqueLinha> NovaLinhaPedido(platform::db::Connection &conexao, TDadosNFVenda &dados,
                                             TContextoImportacao &ctx, Query &q, const QString &rotulo)
{
    const int idProduto = q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
    dados.NovaLinha();
    if (!CarregaProdutoNoItem(conexao, dados, idProduto))
        return std::nullopt;
    return ConfereLinhaPedido(conexao, ctx, idProduto, q.field(QStringLiteral("DESCRICAO")).asString(),
                              q.field(QStringLiteral("QTD_ITEM")).asCurrency(), rotulo);
}

// Adds the quantities of a document's lines to each product's demand (a statement with the document's id
// bound, grouped by product).
void SomaDemanda(platform::db::Connection &conexao, TContextoImportacao &ctx, const QString &sql, int id)
{
    Query q(conexao, sql);
    q.param(QStringLiteral("ID")).setInteger(id);
    for (q.open(); !q.eof(); q.next())
        ctx.demanda[q.field(0).asInteger()] += q.field(1).asCurrency();
}

// The item choice of a document that has services: asked when `perguntar`, kept for the next documents.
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

// A line kept after its stock check: its lots (a DAV line's own, else chosen or allocated), its serials and
// (DAV lines) its stock locations; a refused line is removed (its number stays used) and leaves nothing.
void FechaLinha(platform::db::Connection &conexao, TDadosNFVenda &dados, TEstoqueLinha estoque, int idProduto,
                const TPassosImportacao &passos, const TOrigemLinha &origem = {})
{
    if (estoque == TEstoqueLinha::Recusada) {
        dados.ExcluiLinha();
        return;
    }
    LotesDaLinha(conexao, dados, idProduto, passos, origem);
}

TCarga CancelaImportacao(TDadosNFVenda &dados, const TContextoImportacao &ctx)
{
    RemoveLinhasDesde(dados, ctx.linhasAntes, ctx.numeroAntes);
    return {TCarga::CancelaTudo, {}, platform::MessageKind::Information};
}

// Copies a document's observation into the additional information.
void JuntaObservacao(ClientDataSet &cab, const QString &obs)
{
    if (obs.trimmed().isEmpty())
        return;
    const QString atual = cab.fieldByName(QStringLiteral("INF_COMP_EDIT")).asString();
    DefineCabecalho(cab, "INF_COMP_EDIT", atual.isEmpty() ? obs : atual + QStringLiteral("\r") + obs);
}

// A DAV's lines; the header takes its freight, carrier, volumes and (nature with financial) payment plan.
// Lines are checked against the stock and take their automatic lots; with ECF_IMPORTAR_SERVICO "S" a DAV
// with services asks which lines to take, with any other value its services are left out.
TCarga CarregaDAV(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc,
                  const TOpcoesImportacao &opcoes, TContextoImportacao &ctx, const TPassosImportacao &passos)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    ClientDataSet &cab = dados.CDSNFVENDA;
    SomaDemanda(conexao, ctx,
                QStringLiteral("select ID_IDENTIFICADOR, sum(QTD_ITEM) from TB_PED_VENDA_ITEM "
                               "where ID_PEDIDO = :ID group by ID_IDENTIFICADOR"),
                doc.ID);
    ctx.avisados.clear();
    ctx.recusadosDocumento = 0;
    const bool importaServicos =
        shared::LeParametro(conexao, QStringLiteral("ECF_IMPORTAR_SERVICO")).trimmed() == QLatin1String("S");
    const bool seriaisDAV =
        shared::LeParametro(conexao, QStringLiteral("DAV-SOLICITA-SERIAL")).trimmed() == QLatin1String("S");
    int linhasDocumento = 0;
    {
        Query s(conexao, QStringLiteral("select count(*), sum(case when TIPO_ITEM = 9 then 1 else 0 end) "
                                        "from TB_PED_VENDA_ITEM where ID_PEDIDO = :ID"));
        s.param(QStringLiteral("ID")).setInteger(doc.ID);
        s.open();
        linhasDocumento = s.field(0).asInteger();
        EscolheItens(ctx, passos, importaServicos && s.field(1).asInteger() > 0);
    }
    Query q(conexao,
            QStringLiteral("select I.ID_ITEMPED, I.ID_IDENTIFICADOR, I.DESCRICAO, I.UNI_MEDIDA, I.QTD_ITEM, "
                           "I.VLR_TOTAL, I.VLR_DESC, I.PRC_CUSTO, I.PRC_LISTA, I.ALIQUOTA, "
                           "I.ID_SEQUENCIA_DAV, I.VLR_IPI, I.ID_TAB_PRECO, I.TIPO_ITEM, I.QTD_ATACADO_ITEM, "
                           "I.TP_PRC_ATACADO, I.EFETUOU_DESCONTO "
                           "from TB_PED_VENDA_ITEM I where I.ID_PEDIDO = :ID order by I.ID_ITEMPED"));
    q.param(QStringLiteral("ID")).setInteger(doc.ID);
    for (q.open(); !q.eof(); q.next()) {
        const int idItem = q.field(QStringLiteral("ID_ITEMPED")).asInteger();
        const bool servico = q.field(QStringLiteral("TIPO_ITEM")).asInteger() == 9;
        ctx.tabelaPrecosItem = ctx.tabelaPrecosItem || q.field(QStringLiteral("ID_TAB_PRECO")).asInteger() > 0;
        if (servico ? !importaServicos || !LinhaEscolhida(ctx, true) : !LinhaEscolhida(ctx, false)) {
            if (servico && ctx.escolha == 3)
                dados.estado.cImportacaoDiferencaServicos += q.field(QStringLiteral("VLR_TOTAL")).asCurrency();
            continue;
        }
        if (LinhaComValor(dados, "ID_DAV_PREVENDA_ITEM", idItem))
            return Encerra(kJaImportadoAnteriormente, platform::MessageKind::Warning);
        const int idProduto = q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        const Currency qtd = q.field(QStringLiteral("QTD_ITEM")).asCurrency();
        const auto nova = NovaLinhaPedido(conexao, dados, ctx, q, QStringLiteral("Qtd. DAV: "));
        if (!nova)
            continue;
        const TEstoqueLinha estoque = *nova;
        if (estoque == TEstoqueLinha::CancelaImportacao)
            return CancelaImportacao(dados, ctx);
        const Currency descItem = q.field(QStringLiteral("VLR_DESC")).asCurrency();
        Define(itens, "DESCRICAO", q.field(QStringLiteral("DESCRICAO")).asString());
        Define(itens, "UNI_MEDIDA", q.field(QStringLiteral("UNI_MEDIDA")).asString());
        DefineValor(itens, "QTD_ITEM", qtd);
        DefineValor(itens, "VLR_CUSTO", q.field(QStringLiteral("PRC_CUSTO")).asCurrency());
        DefineValor(itens, "PRC_LISTA", q.field(QStringLiteral("PRC_LISTA")).asCurrency());
        DefineValor(itens, "POR_ICMS", q.field(QStringLiteral("ALIQUOTA")).asCurrency());
        if (opcoes.VincularXped) {
            const QString pedido = QString::number(doc.ID);
            const int sequencia = q.field(QStringLiteral("ID_SEQUENCIA_DAV")).asInteger();
            Define(itens, "nped_dav", pedido);
            Define(itens, "item_dav", sequencia);
            Define(itens, "NPED_COMPRA", pedido);
            Define(itens, "ITEM_COMPRA", sequencia);
        }
        Currency total = q.field(QStringLiteral("VLR_TOTAL")).asCurrency();
        if (opcoes.DescontoNoTotalDAV) {
            DefineValor(itens, "VLR_DESC", Currency());
        } else {
            DefineValor(itens, "VLR_DESC", descItem);
            total += descItem;
        }
        const Currency unit = qtd == Currency() ? Currency() : total / qtd;
        DefineValor(itens, "VLR_UNIT", unit);
        Define(itens, "ID_DAV_PREVENDA_ITEM", idItem);
        Define(itens, "IMPORTACAO_ID", idItem);
        Define(itens, "ID_PRINCIPAL_IMP", doc.ID);
        Define(itens, "IMPORTACAO_TIPO", int(oiDAV));
        if (servico)
            DefineValor(itens, "VLR_TOTSERV", total);
        else
            DefineValor(itens, "VLR_TOTPROD", unit.rounded(4) * qtd);
        DefineValor(itens, "VLR_IPI", q.field(QStringLiteral("VLR_IPI")).asCurrency());
        DefineValor(itens, "VLR_TOTAL", total);
        if (q.field(QStringLiteral("EFETUOU_DESCONTO")).asInteger() != 1)
            DescontoConvenio(conexao, dados, ctx, opcoes, doc.ID_CLIENTE, descItem);
        DefineValor(itens, "VLR_TOTAL", Valor(itens, "VLR_TOTAL").rounded(2));
        DefineLinhaPedido(itens, ctx, q);
        itens.post();
        FechaLinha(conexao, dados, estoque, idProduto, passos, {doc.ID, idItem});
        if (estoque == TEstoqueLinha::Recusada)
            continue;
        GuardaValorOriginal(dados, ctx);
        if (seriaisDAV)
            SeriaisDaLinha(conexao, dados,
                           QStringLiteral("select ID_SERIAL, NUM_SERIAL from V_PED_SERIAL "
                                          "where ID_PEDIDO = :DOC and ID_ITEMPEDIDO = :ITEM"),
                           doc.ID, idItem, true);
        if (!opcoes.DescontoNoTotalDAV && descItem != Currency())
            SomaCabecalho(cab, "VLR_DESC", descItem);
    }

    Query dav(conexao,
              QStringLiteral("select VLR_FRETE, ID_FORNEC, QTD_VOLUM, PES_BRUTO, PES_LIQUID, "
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
        if (opcoes.NaturezaGeraFinanceiro) {
            DefineCabecalho(cab, "ID_FMAPGTO", dav.field(QStringLiteral("ID_FORMA_PAGTO")).asVariant());
            DefineCabecalho(cab, "ID_PARCELA", dav.field(QStringLiteral("ID_PARCELAMENTO")).asVariant());
        }
        // a DAV all of whose lines lacked stock brings no observation
        if (opcoes.ImportarObservacoes && !(linhasDocumento > 0 && ctx.recusadosDocumento == linhasDocumento))
            JuntaObservacao(cab, dav.field(QStringLiteral("OBSERVACAO")).asString());
    }
    if (cab.state() != platform::dataset::DataSetState::Browse)
        cab.post();
    return {};
}

// A pre-sale's lines at their totals (its line discounts and additions are already in them). An inactive
// product ends the import; a line short of stock is refused, one eating into reserved stock asks.
TCarga CarregaPreVenda(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc,
                       TContextoImportacao &ctx, const TPassosImportacao &passos)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    ClientDataSet &cab = dados.CDSNFVENDA;
    Query p(conexao, QStringLiteral("select TOTAL_PREVENDA, ID_CARTAO from V_PREVENDA where ID_PREVENDA = :ID"));
    p.param(QStringLiteral("ID")).setInteger(doc.ID);
    p.open();
    const int cartao = p.eof() ? 0 : p.field(QStringLiteral("ID_CARTAO")).asInteger();
    if (!p.eof()) {
        DefineCabecalho(cab, "VLR_TOTAL", p.field(QStringLiteral("TOTAL_PREVENDA")).asVariant());
        cab.post();
    }
    const QString parametro = shared::LeParametro(conexao, QStringLiteral("ECF_IMPORTAR_SERVICO")).trimmed();
    const QString sqlItens = QStringLiteral("select ID_ITEMPREV, ID_IDENTIFICADOR, DESCRICAO, MEDIDA, QTD, TOTAL, "
                                            "PRC_CUSTO, ID_TIPOITEM from V_PREVENDA_ITEM "
                                            "where ID_PREVENDA = :ID and ITEM_CANCEL = 'N' order by ID_ITEMPREV");
    std::map<int, Currency> demanda; // this pre-sale's quantity of each product
    bool temServico = false;
    {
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
        if (estoque.inativo)
            return Encerra(QStringLiteral("Produto inativo no estoque.\r\rItem: ") + QString::number(idProduto) +
                           QStringLiteral(" - ") + estoque.descricao +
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
        if (!ctx.estoqueNegativo) {
            const bool falta = !estoque.servico && demanda[idProduto] > estoque.atual;
            if (falta || qtd > estoque.atual - estoque.reservado)
                conferencia = ConfereLinha(ctx, idProduto, estoque.descricao, estoque, falta, demanda[idProduto],
                                           qtd, QStringLiteral("Qtd. Pré-Venda: "), false);
        }
        if (conferencia == TEstoqueLinha::CancelaImportacao)
            return CancelaImportacao(dados, ctx);
        const Currency total = q.field(QStringLiteral("TOTAL")).asCurrency();
        Define(itens, "DESCRICAO", q.field(QStringLiteral("DESCRICAO")).asString());
        Define(itens, "UNI_MEDIDA", q.field(QStringLiteral("MEDIDA")).asString());
        DefineValor(itens, "QTD_ITEM", qtd);
        if (qtd > Currency())
            DefineValor(itens, "VLR_UNIT", total / qtd);
        DefineValor(itens, "VLR_CUSTO", q.field(QStringLiteral("PRC_CUSTO")).asCurrency());
        DefineValor(itens, "VLR_DESC", Currency());
        Define(itens, "ID_DAV_PREVENDA_ITEM", idItem);
        DefineValor(itens, servico ? "VLR_TOTSERV" : "VLR_TOTPROD", total);
        DefineValor(itens, "VLR_TOTAL", total.rounded(2));
        itens.post();
        FechaLinha(conexao, dados, conferencia, idProduto, passos);
    }
    return {};
}

// A service order's lines (its discount carried as for DAVs, a service's own discount taken off its total),
// carrier, freight, observation and (nature with financial) payment form and plan. Services always ask which
// lines to take.
TCarga CarregaOS(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc,
                 const TOpcoesImportacao &opcoes, TContextoImportacao &ctx, const TPassosImportacao &passos)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    ClientDataSet &cab = dados.CDSNFVENDA;
    Query os(conexao, QStringLiteral("select ID_FORNEC, VLR_TOTAL, VLR_FRETE, OBSERVACAO, ID_FMAPGTO, ID_PARCELA "
                                     "from V_OS where ID_OS = :ID"));
    os.param(QStringLiteral("ID")).setInteger(doc.ID);
    os.open();
    if (!os.eof()) {
        DefineCabecalho(cab, "ID_TRANSPORTA", os.field(QStringLiteral("ID_FORNEC")).asVariant());
        DefineCabecalho(cab, "VLR_TOTPROD", os.field(QStringLiteral("VLR_TOTAL")).asVariant());
        cab.post();
    }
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
        EscolheItens(ctx, passos, s.field(1).asInteger() > 0);
    }
    Query q(conexao, QStringLiteral("select ID_ITEMOS, ID_IDENTIFICADOR, DESCRICAO, UNI_MEDIDA, QTD_ITEM, "
                                    "VLR_TOTAL, VLR_DESCONTO, PRC_CUSTO, PRC_LISTA, ALIQUOTA, P_S, ID_TAB_PRECO, "
                                    "QTD_ATACADO_ITEM, TP_PRC_ATACADO "
                                    "from V_OS_ITEM where ID_OS = :ID and ITEM_CANCEL = 'N' order by ID_ITEMOS"));
    q.param(QStringLiteral("ID")).setInteger(doc.ID);
    for (q.open(); !q.eof(); q.next()) {
        const QString ps = q.field(QStringLiteral("P_S")).asString().trimmed();
        const bool servico = ps == QLatin1String("S");
        ctx.tabelaPrecosItem = ctx.tabelaPrecosItem || q.field(QStringLiteral("ID_TAB_PRECO")).asInteger() > 0;
        if (!LinhaEscolhida(ctx, servico)) {
            if (servico && ctx.escolha == 3)
                dados.estado.cImportacaoDiferencaServicos += q.field(QStringLiteral("VLR_TOTAL")).asCurrency();
            continue;
        }
        dados.estado.sItensImportados = ctx.escolha == 3   ? QStringLiteral("P")
                                        : ctx.escolha == 4 ? QStringLiteral("S")
                                                           : QStringLiteral("T");
        const int idItem = q.field(QStringLiteral("ID_ITEMOS")).asInteger();
        if (LinhaComValor(dados, "ID_ITEMOS", idItem))
            return Encerra(kJaImportadoAnteriormente, platform::MessageKind::Warning);
        const int idProduto = q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        const Currency qtd = q.field(QStringLiteral("QTD_ITEM")).asCurrency();
        const auto nova = NovaLinhaPedido(conexao, dados, ctx, q, QStringLiteral("Qtd. DAV-OS: "));
        if (!nova)
            continue;
        const TEstoqueLinha estoque = *nova;
        if (estoque == TEstoqueLinha::CancelaImportacao)
            return CancelaImportacao(dados, ctx);
        const Currency descItem = q.field(QStringLiteral("VLR_DESCONTO")).asCurrency();
        Currency total = q.field(QStringLiteral("VLR_TOTAL")).asCurrency();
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
        DescontoConvenio(conexao, dados, ctx, opcoes, doc.ID_CLIENTE, descItem);
        DefineValor(itens, "VLR_TOTAL", Valor(itens, "VLR_TOTAL").rounded(2));
        DefineLinhaPedido(itens, ctx, q);
        itens.post();
        FechaLinha(conexao, dados, estoque, idProduto, passos);
        if (estoque == TEstoqueLinha::Recusada)
            continue;
        GuardaValorOriginal(dados, ctx);
        SeriaisDaLinha(conexao, dados,
                       QStringLiteral("select ID_SERIAL, NUM_SERIAL from V_OS_SERIAL "
                                      "where ID_OS = :DOC and ID_ITEMOS = :ITEM"),
                       doc.ID, idItem, true);
        if (!opcoes.DescontoNoTotalDAV && ps == QLatin1String("P") && descItem != Currency())
            SomaCabecalho(cab, "VLR_DESC", descItem);
        MarcaSubstituicao(dados);
    }
    if (!os.eof()) {
        if (os.field(QStringLiteral("VLR_FRETE")).asCurrency() > Currency())
            SomaCabecalho(cab, "VLR_FRETE", os.field(QStringLiteral("VLR_FRETE")).asCurrency());
        // an order all of whose lines lacked stock brings no observation
        if (opcoes.ImportarObservacoes && !(linhasDocumento > 0 && ctx.recusadosDocumento == linhasDocumento))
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
    Query q(conexao, QStringLiteral("select C.ID_CUPOM from TB_CUPOM C where C.ID_CUPOM = :ID and not exists "
                                    "(select 1 from TB_CUPOM_NFVENDA L where L.ID_CUPOM = C.ID_CUPOM)"));
    q.param(QStringLiteral("ID")).setInteger(idCupom);
    q.open();
    if (q.eof())
        return kJaImportado;
    if (LinhaComValor(dados, "IMPORTACAO_ID", idCupom))
        return kJaImportadoAnteriormente;
    return {};
}

QString DAVJaImportado(platform::db::Connection &conexao, int idPedido)
{
    Query q(conexao, QStringLiteral("select ID_STATUS from TB_PEDIDO_VENDA where ID_PEDIDO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idPedido);
    q.open();
    if (q.eof() || q.field(QStringLiteral("ID_STATUS")).asInteger() == 9)
        return kJaImportado;
    return {};
}

QString NFCeSATJaImportado(platform::db::Connection &conexao, const TDadosNFVenda &dados, int idNFVenda)
{
    Query q(conexao, QStringLiteral("select 1 from TB_NFVENDA NF where NF.ID_NFVENDA = :ID "
                                    "and NF.STATUS in ('E', 'I') and NF.NF_MODELO in ('65', '59') "
                                    "and not exists (select 1 from TB_NFVENDA_VINCULO V "
                                    "where V.ID_NFVENDA_VINCULO = NF.ID_NFVENDA)"));
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    if (q.eof())
        return kJaImportado;
    if (LinhaComValor(dados, "IMPORTACAO_ID", idNFVenda))
        return kJaImportadoAnteriormente;
    return {};
}

QString PreVendaJaImportada(platform::db::Connection &conexao, int idPreVenda)
{
    Query q(conexao, QStringLiteral("select 1 from V_PREVENDA P where P.ID_PREVENDA = :ID "
                                    "and coalesce(P.ID_CARTAO, 0) > 0 "
                                    "and not exists (select 1 from TB_PREVENDA_ITEM I "
                                    "join TB_PREVENDA_ITEM_IMPORTADO M on M.ID_ITEMPREV = I.ID_ITEMPREV "
                                    "where I.ID_PREVENDA = P.ID_PREVENDA) "
                                    "and not exists (select 1 from TB_PREVENDA_ENTREGA E "
                                    "where E.ID_PREVENDA = P.ID_PREVENDA and E.STATUS = '0')"));
    q.param(QStringLiteral("ID")).setInteger(idPreVenda);
    q.open();
    return q.eof() ? kJaImportado : QString();
}

QString OSJaImportada(platform::db::Connection &conexao, int idOS)
{
    Query q(conexao, QStringLiteral("select ID_STATUS from TB_OS where ID_OS = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idOS);
    q.open();
    if (q.eof() || q.field(0).asInteger() == 9)
        return kJaImportado;
    return {};
}

QString LocacaoJaImportada(platform::db::Connection &conexao, int idLocacao)
{
    Query q(conexao, QStringLiteral("select IMPORTADO_NFE from TB_LOCACAO where ID_LOCACAO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idLocacao);
    q.open();
    if (q.eof() || q.field(0).asString().trimmed() == QLatin1String("S"))
        return kJaImportado;
    return {};
}

QString ReceitaJaImportada(platform::db::Connection &conexao, int idReceita)
{
    Query q(conexao, QStringLiteral("select ID_SITUACAO from TB_OTICARECEITA where ID_OTICARECEITA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idReceita);
    q.open();
    if (q.eof() || q.field(0).asInteger() == 5)
        return kJaImportado;
    return {};
}

TResultadoImportacao ImportaDocumentos(platform::db::Connection &conexao, TDadosNFVenda &dados, int origem,
                                       const std::vector<TDocumentoMarcado> &documentos,
                                       const TPassosImportacao &passos, const TOpcoesImportacao &opcoes)
{
    TResultadoImportacao r;
    if (origem != oiCupom && origem != oiNFCeSAT && origem != oiDAV && origem != oiPreVenda &&
        origem != oiDAVOS && origem != oiNFe && origem != oiKit && origem != oiLocacao && origem != oiReceita)
        return r;
    dados.cdsNFV_Item.checkBrowseMode();
    dados.estado.iVendaInternaImportacao = 0;
    const bool itensVazios = dados.cdsNFV_Item.isEmpty();
    TContextoImportacao ctx;
    ctx.estoqueNegativo =
        shared::LeParametro(conexao, QStringLiteral("VENDAS_ESTOQUE_NEGATIVO")).trimmed() == QLatin1String("S");
    ctx.conferirPedidos = ConfereEstoque(conexao, dados);
    LeRegrasPedido(conexao, dados, ctx);
    ctx.linhasAntes = dados.cdsNFV_Item.recordCount();
    ctx.numeroAntes = dados.estado.wnum_item;
    std::vector<int> tomados;
    int vendedor = 0;
    int ultimoDocumento = 0;
    int formaUltimaLocacao = 0;
    std::map<int, Currency> demandaReceitas; // prescriptions: each product over the import so far
    const auto jaImportado = [&](int id) -> QString {
        switch (origem) {
        case oiCupom:
            return CupomJaImportado(conexao, dados, id);
        case oiNFCeSAT:
            return NFCeSATJaImportado(conexao, dados, id);
        case oiDAV:
            return DAVJaImportado(conexao, id);
        case oiPreVenda:
            return PreVendaJaImportada(conexao, id);
        case oiDAVOS:
            return OSJaImportada(conexao, id);
        case oiLocacao:
            return LocacaoJaImportada(conexao, id);
        case oiReceita:
            return ReceitaJaImportada(conexao, id);
        default:
            return {};
        }
    };
    for (const TDocumentoMarcado &doc : documentos) {
        TCarga carga;
        if (const QString aviso = jaImportado(doc.ID); !aviso.isEmpty()) {
            carga = Encerra(aviso);
        } else {
            if (origem == oiPreVenda) {
                const QString nome = doc.CLIENTE.trimmed();
                if (!nome.isEmpty() && nome != QLatin1String("CLIENTES DIVERSOS") && passos.DefineClientePorNome)
                    passos.DefineClientePorNome(nome);
            } else if (doc.ID_CLIENTE > 0 && origem != oiKit && origem != oiNFe && passos.DefineCliente) {
                passos.DefineCliente(doc.ID_CLIENTE);
            }
            switch (origem) {
            case oiCupom:
            case oiNFCeSAT:
                if (const QString a = origem == oiCupom ? CarregaCupom(conexao, dados, doc)
                                                        : CarregaNFCeSAT(conexao, dados, doc);
                    !a.isEmpty())
                    carga = Encerra(a, a == kJaImportado ? platform::MessageKind::Information
                                                         : platform::MessageKind::Warning);
                break;
            case oiDAV:
                carga = CarregaDAV(conexao, dados, doc, opcoes, ctx, passos);
                break;
            case oiPreVenda:
                carga = CarregaPreVenda(conexao, dados, doc, ctx, passos);
                break;
            case oiDAVOS:
                carga = CarregaOS(conexao, dados, doc, opcoes, ctx, passos);
                break;
            case oiNFe:
                // Recorded as the invoice's referenced document, without lines.
                dados.estado.iImportaID = doc.ID;
                dados.estado.iImportaTipo = oiNFe;
                r.nfeReferenciada = doc.ID;
                break;
            case oiKit:
                carga = CarregaKit(conexao, dados, doc, opcoes, passos);
                break;
            case oiLocacao:
                carga = CarregaLocacao(conexao, dados, doc, ctx);
                break;
            default:
                carga = CarregaReceita(conexao, dados, doc, opcoes, ctx, demandaReceitas);
                break;
            }
        }
        if (carga.fim == TCarga::Tomado) {
            ++r.documentosTomados;
            ultimoDocumento = doc.ID;
            tomados.push_back(doc.ID);
            if (doc.ID_VENDEDOR > 0)
                vendedor = doc.ID_VENDEDOR;
            if (origem == oiLocacao) {
                Query f(conexao, QStringLiteral("select ID_FMAPGTO from TB_LOCACAO where ID_LOCACAO = :ID"));
                f.param(QStringLiteral("ID")).setInteger(doc.ID);
                f.open();
                formaUltimaLocacao = f.eof() ? 0 : f.field(0).asInteger();
            }
            if (origem != oiCupom && origem != oiNFCeSAT && origem != oiNFe) {
                CarregaFCPDestinoItens(conexao, dados, ctx.linhasAntes);
                if (passos.CalculaImpostos)
                    passos.CalculaImpostos();
            }
            continue;
        }
        if (carga.fim == TCarga::Cancelado) {
            ++r.documentosCancelados;
            continue;
        }
        if (carga.fim == TCarga::CancelaTudo) {
            // The reservation question answered No: the import's lines are gone, nothing closes.
            r.importacaoCancelada = true;
            r.itensRecusados = ctx.recusados;
            return r;
        }
        // Already imported (or the repetition refused): the message, and the walk ends with the lines of
        // the documents taken so far.
        r.mensagem = carga.mensagem;
        if (!carga.mensagem.isEmpty())
            shared::MostraMensagem(carga.mensagem, carga.tipo);
        break;
    }
    r.itensRecusados = ctx.recusados;
    if (r.documentosTomados == 0)
        return r;

    // Coupons and NFC-e/SAT sales were paid at the checkout: payment form and plan 1, locked.
    if (origem == oiCupom || origem == oiNFCeSAT)
        r.pagamentoTravado = true;
    r.formasPagamentoTravadas = origem == oiNFCeSAT;
    // Rentals are charged by their own receivables: the invoice bills nothing.
    if (origem == oiLocacao && formaUltimaLocacao > 1) {
        ClientDataSet &cab = dados.CDSNFVENDA;
        DefineCabecalho(cab, "ID_FMAPGTO", 1);
        DefineCabecalho(cab, "ID_PARCELA", 1);
        cab.post();
        r.pagamentoTravado = true;
    }

    // The price tables the documents (prescriptions) or their lines (DAVs, service orders) named are not
    // applied again: their values stay.
    if (origem == oiReceita) {
        bool tabela = false;
        for (int id : tomados) {
            Query t(conexao, QStringLiteral("select 1 from TB_OTICARECEITA where ID_OTICARECEITA = :ID "
                                            "and coalesce(ID_TAB_PRECO, 0) > 0"));
            t.param(QStringLiteral("ID")).setInteger(id);
            t.open();
            tabela = tabela || !t.eof();
        }
        if (tabela)
            r.tabelaPrecos = QStringLiteral("Receita");
    } else if (ctx.tabelaPrecosItem && (origem == oiDAV || origem == oiDAVOS)) {
        r.tabelaPrecos = origem == oiDAV ? QStringLiteral("Itens do DAV") : QStringLiteral("Itens do DAV-OS");
    }

    // Closing steps, for the lines that stayed.
    r.fechamento = true;
    if (vendedor > 0 && passos.DefineVendedor)
        passos.DefineVendedor(vendedor);
    if (passos.CalculaImpostos)
        passos.CalculaImpostos();
    if (passos.AtualizaAposItens)
        passos.AtualizaAposItens(origem);
    if (itensVazios && r.documentosTomados == 1 && (origem == oiDAV || origem == oiDAVOS) &&
        passos.ImportaPagamentosDocumento) {
        passos.ImportaPagamentosDocumento(origem == oiDAV ? QStringLiteral("DAV") : QStringLiteral("DAV-OS"),
                                          ultimoDocumento);
        r.pagamentosDoDocumento = true;
    } else if (passos.AtualizaParcelas) {
        passos.AtualizaParcelas();
    }
    if (const int recurso = RecursoDaOrigem(origem); recurso > 0)
        tavil::shared::RegistraUsoRecurso(5, recurso);
    // The delivery address of the last DAV or service order marked.
    if ((origem == oiDAV || origem == oiDAVOS) && !documentos.empty()) {
        Query e(conexao, origem == oiDAV
                             ? QStringLiteral("select ID_END_CMPL from TB_PEDIDO_VENDA where ID_PEDIDO = :ID")
                             : QStringLiteral("select ID_END_CMPL from TB_OS where ID_OS = :ID"));
        e.param(QStringLiteral("ID")).setInteger(documentos.back().ID);
        e.open();
        if (!e.eof() && e.field(0).asInteger() > 0) {
            r.enderecoEntrega = int(e.field(0).asInteger());
            ClientDataSet &cab = dados.CDSNFVENDA;
            DefineCabecalho(cab, "ID_END_CMPL", r.enderecoEntrega);
            DefineCabecalho(cab, "ENDERECO_ENTREGA", QStringLiteral("S"));
            cab.post();
        }
    }
    return r;
}

QString AvisoTabelaPrecos(const QString &palavra, const QString &extra)
{
    QString texto = QStringLiteral("Atenção:\r\n") + palavra + QStringLiteral(" com Tabela de Preços, os valores serão mantidos.");
    if (!extra.isEmpty())
        texto += QStringLiteral("\r\n\r\n") + extra;
    return texto;
}

} // namespace tavil::backoffice::sale_imports
