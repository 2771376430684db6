#pragma once

#include <QDialog>
#include <QSet>

#include "backoffice/documents/lines/composition.h"

#include "platform/core/currency.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tavil::backoffice::items {

// "Composição do item": the components of the product's compositions for one sale line; the user picks
// the composition and removes or restores components before "Gravar".
class TFComposicao : public QDialog
{
    Q_OBJECT
public:
    TFComposicao(QWidget *parent, TDMComposicao &dm, int AIDNFVItem, int ANumItem, int AIDIdentificador,
                 platform::Currency AQtd_Item);

    bool Cancelou = true;
    platform::Currency cQtdProduzir;

    void FormShow();
    void btnExcluiComposicaoClick();
    void btnOkClick();
    void FiltraComposicaoEscolhida();
    // "+": the lot or serial dialog of the current component.
    void btnAdicionarClick();
    // The invoice's serials held by the editor's lines (left out of the serial dialog).
    QSet<int> seriaisNota;
    // Every close keeps the lots and serials of the chosen composition only.
    void done(int resultado) override;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void Redesenha();
    void AposMover();
    const TComponente *ComponenteAtual() const;

    TDMComposicao &m_dm;
    int FIDNFVItem, FNumItem, FIDIdentificador;
    platform::Currency FQtd_Item;
    bool m_nadaAProduzir = false; // the stock covers the line: the dialog closes as it shows
    QLabel *lblTitulo = nullptr, *lblInfo = nullptr;
    QComboBox *cbItemComposto = nullptr;
    QListWidget *DBCtrlGrid1 = nullptr;
    QPushButton *btnExcluiComposicao = nullptr, *btnOk = nullptr, *btnSair = nullptr, *btnAdicionar = nullptr;
};

} // namespace tavil::backoffice::items
