#pragma once

#include <vector>

#include <QString>
#include <QStringList>

// The PIX keys a receipt may be paid to (TB_PIX_BANCO), as the key chooser lists them.
namespace tavil::shared {

struct TChavePixConta
{
    QString idBankAccount; // the bank's account id
    QString chave;
    QString descricao; // the bank's description
    int idBancoPix = 0;
};

// With `contasBancarias` (blank entries skipped, the others trimmed) the keys of those bank account ids;
// without, the integrated keys of the account `idConta` that have a bank account id. By ID_BANCO_PIX, read
// on the main connection in the shared read transaction; a failed read raises. The ids are bound.
std::vector<TChavePixConta> ChavesPixParaEscolha(const QStringList &contasBancarias, int idConta);

} // namespace tavil::shared
