#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QString>

#include "backoffice/finance/receivables/conta_receber.h" // kValorInvalido
#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"

// The receiving list of "Recebimento de contas" without widgets: the rows to be settled
// (cdsReceberContas), the card fees per receivable (cdsTaxaCartao) and the value rules the form binds to:
// the split of a received value into discount and addition with the discount limit, the partial receipt,
// the group share, the total's checks, the change and the amounts as typed.
namespace tavil::backoffice::contas {

// The settings of a receiving run, read once when the form opens.
struct TRegrasRecebimento
{
    bool receberComJuros = false;            // RECEBER_COM_JUROS "S"
    platform::Currency limiteDesconto = 100; // LIMITE_DESC_RECEB_CONTAS, percent
    bool receberMenorCalculado = false;      // RECEBER_MENOR_CALCULADO "S"
    bool contasSeparadas = false;            // RECEBER_CONTAS_SEPARADAS "S"
    bool instalacaoInterna = false;          // the installation's internal flag
    bool conciliacao = false;                // card-administrator reconciliation mode
};

// The supervisor's release (the password prompt); true when released. None installed: refused.
using LiberacaoSupervisor = std::function<bool()>;

// The messages of the value rules.
inline const QString kDescontoMaior =
    QStringLiteral("Desconto maior que o permitido. Verifique com o Supervisor/Gerente!");
inline const QString kValorNegativo = QStringLiteral("Este campo não pode aceitar valor negativo.");
inline const QString kTotalZero = QStringLiteral("O Campo Total não deve ser zero.");
inline const QString kRecebimentoMenor =
    QStringLiteral("Alteração no valor de recebimento. Verifique com o Supervisor/Gerente!");
inline const QString kParcialMaior =
    QStringLiteral("O valor informado é maior que o total das contas selecionadas.");
inline const QString kTrocoMenor = QStringLiteral("O troco deve ser maior que o valor total.");

// An amount as typed in a value field: a "." is the decimal comma when the text has no ","; two
// decimals. False for a text that is no amount.
bool LeValorDigitado(const QString &texto, platform::Currency &valor);

// "R$ " followed by the amount with thousands separators and two decimals ("R$ 1.500,00").
QString FormataReais(platform::Currency valor);

// The amount with "," and two decimals, without thousands separators ("50,00").
QString FormataValorVirgula(platform::Currency valor);

// The group share: each item's value plus its share of what was paid above their sum (each share the
// difference times the item's ratio kept to 4 decimals, rounded half to even to the cent; the last item
// takes what the others left). Paid not above the sum: each item at its own value.
std::vector<platform::Currency> DistribuiValorGrupo(platform::Currency pago,
                                                    const std::vector<platform::Currency> &itens);

// True when `valor` differs from `nominal` by more than 5 % either way (valor / nominal − 1 or
// nominal / valor − 1 beyond 0.05 in absolute value), compared exactly.
bool DiferencaAcimaDoLimite(platform::Currency valor, platform::Currency nominal);

// The difference panel is active when the total is at least 0,01 away from the list's total.
bool DiferencaAtiva(platform::Currency total, platform::Currency totalLista);

// The change calculator: the cash given as typed (only digits, "," and "-" kept; 0 when unreadable)
// against the total. `aceito` when the cash exceeds the total: `rotulo` "Troco: R$ 20,00" and `texto`
// "Bruto: R$ 70,00"; otherwise `texto` "Bruto: R$ 0,00" and the warning shown.
struct TTroco
{
    bool aceito = false;
    platform::Currency troco;
    QString rotulo;
    QString texto;
};
TTroco CalculaTroco(const QString &dinheiro, platform::Currency total);

// The result of leaving the total.
enum class TVerificacaoTotal {
    Aceito,       // the difference list may be loaded
    Negativo,     // kValorNegativo shown, the total is 0
    Zero,         // kTotalZero shown
    MenorRecusado // the supervisor refused a lowered total: kRecebimentoMenor, the total restored
};

class TListaRecebimento
{
public:
    TListaRecebimento();

    platform::dataset::ClientDataSet &contas() { return m_contas; }
    platform::dataset::ClientDataSet &taxas() { return m_taxas; }
    const platform::dataset::ClientDataSet &contas() const { return m_contas; }

    TRegrasRecebimento regras;
    LiberacaoSupervisor supervisor;
    // A supervisor released a total below the computed one.
    bool liberouReceberMenor = false;

    // Empties both lists (they are created at the first call).
    void Limpa();

    // TOTALRECEBIDO, TOTALITENS and VLR_TOTAL_TAXA_CARTAO.
    platform::Currency TotalRecebido() const;
    int TotalItens() const;
    platform::Currency TotalTaxas() const;

    // Appends an empty row (to be filled) and leaves it current in insert.
    void NovaLinha();

    // The split of the current row's received value into discount and addition, with the discount limit:
    // false when the supervisor refused (the discount 0, the received value the amount due, kDescontoMaior
    // shown).
    bool CalculaDescontoAcrescimo();

    // A received value typed for the current row (VLR_RECEB set text + change): kValorInvalido when
    // unreadable, the row unchanged; else stored with two decimals and split.
    bool DigitaValorRecebido(const QString &texto);

    // Leaving the discount or the addition: VLR_RECEB = nominal + interest + addition − discount (the
    // discount's exit only when it is not zero).
    void RecalculaRecebidoPeloDesconto();
    void RecalculaRecebidoPeloAcrescimo();

    // Leaving the interest: VLR_ATUAL = nominal + interest, VLR_RECEB = that − discount.
    void AplicaJuroDigitado();

    // The received value preset on entering its field (PreencheValorRecebido): at 0 it becomes the
    // current value with interest, else the nominal one.
    void PreencheValorRecebido();

    // AtualizaBotaoOK: the current row has a received value above 0 and a receipt date.
    bool BotaoOKHabilitado() const;

    // The document, its apostrophes removed, is in the list.
    bool DocumentoNaLista(const QString &documento) const;

    // Two rows of different customers; the current row is kept.
    bool ExistemClientesDiferentes();

    // The card fees per receivable.
    void GuardaTaxaCartao(int idContaReceber, platform::Currency taxa);
    void RemoveTaxaCartao(int idContaReceber);
    platform::Currency TaxaCartao(int idContaReceber) const;

    // The total proposed by OK: the caller's total above 0, else the list total less the card fees.
    platform::Currency TotalProposto(platform::Currency totalFixado) const;

    // The partial receipt of `valor` over the rows in order: at the first row where the running sum
    // exceeds it that row keeps the part ("Será feito o recebimento até a conta ..." shown) and the
    // following rows leave the list. kParcialMaior (false) when it exceeds the list total.
    bool RecebimentoParcial(platform::Currency valor);

    // Leaving the total (`total` the typed TOTAL1, `original` its value when entered).
    TVerificacaoTotal VerificaTotal(platform::Currency &total, platform::Currency original,
                                    bool cancelando = false);

    // Rows with no document or a received value of 0 leave the list (a postponed list read back).
    void RemoveLinhasVazias();

    // The rows' keys in list order.
    std::vector<int> IdsListados() const;

private:
    platform::dataset::ClientDataSet m_contas;
    platform::dataset::ClientDataSet m_taxas;
};

} // namespace tavil::backoffice::contas
