#pragma once

#include <functional>

#include <QGroupBox>

#include "backoffice/registrations/products/product_record.h"
#include "backoffice/registrations/taxdata/imendes_product.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// The tax-rule service panel of the product form: the state at the service, "Consultar EAN",
// "Consultar Descrição", "Funções Cad. Inteligente" and the flags "Refeição" and "Consultar" of the
// current goods row. The form gives the record (after reading its screen into it) and shows it again
// after a query changed it.
class TPainelIMendes : public QGroupBox
{
    Q_OBJECT
public:
    using Cadastro = std::function<TCadastroProduto &()>;
    TPainelIMendes(platform::db::Connection &conexao, Cadastro cadastro, std::function<void()> mostra,
                   QWidget *parent = nullptr);

    QLabel *lbStatusIMendes;
    QPushButton *btnConsultarEAN, *btnSemEAN, *btnFuncoesIMendes;
    QCheckBox *chbxRefeicao, *chbxConsultar;
    TConsultaIMendesProduto consulta;

    // Shows the current goods row's state and enables the panel for goods only.
    void Atualiza();
    // Leaving the bar code (connected by the form).
    void AoSairCodigoBarras();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void depois(bool mudou);

    Cadastro m_cadastro;
    std::function<void()> m_mostra;
};

} // namespace tavil::backoffice
