#pragma once

#include <vector>

#include <QDialog>

#include "backoffice/finance/bank/cheques_deposito.h"
#include "shared/routines/ui/focus_exit.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The post-dated cheques leaving the store: TFormDeposito gathers them by band or from the selection and
// deposits, returns or settles them in cash (Tag 0, 1, 3); TFormEscolheChequesPre picks those passed on
// in a payables payment. The rules are those of cheques_deposito.h.
namespace tavil::backoffice {

class TFormDeposito : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TFormDeposito(platform::db::Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TFormDeposito() override;

    int Tag = 0;
    int idFuncionario = 0;
    QString pastaAdiados;
    int iConta = 0;
    std::vector<TChequeLista> cheques;

    QLineEdit *EditCMC7;
    QTableWidget *DBGridCheques;
    QLabel *LabelTotal;
    QLineEdit *EditValor;
    QFrame *PanelTotal;
    QComboBox *DBLookupComboBoxConta;
    QLineEdit *EditHistorico;
    QPushButton *BitBtnOK, *BitBtnNovo, *BitBtnExcluir, *BitBtnProcessar, *BitBtnAdiar, *BitBtnDesistir;

    void PanelCMC7Exit();
    void BitBtnProcessarClick();
    void BitBtnAdiarClick();
    platform::Currency Total() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TModoDeposito modo() const;
    void atualiza();
    void mostraContas();
    void focoMudou(QWidget *antes, QWidget *agora);
    void saiDe(QWidget *antes, QWidget *agora); // the leaving checks
    shared::TSaidaDeCampo m_saida;
    // The band was left with Enter (the reader's end of a band), not with Tab.
    bool m_bandaConfirmada = false;
    platform::db::Connection *m_conexao;
    bool m_mostrado = false;
};

class TFormEscolheChequesPre : public QDialog
{
    Q_OBJECT
public:
    explicit TFormEscolheChequesPre(platform::db::Connection *conexao = nullptr, QWidget *parent = nullptr);

    int iId_CtaPag = -1;
    platform::Currency cValorTotalDasContas;
    int idFuncionario = 0;
    QDate dataMovimento;
    // The payment's choice: OK only keeps `escolha`; the payment writes it (GravaEscolhaCheques) inside its
    // own transaction, so no dialog runs while it is open.
    bool soEscolhe = false;
    TEscolhaCheques escolha;

    QTableWidget *DBGridCheques;
    QLabel *LabelValorAPagar;
    QLabel *LabelTotal;
    QLineEdit *editNumeroChequePre;
    QPushButton *BitBtnLocalizar, *BitBtnSelecionarTodos, *BitBtnDesmarcarTodos, *BitBtnOK, *BitBtnCancelar;

    void BitBtnOKClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void atualiza();
    void alterna(int linha);
    platform::db::Connection *m_conexao;
    bool m_buscou = false;
};

} // namespace tavil::backoffice
