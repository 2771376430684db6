#pragma once

#include <QDate>
#include <QString>

#include "shared/routines/ui/padrao_cfe.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavil::pos {

// "Filtrar CFe": the value of a filter on the issued-sales list for the grid column the user is on (a text
// for the columns of the table in filtro_vendas.h, a period for any other). OK gives back the filter key,
// the text and the period; "Limpar Filtro" clears every filter of the window and gives back every date.
class TfrmFiltro : public shared::TFormPadraoCFe
{
public:
    explicit TfrmFiltro(QWidget *parent = nullptr);

    QString ColunaSelecionada;
    QString Texto;
    QString FiltroSelecionado;
    QDate DataInicial; // the zero date (30/12/1899): none set
    QDate DataFinal;

    // OK (F3) and "Limpar Filtro".
    void btnOkClick();
    void btnLimparFiltroClick();

    QGroupBox *gbData = nullptr, *gbTexto = nullptr;
    QDateEdit *dtpInicial = nullptr, *dtpFinal = nullptr;
    QLabel *lblDescricao = nullptr;
    QLineEdit *edtTexto = nullptr;
    QPushButton *btnLimparFiltro = nullptr;

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void ConfiguraTipoFiltro();
    QString m_filtroDigitacao;
    bool m_configurado = false;
};

} // namespace tavil::pos
