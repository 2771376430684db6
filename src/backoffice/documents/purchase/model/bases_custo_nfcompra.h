#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "backoffice/documents/purchase/model/impostos_nfcompra.h"

// The small rules of the purchase invoice's totals section and items: the ICMS and IPI base codes of the
// two pop-up panels, the typed ST base and value spread over the ST items, the typed ICMS on the current
// item, the item's unit cost and the presence indicator.
namespace tavil::backoffice::purchase {

// The six boxes of PanelConfBase in CODIGO_BASE order.
struct TBasesICMS
{
    bool frete = false, seguro = false, outrasDespesas = false, impostoImportacao = false, ipi = false,
         desconto = false;
};
// The five boxes of pnlIPI in CODIGO_BASE_IPI order.
struct TBasesIPI
{
    bool seguro = false, frete = false, outrasDespesas = false, impostoImportacao = false, desconto = false;
};

int GravaCodigoBase(const TBasesICMS &b);
int GravaCodigoBaseIPI(const TBasesIPI &b);
TBasesICMS LeCodigoBase(int codigo);
TBasesIPI LeCodigoBaseIPI(int codigo);
// Five "S"/"N" letters: insurance, freight, other expenses, import tax, discount.
QString MontaIncluirBaseIPI(const TBasesIPI &b);

// An item carrying ICMS-ST here: its CFOP, trimmed and left-filled with zeros, ends in 401 to 415.
bool ItemComICMSST(const TLinhaCompra &linha);
// The typed ST base spread over the ST items in proportion to quantity × unit price (POR_BC_ICMS_ST 0,
// INFORMA_ST "S"); ST items of gross 0 in all spread nothing.
void RateiaBaseSTDigitada(std::vector<TLinhaCompra> &linhas, Currency baseIcmsSt);
// The typed ST value spread in proportion to each ST item's typed base; BASEICMSST 0 spreads nothing.
void RateiaValorSTDigitado(std::vector<TLinhaCompra> &linhas, Currency valorIcmsSt, Currency baseIcmsSt);
// The header's typed ICMS and base on the current item (its rate when the base is above 0).
void AplicaICMSDigitado(TLinhaCompra &linha, Currency vlrIcms, Currency baseIcms);

// The form's cost settings.
struct TParametrosCusto
{
    bool bEmitenteSimples = false;
    Currency aliquotaInternaCusto;                          // ALIQUOTA_INTERNA_CUSTO_ITEM
    QString tipoInclusaoDifIcmsCusto = QStringLiteral("0"); // DIFERENCA_ALIQUOTA_CUSTO_ITEM
    bool bDebitar_PisCofins_Custo = false;                  // DEBITAR_PISCOFINS_CUSTO
    bool bSubtrai_ICMS_Custo = false;                       // SUBTRAI_ICMS_CUSTO
};

// The cost of one stock unit of the item; none when its quantity or converter is 0 (the save refuses
// such an item naming it). `modoFrete` is the text of the freight combo; `cnpjTransportadora` the chosen
// carrier's CNPJ (empty without one).
std::optional<Currency> CustoUnitarioItem(const TLinhaCompra &linha, const TParametrosCusto &p,
                                          const QString &modoFrete, const QString &cnpjTransportadora);

// The first character of the presence indicator's text, read as a number, is 1, 2, 3 or 9.
bool IndicadorPresencaValido(const QString &textoIndPres);

} // namespace tavil::backoffice::purchase
