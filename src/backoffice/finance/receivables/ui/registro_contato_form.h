#pragma once

#include <QDialog>

#include "backoffice/finance/receivables/cobranca_contatos.h"
#include "backoffice/finance/receivables/registro_contato.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

// The collection desk's two dialogs: the registration of one contact or comment on a receivable (which
// sends the reminder by WhatsApp, e-mail or SMS when that is the way of contact) and the contact types.
namespace tavil::backoffice {

// "Registro de Contato Financeiro".
class TfmRegistroContatoFinanceiro : public QDialog
{
public:
    TfmRegistroContatoFinanceiro(QWidget *owner, bool AComments_Only, int idFuncionario, int idTipoContato,
                                 int aID_ContaRec, platform::db::Connection &conexao);

    int FID_Funcionario = 0;
    int FID_Tipo_Contato = 0;
    int FID_ContaRec = 0;
    int FID_Cliente = 0;
    platform::Currency FValor;

    QLineEdit *edtCliente, *edtCnpjCpf, *edtDocumento, *edtHistorico, *edtDataEmissao, *edtDataVencimento,
        *edtPortador, *edtValor;
    QComboBox *cbxFormaContato;
    QLabel *lblObservacao;
    QPlainTextEdit *memObservacao;
    QPushButton *btnRegistrarContato;

    void cbxFormaContatoChange();
    void btnRegistrarContatoClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    void enviaLembrete(const QString &forma);
    platform::db::Connection &m_conexao;
    cobranca::TContaRegistro m_conta;
};

// "Cadastro de Tipos de Contatos": the list (read-only) and the editing panel below it.
class TfmCadTipoContato : public QDialog
{
public:
    explicit TfmCadTipoContato(QWidget *owner, platform::db::Connection &conexao);

    int FUltFormaContato = -1;

    QTableWidget *grdTipos;
    QPushButton *btnIncluir, *btnAlterar, *btnExcluir;
    QWidget *pnlEdicao;
    QLineEdit *edtDescricao;
    QComboBox *cbxFormaContato;
    QGroupBox *grpVencimento;
    QSpinBox *edtDiasDe, *edtDiasAte;
    QCheckBox *chkVencendoHoje;
    QPushButton *btnOK, *btnCancelar;

    void btnIncluirClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void btnOKClick();
    void btnCancelarClick();
    void chkVencendoHojeClick();
    bool editando() const { return m_editando; }

private:
    void carrega(int manterId = 0);
    void navega();
    void edita();
    int idAtual() const;
    platform::db::Connection &m_conexao;
    QList<cobranca::TTipoContato> m_tipos;
    int m_idEditado = 0;
    bool m_editando = false;
};

// The names of the eight contact forms in their order (index = ordinal).
QStringList NomesFormasContato();

} // namespace tavil::backoffice
