#pragma once

#include <functional>
#include <memory>

#include <QDateTime>
#include <QDialog>

#include "backoffice/finance/cards/card_recon_engine.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QListView;
class QPushButton;

namespace tavil::backoffice {

class ModeloConciliacaoCartao;

// "Conciliação com Administradora de Cartão": the card receivables of a day beside the acquirer's statement,
// as sales or receipts, each row a painted panel with its status colour. A click on the status shows why
// the row diverges; on a receipt the mark for write-off is refused with its reason. The download checks the
// day and reconciles it with the statement file.
class TFormConciliacaoCartao : public QDialog
{
    Q_OBJECT
public:
    explicit TFormConciliacaoCartao(platform::db::Connection &conexao, QWidget *parent = nullptr);
    ~TFormConciliacaoCartao() override;

    QComboBox *comboAdministradora;
    QDateEdit *dtpDiaDownload;
    QPushButton *BitBtnDownload, *BitBtnVendas, *BitBtnRecebimentos, *BitBtnFuturos;
    QPushButton *BitBtnBaixar, *BitBtnAlterar, *BitBtnCancelar, *BitBtnIncluir;
    QListView *DBCtrlGrid1; // sales
    QListView *DBCtrlGrid2; // receipts
    QLabel *lblLegenda, *lblTotais;

    // Today and the time of day (the system clock unless a test sets another).
    std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };

    MotorConciliacaoCartao &motor() { return *m_motor; }
    AbaConciliacao abaVisivel() const { return m_aba; }

    void FormShow();
    void CarregaDia(bool forcar);
    void MostraAba(AbaConciliacao aba);
    void BitBtnDownloadClick();
    // The click on a row's status panel (row index of the visible view).
    void ClicaStatus(int linhaVisivel);
    // Ticks or unticks a receipt for write-off; a refused row stays unticked with its reason.
    void AlternaMarca(int linhaVisivel);
    // "Marcar todas" / "Desmarcar todas" of the receipts view.
    void Marcartodas1Click();
    void Desmarcartodas1Click();
    // Changes the current sale's receivable to the acquirer's dates and value (asked first).
    void BitBtnAlterarClick();
    // Runs the reconciliation with the day's stored statement file; false when there is none.
    bool ConciliaArquivo(bool mostraMensagem);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void atualizaTotais();
    void atualizaBotoes();
    int linhaAtual() const;
    QListView *gradeVisivel() const;

    std::unique_ptr<MotorConciliacaoCartao> m_motor;
    ModeloConciliacaoCartao *m_modelo;
    AbaConciliacao m_aba = AbaConciliacao::Vendas;
    bool m_mostrado = false;
};

} // namespace tavil::backoffice
