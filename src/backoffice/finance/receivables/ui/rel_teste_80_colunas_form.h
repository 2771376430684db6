#pragma once

#include <QDialog>

namespace tavil::backoffice {

// The settings form's "Teste de Impressão" of an 80-column printer: the opener sets `NomeImpressora` and
// `MargemEsquerda`; `exec()` prints the test page on that queue at once (no window is shown) and answers
// Accepted. A printer not named or not found raises ReportError with its message (the opener shows it).
class TformRelTeste80Colunas : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString NomeImpressora MEMBER NomeImpressora)
    Q_PROPERTY(int MargemEsquerda MEMBER MargemEsquerda)
public:
    explicit TformRelTeste80Colunas(QWidget *parent = nullptr);

    QString NomeImpressora;
    int MargemEsquerda = 0;

    void VisualizaRelatorio();
    int exec() override;
};

// "TformRelTeste80Colunas" in the form registry.
void InstalaTeste80Colunas();

} // namespace tavil::backoffice
