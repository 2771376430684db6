#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::dataset {
class ClientDataSet;
}

// The instalments of one amount under an instalment plan, without widgets: their due dates (the plan's day
// counts, the customer's best due day, the same day of the month, the working-day rule) and their amounts
// (the amount plus the plan's interest split evenly, the rounding cent on the first row for cards, on the
// last otherwise). The sale's billing grid, the sale's instalment dialog and the purchase's instalment
// dialog and the point of sale's instalment dialog all generate through here.
namespace tavil::shared {

// "Depósito Bancário", "Pagamento Instantâneo (PIX)", "Transf. bancária, Carteira Digital" and
// "Fidelidade, Créd. Virtual": their instalment due today is never moved to a working day.
bool FormaPagamentoInstantanea(const QString &descricao);

// One plan of TB_PARCELAMENTO as the generation reads it.
struct TPlanoParcelas
{
    int ID_PARCELA = 0;
    QString DESCRICAO;
    int N_PARCELAS = 0;
    QString ENTRADA = QStringLiteral("N");
    QString INTERVALO_VAR; // "030 030 030": three digits per instalment, one separator each
    double PERCENT_JUROS = 0;
    int ID_PORTADOR = 0;
    int ID_CONTA = 0;
    int ID_FMAPGTO = 0;
    QString DESC_FORMAPAGAMENTO; // the description of the plan's system payment form
    QString UTILIZACAO;          // of that payment form ("M": several forms at once)
};

// The settings and customer facts the due dates follow. `hoje` is the day the instant forms compare
// with (given by the caller, never read from the clock here).
struct TRegrasVencimento
{
    bool bVenctoMesmoDia = false; // VCTO_MESMO_DIA "S": a "030" instalment falls one month after the previous
    QString sVenctoParcela;       // VCTO_DIA_UTIL: "P" next working day, "A" previous, anything else none
    int diaMelhorVencto = 0;      // the customer's best due day of the month, 0 when none
    // The sale's billing grid also takes the best day when a down payment is followed by "030".
    bool melhorDiaAposEntrada = false;
    QDate hoje;
};

struct TParcelaGerada
{
    int numero = 0; // 1-based
    QDate vencimento;
    platform::Currency valor;
};

// The due dates, one per instalment: at most N_PARCELAS (1 when 0) and no more than INTERVALO_VAR has
// entries. Unless the first instalment is a down payment (ENTRADA other than "N"), each entry's days are
// added to a running count from the emission date. With a best day and a current entry of "030" the
// instalments fall on that day of the following months; a best day the month lacks (30 in February) is
// the month's last day. With `bVenctoMesmoDia` a "030" instalment after the first falls one calendar
// month after the previous one. The working-day rule moves every instalment but a down payment, except an
// instant form's instalment due today.
std::vector<QDate> VencimentosParcelas(const TPlanoParcelas &plano, const QDate &emissao,
                                       const TRegrasVencimento &regras);

// The amount plus `percentualJuros` % (the interest in cents) split over `quantidade` rows in cents; the
// difference goes to the first row with `sobraNaPrimeira`, else to the last. The rows add up exactly.
std::vector<platform::Currency> ValoresParcelas(platform::Currency total, int quantidade,
                                                double percentualJuros, bool sobraNaPrimeira);
// The interest of an amount at a percentage, in cents.
platform::Currency JurosParcelamento(platform::Currency total, double percentualJuros);

// Whether `quantidade` instalments can share `total`: at least one cent each.
bool DivisaoPossivel(int quantidade, platform::Currency total);
inline const QString kMsgDivisaoImpossivel =
    QStringLiteral("Não é possível dividir o valor total da nota para o número de parcelas selecionadas.");

enum class TResultadoGeracao {
    Gerado,           // the instalments are in `parcelas`
    SemParcelas,      // plan 1, or a plan of the multiple-forms payment: nothing to generate
    DivisaoImpossivel // more instalments than cents
};
struct TGeracaoParcelas
{
    TResultadoGeracao resultado = TResultadoGeracao::SemParcelas;
    std::vector<TParcelaGerada> parcelas;
};

// The whole generation: dates and amounts of `total` under the plan.
TGeracaoParcelas GeraParcelas(const TPlanoParcelas &plano, const QDate &emissao, platform::Currency total,
                              bool sobraNaPrimeira, const TRegrasVencimento &regras);

// After the first instalment's due date was changed to `novaData`: the dates of the following
// instalments (`quantidade` in all, the first included), each one month after the previous while the
// plan's entries examined, from the first, are "030" (each changed instalment consumes one entry; the
// first other entry ends the changes, later instalments keep `atuais`), then moved by the working-day rule.
std::vector<QDate> RedataParcelas(const std::vector<QDate> &atuais, const QDate &novaData,
                                  const TPlanoParcelas &plano, const TRegrasVencimento &regras);

// Temporary keys of instalments not yet saved: negative numbers no stored row has, one counter per form;
// the save replaces them.
class TChavesTemporarias
{
public:
    int Nova() { return m_proxima--; }

private:
    int m_proxima = -1;
};

// The amount to split aligned with the invoice total when they differ by exactly one cent.
platform::Currency AcertaCentavoTotal(platform::Currency vlrTotal, platform::Currency vlrFatura);

// What the generated rows carry besides date and amount, and the names of the key, amount, kind and
// person fields (receivables: ID_CTAREC, VLR_CTAREC, TIP_CTAREC, ID_CLIENTE; payables: ID_CTAPAG ...).
struct TDestinoParcelas
{
    QString campoChave = QStringLiteral("ID_CTAREC");
    QString campoValor = QStringLiteral("VLR_CTAREC");
    QString campoTipo = QStringLiteral("TIP_CTAREC");
    QString campoPessoa = QStringLiteral("ID_CLIENTE");
    QDate emissao;
    int idPessoa = 0;
    int numeroDocumento = 0; // DOCUMENTO = the number in 7 digits, "-" and the instalment in 2
    QString referenciaBase;  // INV_REFERENCIA = this + the instalment in 2 digits + " " (empty: not set)
    TChavesTemporarias *chaves = nullptr; // null: key 0
    int idPortador = 0;                   // the bearer chosen by hand; else the plan's
    QString nsuCartao;
    int idFmanfce = -1; // the payment's kind and number (-1: not set)
    int idNumpag = -1;
};
// The field names of payables.
TDestinoParcelas DestinoPagar();

// Appends the generated instalments to `dados` (fields the dataset lacks are skipped): the dates and
// amounts, DOCUMENTO, HISTORICO "x", the kind "N", the bearer, the plan's account and count.
void GravaParcelas(platform::dataset::ClientDataSet &dados, const std::vector<TParcelaGerada> &parcelas,
                   const TPlanoParcelas &plano, const TDestinoParcelas &destino);

} // namespace tavil::shared
