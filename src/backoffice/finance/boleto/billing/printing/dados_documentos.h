#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "backoffice/finance/boleto/billing/carne.h"
#include "backoffice/finance/boleto/billing/cliente_cobranca.h"
#include "backoffice/finance/boleto/billing/printing/relatorios_cobranca.h"

namespace tavil::platform::db {
class Connection;
}

// What the billing documents read from the database, shaped as their reports print it.
namespace tavil::backoffice {

TEmitenteDocumento LeEmitenteDocumento(platform::db::Connection &conexao);

// The booklet's customer lines: "<id> - <name> - <CPF or CNPJ>", and the address
// "<type> <street> - <complement>, <number> <district>".
TClienteDocumento ClienteDoCarne(const TClienteCobranca &c);
// The trade bill's and the promissory note's: the address "<type> <street>, <number> - <complement> -
// <district>" of the collection address when asked and found, else of the registration one.
TClienteDocumento ClienteDaDuplicata(const TClienteCobranca &c, bool usaCobranca);

// The coupons as the booklet prints them: the running number with the label's "/TT", the money written
// "#,#0.00", the received value only when above zero, the interest only when positive.
std::vector<TCupomImpressao> CuponsImpressao(const std::vector<TCupomCarne> &cupons,
                                             const QString &rotuloParcela);

// The promissory notes: the receivable alone, or with `todas` every instalment of its document's prefix up to
// its "-" (one or two characters longer), paid on credit or by payment means 16-19 (a receivable without a
// payment counts as on credit), of the same customer; `pendentes` keeps only those not received. Ordered by
// document.
std::vector<TCupomCarne> NotasPromissoria(platform::db::Connection &conexao, int idCtaRec, bool todas,
                                          bool pendentes);
std::vector<TPromissoriaImpressao> NotasImpressao(const std::vector<TCupomCarne> &notas);

// The trade bill's instalments and the invoice total of the chosen receivable's origin (coupon, sale invoice,
// or its document's prefix); `pendentes` keeps only those not received.
struct TParcelasDuplicata
{
    std::vector<TCupomCarne> parcelas;
    platform::Currency totalFatura;
    TCupomCarne escolhida;
};
TParcelasDuplicata ParcelasDuplicata(platform::db::Connection &conexao, int idCtaRec, bool pendentes);
std::vector<TDuplicataImpressao> DuplicatasImpressao(const std::vector<TCupomCarne> &parcelas);

} // namespace tavil::backoffice
