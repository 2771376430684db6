#pragma once

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// The official reference tables an installation loads from a folder of CSV files (UTF-8, "," between
// fields, one header row, fields quoted only when needed): the IBGE municipalities into TB_CIDADE_SIS, the
// banks of the clearing list into TB_BANCO_SIS, the referential chart into TB_PLANO_CONTAS_SPED_SIS, the CEST
// codes of each NCM into TB_CEST_NCM and the service list into TB_EST_SERVICO_SIS.
namespace tavil::backoffice {

// The city of the documents' "abroad" entries (IBGE code 9999999, state "EX").
inline constexpr int kCidadeExterior = 9999999;

struct TCargaReferencia
{
    int cidades = 0;            // rows of TB_CIDADE_SIS written (the "EX" row included)
    int bancos = 0;             // banks added to TB_BANCO_SIS
    int contasReferenciais = 0; // rows of TB_PLANO_CONTAS_SPED_SIS written
    int cest = 0;               // pairs of CEST and NCM written to TB_CEST_NCM
    int servicos = 0;           // items of the service list written to TB_EST_SERVICO_SIS
    QStringList arquivos;       // files found and loaded
};

// The fields of one CSV line (RFC 4180: quoted fields, "" inside quotes).
QStringList CamposCSV(const QString &linha);

// Loads the reference files that lie in `pasta` in one transaction: ibge_municipios.csv (codigo, nome, uf;
// each row written or refreshed by its key, plus the "EX" row), bancos.csv (compe -> COD_BANCO, nome; a
// code already present is left as it is, a new one takes the next ID_BANCO, so a rerun never changes an
// id), plano_referencial.csv (codigo, descricao, tipo, cod_sup, nivel, natureza; refreshed by code),
// cest.csv (cest, ncm: the NCM codes apart by blanks, descricao, segmento; one row per pair) and
// servicos_lc116.csv (item, descricao; refreshed by item). A
// missing file is skipped; a malformed file raises and writes nothing.
TCargaReferencia CarregaTabelasReferencia(platform::db::Connection &conexao, const QString &pasta);

} // namespace tavil::backoffice
