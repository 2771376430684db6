#pragma once

#include "fiscal/paf/fsc_paf.h"

#include <QDateTime>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// The month's file of the NFC-e sales identified by the customer's CPF or CNPJ ("Z" lines).
namespace tavil::pos {

// The software house written in Z2 and Z9 (settings of the installation).
struct TSoftwareHousePAF
{
    QString CNPJ, IE, IM, Nome;
};

// The Z1, Z2, Z3, Z4 (one per identified customer) and Z9 lines of the month. `cpfCnpj` (digits) restricts
// Z4 to that customer; an invalid one raises ErroRegistroPAF "CPF/CNPJ inválido!" before any query.
QStringList LinhasVendasCpfCnpj(platform::db::Connection &conexao, int mes, int ano, const QString &cpfCnpj,
                                const TSoftwareHousePAF &softwareHouse, const QDateTime &momento);

// The lines written as "VENDAS_POR_CPF_CNPJ.txt" in the folder, replacing an older file.
fiscal::paf::TResultadoArquivoPAF GravaVendasCpfCnpj(const QString &pasta, const QStringList &linhas);

} // namespace tavil::pos
