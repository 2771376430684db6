#pragma once

// A product as the till sells it: the columns of its stock row (V_ESTOQUE, with the restaurant's pizza mark
// and the number of its sizes) that ringing it up and importing it take, read from a query's row.

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Query;
}

namespace tavil::pos {

struct TProdutoVenda
{
    int idIdentificador = 0;
    int idEstoque = 0;
    int idTipoItem = 0; // 9: a service
    QString descricao;  // PROD_SERV
    QString nivel1;     // the grade levels' descriptions (empty: none)
    QString nivel2;
    QString codigoBarras; // COD_BARRA
    QString referencia;
    QString unidade; // UNI_MEDIDA
    QString cst;
    QString status; // "A" active, "I" inactive
    platform::Currency precoVenda;
    platform::Currency custo;      // PRC_CUSTO
    platform::Currency custoMedio; // PRC_MEDIO
    platform::Currency quantidadeAtual;
    bool pizza = false;         // a restaurant pizza (sold by the restaurant's own program)
    int quantidadeTamanhos = 0; // the sizes it is sold in (the same)

    bool servico() const { return idTipoItem == 9; }
    // The description with the grade levels: "DESC - N1 / N2", "DESC - N1" or the description alone.
    QString DescricaoComNiveis() const;

    bool operator==(const TProdutoVenda &) const = default;
};

// The product of the query's current row; a column the query lacks or holds null reads as empty or 0, texts
// trimmed.
TProdutoVenda LeProdutoVenda(const platform::db::Query &linha);

} // namespace tavil::pos
