#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Transaction;
}

// The additional instalments of a receivable or payable typed by hand: each repeats the record just saved
// with the same amount, a document number that continues the previous one, a due date one interval (or one
// month) later and a history whose month names move on by one month. No widgets; the look-ups run in the
// save's transaction, so they see the instalments saved before them.
namespace tavil::backoffice::contas {

// The latest record (highest id, kind other than "E") whose document begins with a prefix.
struct TDocumentoSemelhante
{
    bool achou = false;
    QString documento;
    QDate vencimento;
};
using TBuscaSemelhante = std::function<TDocumentoSemelhante(const QString &prefixo)>;

enum class TTabelaConta { Receber, Pagar };

// The look-up on TB_CONTA_RECEBER or TB_CONTA_PAGAR, the prefix bound (the receivables' upper-cased).
TDocumentoSemelhante UltimoDocumentoSemelhante(platform::db::Transaction &transacao, TTabelaConta tabela,
                                               const QString &prefixo);

struct TProximaParcela
{
    QString documento;
    QDate base; // the due date the next one is counted from
};

// The next document after `documento` (due `vencimento`): 1234 gives 1234-01, 1234-05 gives 1234-06,
// 1234-99 gives 1234-100, NF-123456 gives NF-123457, 500A gives 500B, 77-A gives 77-B.
TProximaParcela ProximoDocumentoParcela(const QString &documento, const QDate &vencimento,
                                        const TBuscaSemelhante &busca);

// The due date `dias` after `base` ("Vencimento no mesmo dia:" ticked: one month after it, the day lowered
// to fit), moved to a working day by VCTO_DIA_UTIL ("P" the next one, "A" the previous one) when unticked.
QDate VencimentoParcela(const QDate &base, int dias, bool mesmoDia, const QString &vencimentoDiaUtil);

// The history with its month names moved on by one month ("dezembro 2024" becomes "janeiro 2025").
QString HistoricoParcela(const QString &historico);

// The upper bound of the instalment count a customer's credit allows: none (no registered limit), or the
// whole part of (available − amount) ÷ amount. A bound of 0 or less allows none.
std::optional<int> LimiteParcelasCredito(platform::Currency limiteCadastrado, platform::Currency disponivel,
                                         platform::Currency valor);

inline const QString kLimiteNaoPermiteParcelas =
    QStringLiteral("O Limite de crédito deste cliente não permite mais parcelas neste valor.");

// The panel's settings: the count of additional instalments, the interval and the same-day tick.
struct TParcelasAdicionais
{
    bool ativo = false; // the panel is shown
    int quantidade = 0;
    int dias = 0;
    bool mesmoDia = false;
};

// The interval the panel takes when it is 0 and "Vencimento no mesmo dia:" is unticked: the days from the
// issue date to the due date.
int IntervaloInicial(const QDate &emissao, const QDate &vencimento);

} // namespace tavil::backoffice::contas
