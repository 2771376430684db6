#pragma once

#include <functional>
#include <vector>

#include <QDate>

#include <QString>

#include "backoffice/finance/receivables/lista_recebimento.h"
#include "backoffice/finance/receivables/retorno_importado.h"
#include "platform/core/currency.h"

// The hand-over of "Processar" in the receiving form: what the list, the total and the payment form say,
// given to the posting of the receipts, which its own subsystem installs. Without one installed the form's
// "Processar" stays disabled.
namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::backoffice::contas {

// One receivable settled, for the receipt and for the caller (CDSContasRecebidasNFCe), with the
// write-off the posting made for it.
struct TContaRecebida
{
    int idContaReceber = 0;
    QString cliente;
    QString documento;
    platform::Currency valor;
    int idBaixa = 0;
};

struct TDadosProcessar
{
    platform::db::Connection *conexao = nullptr;
    int idFuncionario = 0;
    int modulo = 10; // iModulo, of the browse selection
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
    // The point of sale's open register movement (0: none): every settlement is linked to it
    // (TB_PDV_CTAREC_BAIXA) in the posting's own transaction.
    int idMovimentoCaixa = 0;
    bool liberouReceberMenor = false;
    platform::Currency creditoCliente; // the customer's store credit (valorCredCli), for an advance
    bool imprimirRecibo = true;        // CheckBoxImprimirRecibo
    int idContaReceberNovo = 0;        // set by the posting: a receivable it created
    std::vector<TContaRecebida> recebidas; // set by the posting: what it settled, in the list's order
    QString foco;                      // set by a refusal: the objectName of the control to focus
    std::function<void(int feito, int total)> progresso; // the form's progress bar
    // An acquirer's file imported with the internal installation: recorded with the posting, by its import
    // code and credit date (empty code: none).
    QString codigoImportacao;
    QDate dataImportacao;
    int idPortadorImportacao = 0;
    // The bank return files read into the list: recorded with the posting (each digest once).
    std::vector<TRetornoImportado> retornosImportados;
    // A step of the caller written in the posting's transaction just before its commit (the card
    // reconciliation's withdrawal of the acquirer's discount): it answers an error text to undo the whole
    // posting, empty when written.
    std::function<QString(platform::db::Transaction &transacao, const TDadosProcessar &dados)>
        naMesmaTransacao;
};

using ProcessarRecebimento = std::function<bool(TDadosProcessar &)>;

void InstalaProcessarRecebimento(ProcessarRecebimento processar);
const ProcessarRecebimento &ProcessarRecebimentoInstalado();

} // namespace tavil::backoffice::contas
