#pragma once

#include <QList>
#include <QString>

#include "shared/routines/business/parametros_carregados.h"

namespace tavil::platform::db {
class Connection;
}

// The settings the back office needs from its first start: every key below gets its default value and
// description when its shared value is empty.
namespace tavil::backoffice {

struct TParametroInicial
{
    QString informacao;
    QString conteudo;
    QString descricao; // empty: the key is written without a description (a stored one is kept)
};

// The keys in their order of creation, with their defaults. `pastaPrograma` is the default of
// BACKUP_PARAM1; `emitenteSimples` (the company's SIMPLES is "S") makes EMITENTE_CRT "1", else "3".
QList<TParametroInicial> ParametrosIniciais(const QString &pastaPrograma, bool emitenteSimples);

// The lots with zero quantity shown at a sale ("S"): the last of ParametrosIniciais, and written again by
// LeParametros when found empty.
TParametroInicial ParametroExibirLoteQtdZero();

// For each key of ParametrosIniciais, in order: when its shared value is empty, writes the default as the
// shared row (BCO_MOV_EM_USO as the row of `idFuncionario`, still 0 at start-up). The keys are read and
// the defaults written in one transaction, one statement prepared for them all; a failed write leaves the
// others standing and is reported (as GravaParametro reports it) once the transaction has ended. Answers
// the rows as they stand afterwards (read again when the transaction failed), for LeParametros.
shared::TParametrosCarregados GravaParametrizacaoSistema(platform::db::Connection &conexao,
                                                         const QString &pastaPrograma, bool emitenteSimples,
                                                         int idFuncionario = 0);

} // namespace tavil::backoffice
