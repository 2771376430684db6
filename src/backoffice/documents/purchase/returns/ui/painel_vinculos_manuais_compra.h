#pragma once

#include <QWidget>

#include <vector>

#include "backoffice/documents/purchase/returns/vinculos_manuais_compra.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tavil::backoffice::purchase_returns {

// The return picker's tab "Documentos sem vínculo": the fiscal documents of origin typed by hand (an
// electronic one by its access key, a model 1/1A invoice by date, series, model and number, a fiscal coupon
// by cash register and COO). A row is checked before it is kept; a refused row stays in edit with its
// message. Rows loaded from the purchase are marked "D" when removed, new ones go away.
class TPainelVinculosManuaisCompra : public QWidget
{
    Q_OBJECT
public:
    explicit TPainelVinculosManuaisCompra(QWidget *parent = nullptr);

    void DefineVinculos(std::vector<TVinculoManualCompra> vinculos);
    const std::vector<TVinculoManualCompra> &Vinculos() const { return m_vinculos; }

    // "Incluir": a new row in edit.
    void btnSemVinculoIncluirClick();
    // "Excluir": the current row removed (a loaded one marked "D").
    void btnSemVinculoExcluirClick();
    // "Alterar": the type of document unlocked.
    void btnTipoDocumentoAlterarClick();
    // The row in edit checked and kept; false (with its message shown) when refused.
    bool Posta();
    // Closing the picker: the row in edit dropped.
    void CancelaEdicao();

    QRadioButton *rbChave, *rbModelo1, *rbCupom;
    QPushButton *btnTipoDocumentoAlterar;
    QLabel *lblChave, *lblData, *lblSerie, *lblModelo, *lblNumero, *lblCaixa, *lblCoo;
    QLineEdit *dbedtCHAVE, *dbedtSERIE, *dbedtMODELO, *dbedtNUMERO, *dbedtCAIXA, *dbedtCOO;
    QDateEdit *dbedtDT_EMISSAO;
    QTableWidget *grdSemVinculo;
    QPushButton *btnSemVinculoIncluir, *btnSemVinculoExcluir, *btnSemVinculoOK;

private:
    TTipoVinculoManual tipo() const;
    void rdgrpTipoDocumentoClick();
    void AjustaCampos();
    void MostraLinhas();
    void MostraAtual();
    void LinhaEscolhida(int linha);
    std::vector<int> visiveis() const;

    std::vector<TVinculoManualCompra> m_vinculos;
    int m_atual = -1;
    bool m_editando = false;
    bool m_preenchendo = false;
};

} // namespace tavil::backoffice::purchase_returns
