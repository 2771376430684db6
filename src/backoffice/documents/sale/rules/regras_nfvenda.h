#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QTime>

#include "platform/core/currency.h"

namespace tavil::backoffice::sale {
class TDadosNFVenda;
}

// The rules of the sale invoice window that need no widget: the destination state, the recipient's IE
// indicator, the CFOP that follows the customer's state, the header editors' checks and the line numbering
// and deletion.
namespace tavil::backoffice::sale_form {

using platform::Currency;

// --- customer, destination and CFOP -------------------------------------------------------------------

// The customer as the destination rules see it.
struct TClienteDestino
{
    QString ufCidade; // state of the customer's city
    QString rgIE;     // state registration ("PR..." marks a rural producer)
    QString cpf;      // CPF as stored (blank for a company)
};
bool ProdutorRural(const QString &rgIE);

// The state the taxes are computed for: the customer's city's state (the issuer's without a customer, for a
// rural producer without CPF and for a foreign customer); a text that is no state gives "SP".
QString DefineEstadoDestino(const QString &ufEmitente, const std::optional<TClienteDestino> &cliente);

// The recipient's IE indicator: "1" contributor, "2" exempt, "9" non-contributor.
enum class TItemContribuinte { Nenhum, Contribuinte, NaoContribuinte, Isento };
struct TEntradaIndicadorIE
{
    int tagForm = 0;   // 1: a recorded invoice being changed
    QString sTipoCont; // parameter NFE_TIPO_CONTRIBUINTE_CLI
    QString indIENota; // IND_IE_DEST of the recorded invoice
    bool temCliente = false;
    bool temPJ = false;  // the customer has a TB_CLI_PJ row
    QString pjIndIE;     // its IND_IE_DEST
    QString pjInscEstad; // its INSC_ESTAD
    QString rgIE;
    QString uf; // the customer's state
};
struct TIndicadorIE
{
    QString sIND_IE_DEST;
    bool mostraBotao = false;
    bool larguraEstrangeiro = false;                       // the IE field 136 pixels wide (foreign customer)
    TItemContribuinte marcado = TItemContribuinte::Nenhum; // Nenhum: the menu stays as it was
    std::optional<bool> habilitaIsento;                    // and Contribuinte the opposite
};
TIndicadorIE DefineIndicadorIE(const TEntradaIndicadorIE &e);
// "- Contribuinte de ICMS", "- Não Contribuinte de ICMS", "- Isento" (empty for Nenhum).
QString RotuloContribuinte(TItemContribuinte item);

// The CFOP of the invoice after the customer (or the nature) changed.
struct TEntradaCFOPDestino
{
    QString cfopNatureza; // the nature's CFOP
    QString cfopTrabalho; // EditCFOP as it is
    bool temCliente = false;
    QString cnpjCliente, cnpjEmitente;
    QString ufCliente, ufEmitente;
    bool usaEnderecoEntrega = false;
    bool temEnderecoEntrega = false;
    QString ufEntrega, indIEEntrega;
    bool vendaInterna = false;
    bool mostrouMensagem = false; // MostrouMSG_CliUF
};
struct TResultadoCFOPDestino
{
    QString cfop; // the new EditCFOP
    bool mudou = false;
    QString mensagem; // shown once (information) when the interstate CFOP is not registered
    bool mostrouMensagem = false;
};
TResultadoCFOPDestino AjustaCFOPDestino(const TEntradaCFOPDestino &e,
                                        const std::function<bool(const QString &)> &existeCFOP);

// The first digit of the working CFOP with digits 2 to 4 of another.
QString CFOPComPrimeiroDigito(const QChar &digito, const QString &cfop);

// Replicates the working CFOP onto the lines of a new invoice: each line takes the working CFOP's first
// digit when that CFOP exists; a line whose digits 2 to 4 still differ asks once "CFOP da nota diferente dos
// itens..." (a model-1 invoice that must not move stock only tells and counts as Yes) and a Yes gives it the
// working CFOP whole. Once an imported line has met the question it is not asked again in this window; a Yes
// met by an imported line gives the working CFOP in every later replication.
void ReplicaCFOPItens(sale::TDadosNFVenda &dados, const QString &cfopTrabalho,
                      const std::function<bool(const QString &)> &existeCFOP, bool a1NaoMovimenta);

// "Usar endereço entrega" applied (AplicaEnderecoEntrega): the state the invoice goes to and the delivery
// address it records. Checked with a delivery address: that address's state, and once per window, on a new
// invoice that is no clone, the interstate notice when the address lies outside the issuer's state and the
// customer is no ICMS contributor. Unchecked (or without an address): the customer's state and no address.
struct TEntradaEnderecoEntrega
{
    bool marcado = false;
    bool temEndereco = false;
    int idEndereco = 0; // ID_CLI_END_CMPL
    QString ufEntrega;
    QString indIECliente; // the customer's IND_IE_DEST ("1" contributor)
    QString ufCliente, ufEmitente;
    bool notaNova = false; // Tag 0 and not a clone
    bool mensagemExibida = false;
};
struct TEnderecoEntregaAplicado
{
    QString uf;
    int iID_END_CMPL = 0;
    QString mensagem;
    bool mensagemExibida = false;
};
TEnderecoEntregaAplicado AplicaEnderecoEntrega(const TEntradaEnderecoEntrega &e);

// The nature's observation appended to the editable additional information: not when it is blank, already in
// the text (or a line of the text occurs in its first line), or the observation appended last (`anterior`).
// Empty when nothing is to be appended; otherwise the new text.
std::optional<QString> AnexaObservacaoNatureza(const QString &infCompEdit, const QString &observacao,
                                               const QString &anterior);

// A1NaoMovimenta: model "1" invoices of an issuer in MG or RO once the store issues model 55.
bool A1NaoMovimenta(const QString &ufEmitente, const QString &modelo, bool existeModelo55);

// --- header editors -----------------------------------------------------------------------------------

inline constexpr Currency kValorMaximoCabecalho = Currency(999999999);

// The discount typed: "-n" is n percent of the products total (two decimals); any other text its value.
Currency DescontoDigitado(const QString &texto, Currency totalProdutos);
// Freight, insurance and other expenses when the editor is left: above 999.999.999,00 gives "Valor
// inválido." and that maximum.
struct TValorCabecalho
{
    Currency valor;
    bool invalido = false;
};
TValorCabecalho LimitaValorCabecalho(Currency valor);
// The exit hour typed: the empty mask empties it, a valid time is kept, anything else is refused.
struct THoraDigitada
{
    bool valida = false;
    std::optional<QTime> hora; // empty: the field is cleared
};
THoraDigitada LeHoraDigitada(const QString &texto);
// A plate of 1 to 5 characters is refused ("Placa inválida."); empty or 6 and more pass.
bool PlacaValida(const QString &placa);
// The first number of a new series: an integer from 1 to 999.999.998.
std::optional<int> NumeroInicialSerie(const QString &texto);
// "Nº " and the number in nine digits.
QString RotuloNumeroNF(int numero);
// Spreads the header discount over the live lines (by gross value, cents-rounded, adding up to the amount);
// each line's VLR_TOTAL becomes its gross value less its share.
void RateiaDescontoNosItens(sale::TDadosNFVenda &dados, Currency desconto);
// The instalment interest of a recorded invoice taken back out of the other expenses.
void DescontaJurosDasDespesas(sale::TDadosNFVenda &dados);

// --- lines ------------------------------------------------------------------------------------------

// The line limits of "&Incluir": model "55" stops at 990 live lines ("O limite de itens é 990."); other
// models warn above 200 (the lines past it are not printed) and go on.
struct TLimiteLinhas
{
    bool bloqueia = false;
    QString mensagem;
};
TLimiteLinhas VerificaLimiteLinhas(const QString &modelo, int linhasVivas);

// Appends a new line numbered after the highest live line (a deleted last number is given again).
void IncluiLinhaNota(sale::TDadosNFVenda &dados);

// Deletes the current line: a recorded line stays as "D" with its lots queued in cdsLoteExclusao (full
// quantity) and its serials removed; a new line leaves with its serials and lots. A line without product is
// not deleted. Answers whether a line was deleted.
bool ExcluiLinhaNota(sale::TDadosNFVenda &dados);

} // namespace tavil::backoffice::sale_form
