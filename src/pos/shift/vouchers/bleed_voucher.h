#pragma once

#include <memory>

#include <QDateTime>
#include <QString>

#include "platform/core/currency.h"
#include "pos/shift/bleed_supply.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

// The voucher of a bleed or supply: Page1 72 mm wide on an 80 mm roll, Page2 48 mm on a 58 mm roll, on the
// one row of cdsSangriaSuprimento (VALOR, Caixa, Vendedor, DataHora, Tipo, motivo).
namespace tavil::pos {

struct TComprovanteSangria
{
    TSangriaSuprimento tipo = TSangriaSuprimento::Sangria;
    int iCaixa = 0;
    platform::Currency valor;
    QString vendedor;
    QString motivo;
    QDateTime quando;

    // "DD/MM/YYYY - hh:mm:ss".
    QString DataHora() const;
};

std::unique_ptr<platform::report::Report> LayoutSangriaSuprimento();
// Prepared for the station file's printer keys (the page by MINIIMPRESSORA58MM), named "Sangria no Caixa
// 001 - 31/12/2026 - 10.20.30".
std::unique_ptr<platform::report::Report> PreparaComprovanteSangria(platform::db::Connection &conexao,
                                                                    const TComprovanteSangria &dados,
                                                                    const QString &arquivoEstacao);
// Prints it on the station's queue, no dialog; a failure is shown (information, "[n]" a line break).
void ImprimeComprovante(platform::db::Connection &conexao, const TComprovanteSangria &dados,
                        const QString &arquivoEstacao);

} // namespace tavil::pos
