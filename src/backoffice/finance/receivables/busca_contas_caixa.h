#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The receivables search at the register ("Pesquisa de contas"): a customer's open instalments found by
// code, CPF, CNPJ or name, ticked for one customer, and handed back to the receiving form. No widgets.
namespace tavil::backoffice::contas {

enum class TCriterioBusca { Codigo, Cpf, Cnpj, Nome };

// The kind of search the typed text asks and the value bound for it: 1 to 5 digits in a text of at most
// 5 characters the customer code; 11 digits a CPF, 14 a CNPJ (both formatted as stored); else the name
// containing the text as typed.
struct TBuscaContas
{
    TCriterioBusca criterio = TCriterioBusca::Nome;
    QString valor;
};
TBuscaContas CriterioBusca(const QString &texto);

struct TParcelaBusca
{
    int idContaReceber = 0;
    QString documento;
    int idCliente = 0;
    QString nome;
    QDate vencimento;
    platform::Currency valor;
    bool cartao = false; // "Cartão" (else "Prazo")
    QString modelo;      // the sale's nf_modelo
    bool marcado = false;
};

// The open instalments (no write-off date) of V_CONTAS_RECEBER for the search, the value bound as a
// parameter, ordered by customer name and due date.
std::vector<TParcelaBusca> BuscaParcelas(platform::db::Connection &conexao, const TBuscaContas &busca);

// One instalment handed over to an NFC-e under CFOP 5949 (TNFCe_Decreto56670_22).
struct TContaNFCeDecreto
{
    int idContaReceber = 0;
    int idCliente = 0;
    platform::Currency valor;
};

// The rows found, the tick of one customer's instalments and the card filter.
class TSelecaoParcelas
{
public:
    void Define(std::vector<TParcelaBusca> parcelas);
    const std::vector<TParcelaBusca> &Parcelas() const { return m_parcelas; }
    // The rows listed under the filter ("Não Mostrar Parcelas a Cartão": only "Prazo" rows).
    std::vector<int> Listadas() const;
    void DefineSemCartao(bool semCartao) { m_semCartao = semCartao; }
    bool SemCartao() const { return m_semCartao; }
    // Ticks or unticks the row (an index into Parcelas): false, nothing changed, when another customer's
    // instalments are ticked.
    bool Alterna(int indice);
    int ClienteMarcado() const { return m_cliente; }
    platform::Currency TotalListado() const;
    // The ticked rows listed (a ticked card instalment hidden by the filter is neither totalled nor
    // returned).
    platform::Currency TotalSelecionado() const;
    // The ticked rows among those listed, in row order.
    std::vector<int> MarcadasListadas() const;

private:
    bool listada(const TParcelaBusca &p) const { return !m_semCartao || !p.cartao; }
    std::vector<TParcelaBusca> m_parcelas;
    bool m_semCartao = false;
    int m_cliente = 0;
};

// The decree's refusals, empty when the records can be handed over.
QString RecusaDecreto(const TSelecaoParcelas &selecao);

inline const QString kMensagemClientesDiferentes =
    QStringLiteral("Não é permitido o recebimento múltiplo de contas de clientes diferentes!");

// MOTRAR_PARCELAS_CARTAO: "S" ticks "Não Mostrar Parcelas a Cartão".
bool LeSemCartao(platform::db::Connection &conexao);
void GravaSemCartao(platform::db::Connection &conexao, bool semCartao);

} // namespace tavil::backoffice::contas
