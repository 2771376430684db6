#pragma once

#include <array>

#include <QDialog>

#include "backoffice/reports/accounts/card_fees.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavil::backoffice {

// "Taxas cartões para relatório": the 21 card fee percents of the movement report, one field per brand
// and kind of payment, remembered in "TaxasCartaoRel.ini" beside the program. "OK" checks every field,
// stores the values in the public fields (an empty field keeps its 0 and its stored text) and writes the
// file whole; the movement report reads the public fields afterwards.
class TFormTaxasCartoesRel : public QDialog
{
    Q_OBJECT
public:
    explicit TFormTaxasCartoesRel(QWidget *parent = nullptr);

    QLineEdit *edtMastercardCredito, *edtMastercardCredito6x, *edtMastercardCredito12x, *edtMastercardDebito;
    QLineEdit *edtVisaCredito, *edtVisaCredito6x, *edtVisaCredito12x, *edtVisaDebito;
    QLineEdit *edtHipercardCredito, *edtHipercardCredito6x, *edtHipercardCredito12x, *edtHipercardDebito;
    QLineEdit *edtEloCredito, *edtEloCredito6x, *edtEloCredito12x, *edtEloDebito;
    QLineEdit *edtAmericanCredito, *edtAmericanCredito6x, *edtAmericanCredito12x, *edtAmericanDebito;
    QLineEdit *edtDinersClubCredito;
    QLabel *lblObservacao;
    QPushButton *btnOK;

    // The values of the last "OK" (0 until then).
    platform::Currency cMastercardCredito, cMastercardCredito6x, cMastercardCredito12x, cMastercardDebito;
    platform::Currency cVisaCredito, cVisaCredito6x, cVisaCredito12x, cVisaDebito;
    platform::Currency cHipercardCredito, cHipercardCredito6x, cHipercardCredito12x, cHipercardDebito;
    platform::Currency cEloCredito, cEloCredito6x, cEloCredito12x, cEloDebito;
    platform::Currency cAmericanCredito, cAmericanCredito6x, cAmericanCredito12x, cAmericanDebito;
    platform::Currency cDiners;
    // The INI file (set when the dialog shows).
    QString Caminho;

    void FormShow();
    void btnOKClick();

    // The fields and the values in the order of TaxasCartaoRel().
    const std::array<QLineEdit *, kQuantidadeTaxasCartao> &Edits() const { return m_edits; }
    const std::array<platform::Currency *, kQuantidadeTaxasCartao> &Valores() const { return m_valores; }

protected:
    void showEvent(QShowEvent *event) override;
    // Enter moves to the next field (on "OK" it presses it); Esc closes without storing.
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::array<QLineEdit *, kQuantidadeTaxasCartao> m_edits{};
    std::array<platform::Currency *, kQuantidadeTaxasCartao> m_valores{};
};

} // namespace tavil::backoffice
