#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The numbering rows of the NFC-e series (model 65) in TB_NFVENDA_GEN_ID, as the series dialog writes them.
namespace tavil::pos {

// The outcome of a write; `mensagem` is the text to show (empty when it worked).
struct TResultadoSerieNFCe
{
    enum Situacao { Gravado, SerieExistente, NumeroJaLancado, SerieEmUso, SerieInexistente };
    Situacao situacao = Gravado;
    QString mensagem;
    bool ok() const { return situacao == Gravado; }
};

// NF_PROXIMA of the series' model-65 row; -1 when the series has none.
int ProximoNumeroSerieNFCe(platform::db::Connection &conexao, const QString &serie);

// A new series (NF_SERIE the number without leading zeros, NF_MODELO 65, NF_PROXIMA `proxima`, NF_TIPO 'E',
// NF_STATUS 'A'); refused when the typed series text already has a model-65 row.
TResultadoSerieNFCe CriaSerieNFCe(platform::db::Connection &conexao, const QString &serie, int proxima);

// A new next number for a series, in one transaction that holds the series row first (without waiting):
// a series held by a recording under way is refused with nothing written; a number not above the highest
// number recorded on the series is refused naming that number.
TResultadoSerieNFCe AlteraProximoNumeroNFCe(platform::db::Connection &conexao, const QString &serie,
                                            int proxima);

} // namespace tavil::pos
