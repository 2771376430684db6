#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "fiscal/issuing/item_fiscal.h"
#include "fiscal/issuing/linha_dados.h"
#include "fiscal/nfe/model/nfe_document_tree.h"

// The item taxes beyond ICMS that the NF-e of a recorded document copies from the stored figures (the
// interstate sharing with the destination state, the returned IPI, the service tax) and the groups after
// the items (service totals, withheld taxes, the additional information text), without the database.
namespace tavil::fiscal {

// Interstate sharing of the ICMS (DIFAL) of one product line. `partilha` is the line's sharing row
// (empty when it has none). For an interstate sale to a final consumer who is not a contributor the
// group is filled and its amounts are added to the totals; otherwise a destination poverty-fund amount
// goes to the item text ("##FECOP<2.50>##|") and to `fundoPobreza`.
void PreencheDIFALItem(TDetCollectionItem &det, const TLinhaDados &partilha, bool partilhaDestino,
                       bool versao400, TICMSTot &total, platform::Currency &fundoPobreza);

// The IPI of a return issued by a company that does not pay IPI: the line's IPI becomes returned IPI
// (pDevol 100 and vIPIDevol) and the IPI group keeps no amounts.
void AplicaIPIDevolvido(TDetCollectionItem &det, const TLinhaDados &item);

// ISSQN of a service line from its record (its ISS rate, amount and base) and the service-list code of
// the product; the line's product fields take the service values (no GTIN, NCM "00", no EXTIPI).
void PreencheISSQNItem(TDetCollectionItem &det, const TItemFiscal &item, int municipioEmitente,
                       const QString &codigoServico);
// The same from an item view's row (ALIQ_ISS, VLR_ISS, VLR_BC_ISS).
void PreencheISSQNItem(TDetCollectionItem &det, const TLinhaDados &item, int municipioEmitente,
                       const QString &codigoServico);

// The service-list code as the layout writes it: a code of three digits ("1.01") gets a leading "0".
QString CodigoListaServico(const QString &codigo);

struct TRetencoesServico
{
    platform::Currency csll; // sum of the service lines' withheld CSLL
    platform::Currency irrf; // sum of the service lines' withheld IRRF
};

// ISSQNtot and retTrib from the document row (TOT_SERVICO, TOT_BC_ISS, TOT_ISS, the service PIS and
// COFINS, the product retentions) and the service lines' retentions.
void PreencheTotaisServicoRetencoes(TNFe &nfe, const TLinhaDados &documento, bool venda,
                                    const TRetencoesServico &servicos);

// The totals of ICMSTot that add up the items (bases and amounts of ICMS, ST and FCP, relieved ICMS,
// products, freight, insurance, discount, other expenses, II, IPI, returned IPI, the goods' PIS and COFINS,
// approximate taxes) as the sums of the items' groups, each amount at the cent as the XML carries it, and vNF
// by the layout's formula over them (with ISSQNtot.vServ; the relieved ICMS of the items that deduct it comes
// off). The fields are those the authority compares one by one with the sums of the items.
void SomaTotaisDosItens(TNFe &nfe);

// The pieces of the additional information text, in the order they are written.
struct TDadosInformacoesComplementares
{
    bool nfce = false;
    bool venda = true;
    QStringList complementos; // fixed texts of the document
    platform::Currency ipiDevolvido;
    platform::Currency fcpST;
    QStringList mensagens;         // the three message settings, in order
    QString identificacaoPrograma; // empty when not prepared
    platform::Currency tributosFederais;
    platform::Currency tributosEstaduais;
    platform::Currency tributosMunicipais;
    QString fonteIBPT;
    QString chaveIBPT;
    platform::Currency icmsUFDestino;
    platform::Currency icmsUFRemetente;
    platform::Currency fcpUFDestino;
    platform::Currency fundoPobreza;
    QString complementoEditado; // the text typed on the document
};

// The approximate-taxes text ("Trib Aprox. R$ ...") is left out when no IBPT rates are loaded (no
// source, no key and every amount zero).
QString MontaInformacoesComplementares(const TDadosInformacoesComplementares &d);

// The poverty-fund note of an item or of the document: "##FECOP<" value with a point ">##|".
QString TextoFECOP(platform::Currency valor);

} // namespace tavil::fiscal
