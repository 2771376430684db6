#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The post-dated cheques' delete and history of the browse window.
namespace tavil::backoffice {

inline const QString kChequeNaoExcluivel =
    QStringLiteral("Este cheque não pode ser excluído. (Depositado, liquidado ou baixado).");
inline const QString kConfirmaExclusaoCheque =
    QStringLiteral("Confirma a exclusão definitiva do cadastro selecionado?");

struct TExclusaoCheque
{
    bool excluido = false;
    QString mensagem; // "Registro excluído com sucesso.", or why nothing was deleted (empty: said nothing)
};
// Deletes the cheque with its movements and its payment links in ONE transaction, with the audit row
// "Cadastro de cheques pré <id>" (type 12): only while its state, read again on the locked row, may still
// change (not deposited, settled or written off). Any failure rolls everything back.
TExclusaoCheque ExcluiCheque(platform::db::Connection &conexao, int idCheque, qint16 idFuncionario,
                             const QString &build);

// The cheque's history, one line per movement in date order ("date | description", then " | " document
// and " | " supplier of the payable it paid); empty when it has none.
QString HistoricoCheque(platform::db::Connection &conexao, int idCheque);
inline const QString kSemHistoricoCheque =
    QStringLiteral("Necessário selecionar um cheque para que sejam exibidos dados.");

} // namespace tavil::backoffice
