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

namespace tavil::backoffice::sale {

using shared::TListaSuspensaClientes;

// "Cadastro de Intermediador/Marketplace": the intermediaries of the marketplace sales, each a customer with
// a CNPJ and the seller's name or profile on the intermediary's site; a customer can be registered or
// changed from here ("11100000" in the customers' module).
class TFormCadIntermediador : public shared::TFormPadraoCadastroGrid
{
    Q_OBJECT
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
    platform::db::Connection &m_conexao;
    QString sOldNomeCliente;
    // the customer chosen in the record (0: none) and its document
    int m_idCliente = 0;
    QString m_cpfCnpj;
};

} // namespace tavil::backoffice::sale
