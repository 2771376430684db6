#pragma once

#include <optional>

#include <QDate>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// "Depósito Identificado": the service invoices an unidentified deposit pays, looked up by their number.
namespace tavil::backoffice {

struct TNotaServico
{
    int idNF = 0; // the sale's ID_NFVENDA
    int numero = 0;
    QDate data;
    QString cliente;
    int idCliente = 0;
};

// The service invoice of that number (TB_NFSE) with its sale and customer; none for a number that is not
// a whole number or that no invoice has.
std::optional<TNotaServico> ProcuraNotaServico(platform::db::Connection &conexao, const QString &numero);

// The code of the bank of the system's bank list (TB_BANCO_SIS.COD_BANCO), empty when none.
QString CodigoBancoSistema(platform::db::Connection &conexao, int idBanco);

} // namespace tavil::backoffice
