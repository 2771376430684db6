#pragma once

#include <vector>

#include <QDate>

#include "pos/sale/imports/order_lines_import.h"

// A kit brought into the open sale: one line per kit item at the kit's price, the quantity per kit times
// the kits sold, the stock check counting what the sale already holds, serials, lots and locations.
namespace tavil::pos {

enum class ResultadoKit {
    Importado,
    Repetido,       // the kit imported last again, and the cashier said No
    ProdutoInativo  // an inactive product: what the import added is taken out again
};

inline constexpr const char *kPerguntaKitRepetido =
    "Este Kit já foi importado para esta venda.\rDeseja importá-lo novamente?";

// AbreCupomKit with `kits` kits (1 to 99). An inactive item shows "Produto inativo no estoque. ..." and
// takes the kit out of the sale again (lines and list), so a sale open before keeps what it had; the
// caller gives up only a sale it opened for the kit.
ResultadoKit AbreCupomKit(TVendaPdv &venda, int idKit, int kits, const TOpcoesImportacaoDav &opcoes,
                          const TAcoesImportacaoDav &acoes);

struct TKitEncontrado
{
    int idKit = 0;
    QString descricao;
    QDate data;
    platform::Currency total;
};

// The active kits: every one for an empty text (by number), the kit of a whole number typed, else those whose
// description holds the text (bound).
std::vector<TKitEncontrado> PesquisaKits(platform::db::Connection &conexao, const QString &texto);

} // namespace tavil::pos
