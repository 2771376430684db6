#pragma once

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// The official reference tables an installation loads from a folder of CSV files (UTF-8, "," between
// fields, one header row, fields quoted only when needed): the IBGE municipalities into TB_CIDADE_SIS.
namespace tavil::backoffice {

// The city of the documents' "abroad" entries (IBGE code 9999999, state "EX").
inline constexpr int kCidadeExterior = 9999999;

struct TCargaReferencia
{
    int cidades = 0;      // rows of TB_CIDADE_SIS written (the "EX" row included)
    QStringList arquivos; // files found and loaded
};

// The fields of one CSV line (RFC 4180: quoted fields, "" inside quotes).
QStringList CamposCSV(const QString &linha);

// Loads the reference files that lie in `pasta` (ibge_municipios.csv: codigo, nome, uf) in one
// transaction, each row written or refreshed by its key, plus the "EX" row; a missing file is skipped. A
// malformed file raises and writes nothing.
TCargaReferencia CarregaTabelasReferencia(platform::db::Connection &conexao, const QString &pasta);

} // namespace tavil::backoffice
