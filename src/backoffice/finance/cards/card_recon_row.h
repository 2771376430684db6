#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include "platform/core/currency.h"

// One row of the card reconciliation of a day: a card receivable of the system (or an acquirer item the
// system lacks, ID_CTAREC 0) beside the acquirer's view of its sale and of its payment. An invalid date is
// "not set"; amounts keep four decimals.
namespace tavil::backoffice {

// The two reconciliation statuses take the same values.
enum StatusConciliacao : int {
    kNaoConciliada = 0, // not reconciled (blue)
    kConciliada = 1,    // data agree (green)
    kNaoEncontradaAdm = 2, // receivable missing from the acquirer's statement (yellow)
    kNaoCadastrada = 3,    // acquirer item without a receivable (red)
    kDivergente = 4,       // data differ (orange)
};

// Which status a rule check or an explanation works on.
enum class CampoStatus { Venda, Baixa };

struct LinhaConciliacaoCartao
{
    int INDICE = 0;
    QString HISTORICO;
    platform::Currency VLR_PAGTO;
    QTime HR_SAIDA;
    QString PARCELAMENTO;
    QString STONE_ID;
    QString NUM_AUT;
    bool BCANCELADA = false;
    int STATUS_CONCILIACAO = kNaoConciliada;
    int ID_NUMPAG = 0;
    QString DOCUMENTO;
    QDate DT_VENCTO;
    QDate DT_EMISSAO;
    int ID_PARCELA = 0;
    QString POS_SERIAL;
    QString BANDEIRA;
    int PARCELA = 0;
    QString INV_REFERENCIA;
    QDate DT_BAIXA;
    int ID_CTAREC = 0;
    int ID_BANDEIRA = 0;
    int STATUS_CONCIL_BAIXA = kNaoConciliada;
    QString BANCO_BX_COD;
    QString BANCO_BX_AGENCIA;
    QString BANCO_BX_CONTA;
    QString BANCO_BX_NOME;
    QDate ADM_DT_EMISSAO;
    QTime ADM_HR_CAPTURA;
    platform::Currency ADM_VLR_PARCELA;
    bool ADM_CANCELADA = false;
    QDate ADM_DT_VENCTO;
    platform::Currency ADM_VLR_CANCELADO;
    platform::Currency ADM_VLR_LIQ_CANC;
    platform::Currency ADM_VLR_LIQ_RECEB;
    QDate ADM_DT_CANC_POS_BX;
    platform::Currency ADM_VLR_CANC_POS_BX;
    QString ADM_ID_PAGAMENTO;
    QDate ADM_DT_PAGAMENTO;
    QDate ADM_DT_DESC_CANC;
    QString MARCADO_BX = QStringLiteral("N");
    QDate ADM_DT_PGTO_SEM_ANTECIPA;
    platform::Currency ADM_V_TAXA_EXTRA_ANTECIPA;
    QString ADM_ID_PGTO_DESC_CANC;
    QString ADM_DT_CANCELADO; // "yyyy-mm-dd" dates joined by commas

    bool vinculada() const { return ID_CTAREC > 0; }
    int &status(CampoStatus campo) { return campo == CampoStatus::Venda ? STATUS_CONCILIACAO : STATUS_CONCIL_BAIXA; }
    int status(CampoStatus campo) const
    {
        return campo == CampoStatus::Venda ? STATUS_CONCILIACAO : STATUS_CONCIL_BAIXA;
    }
};

// 0 for an empty text, else the number of commas plus one.
int QtdeCancelamentos(const QString &datasCancelado);

// "yyyy-mm-dd", the form of the acquirer's cancellation dates.
QString DataCancelamentoTexto(const QDate &dia);

// Wholly cancelled at the acquirer: gross above 0, cancelled equal to it, in exactly one date.
bool CalculaAdmCancelada(const LinhaConciliacaoCartao &linha);

} // namespace tavil::backoffice
