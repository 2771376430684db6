#pragma once

#include <functional>
#include <memory>

#include <QDateTime>
#include <QDialog>

#include "backoffice/finance/cards/card_recon_engine.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QLabel;
class QListView;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace tavil::backoffice {

class ModeloConciliacaoCartao;
class TFormReceberContas;

// "Conciliação com Administradora de Cartão": the card receivables of a day beside the acquirer's statement,
// as sales, receipts and the receipts still to come, each row a painted panel with its status colour. A
// click on the status shows why the row diverges; a receipt is marked for write-off (or refused with its
// reason). The download checks the day and reconciles it with the statement file; the buttons write off
// the marked receipts through the receiving form, change, cancel, include or re-create a receivable, each
// ending by loading and reconciling the day again.
class TFormConciliacaoCartao : public QDialog
{
    Q_OBJECT
public:
    explicit TFormConciliacaoCartao(platform::db::Connection &conexao, QWidget *parent = nullptr);
    ~TFormConciliacaoCartao() override;

    QComboBox *comboAdministradora;
    QDateEdit *dtpDiaDownload;
    QPushButton *BitBtnDownload, *BitBtnVendas, *BitBtnRecebimentos, *BitBtnFuturos;
    // the sales view and its buttons
    QWidget *pnlVendas;
    QListView *DBCtrlGrid1;
    QPushButton *BitBtnCriarConta, *BitBtnAlterar, *BitBtnReativar, *BitBtnCancelar, *BitBtnLegenda_Venda;
    QLabel *lblTotTavil_Vendas, *lblTotAdm_Vendas, *lblCancTavil_Vendas, *lblCancAdm_Vendas;
    // the receipts view and its buttons
    QWidget *pnlRecebimentos;
    QListView *DBCtrlGrid2;
    QPushButton *BitBtnCriar_Receb, *BitBtnReativar_Receb, *BitBtnBaixar, *BitBtnCanc_Receb, *BitBtnLegenda_Receb;
    QLabel *lblTotTavil_Receb, *lblVlrAdm, *lblTaxaAdm, *lblDescAdm, *lblPagoAdm;
    // the receipts still to come
    QWidget *pnlFuturos;
    QRadioButton *rbUsarStone, *rbUsarTavil; // rgUsarDados "Usar valores/vencimentos"
    QLabel *lblInfo;
    QTableWidget *DBGrid1;
    // the legend, shown by the "Legenda" buttons
    QFrame *DBCtrlGridLegenda;

    // Today and the time of day (the system clock unless a test sets another).
    std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };
    // Shows the receiving form of the write-off modally; true when it closed with OK.
    std::function<bool(TFormReceberContas &)> executaRecebimento;

    MotorConciliacaoCartao &motor() { return *m_motor; }
    AbaConciliacao abaVisivel() const { return m_aba; }
    bool futurosVisivel() const { return m_futuros; }

    void FormShow();
    void CarregaDia(bool forcar);
    // The views filtered again over the rows in memory, their totals, and the visible grid on row `linha`
    // (the first row when it is not there).
    void MostraLinhas(int linha);
    void MostraAba(AbaConciliacao aba);
    void MostraFuturos();
    void CarregaFuturos();
    void BitBtnDownloadClick();
    // Runs the reconciliation with the day's stored statement file; false when there is none.
    bool ConciliaArquivo(bool mostraMensagem);
    // The click on a row's status panel (row index of the visible view).
    void ClicaStatus(int linhaVisivel);
    // Ticks or unticks a receipt for write-off; a refused row stays unticked with its reason.
    void AlternaMarca(int linhaVisivel);
    void Marcartodas1Click();
    void Desmarcartodas1Click();
    // The fee detail of a receipt.
    void lbl_VlrTaxaClick(int linhaVisivel);
    void CopiarStoneID1Click();
    void CopiarNAut1Click();
    void BitBtnLegenda_VendaClick();

    void BitBtnBaixarClick();
    void BitBtnAlterarClick();
    void BitBtnCancelarClick();
    void BitBtnCanc_RecebClick();
    void BitBtnReativarClick();
    void BitBtnReativar_RecebClick();
    void BitBtnCriarContaClick();
    void BitBtnCriar_RecebClick();
    // Refreshes the buttons of the visible view for its current row (CDSVendasAfterScroll).
    void CDSVendasAfterScroll();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montaVendas();
    void montaRecebimentos();
    void montaFuturos();
    void montaLegenda();
    void AtualizaTotais();
    int linhaAtual() const;
    LinhaConciliacaoCartao *registroAtual() const;
    QListView *gradeVisivel() const;
    ModeloConciliacaoCartao *modeloVisivel() const;
    // Loads and reconciles the day again after a change, keeping the current receivable when it is still there.
    void RecarregaDia();
    void restauraLinha(int idContaReceber, int indice);
    // Runs a button's work with it disabled; then the grid takes the focus and the buttons are refreshed.
    void executaBotao(QPushButton *botao, const std::function<void()> &acao);
    void CancelaContaReceber();
    void IncluiContaReceber();

    std::unique_ptr<MotorConciliacaoCartao> m_motor;
    QGridLayout *m_totaisRecebimentos = nullptr;
    ModeloConciliacaoCartao *m_modeloVendas;
    ModeloConciliacaoCartao *m_modeloRecebimentos;
    AbaConciliacao m_aba = AbaConciliacao::Vendas;
    bool m_futuros = false;
    bool m_mostrado = false;
};

} // namespace tavil::backoffice
