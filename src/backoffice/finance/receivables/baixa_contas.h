#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "backoffice/finance/receivables/inclusao_recebimento.h"
#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The write-off of a receivable that will never be received or a payable that will never be paid, without
// widgets ("Baixa de Conta a Receber Incobrável" / "Baixa de Conta a Pagar"): the account is found by its
// document, settled in full with the payment kind "B" against the write-off account (CTA_BAIXA_REC /
// CTA_BAIXA_PAG) and a daily movement records the loss ("D", receivables) or the gain ("C", payables).
// Each account is written off in ONE transaction: the settlement, the daily movement and the removal of its
// mark; a refusal leaves nothing of that account. Messages go through MostraMensagem; what the postings say
// inside an account's transaction is shown once it ended (after a rollback only the warnings).
namespace tavil::backoffice::contas {

enum class TModoBaixa { Receber, Pagar };

// Browse modules whose marks the marked run reads.
inline constexpr int kModuloMarcasReceber = 10;
inline constexpr int kModuloMarcasPagar = 11;

// An open account found for a write-off (V_CONTAS_RECEBER / V_CONTAS_PAGAR): the same row the duplicate
// picker lists (`idNFVenda` holds the purchase invoice for payables).
using TContaBaixa = TContaDuplicada;

// The answer of a document's validation: the open accounts found (more than one: the user chooses), or
// none with the refusal already shown.
struct TValidacaoBaixa
{
    std::vector<TContaBaixa> contas;
    bool recusada() const { return contas.empty(); }
};

class TBaixaContas
{
public:
    // The user's choice among accounts of one document: the id chosen, negative without a choice.
    using EscolheConta = EscolheDuplicidade;
    // The supervisor's password: true when given.
    using SenhaSupervisor = std::function<bool()>;

    // `contaDespesasCobranca` is the main window's collection-expenses integration account (CTA_DESP_COBR),
    // which must be defined; `idFuncionario` the logged-in employee whose marks the marked run reads.
    TBaixaContas(platform::db::Connection &conexao, TModoBaixa modo, int contaDespesasCobranca, int idFuncionario);

    TModoBaixa modo() const { return m_modo; }
    // Up to 12 characters for receivables, 25 for payables.
    int tamanhoDocumento() const { return m_modo == TModoBaixa::Receber ? 12 : 25; }

    // The open accounts of the document (trimmed, bound): not settled, not cancelled. Shows "Conta não
    // encontrada..." when none, and for payables "Essa conta é do tipo conta fixa, não é possível dar
    // baixa." when the first one found is a fixed payable (then nothing is answered).
    TValidacaoBaixa ValidaDocumentoBaixa(const QString &documento);
    // The account of that id read again (after a choice among duplicates); id 0 when it is gone.
    TContaBaixa LeConta(int id);

    // The write-off account of the mode (a non-numeric or empty parameter reads as 0).
    int contaBaixa();

    // Writes off one account: without the collection-expenses account the message is shown and nothing is
    // written; the password is asked unless given before in this object; then the settlement, its daily
    // movement and, with `removeMarca`, the employee's mark of the account, all in one transaction. True when
    // written off. A receivable in a grouping brings the grouping notice once per object.
    bool Baixa(const TContaBaixa &conta, const SenhaSupervisor &senha, bool removeMarca = false);

    // Every account the employee marked, in the order read: each validated as typed (duplicates chosen by
    // `escolhe`), written off with its mark removed. The password flag is cleared first; the password is
    // asked at the first write-off and again for each account while refused. A refused account is left as
    // it was (still marked) and the run goes on; answers the documents not written off, in order.
    QStringList BaixaMarcadas(const EscolheConta &escolhe, const SenhaSupervisor &senha);

    bool senhaInformada() const { return m_senhaInformada; }

private:
    bool gravaBaixa(const TContaBaixa &conta, int contaPlano, bool removeMarca);

    platform::db::Connection &m_conexao;
    TModoBaixa m_modo;
    int m_contaDespesasCobranca;
    int m_idFuncionario;
    bool m_senhaInformada = false;
    bool m_avisoAgrupamentoMostrado = false;
};

// The closing message of a marked run that left accounts behind (empty when every account was written off).
QString MensagemContasNaoBaixadas(const QStringList &documentos);

} // namespace tavil::backoffice::contas
