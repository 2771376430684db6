#pragma once

#include "backoffice/registrations/tax/taxa_uf.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QCheckBox;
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

    // The rate's one editable row: code, description, the three bases, the state rates, the ISS base and
    // rate and the deferral (the columns of kColunaTaxa...).
    QTableWidget *DBGridTaxa;
    static constexpr int kColunaTaxa = 0, kColunaDescricao = 1, kColunaBaseIcms = 2, kColunaBaseIcmsFe = 3,
                         kColunaBaseIcmsSt = 4, kPrimeiraColunaUF = 5, kColunaBaseIss = 32, kColunaIss = 33,
                         kColunaPorDif = 34;
    QCheckBox *cbBCPorUF;
    QWidget *pnlBCPorUF;
    QTabWidget *PageControl;
    QTableWidget *dbgBC, *dbgBCST, *dbgCstUf;

    void FormShow() override;
    void btngravarClick() override;
    void cbBCPorUFClick();
    // The code cell's setter: a code of another rate is refused and the cell keeps the previous code.
    void CodigoDigitado(const QString &texto);

private:
    QString Celula(int coluna) const;
    void EscreveCelula(int coluna, const QString &texto);

    bool m_cstPorUf = true;
};

} // namespace tavil::backoffice
