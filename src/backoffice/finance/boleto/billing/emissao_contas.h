#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The checks of a boleto issue for receivables chosen in the receivables browse: the current receivable, and
// the receivables from it on that the issue would compose. Every refusal is told to the user here.
namespace tavil::backoffice {

// One receivable of the browse, with what the checks read.
struct TContaEmissao
{
    int idCtaRec = 0;
    int idCliente = 0;
    QString documento;
    QDate vencimento;
    platform::Currency recebido;
    QString tipRecbto;  // "C" cancelled, "B" written off
    int idRecAgrit = 0; // above 0: part of a group
    QString marcado;    // "S" marked
    QString invReferencia;
};

// The checks of the current receivable, in order, the first failure winning: cancelled ("Esta conta está
// cancelada."), written off, a document without digits; a received one and one due before `hojeServidor`
// each ask whether to print anyway (No refuses); the walk-in customer 0; no linked invoice. True: go on.
bool VerificaContaAtual(const TContaEmissao &conta, const QDate &hojeServidor);

// The scan of the receivables from `inicio` on (only that one when `somenteAtual`): the first cancelled or
// grouped one stops it with its message ("A conta <doc> está agrupada." ...; "Essa conta" when only the
// current one is scanned). True when none stopped it.
bool VerificaContasSeguintes(const std::vector<TContaEmissao> &contas, std::size_t inicio, bool somenteAtual);

} // namespace tavil::backoffice
