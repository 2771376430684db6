#pragma once

#include <QDate>
#include <QString>

#include "backoffice/finance/bank/bank_movements.h"
#include "platform/core/currency.h"
#include "platform/core/message_hook.h"

// The cash entry without widgets: a transfer of money between two chart accounts as a linked pair of daily
// rows (entry "D", exit "C" linked to it) plus a bank movement for each side that belongs to a bank account.
// In the cash-register mode one side is the cash account. Altering reverses the old pair (and the bank
// movements of its bank sides) and posts the new pair dated today, all in ONE transaction.
namespace tavil::backoffice {

struct TMovimentoCaixa
{
    // the movement being altered (0: new), the row linked to it and its kind
    int idMovimento = 0;
    int idMovimentoVinculado = 0;
    QString tipoMovimento;
    bool modoCaixa = false;
    bool entrada = false; // cash mode: "Entrada ( + )"
    int idContaEntrada = 0;
    int idContaSaida = 0; // cash mode: the account chosen
    QString historicoEntrada;
    QString historicoSaida;
    platform::Currency valor;
    QDate data;
    QDate dataReal;
    QString cpfCnpj;

    bool operator==(const TMovimentoCaixa &) const = default;
};

// Reads the pair being altered (both sides as the form shows them). False when the movement is gone.
bool CarregaMovimentoCaixa(platform::db::Connection &conexao, TMovimentoCaixa &movimento);

// The checks before the save; `campo` names the control to focus ("entrada", "saida", "data").
struct TRecusaCaixa
{
    QString mensagem;
    platform::MessageKind tipo = platform::MessageKind::Warning;
    QString campo;
};
// Empty `mensagem`: the movement may be saved. `rotuloEntrada` / `rotuloSaida`: the labels' captions.
TRecusaCaixa ValidaMovimentoCaixa(platform::db::Connection &conexao, const TMovimentoCaixa &movimento,
                                  int idContaCaixa, const QString &rotuloEntrada, const QString &rotuloSaida);

// The entry and exit chart accounts of the movement (cash mode: the cash account on one side).
void LadosMovimentoCaixa(const TMovimentoCaixa &movimento, int idContaCaixa, int &entrada, int &saida);

// Writes the movement (after ValidaMovimentoCaixa) and, on success, the setting CAIXA_ENT_SAIDA.
TGravacaoMovimento GravaMovimentoCaixa(platform::db::Connection &conexao, const TMovimentoCaixa &movimento,
                                       int idContaCaixa);

} // namespace tavil::backoffice
