#pragma once

#include <functional>

#include <QDate>
#include <QString>

#include "backoffice/finance/bankfiles/cnab/perfis_cnab240.h"

// The name of a remittance file in its bank's folder. A name already taken is never reused: after the
// bank's own alternate name ("ddmmyy.bak", "CBddmm02.REM") the alternate's stem takes "_3", "_4" ... ;
// Sicredi's names end at ".RM0" and Cresol's at "99": when every name of the day is taken the result is
// empty (no file can be written that day).
namespace tavil::backoffice::bankfiles {

using TArquivoExiste = std::function<bool(const QString &nome)>;

QString NomeArquivoRemessa(TNomeArquivo tipo, const QString &codCedente, const QDate &dataServidor,
                           const TArquivoExiste &existe);

// `nome` when it is free, else `alternativo`, else the alternate's stem with "_3", "_4" ...
QString NomeLivre(const QString &nome, const QString &alternativo, const TArquivoExiste &existe);

} // namespace tavil::backoffice::bankfiles
