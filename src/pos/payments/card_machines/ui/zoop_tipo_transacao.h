#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tavil::pos::zoop {

// The card-type dialog of a Zoop payment: "Valor: R$ " and the amount, "Tipo do cartão:" with "Crédito" and
// "Débito", the instalments "A Vista", "1x" to "12x" (credit only), closed by "Confirmar" (no cancel).
class TfrmZoopTipoTransacao : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmZoopTipoTransacao(double valor, QWidget *parent = nullptr);

    bool Credito() const;
    QString Parcela() const; // the instalment text ("A Vista", "3x")

protected:
    void reject() override; // Esc does not close it: the dialog has no cancel

private:
    void atualiza();
    QRadioButton *m_credito;
    QRadioButton *m_debito;
    QComboBox *m_parcelas;
    QPushButton *m_confirmar;
};

} // namespace tavil::pos::zoop
