#pragma once

#include <vector>

#include <QStringList>

#include "backoffice/finance/banks/retorno_banco.h"

// What each bank's return reads its own way: the rows of the CNAB 400 and the CNAB 240 return of every bank
// whose file holds one (banks/retorno_banco.h), in the order of the bank codes. Every row is checked when its
// table is first read: a field of a bank's own lies inside the record it reads (CNAB 400: the header's part
// inside its company code, a detail's field inside the 400 columns; CNAB 240: its part of the bank number
// inside segment T's field), else std::logic_error names the bank and the field.
namespace tavil::backoffice::retorno {

using bankfiles::TCampoFixo;

using TDocumento400 = bankfiles::TDocumento400;
using TBanco400 = bankfiles::TRetorno400;
using TBanco240 = bankfiles::TRetorno240;

const std::vector<TBanco400> &Bancos400();
const std::vector<TBanco240> &Bancos240();

// std::logic_error when a field of the row lies outside what it reads (above).
void ConfereBanco400(const TBanco400 &banco);
void ConfereBanco240(const TBanco240 &banco);

} // namespace tavil::backoffice::retorno
