#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The split of an amount over the cost centres of a chart account (TB_PLANO_CONTAS_CC), without widgets:
// each row's share in percent and its amount to the cent, equal shares, values from shares and the checks
// that every account's shares close at exactly 100 %. When a purchase's items carry chart accounts of
// their own the split is kept per account. The purchase invoice and the payables typed by hand use it; the
// dialog over it is TFNFCompraCentroCustos (finance/ui).
namespace tavil::shared {

struct TCentroCustoRateio
{
    int idCC = 0;
    QString descricao;
    platform::Currency percentual; // 4 decimals
    platform::Currency valor;      // 2 decimals
    int idCtaPla = 0;              // the account, in the per-item split
};
using TRateioCentroCustos = std::vector<TCentroCustoRateio>;

// tcvlr_Todos: every row's value from its share; tcvlr_Atual: only the current row's; tcvlr_Nenhum: none
// (only the rounding is settled).
enum class TCalculoValores { tcvlr_Todos, tcvlr_Atual, tcvlr_Nenhum };

// Values from shares over `rateio` (the rows in view): value = total × share ÷ 100 to the cent for the
// chosen rows; once the shares add up to exactly 100 the cents missing go to the row of the highest share
// and an excess is taken from the row of the lowest share.
void CalcularValores(TRateioCentroCustos &rateio, platform::Currency total,
                     TCalculoValores calculo = TCalculoValores::tcvlr_Todos, int atual = -1);
platform::Currency SomarValores(const TRateioCentroCustos &rateio);
platform::Currency SomarPercentuais(const TRateioCentroCustos &rateio);
// Whether the amounts add up to the total.
bool ValoresOk(const TRateioCentroCustos &rateio, platform::Currency total);

// One cost centre of an account.
struct TCentroCusto
{
    int idCC = 0;
    QString descricao;
};
// The cost centres linked to a chart account (active ones, by description) and the account's description.
struct TCentrosDoPlano
{
    QString descricaoPlanoConta;
    std::vector<TCentroCusto> centros;
};
TCentrosDoPlano CentrosCustoDoPlano(platform::db::Connection &conexao, int idContaPlano,
                                    platform::db::Transaction *transacao = nullptr);

// The message naming the cost centres not linked to the chosen account (one or several).
QString MensagemCentrosForaDoPlano(const QStringList &nomes);
// Valida_PlanoContas over plain rows: false, after the message naming them, when a centre of the split is
// not linked to the account.
bool Valida_PlanoContas(platform::db::Connection &conexao, int idContaPlano,
                        const TRateioCentroCustos &rateio);

// The payable's split (TB_CTAPAG_CENTROCUSTOS with the descriptions), in id order.
TRateioCentroCustos CentrosCustoContaPagar(platform::db::Connection &conexao, int idContaPagar);

// What an item of the invoice brings to the split: its account (0: none) and its total.
struct TItemCentroCustos
{
    int idCtaPla = 0;
    platform::Currency valor;
};
// An account of the items: its description and the sum of its items.
struct TPlanoContaItens
{
    int idCtaPla = 0;
    QString descricao;
    platform::Currency valor;
};

// The cost-centre dialog's rules (TFNFCompraCentroCustos) over the caller's split: the account's centres,
// the per-item accounts, the rows in view, adding and removing centres and the checks of OK.
class TCentroCustosRateio
{
public:
    // `itens` may be null (the payables); with some item holding an account the split is per item. The
    // accounts and centres are read in `transacao` when one is given (it outlives the object).
    TCentroCustosRateio(platform::db::Connection &conexao, TRateioCentroCustos &rateio,
                        const std::vector<TItemCentroCustos> *itens, platform::Currency total,
                        int idPlanoConta, platform::db::Transaction *transacao = nullptr);

    TRateioCentroCustos &rateio;
    bool PlanoDeContaPorItem() const { return m_porItem; }
    int QtdCentroCustos() const { return int(qryCC.centros.size()); }
    // The per-item accounts (CDSPlanoContaItens) and the one chosen in cbPlanoContas.
    std::vector<TPlanoContaItens> CDSPlanoContaItens;
    int planoItensAtual = 0;
    // The centres of the account last loaded.
    TCentrosDoPlano qryCC;
    int idPlanoCarregado = 0;
    platform::Currency TOTAL;

    void CarregaCentros(int idCtaPla);
    // Opening: the first account of the items (per-item) or the given one; shares that close at 100 with
    // values off the total are recomputed.
    void FormShow();
    // Another account chosen in the per-item list.
    void SelecionaPlanoItens(int indice);

    // The split's rows in view: in per-item mode those of the chosen account.
    std::vector<int> EmVista() const;
    TRateioCentroCustos LinhasEmVista() const;
    platform::Currency SomarPercentuais() const;
    platform::Currency SomarValores() const;
    bool ValoresOk() const;
    bool ValoresOkItens() const;
    // `atual`: the index in view of the current row (tcvlr_Atual).
    void CalcularValores(TCalculoValores calculo, int atual = -1);
    void CalcularValoresItens();
    void CalcularPercentuais(bool limparDataSetCC);
    void CalcularPercentuaisItens();
    bool ValidarPercentuaisItens(bool mostrarMsg);
    bool VerificarTodosItensTemPlanoConta() const;
    bool ValidarSePlanoContaItensTemCC();
    bool Valida_PlanoContas();

    enum class TCampo { Centro, Percentual, Valor };
    // The "+" button: a centre with a share (percentual above 0, or no value typed) or a value; false
    // after the refusal's message, `foco` naming the field to go back to.
    bool Adiciona(int idCC, platform::Currency percentual, platform::Currency valor, TCampo *foco = nullptr);
    // Delete in the grid: the row in view at `indiceEmVista`.
    void Remove(int indiceEmVista);
    // OK's checks (after their message: false).
    bool Confirma();
    // Cancel: the split emptied.
    void Cancela() { rateio.clear(); }

private:
    void aplicaValores(TRateioCentroCustos &vista, const std::vector<int> &indices);
    platform::db::Connection &m_conexao;
    platform::db::Transaction *m_transacao = nullptr;
    std::vector<TItemCentroCustos> m_itens;
    bool m_porItem = false;
};

} // namespace tavil::shared
