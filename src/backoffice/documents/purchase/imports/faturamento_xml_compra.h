#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QVector>

#include "backoffice/documents/purchase/imports/modelo_xml_compra.h"

// The billing a supplier's NF-e brings into the purchase: the payment form and instalment plan from its
// payment indicator, its first payment and its duplicates, and one payable per duplicate.
namespace tavil::backoffice {

// A row of the purchase's instalment plans (CDSPARCELAMENTO).
struct TPlanoParcelamento
{
    int ID_PARCELA = 0;
    int N_PARCELAS = 0;
};

// A payable of the purchase (CDSCONTA_PAGAR) as the import writes it.
struct TContaPagarXml
{
    QString DOCUMENTO;
    QDate DT_VENCTO;
    Currency VLR_CTAPAG;
    int ID_PORTADOR = 1;
    int ID_CTAPAG = 0;
    QDate DT_EMISSAO;
    QString TIP_CTAPAG = QStringLiteral("N");
    int ID_FORNEC = 0;
};

struct TEntradaFaturamentoXml
{
    QString indPag;                  // of the document ("" in layout 4.00)
    QString tpagPrimeiro;            // tPag of the first payment ("" without one)
    QVector<TCobrancaXML> cobrancas; // the duplicates read
    std::vector<TPlanoParcelamento> planos;
    int idParcelaAtual = 0; // the current plan row
    QString numero;         // the purchase's NF_NUMERO
    QDate emissao;          // its DT_EMISSAO
    int idFornecedor = 0;   // its ID_FORNEC
    Currency total;         // its VLR_TOTAL
};

struct TFaturamentoXml
{
    int ID_FMAPGTO = 1;
    std::optional<int> ID_PARCELA; // empty: the purchase's plan is left as it is
    std::vector<TContaPagarXml> contas;
};

// Payment form 2 (cash) for indPag "0", 3 (instalments) when the document names a payment or has
// duplicates, 1 otherwise; the plan with as many instalments as duplicates; one payable per duplicate of a
// positive amount ("number-nDup"), and for a cash payment without any, one of the total due on the issue
// date ("number-01"; more than one turns it into form 3).
TFaturamentoXml FaturamentoXMLCompra(const TEntradaFaturamentoXml &e);

} // namespace tavil::backoffice
