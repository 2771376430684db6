#pragma once

#include <functional>

#include <QDate>
#include <QString>

#include "backoffice/documents/payments/formas_pagamento.h"
#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "shared/routines/finance/cashback_types.h"
#include "shared/routines/finance/gerador_parcelas.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::backoffice::sale {
class TDadosNFVenda;
}

// The billing section of the sale invoice without widgets, over the invoice's datasets (TDadosNFVenda):
// the payment form and plan selectors, the instalment grid (generation, recalculation, the one-cent
// alignment), the receivables and payments read back from the database, the multiple-payments exchange,
// the interest of the payments, store credit, cash-back and the credit-limit check. The billing widget of
// payments/ui shows it; the save calls the same steps.
namespace tavil::backoffice::payments {

// Settings the section reads (the main window's and the invoice form's).
struct TConfigFaturamento
{
    QString sNFeVersao = QStringLiteral("4.00");
    bool bVenctoMesmoDia = false;
    QString sVenctoParcela;
    QString FNFe_Substrair_ICMS_Deson;
    bool bAdere_desconto_Convenio = false;
    bool FNFe_TEFIntegrado = false;
    QString FMulti_Empresa_Limite;
    bool sugerirCreditoCliente = false; // SUGERIR_CREDITO_NFE "S"
    bool senhaGerenteNFV = false;       // SENHA_GERENTE_NFV "S": an instalment amount needs the supervisor
    QDate hoje;                         // the day the instant forms compare with
    // Reads the parameters above from the database (hoje stays as given).
    void Le(platform::db::Connection &conexao);
};

// The customer of the invoice as the section reads it (cdsCliente).
struct TClienteFaturamento
{
    bool aberto = false; // the customer dataset is open
    int ID_CLIENTE = 0;
    QString NOME;
    QString CPF_CNPJ;
    int DT_MELHOR_VENCTO = 0;
    QString PERFIL_DE_RISCO = QStringLiteral("N");
    int ID_CASHBACK = 0;
    // Reads the customer (closed when not found).
    void Le(platform::db::Connection &conexao, int idCliente);
};

// The invoice as the cash-back payment check reads it: its mode (1 a recorded invoice being changed), key,
// customer now and as loaded, the customer's programme when the form opened and now (0 or less: none).
struct TCashbackNota
{
    int Tag = 0;
    int idNFVenda = 0;
    int idCliente = 0;
    int idClienteCarregado = 0;
    int idCashbackAbertura = 0;
    int idCashbackCliente = 0;
};
// The payments recorded for an invoice (TB_NFVENDA_FMAPAGTO_NFCE): ID_FMANFCE, the point-of-sale form's
// description, the amount and whether the form earns cash-back, by ID_NUMPAG.
shared::TFormasPag_Cash PagamentosGravadosNota(platform::db::Connection &conexao, int idNFVenda);
// Collects the payments a recorded invoice holds into `formas` and validates paying `valor` in cash-back
// (0: only collect and guard the customer change); false when refused, the reason shown (a payment not
// above 0 aborts silently).
bool ValidaPagamentoCashbackNota(platform::db::Connection &conexao, const TCashbackNota &nota,
                                 shared::TFormasPag_Cash &formas, platform::Currency valor);

// A document whose payments and instalments an import takes over: the DAV and the service-order DAV. Their
// tables are named here, never taken from outside.
struct TDocumentoPagamentos
{
    QString rotulo;           // "DAV", "DAV-OS"
    QString parametro;        // "S" lets the import take the payments over
    QString tabelaPagamentos; // the payments, keyed by ID_NUMPAG
    QString colunaChave;      // the document's key in both tables
    QString tabelaParcelas;   // the instalments
    QString colunaIdParcela;  // the instalment's own key
};
const TDocumentoPagamentos &DocumentoPagamentosDAV();
const TDocumentoPagamentos &DocumentoPagamentosDAVOS();

class TFaturamentoNFVenda
{
public:
    TFaturamentoNFVenda(sale::TDadosNFVenda &dados, platform::db::Connection &conexao);
    TFaturamentoNFVenda(const TFaturamentoNFVenda &) = delete;
    TFaturamentoNFVenda &operator=(const TFaturamentoNFVenda &) = delete;

    sale::TDadosNFVenda &dados;
    TConfigFaturamento config;
    TClienteFaturamento cliente;

