#pragma once

#include <QDialog>

#include "issuer/actions/inutilizacao_nfe.h"
#include "issuer/list/lista_nfe.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::issuer {

// "Inutilizar ": voids a range of unused NF-e numbers, one request per number (InutilizaFaixa over
// InutilizaNumeracaoNFe), and lists the numbers that could not be voided.
class TFormInutilizar : public QDialog
{
    Q_OBJECT
public:
    // Series, model and initial number from the current row. A caller that opens the window through the form
    // registry gives the numbers as the properties "numeroInicial", "numeroFinal", "serie" and "modelo"; with
    // "bloqueado" true the four fields cannot be changed.
    TFormInutilizar(platform::db::Connection &conexao, const TLinhaNFe &atual, QWidget *parent = nullptr);

    QLineEdit *EditNumNfe, *edtNumFinal, *EditSerNfe, *EditModNfe, *EditJustificativa;
    QRadioButton *rdbInutilizar, *rdbCancelar;
    QLabel *lblTitulo, *labelAguarde;
    QPushButton *bbtProc, *bbtCancelarCopia;

    // The voiding of one number (default InutilizaNumeracaoNFe on the window's connection).
    TInutilizaNumero Inutiliza;

    void bbtProcClick();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void showEvent(QShowEvent *ev) override;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::issuer
