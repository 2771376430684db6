#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace tavil::shared {

// A two-level information window: the message on top and, below the visible area, the technical text
// that "Mais detalhes" uncovers.
class TfrmInformacoes : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmInformacoes(QWidget *parent = nullptr);

    QPlainTextEdit *mInfo;
    QPushButton *btnMaisInfo;
    QPushButton *btnOk;
    QPlainTextEdit *mInfoTecnica;

    // Fills the two texts (line breaks kept) and shows the window modally.
    int AbrirForm(const QString &sTexto, const QString &sTextoTecnico);
    // Fills the two texts without showing the window.
    void Preenche(const QString &sTexto, const QString &sTextoTecnico);

    void btnMaisInfoClick();
    void btnOkClick();
};

// A text of the programs (lines broken with "\r" or "\r\n") with the line breaks the widgets show.
QString LinhasParaExibicao(const QString &texto);

} // namespace tavil::shared
