#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include "backoffice/finance/receivables/conta_receber.h"
#include "backoffice/finance/receivables/parcelas_adicionais.h"
#include "platform/core/currency.h"
#include "shared/routines/finance/cost_centres.h"

namespace tavil::platform::db {
class Connection;
}

// A payable typed by hand, changed, turned from a scheduled one into a payable, or made from a fixed bill's
// occurrence: loading it and its OK as ONE transaction (the row, its cost-centre split, the audit row, the
// two daily postings with their links, every additional instalment and the fixed bill's next due date).
namespace tavil::backoffice::contas {

// The opening modes (the window's Tag).
inline constexpr int kTagNovo = 0;
inline constexpr int kTagAlterar = 1;
inline constexpr int kTagConverterAgendamento = 11;
inline constexpr int kTagConverterFixa = 20;

struct TContaPagar
{
    int idContaPagar = 0;
    QString documento;
    QString historico;
    QDate emissao;
    QDate vencimento;
    platform::Currency valor;
    QString tipo = QStringLiteral("D"); // "D" payable, "A" scheduled
    int idPortador = 1;
    int idFornecedor = 0;
    QString observacao;
    int idContaPlanoOrigem = 0;
    int idConta = 0;
    QString ctaManual;
    int idContaPagarFixa = 0;
    int idContaPlano = 0; // ID_CTAPLA: the account of the debit posting
};

// The payable by id, its expense account taken from its debit posting (a scheduled payable, without
// postings, keeps the account it was typed with); none when there is no row.
std::optional<TContaPagar> CarregaContaPagar(platform::db::Connection &conexao, int idContaPagar);
// Linked to a purchase invoice (TB_NFC_CTAPAG): supplier, amount, account and issue date stay.
bool ContaPagarVinculada(platform::db::Connection &conexao, int idContaPagar);

// A fixed bill as the payables view lists it (kind "F").
struct TContaFixa
{
    int id = 0;
    QString documento;
    QString historico;
    QDate vencimento;
    platform::Currency valor;
    int idPortador = 1;
    int idFornecedor = 0;
    int idContaPlano = 0;
    int periodicidade = 0;
};
std::optional<TContaFixa> CarregaContaFixa(platform::db::Connection &conexao, int idContaPagarFixa);
// The next occurrence: 7 and 15 days, 30 one month, 90 three, 180 six, 365 one year; another period keeps
// the date.
QDate ProximoVencimentoFixa(const QDate &vencimento, int periodicidade);
// Whether the payable carrying the document has a payment with a paid value (TB_CTAPAG_BAIXA.VLR_PAGO).
bool ContaComDocumentoPaga(platform::db::Connection &conexao, const QString &documento);
// VerificaDocumentoExistente: a row of V_CONTAS_PAGAR (fixed bills included) carries the document.
bool VerificaDocumentoExistente(platform::db::Connection &conexao, const QString &documento);
// Cost centres are allowed for Tag 0 and 20, and otherwise for a payable typed by hand (CTA_MANUAL "S").
bool CentroCustosPermitido(int tag, const QString &ctaManual);
// The first active supplier (by name) whose trimmed name begins with `texto`, letter case aside: its id and
// trimmed name; nothing when none does.
std::optional<QPair<int, QString>> FornecedorAtivoPeloInicio(platform::db::Connection &conexao,
                                                             const QString &texto);

struct TContextoPagar
{
    int tag = kTagNovo;
    std::optional<TContaPagar> carregada; // the stored row (Tag 1 and 11)
    bool manual = true;
    bool agendada = false;       // the kind choice shows "Agendada"
    bool contaPreenchida = true; // the account box holds a text
    QString documentoDigitado;
    QDate dataServidor; // the main window's server date (the scheduled date's check)
    int contaCtasPagar = 0;
    QString nomeFornecedor;
    int idFuncionario = 0;
    QString build;
    QString vencimentoDiaUtil;
    int idContaFixa = 0; // Tag 20: the fixed bill
    shared::TRateioCentroCustos rateio;
    TParcelasAdicionais parcelas;
};

inline const QString kPerguntaRateio = QStringLiteral(
    "O valor do Contas a Pagar foi alterado após a definição dos Centros de Custos.\r\nDeseja rever os "
    "valores/percentuais de cada Centro de Custo?\r\n\r\nClique Não para o sistema calcular os novos valores "
    "com "
    "base no Percentual.");

// OK of the payable dialog. The split the save wrote (recomputed when asked) is handed back in `rateio`.
TResultadoGravacao GravaContaPagarDialogo(platform::db::Connection &conexao, const TContaPagar &conta,
                                          const TContextoPagar &contexto,
                                          shared::TRateioCentroCustos *rateio = nullptr);

} // namespace tavil::backoffice::contas
