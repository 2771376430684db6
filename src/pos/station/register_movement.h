#pragma once

#include <QDateTime>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// What the sale screen reads of a register's movement (TB_PDV_MOV).
namespace tavil::pos {

// A movement's register, opening time and opening amount; `lido` false (nothing else set) when there is
// no such movement.
struct TAberturaMovimento
{
    bool lido = false;
    int idPdv = 0;
    QDateTime abertura; // DT_HR_ABERTURA
    platform::Currency valorAbertura;
};
TAberturaMovimento LeAberturaMovimento(platform::db::Connection &conexao, int idPdvMov);

} // namespace tavil::pos
