#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice::purchasing {

// "Cadastro ": the description (up to 40 characters) and "Ativo" of a purchase-order status; the settings
// form reads them after OK and writes the status. The property "id" is the status being edited (0 new).
// OK refuses a description another status has.
class TfrmCadStatusOrdemCompra : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCadStatusOrdemCompra(platform::db::Connection &conexao, QWidget *parent = nullptr);

    QLineEdit *edDescricao;
    QCheckBox *cbAtivo;
    QPushButton *btnOK, *btnCancelar;

    void btnOKClick();

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice::purchasing
