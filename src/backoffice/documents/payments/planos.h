#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "shared/routines/finance/gerador_parcelas.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}

// Instalment plans (TB_PARCELAMENTO) and the payment forms that plans and sales may use (TB_FORMA_PAGTO_SIS
// with its point-of-sale mirror TB_FORMA_PAGTO_NFCE), without widgets: the registration's rules, checks and
// write, the list's guards of the fixed plans, and the switches of the activation dialog.
namespace tavil::backoffice::payments {

// Plans with a key below this are the system's fixed plans.
constexpr int kPrimeiroParcelamentoLivre = 48;

// --- plan lists ---

// Every active plan with its payment form's description (DESC_FORMAPAGAMENTO), use (UTILIZACAO) and the
// plan's account when that account is active (ID_CONTA), ordered by description (cdsParcelamento).
void CarregaParcelamentos(platform::db::Connection &conexao, platform::dataset::ClientDataSet &destino);
// The chart of accounts a purchase's payables go to (items::SqlContasPlanoCompra).
void CarregaPlanoContas(platform::db::Connection &conexao, platform::dataset::ClientDataSet &destino);
// The plan of the dataset's current row.
shared::TPlanoParcelas PlanoDaLinha(const platform::dataset::ClientDataSet &parcelamentos);
// The plan by key (ID_PARCELA 0 when there is none).
shared::TPlanoParcelas LePlano(platform::db::Connection &conexao, int idParcela);
// The first key of the plans of a description (no status condition), 0 when none.
int IdParcelaPorDescricao(platform::db::Connection &conexao, const QString &descricao);

// --- registration (TFormCadParcelamento) ---

struct TCadastroParcelamento
{
    int ID_PARCELA = -1; // -1: a new plan
    QString DESCRICAO;
    int N_PARCELAS = 0;
    int INTERVALO = 0;
    QString ENTRADA = QStringLiteral("N");
    int ID_FMAPGTO = 0; // 0: none chosen
    QString DESC_FORMAPAGAMENTO;
    QString STATUS = QStringLiteral("A");
    double PERCENT_JUROS = 0;
    int ID_CONTA = 0;
    int ID_PORTADOR = 0;
    bool recebimentoAutomatico = false;
    int crdParceladoCom = -1; // -1 none, 0 "Lojista", 1 "Emissor/Adm Cartão"
    int ID_PLANOCONTA = 0;
    int ID_BANCO = 0;
    QDate DATA_RECEB_AUT;
    QStringList linhas; // the instalment list: the day count of "Parcela 1", "Parcela 2"...
};

// The instalment list after the count or the interval changed: one row per instalment holding the interval
// in three digits; none when the interval is 0.
QStringList LinhasParcelas(int quantidade, int intervalo);
// The rows of a stored INTERVALO_VAR.
QStringList LinhasDoIntervalo(const QString &intervaloVar);
// Whether "Parcelado com" applies (credit card form 4).
inline bool ParceladoComHabilitado(int idFmapgto)
{
    return idFmapgto == 4;
}
// The payment-form rule of the dialog: form 2 or above 12 resets interest, count and interval and leaves
// one row "000"; form 1 has no interest; form 2 takes no down payment.
void AplicaRegraFormaPagamento(TCadastroParcelamento &plano);

struct TFalhaCadastro
{
    QString mensagem;
    QString controle; // the control to focus
};

// The checks of the save, in their order; fills INTERVALO_VAR in `intervaloVar` when they pass.
std::optional<TFalhaCadastro> ValidaParcelamento(platform::db::Connection &conexao,
                                                 TCadastroParcelamento &plano, QString &intervaloVar);
// Checks (showing the failure as a warning) and writes the plan in one transaction; "Dados gravados com
// sucesso." or, the transaction rolled back, "Não foi possível gravar os dados.". The automatic receipt's
// date becomes `hoje` when switched on without one, null when switched off. The key of a new plan comes
// back in ID_PARCELA. Returns true when written.
bool GravaParcelamento(platform::db::Connection &conexao, TCadastroParcelamento &plano, const QDate &hoje,
                       std::optional<TFalhaCadastro> *falha = nullptr);
// The stored plan for the registration.
TCadastroParcelamento LeCadastroParcelamento(platform::db::Connection &conexao, int idParcela);

// --- plan list (TFormBrowseParcelamento) ---

// The plan of the consignment sales (parameter CONSIGNADO-PARCELAMENTO_PADRAO), 0 when none.
int ParcelamentoConsignado(platform::db::Connection &conexao);
// "Alterar": refused for plan 1 and for the plans of the multiple-forms payment (warning); the consignment
// plan is only noticed. True when the registration may open.
bool PodeAlterarParcelamento(platform::db::Connection &conexao, int idParcela, int idParcConsignado);
// "Excluir": refused for fixed plans, the multiple-forms plans, the consignment plan and "Cartão de Débito"
// (warning), and for a plan still referenced. True when it may be deleted.
bool PodeExcluirParcelamento(platform::db::Connection &conexao, int idParcela, int idParcConsignado);
// Deletes the plan after PodeExcluirParcelamento.
bool ExcluiParcelamento(platform::db::Connection &conexao, int idParcela, int idParcConsignado);

// --- activation (TFativaFormaPagamento) ---

// Writes one column (STATUS or GERA_CASHBACK) of the payment form and, for a form used by both programs
// (UTILIZACAO "A"), of the point-of-sale form of the same description, in one transaction.
void AtualizaCampoFormaPagamento(platform::db::Connection &conexao, const QString &coluna,
                                 const QString &valor, const QString &idFmapgto);
// "Ativar/Inativar Forma": codes up to 8 refused ("Não é possível alterar esta forma de pagamento."). True
// when switched.
bool AlternaStatusFormaPagamento(platform::db::Connection &conexao, const QString &idFmapgto);
// "Ativar/Inativar Cashback": "Nenhum" never earns cash-back. True when switched.
bool AlternaCashbackFormaPagamento(platform::db::Connection &conexao, const QString &idFmapgto);
// The payment forms the dialog lists: all but the multiple-forms one, by code, with their status and
// cash-back shown in words (SITUACAO "Ativa"/"Inativa", CASHBACK "Sim"/"Não").
void CarregaFormasAtivacao(platform::db::Connection &conexao, platform::dataset::ClientDataSet &destino);
// The plans' list query: every plan by id, its payment form, account (its chart account's description) and
// bearer named, the down payment and who finances the instalments in words (DESCENTRADA, DESC_PARC_COM).
QString SqlPlanosCadastro();
// The plan form's lists (id, text): the payment forms a plan may take (active, used alone or in instalments,
// neither store credit nor cash-back unless `comSistema`, for the plans of those two), by code; after an
// empty entry (0), the bank accounts (the active ones and `idConta`) by their chart account's description,
// and the bearers.
std::vector<std::pair<int, QString>> FormasPagamentoPlano(platform::db::Connection &conexao,
                                                          bool comSistema = false);
// The plans of store credit and cash-back, whose payment form the plan list cannot offer otherwise.
bool PlanoDoSistema(const QString &descricao);
std::vector<std::pair<int, QString>> ContasBancariasPlano(platform::db::Connection &conexao, int idConta);
std::vector<std::pair<int, QString>> PortadoresPlano(platform::db::Connection &conexao);
// The chart accounts the automatic settlement of a plan's card receivables may go to: the general cash
// account (5) and the chart account of every active bank account, with that bank account (0 for the cash
// account).
struct TContaRecebimentoAutomatico
{
    int idCtaPla = 0;
    QString descricao;
    int idBanco = 0;
};
std::vector<TContaRecebimentoAutomatico> ContasRecebimentoAutomatico(platform::db::Connection &conexao);

} // namespace tavil::backoffice::payments
