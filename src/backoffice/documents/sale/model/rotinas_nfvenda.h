#pragma once

#include <QString>

#include <optional>

#include "backoffice/documents/sale/model/dados_nfvenda.h"

namespace tavil::platform::db {
class Connection;
}

// The routines of TFormNFVenda around the tax computation, on the invoice's datasets and a connection:
// CalculaImpostos (load the context, compute, write back only after a whole successful run, then show the
// notices through the message hook), the weights, the instalments' excess, the previous nature
// observation, the buyer-presence check, the Simples Nacional credit texts and the small item questions.
// A failed read raises platform::db::DbError and leaves the datasets as they were.
namespace tavil::backoffice::sale {

// TFormNFVenda.CalculaImpostos (and CalculaImpostosManuais when bCamposImpostosManual is set). Nothing
// happens while bshowing is set or the lines are closed.
void CalculaImpostos(TDadosNFVenda &dados, platform::db::Connection &conexao);

// PES_BRUTO and PES_LIQUID from the products' weights (each only when above 0); one query for all lines.
void CalculaPesos(TDadosNFVenda &dados, platform::db::Connection &conexao);

// How much the receivables (each cents-rounded) pass the invoice total; 0 when the plan has no
// instalments and no payment carries interest.
platform::Currency SomaParcelas(const TDadosNFVenda &dados, int nParcelasPlano);

void DefineObsAnterior(TDadosNFVenda &dados, const QString &observacao);

// The customer's state (V_CLIENTES.UF, trimmed, in capitals), empty when the customer is not found.
QString UFCliente(platform::db::Connection &conexao, int idCliente);

// The buyer-presence indicator's text begins with 1, 2, 3 or 9.
bool IndicadorPresencaInformado(const QString &textoIndicador);

// "Venda Interna": "5" (ticked) or "6" followed by characters 2 to 4 of the nature's CFOP.
QString CFOPVendaInterna(bool marcado, const QString &cfopNatureza);

// The current line is a product: its ID_TIPO_ITEM other than 9, or the product's type when empty (false
// when the product is not found).
bool ItemNaoEhServico(const TDadosNFVenda &dados, platform::db::Connection &conexao);

// TB_ESTOQUE.ALIQINTERNA of the identifier's product, 0 when none.
platform::Currency AliquotaInternaProduto(platform::db::Connection &conexao, int idIdentificador);

// Keeps a line's unit price (and, when given, its discount) as they were before the invoice changes them
// (cdsValorOriginalItem): what a converted or imported document was sold for.
void GuardaValorOriginalItem(TDadosNFVenda &dados, int numItem, platform::Currency valorUnitario,
                             std::optional<platform::Currency> desconto = std::nullopt);

// The tax indicator's MVA, CST_IPI, PIS, COFINS, IPI and rate codes over a product's tax data (empty values
// when the indicator is not found).
void LeIndicadorTributacao(platform::db::Connection &conexao, int idTributacao, TProdutoImpostos &produto);

// The monophase ICMS withheld earlier of the CST 61 lines (the fuel rows in one query); also kept in
// estado.somasImpostos when above 0.
platform::Currency CalculaICMSMonofasicoRetido(TDadosNFVenda &dados, platform::db::Connection &conexao);

// The Simples Nacional texts of INF_COMP_FIXA after a recomputation: the two fixed lines and, with a
// credit, the credit, rate and law lines (CRT "2": its four lines); a return CFOP leaves the text alone.
void CalculaCreditoSimplesNacional(TDadosNFVenda &dados, platform::db::Connection &conexao);
// The same rule on a text (lines separated by "\n"), for a computed credit base.
QString TextosSimplesNacional(const QString &texto, const QString &crt, platform::Currency baseCredito,
                              platform::Currency aliquota);
// Whether a line of the invoice (deleted ones left out) came from an NFC-e/SAT sale (IMPORTACAO_TIPO "1")
// under CFOP 5929 or 6929: a sale already documented at the till.
bool TemLinhaDeNFCeDocumentada(const TDadosNFVenda &dados);
// The text without the Simples Nacional's two fixed lines at its head (a return of a store in the Simples
// does not carry them); a text that does not begin with them is kept whole.
QString SemLinhasFixasSimplesNacional(const QString &texto);

} // namespace tavil::backoffice::sale
