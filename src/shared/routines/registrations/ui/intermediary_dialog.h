#pragma once

#include <functional>

#include <QDialog>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/ui/db_grid.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tavil::platform::db {
class Connection;
}

// The marketplace intermediary of a document, opened by the back office's invoices and the point of
// sale's closing hub alike: the indicator and, for a third party's platform, the registered intermediary
// (a customer with a CNPJ) with the seller's identification on it.
namespace tavil::shared {

// The "OK" and "Cancelar" buttons at the bottom right of a dialog's column (Cancelar rejects); answers OK.
QPushButton *BotoesOkCancelar(QDialog *dialogo, QVBoxLayout *coluna);

// The customer list that drops down under a customer field (one column "Cliente"): a click or Enter takes
// the current row (aoEscolher), Esc only hides it.
class TListaSuspensaClientes : public platform::ui::DBGrid
{
    Q_OBJECT
public:
    TListaSuspensaClientes(platform::dataset::ClientDataSet &lista, QWidget *parent);
    ~TListaSuspensaClientes() override;
    // Places the list under `campo`, as wide as it, down to the bottom of `ate`, its column `folga` pixels
    // narrower than the grid.
    void Posiciona(QWidget *campo, QWidget *ate, int folga);
    std::function<void()> aoEscolher;

private:
    platform::dataset::DataSource *m_ds;
};

// "Intermediador/Marketplace": FInd_Intermed and FID_Intermed in and, after "OK", out. "Novo/Alterar
// cadastro" opens the intermediaries' registration "TFormCadIntermediador" of the form registry (disabled
// with "Ainda não disponível nesta versão" while it is not installed); the intermediary stored there becomes
// the chosen one.
class TFormNFeIntermediador : public QDialog
{
    Q_OBJECT
public:
    TFormNFeIntermediador(platform::db::Connection &conexao, QWidget *parent = nullptr);
    ~TFormNFeIntermediador() override;

    QString FInd_Intermed;
    int FID_Intermed = 0;
    // Every modal dialog opened from here (the registration); exec by default.
    std::function<int(QDialog &)> executaDialogo;

    void FormShow();
    void cbxInd_IntermedChange();
    void edtClienteExit();
    // Takes the drop-down's current row; `peloUsuario`: the user chose it (the focus goes to "OK").
    void EscolheIntermediador(bool peloUsuario);
    void btnCadastroClick();
    void btngravarClick();

    platform::dataset::ClientDataSet cdsIntermediador;
    QComboBox *cbxInd_Intermed = nullptr;
    QGroupBox *grpIntermediador = nullptr;
    QLineEdit *edtCliente = nullptr, *edtUsuario = nullptr;
    QPushButton *btnCadastro = nullptr;
    TListaSuspensaClientes *DBGridClientes = nullptr;
    QPushButton *btngravar = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    platform::db::Connection &conexao() const { return m_conexao; }

private:
    platform::db::Connection &m_conexao;
    QString m_textoPesquisado;
    int m_idIntermed = 0; // the intermediary chosen (0: none)
    QString m_cpfCnpj;
};

} // namespace tavil::shared
