#pragma once

#include <QString>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

// The pieces the sheet-label and mailing-label forms share: a named spin box and the additional text
// (text, size, alignment, colour) with its four stored settings.
namespace tavil::backoffice::labels {

QSpinBox *GiroEtiqueta(const char *nome, int minimo, int maximo, int valor, QWidget *pai);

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

// The shared settings <prefixo>TEXTO_ADICIONAL, TAMANHO_AD, ALINHAMENTO_AD and COR_AD ("ETIQUETAS_" or
// "ETIQUETAS_MALA_"): read (a setting that is empty or not a number keeps the control's value) and written
// with their descriptions ("... no final da etiqueta" and `complemento`, such as " de mala direta").
void LeTextoAdicional(platform::db::Connection &conexao, const QString &prefixo,
                      const TControlesTextoAdicional &c);
void GravaTextoAdicional(platform::db::Connection &conexao, const QString &prefixo,
                         const QString &complemento, const TControlesTextoAdicional &c);

} // namespace tavil::backoffice::labels