    // The selectors' lists: payment forms (ID_FMAPGTO as a number, DESCRICAO, STATUS, UTILIZACAO, ID_FMANFCE,
    // GERA_CASHBACK), active plans (filtered by the chosen form), bearers, and the receivables of all
    // payments of a multiple payment.
    platform::dataset::ClientDataSet cdsFormasPgto;
    platform::dataset::ClientDataSet cdsParcelamento;
    platform::dataset::ClientDataSet CDSCONTA_PORTADOR;
    platform::dataset::ClientDataSet cdsReceberTotal;
    // The chart accounts the invoice may be posted to (active analytic accounts: ID_CTAPLA, DESCRICAO,
    // COD_CONTA); the one chosen is the invoice's dados.estado.dblPlanoContas.
    platform::dataset::ClientDataSet CDSPLANO_CONTAS;

    // The selectors' key values (-1: nothing shown) and whether the chart account may be chosen.
    int formaSelecionada = -1;
    int planoSelecionado = -1;
    bool planoContasHabilitado = true;
    bool gradeHabilitada = true;
    bool painelPagamentos = false; // the "Pagamentos" layout (several forms)
    bool fatura_ativa = true;      // the window is the active one (generation runs only then)

    // State of the form.
    platform::Currency cJurosParc;
    int iID_NFVenda = 0;
    int idFormaCarregada = 0;    // ID_FMAPGTO as the recorded invoice was loaded
    int idClienteCarregado = 0;  // ID_CLIENTE as loaded
    int id_CashbackAbertura = 0; // the customer's programme when the form opened
    bool bFinalizar = false;
    platform::Currency cLimiteExterno, cTotalOld;
    // The last query of the other companies' limits left one or more of them unanswered; every check that
    // relies on that answer says so.
    bool bLimiteExternoFalhou = false;
    platform::Currency FvalorCreditoCliente;
    bool btnCreditoClienteHabilitado = false;
    QString btnCreditoClienteHint = QStringLiteral("Utilizar Crédito do Cliente");
    bool escondeCreditoLoja = true; // the payment-form list hides "Crédito Loja"
    shared::TChavesTemporarias chaves;

    // --- how the section reaches the screen and the other subsystems ---
    // Shows the multiple-payments dialog modally (the window sets it); default: the steps run without a
    // window and nothing more is entered.
    std::function<void(TFormaPagamentoNFe &)> mostraFormasPagamento;
    // The other companies' credit in use for a CPF/CNPJ (`falhou` when a company did not answer).
    std::function<platform::Currency(const QString &cpfCnpj, bool &falhou)> consultaLimiteExterno;
    // The limit form (TFormLimiteCredito, mode 1): answers the new limit (0: none) and the use it showed.
    std::function<platform::Currency(platform::Currency valorNota, const QString &cpfCnpj, int idCliente,
                                     platform::Currency &totalUso)>
        abreLimiteCredito;
    // The customer's store credit (null: SaldoCreditoDoCliente) and available limit (null: the database's).
    std::function<platform::Currency(int idCliente)> saldoCredito;
    std::function<platform::Currency(int idCliente)> limiteDisponivel;
    std::function<platform::Currency(int idCliente)> limiteCadastrado;
    std::function<void()> atualizaTela;
    // Shows the customer's cash-back history (TFHistCashback) for the programme read in `programa` (one
    // row of TB_CASHBACK: ID_CASHBACK, STATUS, DESCR_ORIG, FATOR, DIAS_VENC, PERC_CASHBACK,
    // VLR_GERAR_1PONTO, VLR_RESGATE_1PONTO, BASE_CALC, DESCRICAO).
    std::function<void(platform::dataset::ClientDataSet &programa, int idCliente, const QString &cliente)>
        abreHistoricoCashback;
    // Asks for the supervisor's password (true: given, or nobody is logged in to ask for).
    std::function<bool()> senhaSupervisor;
    // Gives the focus to a control of the window by name ("EditCliente").
    std::function<void(const QString &controle)> foca;
    // Why the payments may no longer change because an integrated TEF payment was taken in person (empty:
    // they may).
    std::function<QString()> pagamentoTEFRealizado;
    // Whether a card taken in person locks the payments (the instalments are then generated no more).
    std::function<bool()> pagamentosCartaoTravados;
    // The text of the buyer-presence selector dbcbxIND_PRES (the window sets it; none: not in person).
    std::function<QString()> indicadorPresenca;

