#pragma once

#include <QDialog>

#include "backoffice/registrations/taxdata/ui/imendes_forms.h"
#include "backoffice/registrations/taxdata/ui/mass_change_form.h"
#include "backoffice/registrations/taxdata/ui/tax_import_forms.h"

class QLabel;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}

// The windows of the product tax data tools: the tax-rule service's functions window with its selection,
// chooser, registration and options dialogs, the mass change, the tax import with its guidance, and the
// IBPT rates update. Long runs go off the interface thread on connections of their own, under the wait
// popup, and the window keeps painting.
namespace tavil::backoffice {

// "Atualizar alíquotas IBPT".
class TFormAtualizarAliquotasIBPT : public QDialog
{
    Q_OBJECT
public:
    TFormAtualizarAliquotasIBPT(platform::db::Connection &conexao, QWidget *parent = nullptr);
    QLabel *lbVersao;
    QPushButton *btnAtualizar;
    void btnAtualizarClick();

private:
    platform::db::Connection &m_conexao;
};

// Installs the windows above in the form registry (TFormFuncoesIMendes, TfrmImportaTributacaoProdutos,
// TFormAtualizarAliquotasIBPT, TFCad_alteracao_em_massa) and the NCM/NBS check report
// (TformRelConfereNCMIBPT) on the main connection.
void InstalaFerramentasTributarias();

} // namespace tavil::backoffice
