#pragma once

#include <functional>

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The point of sale's move of its NFC-e from homologation to production, without widgets: the test
// documents (model-65 sales with a homologation NFC-e row) are cancelled in the database with their stock
// and money, one by one, and their NFC-e key becomes the row's number, so that the real documents of the
// same numbers can be recorded. The environment itself is written by the settings save, and only when
// every test document is done.
namespace tavil::pos {

// A test document still to be done.
struct TVendaHomologacaoNFCe
{
    int idNFVenda = 0;
    int idRegistro = 0;
    QString status; // the sale's STATUS ("C": only its key is left to rename)
};

// The model-65 sales with a homologation NFC-e row that are not cancelled, or cancelled but whose key was
// not renamed yet (a move that stopped half-way), in sale order.
QList<TVendaHomologacaoNFCe> VendasHomologacaoNFCe(platform::db::Connection &conexao);

struct TFalhaCancelamentoHomologacao
{
    int idNFVenda = 0;
    QString motivo;
};

// Cancels one sale inside the transaction given; false (with nothing written) when it could not.
using TCancelaVendaHomologacao = std::function<bool(int idNFVenda)>;

// Does every test document: a sale not yet "C" is cancelled (CancelaNotaFiscal, module "NFVENDA", with its
// receivables and cash) and its key renamed in the same transaction; a sale already "C" has only its key
// renamed. Each sale is one transaction: a failure leaves that sale as it was and the others go on. The
// messages of a failed cancellation become its reason (none is shown). Answers the sales that failed.
QList<TFalhaCancelamentoHomologacao> CancelaVendasHomologacaoNFCe(platform::db::Connection &conexao,
                                                                  int idFuncionario);

// "Não foi possível cancelar as notas fiscais emitidas em homologação. Ambiente não será alterado para
// produção." followed by each sale that failed with its reason.
QString MensagemFalhaProducaoNFCe(const QList<TFalhaCancelamentoHomologacao> &falhas);

} // namespace tavil::pos
