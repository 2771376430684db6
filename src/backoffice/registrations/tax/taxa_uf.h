#pragma once

#include <QHash>
#include <QString>

#include "backoffice/registrations/tax/estados.h"

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db

// ICMS rates ("taxas") of TB_TAXA_UF with their per-state bases (TB_TAXA_UF_BC, TB_TAXA_UF_BC_ST) and CSTs
// (TB_TAXA_UF_CST). Every typed value is a bound parameter.
namespace tavil::backoffice {

struct TaxaUF
{
    QString idCti;
    QString descricao;
    ValorOpcional baseIcms, baseIcmsFe, baseIcmsSt, baseIss, iss, porDif;
    QHash<QString, ValorOpcional> aliquota; // by state ("SP")
    bool bcPorUf = false;
    QHash<QString, ValorOpcional> bc;   // per-state ICMS base
    QHash<QString, ValorOpcional> bcSt; // per-state ICMS-ST base
    QHash<QString, QString> cst;        // per-state CST
};

// A new rate: empty values and the deferral at 0.
TaxaUF NovaTaxa();

// The rates with their per-state rows: the select (without a where clause) and the reading of its current
// row.
const QString &SqlTaxasUF();
TaxaUF LeTaxaUF(const platform::db::Query &query);

// The rate with its per-state rows; nullopt when there is no such code.
std::optional<TaxaUF> CarregaTaxa(platform::db::Connection &conexao, const QString &idCti);

// True when another rate than `atual` already has the code `digitado` (the typed code is then refused with
// "Esta taxa já foi cadastrada.").
bool TaxaJaCadastrada(platform::db::Connection &conexao, const QString &digitado, const QString &atual);
inline const char *const kTaxaJaCadastrada = "Esta taxa já foi cadastrada.";

// Whether the rates keep a CST per state: not for an issuer in the Simples Nacional (EMITENTE_CRT "1").
bool TaxaControlaCSTPorUF(platform::db::Connection &conexao);

// The first required field missing ("Campo Taxa deve ser preenchido.", "Descrição", "% Diferimento"), or
// an empty text.
QString ValidaTaxa(const TaxaUF &taxa);

// The per-state CSTs missing from TB_CST_SIS: the message naming the first, or an empty text.
QString ValidaCSTPorUF(platform::db::Connection &conexao, const TaxaUF &taxa);

// Writes the rate and makes its per-state rows follow bcPorUf (the CST row only with `cstPorUf`), all in
// one transaction. Database errors go to the caller with nothing written.
void GravaTaxa(platform::db::Connection &conexao, const TaxaUF &taxa, bool cstPorUf);

// Writes one state's CST (empty: none) of a rate's per-state CST row, as the rates list takes it typed;
// false when the state is unknown, the rate has no such row or the database refused it.
bool GravaCSTPorUF(platform::db::Connection &conexao, const QString &idCti, const QString &uf,
                   const QString &cst);

// Deletes a rate and its per-state rows in one transaction after checking that no product (TB_ESTOQUE,
// "ESTOQUE") and no nature (TB_NAT_OPERACAO, "Naturezas") uses it; the refusal is shown by TemLancamentos
// (on ConexaoPrincipal), a failed delete by "Não foi possível gravar os dados.". True when deleted.
bool ExcluiTaxa(platform::db::Connection &conexao, const QString &idCti);

} // namespace tavil::backoffice
