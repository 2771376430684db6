#pragma once

#include "platform/core/currency.h"

#include <QString>

// What dismantling percentage compositions would yield of a product: a composed product of an active
// composition with percentage control gives each component PERC_ITEM percent of its stock.
namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {

struct TQtd_Desmontar
{
    bool bTem_Composicao = false; // some percentage composition gives this product
    platform::Currency Qtde;      // total obtainable by dismantling
    QString Detalhe;              // one line per composition
};

class tFuncoesComposicao
{
public:
    // The empty answer (false, 0, empty text).
    static TQtd_Desmontar Qtd_Desmontar_Vazio();

    // The yield for the stock identifier, read on ConexaoPrincipal in its read transaction, or on `conexao`
    // in a transaction of its own when given (errors propagate). A service product (item type 9) gives the
    // empty answer.
    static TQtd_Desmontar Qtd_Desmontar_Percentual(int iID_Identificador,
                                                   platform::db::Connection *conexao = nullptr);

    // The selection of the active percentage components, one row per component and composition: columns
    // PERC_ITEM, ID_TIPOITEM, DESC_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, QTD_ATUAL, UNI_MEDIDA,
    // ID_IDENTIFICADOR_COMPOSICAO, DESCRICAO_COMP, ID_COMPOSICAO, QTD_ATUAL_COMP, UNI_MEDIDA_COMP and
    // QTD_DESMONTAR. With an identifier above 0 the text has the parameter :ID_IDENTIFICADOR, which the
    // caller binds. Ordered by composition and component code with `bOrdemCodigo`, else by the
    // descriptions.
    static QString SQL_Qtd_Desmontar_Percentual(int iID_Identificador, bool bOrdemCodigo);
};

} // namespace tavil::shared
