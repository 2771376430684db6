#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "backoffice/registrations/tax/tabelas_fiscais.h"
#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The checks and lists of the product form's tax fields without widgets: the ICMS CST check with the base
// warning of an exempt CST, when the nature of revenue may be typed, the ANP code, and the lists the pickers
// offer (rates by item type, benefit codes, ANP codes).
namespace tavil::backoffice {

using platform::Currency;

// One rate of TB_TAXA_UF as the checks read it.
struct TTaxaProduto
{
    QString idCti, descricao;
    Currency baseIcms, baseIcmsFe, baseIss;
};
// The rates of the item type: service rates (BASE_ISS above 0) for a service, the others for goods.
std::vector<TTaxaProduto> TaxasDoTipo(platform::db::Connection &conexao, bool servico);
// Whether a rate key is in the list (the form clears ID_CTI, ID_CTI_PART and ID_CTI_FCP when it is not).
bool TaxaNaLista(const std::vector<TTaxaProduto> &taxas, const QString &idCti);

// Characters 2 and 3 of the CST are "40" or "41".
bool CSTIsentoOuNaoTributado(const QString &cst);
// Leaving a CST: a filled CST that is no ICMS CST gives "CST inválido."; nothing otherwise.
std::optional<QString> ConfereCST(const QString &cst);
// The warning of an exempt or untaxed CST with a rate that has an ICMS base (never for a Simples Nacional
// issuer, nor without a rate).
std::optional<QString> ConfereBaseICMS(const QString &cst, const QString &idCti,
                                       const std::vector<TTaxaProduto> &taxas, bool simplesNacional);

// "Natureza da Receita:" is typed only for a CST PIS or COFINS beginning with 04 to 09.
bool NaturezaReceitaHabilitada(const QString &cstPis, const QString &cstCofins);

// Leaving the ANP code: an empty code or one of nine characters is accepted; otherwise
// "Campo Código ANP inválido.".
std::optional<QString> ValidaCodigoANP(const QString &codigo);

std::vector<TCodigoDescricao> CodigosANP(platform::db::Connection &conexao);
std::vector<TCodigoDescricao> CodigosBeneficio(platform::db::Connection &conexao);

} // namespace tavil::backoffice
