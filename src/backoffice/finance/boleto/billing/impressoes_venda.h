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
// Whether the dialog is offered after the sale invoice is saved: the sale has receivables and its instalment
// plan has instalments (a plan not of use "M"), or one of its payments has; `documento` becomes "Cartão" for a
// plan whose description holds "CARTÃO".
bool OfereceImpressoesVenda(platform::db::Connection &conexao, int idNFVenda, QString *documento);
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
