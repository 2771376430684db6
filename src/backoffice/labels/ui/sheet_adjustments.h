#pragma once

#include <vector>

#include <QDialog>

#include "backoffice/labels/sheet_labels.h"

class QComboBox;
class QKeyEvent;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice::labels {

// "Configurações": the margins and font sizes of each label-sheet model (TB_ETIQUETA), product models for
// the sheet-label form (sTela "FormEtiquetasPaginaFast"), mailing models for any other caller. Edits of
// every model are kept until "OK" writes them all at once; a refusal of the database shows its error and the
// dialog stays open with the edits. "Restaurar padrão" writes the model's built-in values at once and drops
// the edits not saved.
class TFormEtiquetasPaginaFastAjustes : public QDialog
{
    Q_OBJECT
public:
    TFormEtiquetasPaginaFastAjustes(platform::db::Connection &conexao, const QString &sTela,
                                    const QString &modeloAtual, QWidget *parent = nullptr);
    QComboBox *ComboBoxModelos = nullptr;
    QLineEdit *edtLarguraPapel = nullptr, *edtAlturaPapel = nullptr, *edtAlturaEtiqueta = nullptr,
              *edtLarguraEtiqueta = nullptr, *edtEtiquetasLinha = nullptr, *edtLinhasPagina = nullptr;
    QDoubleSpinBox *edtMargemSuperior = nullptr, *edtMargemEsquerda = nullptr;
    QGroupBox *gbFonteProduto = nullptr, *gbFonteMala = nullptr;
    QComboBox *cbCorPreco = nullptr;
    QSpinBox *seTamanhoCodigo = nullptr, *seTamanhoDescricao = nullptr, *seTamanhoParcelamento = nullptr,
             *seTamanhoPreco = nullptr;
    QSpinBox *seTamanhoDestinatario = nullptr, *seTamanhoOutros = nullptr;
    QPushButton *btnOK = nullptr, *btnCancelar = nullptr, *btnRestaurar = nullptr;
    // The diagram of a sheet: its two margin captions put the focus in their fields.
    QPushButton *LabelMargemSuperior = nullptr, *LabelMargemEsquerda = nullptr;

    TTipoFolha tipo() const { return m_tipo; }
    // The model chosen when the dialog closed with OK.
    QString modeloEscolhido() const;

    void ComboBoxModelosChange();
    void btnOKClick();
    void btnCancelarClick();
    void btnRestaurarClick();

protected:
    void keyPressEvent(QKeyEvent *e) override; // Enter moves to the next control

private:
    QWidget *criaDiagrama(QWidget *pai);
    void carrega(const QString &modelo);
    void mostraLinha();
    void guardaLinha(); // the fields into the row in memory
    platform::db::Connection &m_conexao;
    TTipoFolha m_tipo;
    std::vector<TModeloEtiqueta> m_linhas;
    std::vector<bool> m_alteradas;
    int m_atual = -1;
    bool m_carregando = false;
};

// The standard colour names of the price colour box, and whether a stored text names one of them (any
// case) or a number equal to one (the stored number form of the same colour).
const QStringList &CoresPadraoEtiqueta();
QString NomeCorEtiqueta(const QString &armazenado);

} // namespace tavil::backoffice::labels
