#pragma once

#include <functional>

#include "platform/dataset/client_dataset.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/registrations/ui/intermediary_dialog.h"
#include "shared/routines/ui/padrao_cadastro_grid.h"

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class DataSource;
}

namespace tavil::shared {

// "Cadastro de Intermediador/Marketplace": the intermediaries of the marketplace sales, each a customer with
// a CNPJ and the seller's name or profile on the intermediary's site; a customer can be registered or
// changed from here ("11100000" in the customers' module) through the customers' window of the form
// registry (the buttons are disabled with the tooltip while it is not installed). Opened by the back
// office's invoices and the point of sale's closing alike (InstalaCadastroIntermediador).
class TFormCadIntermediador : public TFormPadraoCadastroGrid
{
    Q_OBJECT
    // The intermediary last stored here (0: none), for the opener that chooses it.
    Q_PROPERTY(int ID_INTERMED MEMBER idGravado)
public:
    explicit TFormCadIntermediador(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    ~TFormCadIntermediador() override;

    QLabel *lblCliente, *lblUsuario;
    QLineEdit *edtCliente, *edtUsuario;
    QPushButton *BitBtnNovoCliente, *btnClienteAlterar;
    platform::dataset::ClientDataSet cdsClientes;
    TListaSuspensaClientes *DBGridClientes;
    // Every modal dialog opened from here (the customer registration); exec by default.
    std::function<int(QDialog &)> executaDialogo;
    int idGravado = 0;

    void FormCreate() override;
    void FormShow() override;
    void BitBtnIncluirClick() override;
    void DBGridCadastroDblClick() override;
    void BitBtnOKFichaClick() override;
    void BitBtnExcluirClick() override;
    void CarregaLista();
    void BuscaClienteIntermediador();
    void EscolheCliente();
    void BitBtnNovoClienteClick();
    void btnClienteAlterarClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void LimpaFicha();
    void edtClienteExit();
    int ClienteEscolhido() const;
    // Opens the customers' window on `idCliente` (0: a new one); the id saved there, or 0.
    int abreCadastroCliente(int idCliente);
    platform::db::Connection &m_conexao;
    QString sOldNomeCliente;
    // the customer chosen in the record (0: none) and its document
    int m_idCliente = 0;
    QString m_cpfCnpj;
};

// Installs "TFormCadIntermediador" in the form registry, on the connection of the forms of its owner.
void InstalaCadastroIntermediador();

} // namespace tavil::shared
