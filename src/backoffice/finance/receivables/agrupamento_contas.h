#pragma once

#include <utility>
#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// Groups of receivables under one boleto without widgets ("Agrupamento de Contas a Receber"): a customer's
// open receivables gathered under one document "9" + seven digits with its own history, dates, value and
// bearer. The receivables keep their rows and take the group's bearer. Saving is ONE transaction: the group
// row, every item (keys drawn by the database when written as 0), the bearer of every grouped receivable and
// the removal of the items taken out since the group was read; a failure leaves everything as it was.
namespace tavil::backoffice::contas {

// An open receivable of the customer, or an item of the group.
struct TContaAgrupada
{
    int idItem = 0; // ID_RECAGRIT, 0 while not stored
    int idContaReceber = 0;
    QString documento;
    QDate emissao;
    QDate vencimento;
    platform::Currency valor;
    platform::Currency valorAtual; // brought up to today with fine and interest
    QString nossoNumero;           // the receivable's own boleto, empty when none
};

struct TAgrupamento
{
    int id = 0; // ID_RECAGRUPA, 0 while new
    QString documento;
    QString historico;
    QDate emissao;
    QDate vencimento;
    platform::Currency valor;
    int idPortador = 0;
    int idCliente = 0;
    std::vector<TContaAgrupada> itens;
    std::vector<int> itensRemovidos; // stored items taken out, deleted by the save
};

// The document a new group is shown with: "9" followed by the generator's next value in seven digits.
QString DocumentoPrevistoAgrupamento(platform::db::Connection &conexao);

// A new group: the previewed document, issued on the server's date and due ten days later.
TAgrupamento NovoAgrupamento(platform::db::Connection &conexao);

// The stored group with its items (their updated amounts when open); id 0 when there is no such group.
TAgrupamento LeAgrupamento(platform::db::Connection &conexao, int idAgrupamento);

// The customer's open receivables (no way of receipt yet) with their updated amounts, bound by the customer.
std::vector<TContaAgrupada> ContasEmAbertoDoCliente(platform::db::Connection &conexao, int idCliente);

// Whether RECEBER_COM_JUROS is "S" for the employee (his own value before the shared one).
bool ReceberComJuros(platform::db::Connection &conexao, int idFuncionario);

// Why an open receivable cannot be added ("Essa conta já encontra-se selecionada.", "Essa conta tem boleto
// gerado, não pode ser agrupada."); empty when it can.
QString RecusaSelecaoAgrupamento(const TAgrupamento &grupo, const TContaAgrupada &conta);
// Adds the receivable as an item not yet stored (after RecusaSelecaoAgrupamento said nothing).
void SelecionaContaAgrupamento(TAgrupamento &grupo, const TContaAgrupada &conta);
// Takes the item out: one not stored is dropped, a stored one is kept for deletion by the save.
void RemoveItemAgrupamento(TAgrupamento &grupo, int indice);

// The group's value: the sum of the updated amounts with `comJuros`, else of the receivables' own amounts.
platform::Currency ValorAgrupamento(const TAgrupamento &grupo, bool comJuros);

// The bearer lock: the group's boleto was transmitted to the bank (INV_TRANSMIT "S") with a NOSSO_NUM and a
// bearer is chosen; the bearer then cannot be changed ("Boleto já transmitido para o banco!").
bool PortadorTravadoAgrupamento(platform::db::Connection &conexao, int idAgrupamento, int idPortador);

// The bearers (TB_CONTA_PORTADOR) by description: id and DESCRICAO.
std::vector<std::pair<int, QString>> PortadoresAgrupamento(platform::db::Connection &conexao);

// The saving checks, in order; the first refusal's message and the field to focus, empty when none.
struct TRecusaAgrupamento
{
    QString mensagem;
    QString campo; // "Cliente", "Valor", "Portador" or empty
    bool aviso = true; // warning (else information)
};
TRecusaAgrupamento ValidaAgrupamento(platform::db::Connection &conexao, const TAgrupamento &grupo);

// Saves the group in one transaction (after ValidaAgrupamento). A new group draws its key; when its previewed
// document was taken meanwhile (another station saved first), the next free one is drawn and `aviso` names
// it. Answers false after the error message with nothing written; on success `grupo` holds the stored keys.
struct TGravacaoAgrupamento
{
    bool gravado = false;
    QString aviso;
};
TGravacaoAgrupamento GravaAgrupamento(platform::db::Connection &conexao, TAgrupamento &grupo);

} // namespace tavil::backoffice::contas