    // --- opening and the selectors ---
    void Abre();
    // Reopens the payment-form list (the store-credit form hidden or shown).
    void AbreFormasPagamento(bool esconderCreditoLoja);
    // The payment-form selector changed (dsFormasPgtoDataChange and CDSNFVENDAID_FMAPGTOChange).
    void SelecionaFormaPagamento(int idFmapgto);
    // Leaving the payment-form selector (dblFormaPagtoSisExit).
    void dblFormaPagtoSisExit();
    // The plan selector changed: stores the plan and generates the instalments.
    void SelecionaParcelamento(int idParcela);
    void SugereParcelamento();
    // Leaving the chart-account selector with `idCtaPla` chosen: it becomes the invoice's account, and on an
    // invoice with services an account other than the services one is kept by the tax computation.
    void dblPlanoContasExit(int idCtaPla);
    // Entering the billing section with the nature `natOperacao` (its text): a cash sale ("VISTA") with a
    // total and no payment form chosen gets payment form 2 (form 1 and plan 1 with layout 4.00) and the plan
    // of form 2.
    void PanelFaturaEnter(const QString &natOperacao);

    // --- the instalment grid ---
    void dblParcelamentoChange();
    void RecalculaParcelas(bool aPartirDaAtual);
    // A line of the invoice changed: the amount to bill is spread again over the instalments as they stand
    // (their due dates, bearers, card codes and keys kept), with the plan's interest; not with several
    // payment forms nor while a card taken in person locks the payments. An amount of 0 leaves the invoice
    // with payment form and plan 1.
    void EspalhaParcelas();
    void AcertaCentavoTotal();
    // Refuses an instalment amount of 0 or less on the current row, giving it back `anterior` (the amount it
    // had before the edit).
    bool ValidaValorParcela(platform::Currency anterior);
    // A value typed into the grid's current instalment (DT_VENCTO, VLR_CTAREC, NSU_CARTAO) with its
    // column's rule, and a bearer chosen for it (it goes on to the following instalments without one).
    bool AlteraParcela(const QString &campo, const QString &texto);
    void AlteraPortador(int idPortador);
    // The amount to split: the invoice total, less the relieved ICMS when the setting says so.
    platform::Currency TotalFatura() const;
    platform::Currency cVLR_Fatura;
    // The card transactions of the invoice lock the instalments' CV column (NSU_CARTAO).
    bool nsuCartaoTravado = false;

    // --- receivables and payments of a recorded invoice ---
    void LimpaContasReceber();
    void CarregaContasReceberDaNota(platform::dataset::ClientDataSet &destino);
    void CarregaPagamentosDaNota();

    // --- several payment forms ---
    bool InformaFormasPagamento(bool preencherCreditoCliente);
    void MostraDialogoFormasPagamento(TFormaPagamentoNFe &dialogo, bool preencherCreditoCliente);
    void CarregaJurosPagamentos();
    bool PagamentoPresencial(bool considerarIndicador) const;
    // The payments and instalments of an imported document (`id`) taken over: with the invoice's multiple
    // form, one payment per document payment and its instalments; otherwise, when the document used the
    // invoice's form and plan with as many instalments, their dates, amounts and bearers. False when nothing
    // was taken (the caller keeps the instalments the invoice's plan generated).
    bool ImportaPagamentosDocumento(const TDocumentoPagamentos &documento, int id);

    // --- store credit, cash-back and the credit limit ---
    void AtualizaCreditoCliente();
    void RemovePagamentoCreditoLoja();
    void btnCreditoClienteClick();
    // Collects the recorded payments and validates a cash-back amount; false when refused (the message
    // shown).
    bool ValidaPagamentoCashback(shared::TFormasPag_Cash &formas, platform::Currency valor);
    // The payments recorded for the invoice (TB_NFVENDA_FMAPAGTO_NFCE of iID_NFVenda): ID_FMANFCE, the
    // point-of-sale form's description, the amount and whether the form earns cash-back.
    shared::TFormasPag_Cash PagamentosGravados() const;
    bool VerificaLimiteCredito();
    // "Consulta Cashback do Cliente" with the customer name shown: the history of the customer's active
    // programme. False when nothing opened.
    bool btnCashbackClick(const QString &nomeCliente);
    // The save's credit-limit check: asks the other companies too when their limit is on (bFinalizar set
    // for the check and cleared again when it fails). False: the save stops (the check showed why).
    bool VerificaLimiteCreditoNaGravacao();
    // Leaving the totals or the billing section: the check runs when the total read as a whole number is
    // above 0 (0,50 or less skips it); its answer only warns.
    void VerificaLimiteCreditoAoSair();

    platform::db::Connection &conexao() const { return m_conexao; }
    shared::TPlanoParcelas planoAtual() const;
    shared::TRegrasVencimento regras() const;

private:
    // The chart account of the invoice's nature (TB_NAT_OPERACAO.ID_PLANOCTA; 0: none).
    int PlanoContasNatureza() const;
    QString utilizacaoForma(int idFmapgto) const;
    QString descricaoForma(int idFmapgto) const;
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice::payments
