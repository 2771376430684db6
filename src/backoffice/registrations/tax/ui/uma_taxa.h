#pragma once

#include "backoffice/registrations/tax/taxa_uf.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QCheckBox;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace tavil::backoffice {

// "Cadastro de Taxa de ICMS": one rate with its bases and CSTs per state. The opener sets sid_cti (empty
// for a new rate) and runs the dialog; OK is returned only after every write succeeded.
class TFormUmaTaxa : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TFormUmaTaxa(QWidget *parent = nullptr);

    QString sid_cti;
    // The rate as saved (the nature form takes its code).
    TaxaUF taxa;

    QLineEdit *edtIdCti, *edtDescricao, *edtBaseIcms, *edtBaseIcmsFe, *edtBaseIcmsSt, *edtBaseIss, *edtIss,
        *edtPorDif;
    QTableWidget *DBGridTaxa;
    QCheckBox *cbBCPorUF;
    QWidget *pnlBCPorUF;
    QTabWidget *PageControl;
    QTableWidget *dbgBC, *dbgBCST, *dbgCstUf;

    void FormShow() override;
    void btngravarClick() override;
    void cbBCPorUFClick();
    // The code field's setter: refuses a code of another rate.
    void edtIdCtiExit();

private:
    bool m_cstPorUf = true;
};

} // namespace tavil::backoffice
