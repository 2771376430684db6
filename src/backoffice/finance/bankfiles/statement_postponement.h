#pragma once

#include <vector>

#include <QString>

#include "backoffice/finance/bankfiles/statement_matching.h"

// The imported entries kept across a postponement, in the same JSON dataset files as the reconciliation's
// ".CBT"/".CBL" files and named like them per employee, company and account ("…_<account 4>.CBX"), so a
// postponed statement reopens only for its own account.
namespace tavil::backoffice {

QString ArquivoExtratoAdiado(const QString &pasta, int idFuncionario, const QString &cnpj, int idConta);

// Writes the entries with every flag (throws platform::dataset::DataSetError when the file cannot be
// written).
void SalvaExtratoAdiado(const QString &arquivo, const std::vector<TLancamentoImportado> &lancamentos);
// The entries of the file in statement order; none when the file does not exist (a bad file throws
// platform::dataset::DataSetError and stays where it is).
std::vector<TLancamentoImportado> CarregaExtratoAdiado(const QString &arquivo);

} // namespace tavil::backoffice
