#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "fiscal/issuing/texto_integridade_nfe.h"

namespace tavil::platform::db {
class Connection;
}

// What the steps after a sale invoice's commit ask of subsystems that live elsewhere: the card terminal,
// the billing printouts, the NF-e dialog and the printing on the pre-printed form. Each subsystem installs
// its part; a part not installed answers as a sale without it (no card paid at the terminal, nothing
// offered, nothing shown, nothing printed).
namespace tavil::backoffice::sale_save {

using backoffice::sale::TDadosNFVenda;

struct TEtapasAposGravacaoNFVenda
{
    // The sale is paid in person at the integrated card terminal (the presence indicator considered).
    std::function<bool(const TDadosNFVenda &dados)> pagamentoPresencial;
    // Confirms at the terminal the card transactions the sale left pending; answers how many there were.
    std::function<int(const TDadosNFVenda &dados)> confirmaTransacoesTEF;
    // Offers the sale's billing printouts (bank slips, promissory notes, receipts) for the invoice;
    // `cartoesNoTerminal`: its cards were paid in person at the integrated terminal, which bills them.
    std::function<void(int idNFVenda, bool cartoesNoTerminal)> abreImpressoesVenda;
    // The NF-e dialog after the save of an invoice of an NF-e series (number in its title; pre-invoice).
    std::function<void(int idNFVenda, int numero, bool preFatura)> dialogoNFe;
    // The same dialog for the store's own entry invoice of a purchase (its number in the title).
    std::function<void(int idNFVenda, int numero)> dialogoNFeEntrada;
    // Prints the invoice on the pre-printed form; `confirmar` asks first, `compra` prints the purchase
    // invoice of that number instead.
    std::function<bool(int numero, const QString &serie, const QString &modelo, bool confirmar, bool compra)>
        imprimeNotaFiscal;
};

// Installs the parts (each empty member: the default); answers the ones they replace.
TEtapasAposGravacaoNFVenda DefineEtapasAposGravacaoNFVenda(TEtapasAposGravacaoNFVenda etapas);
const TEtapasAposGravacaoNFVenda &EtapasAposGravacaoNFVenda();

// The invoice's card payments whose transactions were confirmed at the terminal: TRANSACAO_CONFIRMADA
// 'N' becomes 'S', in a transaction of its own, committed. Answers how many rows changed; database errors
// reach the caller.
int ConfirmaTransacoesPagamento(platform::db::Connection &conexao, int idNFVenda);
// The same for the transactions a start-up settled (confirmed) by their NSU: the invoices' committed card
// payments sent by TEF carrying one of `nsus` (on the payment row or its card row) become 'S'.
int ConfirmaTransacoesPagamentoNSU(platform::db::Connection &conexao, const QStringList &nsus);

// The program's integrity text (fiscal/issuing/texto_integridade_nfe.h), refreshed after the save of an
// NF-e series.
using fiscal::AtualizaTextoIntegridadeNFe;
using fiscal::TextoIntegridadeNFe;

} // namespace tavil::backoffice::sale_save
