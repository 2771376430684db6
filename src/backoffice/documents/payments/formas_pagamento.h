#pragma once

#include <functional>
#include <memory>

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "shared/routines/finance/gerador_parcelas.h"

namespace tavil::platform::db {
class Connection;
}

// The multiple-payments dialog of a sale (TFFormaPagamento) and its instalment dialog (TFParcelamentoNFE)
// without widgets. Every step works whether or not a window shows them: the windows of payments/ui call
// these steps, and the sale's save drives them without showing anything. Messages go through the message
// hook.
namespace tavil::backoffice::payments {

// The structure of a working set of receivables (the instalments of one payment) and of the sale's
// receivables of all payments (cdsReceberTotal): key, document, dates, amount, kind, customer, bearer with
// its name (DESCRICAO), card receipt, the payment's kind and number, plan, count, means and account.
void DefineCamposReceber(platform::dataset::ClientDataSet &destino);

class TParcelamentoNFE;

class TFormaPagamentoNFe
{
public:
    explicit TFormaPagamentoNFe(platform::db::Connection &conexao);
    ~TFormaPagamentoNFe();
    TFormaPagamentoNFe(const TFormaPagamentoNFe &) = delete;
    TFormaPagamentoNFe &operator=(const TFormaPagamentoNFe &) = delete;

    // --- inputs, set by the sale before FormShow ---
    platform::dataset::ClientDataSet *cdsPagamentos = nullptr;   // the sale's payments
    platform::dataset::ClientDataSet *cdsReceberTotal = nullptr; // the sale's receivables of all payments
    bool temPlanoContas = true;                                  // false: no chart account is asked
    // The chart accounts the dialog's selector lists (ID_CTAPLA, DESCRICAO, COD_CONTA); null: it shows none.
    const platform::dataset::ClientDataSet *contasPlano = nullptr;
    int id_cliente = 0;
    int id_DocVenda = 0;
    bool PodeLancar_DadosCartao = true;
    int dia_MelhorVcto_Cli = 0;
    QString Perfil_Risco_Cli = QStringLiteral("N");
    QDate dt_Emissao;
    platform::Currency vlr_Troco, vlr_Total, vlr_Fatura, vlr_JurosParc, cVlr_PgtoCashANT;
    bool preencherCreditoCliente = false;
    QString CampoPortador = QStringLiteral("DESCRICAO");
    bool bPermite_CredCliente = true;
    bool bBloqueia_Troco = false;
    shared::TRegrasVencimento regras; // the due-date settings (the customer's best day is taken from above)
    // The customer's store credit; null: SaldoCreditoDoCliente.
    std::function<platform::Currency(int idCliente)> saldoCredito;

    // --- outputs ---
    bool bCancelouPgtos = false;
    int idPlanoContas = 0; // the chart account chosen (dblPlanoContas)

    // --- how the steps reach the screen ---
    bool naTela = false; // the dialog is on screen (focus changes and list filtering apply)
    // Runs the instalment dialog of a payment; true for OK. Default: without a window, its show step
    // generates the instalments of the first plan and OK confirms them.
    std::function<bool(TParcelamentoNFE &)> abreParcelamento;
    // Gives the focus to a control by name (windows only).
    std::function<void(const QString &controle)> foca;
    // Tells the window that the amounts or lists changed.
    std::function<void()> atualizaTela;

    // --- working data ---
    platform::Currency TOTAL, RESTANTE;
    platform::Currency creditoDisponivel;
    platform::Currency saldoCliente; // the customer's store-credit balance, 0 when not positive
    QStringList itens;               // the payment-form list
    QString itemAtual;
    platform::dataset::ClientDataSet qryPag;           // the payment kinds offered
    platform::dataset::ClientDataSet sqlParcelas;      // the plans of the chosen item
    platform::dataset::ClientDataSet cdsParcelamento;  // every active plan
    platform::dataset::ClientDataSet CDSCONTA_RECEBER; // the instalments of the payment being entered
    shared::TChavesTemporarias chaves;
    bool gradeFaturaSomenteLeitura = false;

    // --- steps ---
    void FormShow();
    void AtualizaCombo();
    void SelecionaItem(const QString &item);
    void ComboBoxFormaPagamentoChange();
    void AtualizaValoresLabels();
    // Enter in the amount, the confirm button or F3: `valor` typed (RESTANTE). True when a payment was added.
    bool ConfirmaPagamento(platform::Currency valor);
    bool ConfirmaPagamento() { return ConfirmaPagamento(RESTANTE); }
    void GeraParcela();
    void btnAdicionarClick();
    // Delete in the payments grid: the current payment with all its receivables.
    void RemovePagamento();
    // Shows only the receivables of the current payment in cdsReceberTotal.
    void FiltraReceberDoPagamento();
    // "OK": true when the dialog may close with OK.
    bool btngravarClick();
    // "Cancelar": asks to drop incomplete payments; true when the dialog may close.
    bool BitBtnCancelarClick();
    // Closing by any other way: false while the payments are incomplete.
    bool PodeFechar();

    platform::Currency TotalFormas();
    platform::Currency TotalDinheiro();
    bool TemFormaPagamento(int idForma);
    static bool fSomenteFloat(QChar ckey, const QString &svalor);

    platform::db::Connection &conexao() const { return m_conexao; }

private:
    void focaControle(const QString &nome);
    void reiniciaRestante(platform::Currency pago);
    int contaCartoes();
    void removeNovoPagamento();
    bool localizaForma(const QString &descricao);

    platform::db::Connection &m_conexao;
};

// The instalment dialog of one payment of the multiple-payments dialog.
class TParcelamentoNFE
{
public:
    explicit TParcelamentoNFE(TFormaPagamentoNFe &formas);

    TFormaPagamentoNFe &formas;
    bool operacaoVisivel = false; // cbOperacao and the card data: a card payment with card data
    QString operacao = QStringLiteral("Crédito");
    QStringList planos; // the plan descriptions offered
    QString planoAtual;
    int iIdPortador = 0;
    QString sNsuCartao;
    bool gradeHabilitada = true;
    // The last plan chosen has more instalments than the payment has cents: the plan list takes the focus.
    bool divisaoRecusada = false;

    void FormShow();
    void Carregar_Parcelamentos();
    void ComboBoxParcelamentoChange();
    void SelecionaPlano(const QString &descricao);
    void SelecionaOperacao(const QString &operacao);
    // Recalculates every instalment, or those after the current one.
    void RecalculaParcelas(bool aPartirDaAtual);
    // A value typed into the grid's current instalment (DT_VENCTO, VLR_CTAREC, NSU_CARTAO) with its
    // column's rule; a card's CV also becomes the payment's NUM_AUT when that is blank. False when refused.
    bool AlteraParcela(const QString &campo, const QString &texto);
    // The bearer chosen on the current instalment; the following ones without a bearer take it too.
    void AlteraPortador(int idPortador, const QString &nome);
    // The card data typed in the card dialog: the payment takes them, the instalments the bearer and receipt.
    void AplicaDadosCartao(int idBandeira, const QString &bandeira, int idAdministradora,
                           const QString &administradora, const QString &autorizacao, int idPortador,
                           const QString &nomePortador);
    bool BitBtnOKClick();

    shared::TPlanoParcelas plano() const;
    bool cartao() const;
};

} // namespace tavil::backoffice::payments
