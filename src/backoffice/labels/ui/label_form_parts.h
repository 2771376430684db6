#pragma once

#include <QString>

class QBoxLayout;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

// The pieces the sheet-label and mailing-label forms share: a named spin box, the starting position, the
// button row and the additional text (text, size, alignment, colour) with its four stored settings.
namespace tavil::backoffice::labels {

QSpinBox *GiroEtiqueta(const char *nome, int minimo, int maximo, int valor, QWidget *pai);

// "Posição inicial da impressão": "Linha:" (1 to `linhas`) and "Coluna:" (1 to `colunas`), both at 1.
QGroupBox *CriaPosicaoInicial(QWidget *pai, int linhas, int colunas, QSpinBox *&linha, QSpinBox *&coluna);

struct TBotoesEtiqueta
{
    QPushButton *btnAjustes = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnCancelar = nullptr;
};

// The row added to the layout: "Ajustes" at the left, "Imprimir" and "Cancelar" at the right, none of them
// a default button (`atalhos`: with their Alt letters, "&Ajustes", "&Imprimir", "&Cancelar").
TBotoesEtiqueta CriaBotoesEtiqueta(QBoxLayout *layout, QWidget *pai, bool atalhos);

struct TControlesTextoAdicional
{
    QLineEdit *edtObs = nullptr;
    QSpinBox *SpinEditTamanho = nullptr;
    QComboBox *cbxAlinhamento = nullptr;
    QComboBox *ColorBoxAdicional = nullptr;
};

// "Texto adicional", "Tamanho:" (5 to 12, 8), "Alinhamento:" ("Esquerda", "Direita", "Centro") and "Cor:"
// rows added to the layout.
TControlesTextoAdicional CriaTextoAdicional(QFormLayout *layout, QWidget *pai);

// Those rows in their own "Texto adicional" group (its layout a QFormLayout, for more rows), the controls
// handed back in `c`.
QGroupBox *CriaGrupoTextoAdicional(QWidget *pai, TControlesTextoAdicional &c);

// The shared settings <prefixo>TEXTO_ADICIONAL, TAMANHO_AD, ALINHAMENTO_AD and COR_AD ("ETIQUETAS_" or
// "ETIQUETAS_MALA_"): read (a setting that is empty or not a number keeps the control's value) and written
// with their descriptions ("... no final da etiqueta" and `complemento`, such as " de mala direta").
void LeTextoAdicional(platform::db::Connection &conexao, const QString &prefixo,
                      const TControlesTextoAdicional &c);
void GravaTextoAdicional(platform::db::Connection &conexao, const QString &prefixo,
                         const QString &complemento, const TControlesTextoAdicional &c);

} // namespace tavil::backoffice::labels
