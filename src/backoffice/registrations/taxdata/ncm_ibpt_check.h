#pragma once

#include <vector>

#include <QList>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The NCM/NBS check against the IBPT rates table, without widgets: the rows of the report over the products
// the browse window shows.
namespace tavil::backoffice {

struct TLinhaConferenciaIBPT
{
    int codigo = 0; // ID_IDENTIFICADOR
    QString descricao;
    QString ncmNbs;
    QString exTipi;
    platform::Currency aliqNac, aliqImp;
    int tipo = 0; // 0 goods, 1 service
    QString aliqEncont = QStringLiteral("N");
};

// One row per identifier of the list, in its order (goods: NCM and EX TIPI; services, item type 9: NBS),
// with the national and import rates the table holds for that code and kind. With `apenasNaoEncontrados`
// only the rows without a code or whose code the table lacks.
std::vector<TLinhaConferenciaIBPT> ConfereNCMIBPT(platform::db::Connection &conexao,
                                                  const QList<int> &identificadores,
                                                  bool apenasNaoEncontrados);

// The printed texts of a row's columns "Tipo", "NCM/NBS" and "Alíq. Nacional".
QString TipoConferenciaIBPT(const TLinhaConferenciaIBPT &linha);
QString CodigoConferenciaIBPT(const TLinhaConferenciaIBPT &linha);
QString AliquotaNacionalConferenciaIBPT(const TLinhaConferenciaIBPT &linha);

} // namespace tavil::backoffice
