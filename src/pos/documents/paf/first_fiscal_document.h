#pragma once

#include <functional>

#include <QDateTime>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// Santa Catarina's stock registers before the day's first fiscal document: the day's E1 row and the E2
// snapshot of every product, each row with its integrity key. No widgets.
namespace tavil::pos {

// Whether today's E1 row is missing (or dated before the database server's date): the update is needed.
bool PrecisaAtualizarEstoquePAF(platform::db::Connection &conexao);

struct TEmpresaE1
{
    QString cnpj, inscEstadual, inscMunicipal, razao;
};

// What the update did.
struct TAtualizacaoE1E2
{
    bool preenchido = false; // the empty E2 register was filled by SP_ATUALIZA_E1_E2
    int reescritas = 0;      // E2 rows written (changed or new)
    int chavesMantidas = 0;  // written rows whose stored key did not match: their old key stays
    int idE1 = 0;
};

// The update: an empty E2 register is filled by the procedure and every product keyed; otherwise the
// source (V_CUPOM_PAF_E2_P2 with the current stock) and TB_E2_SIS are read once each and only differing
// rows are written, each checked first (a row whose key does not match is written but keeps its key),
// then keyed. Last, the day's E1 row and its key in one transaction, then the "EX" count. `progresso`
// is told each product (done, total). Raises on any failure; the E1 row is then not written, so the next
// call starts again.
TAtualizacaoE1E2 AtualizaEstoquePAF(platform::db::Connection &conexao, const TEmpresaE1 &empresa,
                                    const QDateTime &agora,
                                    const std::function<void(int feito, int total)> &progresso = {});

} // namespace tavil::pos
