/*
 * Builds the controls shared by the label forms and moves the additional text between them and its
 * stored settings. The Cria functions return or hand back pointers to widgets owned by their Qt
 * parent, so callers must not delete them or use them after that parent is gone.
 * CriaTextoAdicional has to run before LeTextoAdicional and GravaTextoAdicional, which use the
 * pointers without testing them. No signals are connected here.
 */
#include "backoffice/labels/ui/label_form_parts.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "backoffice/labels/ui/sheet_adjustments.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::backoffice::labels {

QSpinBox *GiroEtiqueta(const char *nome, int minimo, int maximo, int valor, QWidget *pai)
{
    auto *s = new QSpinBox(pai);
    s->setObjectName(QLatin1String(nome));
    // The range comes before the value because QSpinBox clamps to its current range, 0 to 99 by
    // default; in the other order a larger starting value would be cut.
    s->setRange(minimo, maximo);
    s->setValue(valor);
    return s;
}

QGroupBox *CriaPosicaoInicial(QWidget *pai, int linhas, int colunas, QSpinBox *&linha, QSpinBox *&coluna)
{
    auto *posicao = new QGroupBox(QStringLiteral("Posição inicial da impressão"), pai);
    auto *p = new QFormLayout(posicao);
    // Both spin boxes belong to the group and live as long as it does; the references only give
    // the caller access. Placing the group in a layout is left to the caller.
    linha = GiroEtiqueta("SpinEditLinha", 1, linhas, 1, posicao);
    coluna = GiroEtiqueta("SpinEditColuna", 1, colunas, 1, posicao);
    p->addRow(QStringLiteral("Linha:"), linha);
    p->addRow(QStringLiteral("Coluna:"), coluna);
    return posicao;
}

TBotoesEtiqueta CriaBotoesEtiqueta(QBoxLayout *layout, QWidget *pai, bool atalhos)
{
    const QString alt = atalhos ? QStringLiteral("&") : QString();
    const auto botao = [&](const char *nome, const QString &texto) {
        auto *b = new QPushButton(alt + texto, pai);
        b->setObjectName(QLatin1String(nome));
        // In a QDialog push buttons are auto-default, so Enter typed in a field could press one of
        // them; this turns that off.
        b->setAutoDefault(false);
        return b;
    };
    TBotoesEtiqueta b;
    b.btnAjustes = botao("btnAjustes", QStringLiteral("Ajustes"));
    b.btnImprimir = botao("btnImprimir", QStringLiteral("Imprimir"));
    b.btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(b.btnAjustes);
    linha->addStretch(1);
    linha->addWidget(b.btnImprimir);
    linha->addWidget(b.btnCancelar);
    layout->addLayout(linha);
    return b;
}

TControlesTextoAdicional CriaTextoAdicional(QFormLayout *layout, QWidget *pai)
{
    TControlesTextoAdicional c;
    c.edtObs = new QLineEdit(pai);
    c.edtObs->setObjectName(QStringLiteral("edtObs"));
    // The same limit of 100 is applied again by GravaTextoAdicional when it stores the text.
    c.edtObs->setMaxLength(100);
    c.SpinEditTamanho = GiroEtiqueta("SpinEditTamanho", 5, 12, 8, pai);
    c.cbxAlinhamento = new QComboBox(pai);
    c.cbxAlinhamento->setObjectName(QStringLiteral("cbxAlinhamento"));
    // The position in this list is what gets stored (0 left, 1 right, 2 centre), so reordering the
    // items would change the meaning of settings already saved.
    c.cbxAlinhamento->addItems(
        {QStringLiteral("Esquerda"), QStringLiteral("Direita"), QStringLiteral("Centro")});
    c.ColorBoxAdicional = new QComboBox(pai);
    c.ColorBoxAdicional->setObjectName(QStringLiteral("ColorBoxAdicional"));
    c.ColorBoxAdicional->addItems(CoresPadraoEtiqueta());
    layout->addRow(QStringLiteral("Texto adicional"), c.edtObs);
    layout->addRow(QStringLiteral("Tamanho:"), c.SpinEditTamanho);
    layout->addRow(QStringLiteral("Alinhamento:"), c.cbxAlinhamento);
    layout->addRow(QStringLiteral("Cor:"), c.ColorBoxAdicional);
    return c;
}

QGroupBox *CriaGrupoTextoAdicional(QWidget *pai, TControlesTextoAdicional &c)
{
    auto *texto = new QGroupBox(QStringLiteral("Texto adicional"), pai);
    // Constructing the form layout with the group as parent installs it there, and the group also
    // owns the controls; whatever `c` held before is overwritten.
    c = CriaTextoAdicional(new QFormLayout(texto), texto);
    return texto;
}

void LeTextoAdicional(platform::db::Connection &conexao, const QString &prefixo,
                      const TControlesTextoAdicional &c)
{
    // The text is set even when the setting is empty, which clears the field, unlike the three
    // settings below, which can leave their control alone.
    c.edtObs->setText(shared::LeParametro(conexao, prefixo + QStringLiteral("TEXTO_ADICIONAL")));
    bool ok = false;
    const int tamanho = shared::LeParametro(conexao, prefixo + QStringLiteral("TAMANHO_AD")).toInt(&ok);
    // The spin box clamps what it receives: a stored 20 shows as 12 and a stored 2 as 5.
    if (ok)
        c.SpinEditTamanho->setValue(tamanho);
    const int alinhamento =
        shared::LeParametro(conexao, prefixo + QStringLiteral("ALINHAMENTO_AD")).toInt(&ok);
    // toInt sets ok anew on each call, so the size's result does not carry over. The bounds match
    // the three items; an index outside them would leave the combo with no selection.
    if (ok && alinhamento >= 0 && alinhamento <= 2)
        c.cbxAlinhamento->setCurrentIndex(alinhamento);
    // The stored text goes through NomeCorEtiqueta first, and an empty result keeps the current
    // colour. The combo is not editable, so a name missing from its list changes nothing either.
    const QString cor = NomeCorEtiqueta(shared::LeParametro(conexao, prefixo + QStringLiteral("COR_AD")));
    if (!cor.isEmpty())
        c.ColorBoxAdicional->setCurrentText(cor);
}

void GravaTextoAdicional(platform::db::Connection &conexao, const QString &prefixo,
                         const QString &complemento, const TControlesTextoAdicional &c)
{
    // Common ending of the four descriptions. With " de mala direta" the first becomes "Texto
    // adicional que será impresso no final da etiqueta de mala direta".
    const QString fim = QStringLiteral(" que será impresso no final da etiqueta") + complemento;
    shared::GravaParametro(conexao, prefixo + QStringLiteral("TEXTO_ADICIONAL"), c.edtObs->text().left(100),
                           QStringLiteral("Texto adicional") + fim);
    shared::GravaParametro(conexao, prefixo + QStringLiteral("TAMANHO_AD"),
                           QString::number(c.SpinEditTamanho->value()),
                           QStringLiteral("Tamanho do texto adicional") + fim);
    // Stores the index and not the caption. Should nothing be selected, -1 is written, which
    // LeTextoAdicional ignores.
    shared::GravaParametro(conexao, prefixo + QStringLiteral("ALINHAMENTO_AD"),
                           QString::number(c.cbxAlinhamento->currentIndex()),
                           QStringLiteral("Alinhamento do texto adicional") + fim);
    shared::GravaParametro(conexao, prefixo + QStringLiteral("COR_AD"), c.ColorBoxAdicional->currentText(),
                           QStringLiteral("Cor do texto adicional") + fim);
}

} // namespace tavil::backoffice::labels
