#pragma once

#include <functional>

#include <QString>

#include "backoffice/finance/receivables/lista_recebimento.h"
#include "platform/core/currency.h"

// The hand-over of "Processar" in the receiving form: what the list, the total and the payment form say,
// given to the posting of the receipts, which its own subsystem installs. Without one installed the form's
// "Processar" stays disabled.
namespace tavil::backoffice::contas {

struct TDadosProcessar
{
    TListaRecebimento *lista = nullptr;
    platform::Currency total;     // TOTAL1
    QString formaPagamento;       // the payment form's text ("<Dinheiro/Cheque>", "<Cheque Pré-Datado>" ...)
    QString codigoFormaPagamento; // "0", a bank account's ID_CONTA, "998", "999"
    int idContaDiferenca = 0;     // the difference account, 0 when the panel is inactive
    QString historico;
    QString historicoDiferenca;
    int numeroCheques = 1;
    int modo = 0; // the form's Tag
    bool conciliacao = false;
    bool pontoDeVenda = false;
    bool liberouReceberMenor = false;
    int idContaReceberNovo = 0; // set by the posting: a receivable it created
};

using ProcessarRecebimento = std::function<bool(TDadosProcessar &)>;

void InstalaProcessarRecebimento(ProcessarRecebimento processar);
const ProcessarRecebimento &ProcessarRecebimentoInstalado();

} // namespace tavil::backoffice::contas
