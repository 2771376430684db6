#pragma once

#include <vector>

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The database work of the billing-documents dialog after a sale (or a renegotiation, a CT-e, a rental):
// which receivables each document bills, and the updates of the card bearer and of the PIX bank account.
namespace tavil::backoffice {

// Where the receivables come from (the first id above 0 wins, in this order: rental, CT-e, renegotiation,
// sale).
struct TOrigemImpressoes
{
    int idLocacao = 0;
    int idCte = 0;
    int idRenegociacao = 0;
    int idNFVenda = 0;
    bool parcelasVinculadas = false; // a sale's receivables without a nosso número and not settled
};

// The receivables the boleto bills, ordered by document: a sale with payment rows bills only those paid on
// credit (fiscal form 5) or by payment means 16 to 19.
std::vector<int> ContasBoletoImpressoes(platform::db::Connection &conexao, const TOrigemImpressoes &origem);
// The receivables of the booklet and the promissory note (the same rule for a sale; the list of the origin
// otherwise), ordered by document.
std::vector<int> ContasPrazoImpressoes(platform::db::Connection &conexao, const TOrigemImpressoes &origem);
// The receivables the card bearer goes to: a sale's paid by credit or debit card (fiscal form 3 or 4).
std::vector<int> ContasCartaoImpressoes(platform::db::Connection &conexao, const TOrigemImpressoes &origem);
// Every receivable of the origin, ordered by document.
std::vector<int> ContasOrigemImpressoes(platform::db::Connection &conexao, const TOrigemImpressoes &origem);
// One showing of the dialog after a sale invoice is saved: the document it proposes (empty: the dialog's own
// choice) and, for one payment, the amount it bills ("R$ " and the value; empty: none).
struct TOfertaImpressoesVenda
{
    QString documento;
    QString valor;
};
// The showings after the sale invoice is saved; none unless the sale has receivables. A plan with instalments
// (of a payment form not of use "M") gives one, with "Cartão" for a plan whose description holds "CARTÃO".
// Otherwise, when a payment has instalments, the payments are walked by their description: a card payment
// (fiscal code "03" or "04") proposes "Cartão", a store-credit payment (form 5) "Boleto"; every store-credit
// payment, and a card payment whose receivable has no bearer yet, gives one showing with its value plus its
// interest. With `cartoesNoTerminal` (the cards were paid in person at the integrated terminal) a card plan
// gives none and card payments are passed over.
std::vector<TOfertaImpressoesVenda> OfertasImpressoesVenda(platform::db::Connection &conexao, int idNFVenda,
                                                           bool cartoesNoTerminal = false);
// The entry instalment's rule: with an entry, the first receivable is billed only when "Gerar boleto para a
// parcela de entrada" is ticked or the wallet registers by API; every other receivable is billed.
bool ParcelaCobrada(bool primeira, bool temEntrada, bool entradaMarcada, bool registraApi);
// Whether the sale's instalment plan has an entry.
bool VendaTemEntrada(platform::db::Connection &conexao, int idNFVenda);
// The bank account of the sale's first receivable (0 none).
int ContaBancariaDaVenda(platform::db::Connection &conexao, int idNFVenda);

// The card bearer on every receivable in one transaction (each update retried on a lock conflict): false,
// with nothing changed, when any failed.
bool GravaPortadorContas(platform::db::Connection &conexao, const std::vector<int> &contas, int idPortador);
// The PIX bank account on every receivable, in one transaction.
void GravaContaBancariaContas(platform::db::Connection &conexao, const std::vector<int> &contas, int idConta);

} // namespace tavil::backoffice
