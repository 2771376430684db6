#pragma once

#include <functional>

#include <QDate>
#include <QList>
#include <QString>

#include "backoffice/finance/cards/card_recon_row.h"

// The divergence rules of a card reconciliation row, its derived amounts, the explanations of its status
// panel and the write-off test. Each is a plain function of the row and of the day's state below.
namespace tavil::backoffice {

struct EstadoConciliacaoDia
{
    QDate dia;                    // the day chosen in the window
    QDate dtUltimoDia_Conciliado; // last day reconciled with the acquirer (invalid: none)
    QDate dtDia_Conciliando;      // day being reconciled right now (invalid otherwise)
    QDate hoje;                   // today, from the window's clock
    // Whether the bank withdrawal of the day's cancellation discounts was already posted.
    std::function<bool()> saqueDescontoLancado;
};

// The legend of each status: colour as 0xRRGGBB (-1 for any other value: the button face) and text.
int CorStatus(int status);
QString TextoStatus(int status);
inline constexpr const char *kCaptionDownload = "Baixar Arquivo da Administradora Conciliar Dados";
inline constexpr const char *kCaptionIncluirConta = "Incluir conta";

// The rules, in the order VerificaDivergencia tests them.
bool EmissaoDiverge(const LinhaConciliacaoCartao &r);
bool VencimentoDiverge(const LinhaConciliacaoCartao &r);
bool ValorDiverge(const LinhaConciliacaoCartao &r);
bool ValorLiquidoDiverge(const LinhaConciliacaoCartao &r);
bool AtivaAdmCanceladaSistema(const LinhaConciliacaoCartao &r);
bool CanceladaAdmAtivaSistema(const LinhaConciliacaoCartao &r);
// `formaDivergencia` adds "not cancelled in the system" (the totals use the form without it).
bool CanceladaPorParciais(const LinhaConciliacaoCartao &r, bool formaDivergencia);
bool CanceladaAposPagamento(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e);
bool PagamentoPrevistoNaoRealizado(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e);
bool PagoEmOutroDia(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e);
bool DescontoCancelamentoNoDia(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e);

// Whether a rule held; sets the status to 4 when one did, brings a 4 back to 1 when none did. Status 3,
// status 0 without force and status 2 without an acquirer issue date are left as they are (false).
bool VerificaDivergencia(LinhaConciliacaoCartao &r, CampoStatus campo, bool forcar,
                         const EstadoConciliacaoDia &e);

// The amounts of a row.
platform::Currency DescontoCancelamentoLiquido(const LinhaConciliacaoCartao &r);
platform::Currency ValorLiquidoRecebido(const LinhaConciliacaoCartao &r);
platform::Currency ValorTaxa(const LinhaConciliacaoCartao &r);

// Explanation texts, empty when their rule does not hold.
QString TextoPagamentoNaoRealizado(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e);
QString TextoDescontoCancelamento(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e);

// The message of a click on a row's status panel: "Dados divergentes:\r\n\r\n" and the list of the rules
// that hold; empty when the status is not 4 or no rule holds.
QString ExibeDivergencias(const LinhaConciliacaoCartao &r, CampoStatus campo, const EstadoConciliacaoDia &e);

struct ResultadoPodeBaixar
{
    bool pode = false;
    QString motivo; // why not (empty when it may)
};
// Whether the receipt row may be marked for write-off, with the reason when it may not.
ResultadoPodeBaixar PodeBaixar(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e);

// "Marcar todas" over the rows of the receipts view: every unmarked row that may be written off is marked.
// The message when none was marked ("Nenhuma das contas pode ser baixada.") or some were refused; empty
// when all could be marked.
QString MarcaTodas(QList<LinhaConciliacaoCartao *> linhas, const EstadoConciliacaoDia &e);

} // namespace tavil::backoffice
