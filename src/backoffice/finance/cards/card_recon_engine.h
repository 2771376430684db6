#pragma once

#include <functional>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "backoffice/finance/cards/card_recon_rules.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db
namespace tavil::shared::acquirer {
class TStone_ExtratoAgenda;
} // namespace tavil::shared::acquirer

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
        Dia,         // issued, captured, due, cancelled, paid or discounted on `dia`
        StoneId,     // the acquirer key equals `texto`
        Autorizacao, // no acquirer key recorded and the authorisation code equals `texto`
        // the acquirer key equals `texto`, or no key is recorded and the authorisation code equals
        // `autorizacao`
        ChaveOuAutorizacao,
        Receivable, // the receivable `id`
    };
    Tipo tipo = Dia;
    QDate dia;
    QString texto;
    QString autorizacao;
    int id = 0;
};

enum class AbaConciliacao { Vendas, Recebimentos };

enum class ResultadoConciliacao {
    OutraData,  // the statement is of another day: nothing matched, nothing stored
    Conciliado, // the day was reconciled and the statement had sales or payments
    Vazio,      // the day was reconciled; the statement had no sale or payment
};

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

    // Matches the statement of the loaded day with its rows: statuses and acquirer values, rows for acquirer
    // items the system lacks, cancellations, bank accounts of payments, payment cents, card links of
    // receivables recorded only with the card NSU (FRefazerConciliacao), `stone_id` of card payments and the
    // first and last reconciled days, all in one transaction: on a failure nothing is kept, the day is
    // loaded again and the error goes on to the caller.
    ResultadoConciliacao ConciliaDia(const shared::acquirer::TStone_ExtratoAgenda &extrato,
                                     const QString &administradora);
    // "O arquivo da Stone do dia dd/mm/yyyy foi conciliado." or the empty-statement text; empty for OutraData.
    QString MensagemConciliacao(ResultadoConciliacao resultado) const;
    // The rows of a view (cancelled receipts visible) matching the acquirer key, else the authorisation code
    // of a row without key, narrowed to the instalment (or to a document ending in "-NN"); when none is loaded,
    // the administrator's receivables of any date with that key are appended and returned.
    QList<int> LocalizaConta(platform::db::Transaction &transacao, const QString &administradora,
                             AbaConciliacao aba, const QString &chave, const QString &autorizacao, int parcela);
    // Told of each statement transaction ConciliaDia matches (done, total): the window's wait popup.
    std::function<void(int feito, int total)> progresso;
    // Shown when the NSU linking stops ("Cadastro da bandeira \"X\" não encontrado.").
    QString avisoVinculo;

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
    qint16 idFuncionario = 0; // for the audit rows
    QString build;

    platform::db::Connection &conexao() const { return m_conexao; }

private:
    platform::db::Connection &m_conexao;
    QList<LinhaConciliacaoCartao> m_linhas;
};

} // namespace tavil::backoffice
