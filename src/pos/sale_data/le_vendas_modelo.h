#pragma once

// What the settings and the series ask of the recorded sales of a model: how many there are, the last
// number a series took and the NFC-e sales issued in homologation (with the writer that takes their keys
// away).

#include <optional>
#include <vector>

#include <QString>

namespace tavil::platform::db {
class Transaction;
} // namespace tavil::platform::db

namespace tavil::pos {

// How many sales of the model ("65" NFC-e, "59" CF-e) are recorded.
int ContaVendasModelo(platform::db::Transaction &transacao, const QString &modelo);

// The highest number a sale of the series and model took; none when the series has no sale.
std::optional<int> UltimoNumeroSerie(platform::db::Transaction &transacao, const QString &serie,
                                     const QString &modelo);

// An NFC-e sale's homologation document row: the sale, the row and the sale's status. Every row of a sale
// not cancelled, and of a cancelled one whose row still has its homologation key; by sale and row.
struct TDocumentoHomologacaoVenda
{
    int idNFVenda = 0;
    int idRegistro = 0;
    QString status;
};
std::vector<TDocumentoHomologacaoVenda> DocumentosHomologacaoNFCe(platform::db::Transaction &transacao);
// The homologation key of document row `idRegistro` replaced by the row's own number, so that the real
// documents of the same numbers can be issued.
void TiraChaveHomologacao(platform::db::Transaction &transacao, int idRegistro);

} // namespace tavil::pos
