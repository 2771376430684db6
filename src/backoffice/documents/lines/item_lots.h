#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}

// Lots and serials of an invoice line: the editor's working copies, their copies to and from the invoice,
// the sale lots offered for a line with their balances net of the other lines and compositions, and the
// spreading of a quantity over lots.
namespace tavil::backoffice::items {

using platform::Currency;

// "DT_VALIDAD;QTD_ATUAL" (index form) or "DT_VALIDAD, QTD_ATUAL" (SQL form).
QString Ordenacao_Lotes(bool bNoCDS);

// The working copies, opened empty with their structure.
void CriaCDSEST_SERIAL(platform::dataset::ClientDataSet &cds);
void CriaCDSLOTE(platform::dataset::ClientDataSet &cds);
void CriacdsLoteVenda(platform::dataset::ClientDataSet &cds);

// Copies between the invoice's datasets and the working copies (either direction); see the editor's
// documentation for the QTD_ATUALIZAR rules.
void SincronizaCDSSERIAL(platform::dataset::ClientDataSet &origem, platform::dataset::ClientDataSet &destino);
void SincronizaCDSLOTE(platform::dataset::ClientDataSet &origem, platform::dataset::ClientDataSet &destino);
void SincronizaCDSLOTEVENDA(platform::dataset::ClientDataSet &origem,
                            platform::dataset::ClientDataSet &destino);

// One lot in the order of the list: the balance shown and what the line takes.
struct TLoteSaldo
{
    int idLote = 0;
    Currency qtdAtual;
    Currency qtidade;
};

// Spreads `quantidade` over the lots in order: a lot with a balance takes up to it, lots without balance
// are skipped and the last lot takes whatever is left. With `somar` the amounts are added to what the lots
// already hold (an increase of a saved line), otherwise they replace it.
void DistribuiQuantidadeLotes(std::vector<TLoteSaldo> &lotes, Currency quantidade, bool somar);

// The line's sale lots as the editor spreads them (DistribuiQtdLotesVenda) over cdsLoteVenda filtered to
// the line. `reload` is called when a new line's quantity changed since the lots were spread last.
struct TDistribuicaoLote
{
    Currency qtdItem;
    Currency cQtdLoteAuto;
    bool alteracao = false; // sAlteracao "S"
    QString statusGravacao; // of the line
    bool importado = false; // IMPORTACAO_TIPO not null
};
void DistribuiQtdLotesVenda(platform::dataset::ClientDataSet &cdsLoteVenda, const TDistribuicaoLote &d,
                            const std::function<void()> &recarrega);

// The product's lots from TB_LOTE (leaving out those with no balance whose validity has passed, and with
// `somenteComSaldo` all without balance), by validity then balance.
struct TLoteBanco
{
    int idLote = 0;
    QString numLote;
    QDate validade;
    Currency qtdAtual;
};
std::vector<TLoteBanco> LeLotesProduto(platform::db::Connection &conexao, int idIdentificador, QDate hoje,
                                       bool somenteComSaldo);

// CarregaLotesVenda: the line's rows of cdsLoteVenda get the lots' stored balances (new rows "I" for lots
// not yet listed), ordered, then net of the other lines (AbaterSaldoLote_OutrosItens).
void CarregaLotesVenda(platform::dataset::ClientDataSet &cdsLoteVenda, const std::vector<TLoteBanco> &lotes,
                       int idIdentificador, int numItem);

// The balance of each row of `exibir` (rows of the editor line, or every row when it has no NUM_ITEM) less
// what the other lines take (their QTD_ATUALIZAR in `todos`) plus what this line already stored
// (QTIDADE − QTD_ATUALIZAR). `todos` is read without its filter, which is kept.
void AbaterSaldoLote_OutrosItens(platform::dataset::ClientDataSet &todos,
                                 platform::dataset::ClientDataSet &exibir, int numItem);
// The same for `todos` being the list itself (cdsLoteVenda filtered to the line).
void AbaterSaldoLote_OutrosItens(platform::dataset::ClientDataSet &cdsLoteVenda, int numItem);

// A lot quantity taken by the composition of some line.
struct TLoteComposicao
{
    int idLote = 0;
    int numItem = 0;
    Currency qtd;
};
// The balance of each lot (field ID_LOTE, QTD_ATUAL) less what compositions of other lines take.
void AbaterSaldoLote_ItensComposicao(platform::dataset::ClientDataSet &exibir,
                                     const std::vector<TLoteComposicao> &composicoes, int numItem);
void AbaterSaldoLote_ItensComposicao(std::vector<TLoteSaldo> &lotes,
                                     const std::vector<TLoteComposicao> &composicoes, int numItem);

// The entry quantity of a purchase line: divided by the unit's factor when OPERACAO is 1, else multiplied.
Currency QtdEntradaEstoque(Currency qtdItem, int operacao, Currency conversor);
// The purchase quantity's label with the quantity entering stock: "Quantidade (Entrada Estoque: 24)".
QString RotuloQuantidadeEntrada(Currency qtdItem, int operacao, Currency conversor);
// MsgDiferencaLotes: the warning text for a purchase line whose lots do not add up.
QString MsgDiferencaLotes(Currency totalLotes, Currency qtdEntrada, Currency conversor);
// Two purchase lots of the line with the same number.
bool LoteCompraRepetido(const QStringList &numeros);

// A purchase lot of the line as the OK button checks it.
struct TLoteCompraLinha
{
    QString numLote;
    Currency qtdEntrada;
};
// The OK check of a purchase line's lots: none while the product controls lots, a sum other than the
// entry quantity (QtdEntradaEstoque), or a repeated number; the refusal's text, empty when they pass.
QString RecusaLotesCompra(const std::vector<TLoteCompraLinha> &lotes, bool controlaLote, Currency qtdItem,
                          int operacao, Currency conversor);

} // namespace tavil::backoffice::items

namespace tavil::backoffice::items {

// A serial offered to a line.
struct TSerialProduto
{
    int idSerial = 0;
    QString numSerial;
};
// CarregaListaSeriais' reading: on a CFOP that moves no stock the product's serials with STATUS "N" that
// no sale invoice holds, otherwise those with STATUS "A"; by number.
std::vector<TSerialProduto> LeSeriaisProduto(platform::db::Connection &conexao, int idIdentificador,
                                             bool cfopMovimentaEstoque);

} // namespace tavil::backoffice::items
