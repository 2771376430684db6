#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "backoffice/finance/cards/card_recon_rules.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The card reconciliation of a day without widgets: the rows of the day (CDSVendas), loading them from
// the card receivables, storing a row's acquirer view, the filters of the sales and receipts views and
// the first and last reconciled days.
namespace tavil::backoffice {

inline constexpr const char *kParamPrimeiroDia = "STONE_PRIMEIRO_DIA_CONCILIADO";
inline constexpr const char *kParamUltimoDia = "STONE_ULTIMO_DIA_CONCILIADO";

// The extra condition of the card receivables query, as a kind with bound values (never SQL text).
struct CondicaoContas
{
    enum Tipo {
        Dia,       // issued, captured, due, cancelled, paid or discounted on `dia`
        StoneId,   // the acquirer key equals `texto`
        Autorizacao, // the authorisation code equals `texto` and the instalment is `parcela`
        Receivable,  // the receivable `id`
    };
    Tipo tipo = Dia;
    QDate dia;
    QString texto;
    int parcela = 0;
    int id = 0;
};

enum class AbaConciliacao { Vendas, Recebimentos };

class MotorConciliacaoCartao
{
public:
    explicit MotorConciliacaoCartao(platform::db::Connection &conexao);

    // The card receivables of the administrator (by its description) matching the condition, in the order
    // issue date, time, document, receivable. The receipt status is read only for a day not after the last
    // reconciled one. With `transacao` null a read transaction of its own is used.
    QList<LinhaConciliacaoCartao> ConsultaContas(const QString &administradora, const CondicaoContas &condicao,
                                                 platform::db::Transaction *transacao = nullptr) const;

    // Loads the rows of the day when it differs from the loaded one or `forcar` is set; each row's two
    // statuses go through VerificaDivergencia without force.
    void CarregaDia(const QString &administradora, bool forcar, const QDate &dia);

    // Appends a row (INDICE = row count + 1, MARCADO_BX "N") and returns its INDICE.
    int AdicionaConta(LinhaConciliacaoCartao linha);

    // Stores the row's acquirer view in TB_CTAREC_CONCIL_ADM (only rows with a receivable): dates and amounts
    // only when above 0, texts only when not empty, the rest null.
    void GravaConciliacaoConta(platform::db::Transaction &transacao, const LinhaConciliacaoCartao &linha) const;

    // The indexes (into linhas()) of the rows a view shows for the loaded day.
    QList<int> FiltroAba(AbaConciliacao aba, bool mantemCanceladas) const;
    bool PassaFiltro(const LinhaConciliacaoCartao &linha, AbaConciliacao aba, bool mantemCanceladas) const;

    // Reads the first and last reconciled days (dd/mm/yyyy; missing or invalid: none); with no first day
    // and rows in TB_CTAREC_CONCIL_ADM, their oldest acquirer issue date becomes the first day and is stored.
    void LeDiasConciliados();
    // The day after the last reconciled one; else the oldest card sale of "STONE"; else yesterday; never
    // today (yesterday instead).
    QDate DefineDiaInicial() const;

    // Whether the withdrawal of the day's cancellation discounts was already posted.
    bool SaqueDescontoLancado(const QDate &dia) const;

    // The rules' view of the loaded day.
    EstadoConciliacaoDia estado() const;

    QList<LinhaConciliacaoCartao> &linhas() { return m_linhas; }
    const QList<LinhaConciliacaoCartao> &linhas() const { return m_linhas; }

    QDate dtDiaCarregado;
    QDate dtUltimoDia_Conciliado;
    QDate dtPrimeira_Conciliacao;
    QDate dtDia_Conciliando;
    QDate hoje; // from the window's clock
    bool FRefazerConciliacao = false;

private:
    platform::db::Connection &m_conexao;
    QList<LinhaConciliacaoCartao> m_linhas;
};

// "yyyy-mm-dd", the form of the acquirer's cancellation dates.
QString DataCancelamentoTexto(const QDate &dia);

} // namespace tavil::backoffice
