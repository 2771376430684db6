#pragma once

#include <functional>

#include <QDate>
#include <QDialog>

#include "backoffice/finance/receivables/parcelas_adicionais.h"
#include "backoffice/finance/receivables/pesquisa_contas.h"
#include "platform/core/currency.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace tavil::platform::db {
class Connection;
}

// What the receivable and payable dialogs share: the document panel, the counterpart and chart-account search
// boxes, the issue and due dates, the amount, bearer, bank account, history and notes, the "Parcelas" panel,
// the date and amount rules, the keys, Cancel and closing, and the consult-only lock. Each dialog adds its
// own fields and its OK.
namespace tavil::backoffice {

class TCaixaPesquisaConta;

class TFormCadConta : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(int idConta MEMBER idConta)
public:
    TFormCadConta(contas::TLadoConta lado, platform::db::Connection *conexao, QWidget *parent);
    ~TFormCadConta() override;

    int Tag = 0;     // 0 new; 1 change; the payable also 11 and 20
    int idConta = 0; // the browse row's id
    int idFuncionario = 0;
    // The help topic opener (F1); tests replace it.
    std::function<void(const QString &)> abreAjuda;

    QFrame *PanelDocumento;
    QLabel *LabelDocumento;
    QLineEdit *EditDocumento;
    QFrame *PanelPrincipal;
    TCaixaPesquisaConta *caixaContraparte;
    TCaixaPesquisaConta *caixaPlanoConta;
    QLabel *LabelConta;
    QLineEdit *DT_EMISSAO;
    QLineEdit *DT_VENCTO;
    QLineEdit *edtValor;
    QComboBox *dblPortador;
    QComboBox *dblConta;
    QLineEdit *HISTORICO;
    QPlainTextEdit *DBMemo1;
    QPushButton *BitBtnOK;
    QPushButton *BitBtnCancelar;
    QPushButton *BitBtnParcelasAdicionais;
    QFrame *PanelReplicar;
    QSpinBox *SpinEditParcelas;
    QSpinBox *SpinEditDias;
    QCheckBox *CheckBoxMesmoDia;

    bool bFechando = false;
    bool bLancamentoSemVinculo = true;

    QDate Data(const QLineEdit *edit) const;
    void DefineData(QLineEdit *edit, const QDate &data);
    platform::Currency Valor() const;
    void DefineValor(platform::Currency valor);
    QDate DataServidor() const { return m_dataServidor; }
    contas::TParcelasAdicionais Parcelas() const;

    // The shared field rules (leaving the issue date, the due date and the amount).
    void DT_EMISSAOExit();
    void DT_VENCTOExit();
    void ValorExit();
    void BitBtnCancelarClick();
    virtual void AtualizaBotoes() = 0;
    // Opening: run once, when the dialog is first shown.
    virtual void FormShow() = 0;

protected:
    platform::db::Connection &conexao() const;
    // The dialog's own rows go in this layout, in the main panel.
    QFormLayout *formulario() const { return m_formulario; }
    QFormLayout *formularioDocumento() const { return m_formularioDocumento; }
    // Bearers and bank accounts (the record's own account kept whatever its status).
    void CarregaListasComuns(int idContaDoRegistro);
    void CarregaTipoPesquisaModulo();
    void AplicaPermissaoConsulta(const QList<QWidget *> &controles);
    // Leaving a panel (the focus moving out of it).
    virtual void PanelDocumentoExit() = 0;
    virtual void PanelContraparteExit() = 0;
    virtual void PanelPlanoContaExit();
    virtual void ValorAlterado() {}
    void PanelReplicarEntra();
    // Whether the exit checks of the document box and amount are skipped (closing, Cancel under the mouse).
    bool IgnoraSaida() const;
    int IdCombo(const QComboBox *combo) const;
    void PosicionaCombo(QComboBox *combo, int id);
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void done(int resultado) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    QString topicoAjuda;

private:
    void focoMudou(QWidget *antes, QWidget *depois);

    contas::TLadoConta m_lado;
    platform::db::Connection *m_conexao;
    QFormLayout *m_formulario;
    QFormLayout *m_formularioDocumento;
    QDate m_dataServidor;
    bool m_mouseNoCancelar = false;
    bool m_mostrado = false;
};

} // namespace tavil::backoffice
