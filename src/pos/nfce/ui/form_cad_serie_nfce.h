#pragma once

#include "shared/routines/ui/padrao_cfe.h"

class QLineEdit;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// "Série NFC-e": a new model-65 series with its next number, or a new next number for the series the
// opener set in sSerieCadastrada (the series then shown and not editable). The opener shows it modally and
// reads sSerieCadastrada afterwards: not empty, a series exists to select (a new one: the series written;
// nothing saved: empty). Only digits are typed; Enter moves on, F3 and "F3 - Gravar" save, Esc, "ESC -
// Cancelar" and the title's close label leave without saving.
class TFormCadSerieNFCe : public shared::TFormPadraoCFe
{
public:
    explicit TFormCadSerieNFCe(platform::db::Connection &conexao, QWidget *parent = nullptr);

    QString sSerieCadastrada;
    bool bAlteracao = false;

    void btnOkClick();

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
    QLineEdit *edtSerie = nullptr;
    QLineEdit *edtModelo = nullptr;
    QLineEdit *edtProximaNF = nullptr;
    bool m_gravou = false;
};

} // namespace tavil::pos
