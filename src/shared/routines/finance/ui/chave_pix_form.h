#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;

namespace tavil::shared {

// "Selecione a chave PIX para geração do QRCode": the store's PIX keys of one bank account (its
// integrated keys) or of a list of provider accounts; OK hands over the chosen row. Enter in the list
// moves to "OK"; Esc cancels.
class TFApresentaChavePIX : public QDialog
{
    Q_OBJECT
public:
    explicit TFApresentaChavePIX(QWidget *parent = nullptr);

    // Inputs: the bank account, or the provider accounts (ID_BANK_ACCOUNT values, each bound apart).
    int id_conta = 0;
    QStringList selectFiltro;
    // Outputs, filled by OK.
    QString id_accountbank;
    QString chavePix;
    int idBancoPix = 0;
    QString descBanco;

    QTableWidget *DBCtrlGridCategorias;
    QLabel *lblObs;
    QPushButton *btnCancelar;
    QPushButton *btnOK;

    void btnOKClick();
    void btnCancelarClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Carrega();
    void LinhaAlterada();
};

} // namespace tavil::shared
